#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Runs the compiler the build uses on one source and returns its exit
// status, with standard error in `message`.
int compile(const std::string& path, std::string& message) {
    const std::string command =
        std::string(FONT_COMPILER_PATH) + " --report '" + path + "' 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    message.clear();
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) message += chunk;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A complete, valid source of a 2-column font, with one line changed by each
// case. Glyphs are blank except where a case draws.
std::string valid_source(const std::string& name) {
    std::string s = "name " + name + "\nwidth 2\nheight 2\n";
    for (int code = 32; code <= 127; ++code) {
        s += "char ";
        s += code == 32 ? std::string("space") : code == 127 ? std::string("del") : std::string(1, static_cast<char>(code));
        s += "\n..\n..\n";
    }
    return s;
}

std::string write_source(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name + ".font";
    std::ofstream(path) << text;
    return path;
}

std::string replace_once(std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
}

TEST(FontCompiler, AcceptsAValidSource) {
    std::string message;
    EXPECT_EQ(compile(write_source("valid", valid_source("valid")), message), 0) << message;
}

TEST(FontCompiler, NamesTheFileTheLineAndTheFault) {
    struct Case {
        const char* name;
        std::string (*edit)(std::string);
        int line;
        const char* fault;
    };
    // Line numbers: the header takes lines 1-3, then each glyph 3 lines, so
    // the glyph of code c starts on line 4 + 3 * (c - 32).
    const Case cases[] = {
        {"too_wide", [](std::string s) { return replace_once(s, "char A\n..\n", "char A\n...\n"); },
         4 + 3 * 33 + 1, "glyph too wide"},
        {"too_narrow", [](std::string s) { return replace_once(s, "char A\n..\n", "char A\n.\n"); },
         4 + 3 * 33 + 1, "expected 2"},
        {"too_few_rows", [](std::string s) { return replace_once(s, "char A\n..\n..\n", "char A\n..\n"); },
         4 + 3 * 33 + 2, "has 1 rows, expected 2"},
        {"missing_character", [](std::string s) { return replace_once(s, "char B\n..\n..\n", ""); },
         4 + 3 * 34, "expected 'B'"},
        {"missing_tail", [](std::string s) { return s.substr(0, s.find("char del")); }, 4 + 3 * 95 - 1,
         "missing del"},
        {"unknown_pixel", [](std::string s) { return replace_once(s, "char A\n..\n", "char A\n.x\n"); },
         4 + 3 * 33 + 1, "unexpected 'x'"},
        {"copy_of_later_glyph", [](std::string s) { return replace_once(s, "char A\n..\n..\n", "char A = B\n"); },
         4 + 3 * 33, "not defined before it"},
        {"wrong_name", [](std::string s) { return replace_once(s, "name ", "name other"); }, 1,
         "does not match the file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write_source(c.name, c.edit(valid_source(c.name)));
        std::string message;
        EXPECT_EQ(compile(path, message), 1);
        EXPECT_NE(message.find(path + ":" + std::to_string(c.line) + ": error:"), std::string::npos) << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
}

}  // namespace
