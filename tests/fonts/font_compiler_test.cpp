#include <gtest/gtest.h>

#include <sys/wait.h>

#include <dirent.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "temp_dir.h"

namespace {

// Runs the compiler with the given arguments through the shell, with
// standard error in `message`; `shell_setup` runs first in the same shell.
int run(const std::string& arguments, std::string& message, const std::string& shell_setup = "") {
    const std::string command = "sh -c \"" + shell_setup + " exec " + FONT_COMPILER_PATH + " " +
                                arguments + " 2>&1 >/dev/null\"";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    message.clear();
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) message += chunk;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the compiler the build uses on one source and returns its exit
// status, with standard error in `message`.
int compile(const std::string& path, std::string& message) {
    return run("--report '" + path + "'", message);
}

// A complete, valid source of a 2-column font, with one line changed by each
// case. Glyphs are blank except where a case draws.
std::string valid_source(const std::string& name) {
    std::string s = "name " + name + "\nwidth 2\nheight 2\n";
    for (int code = 32; code <= 127; ++code) {
        s += "char ";
        s += code == 32    ? std::string("space")
             : code == 127 ? std::string("del")
                           : std::string(1, static_cast<char>(code));
        s += "\n..\n..\n";
    }
    return s;
}

// A folder of this process's own, removed when it ends: the plain and the
// sanitizer suites run side by side and must not write each other's files.
std::string scratch() {
    static const test_files::TempDir dir("font_compiler");
    return dir.path() + "/";
}

std::string write_source(const std::string& name, const std::string& text) {
    const std::string path = scratch() + name + ".font";
    std::ofstream(path) << text;
    return path;
}

using test_files::read_file;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string replace_once(std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
}

TEST(FontCompiler, AcceptsAValidSource) {
    std::string message;
    EXPECT_EQ(compile(write_source("valid", valid_source("valid")), message), 0) << message;
    // A comment may follow a copied glyph; only pixel rows are ink.
    const std::string commented =
        replace_once(valid_source("commented"), "char B\n..\n..\n", "char B = A\n# same as A\n");
    EXPECT_EQ(compile(write_source("commented", commented), message), 0) << message;
}

TEST(FontCompiler, NameMustFitInACppName) {
    for (const char* name : {"bad-name", "two.parts", "caf\xc3\xa9"}) {
        SCOPED_TRACE(name);
        const std::string path = write_source(name, valid_source(name));
        std::string message;
        EXPECT_EQ(compile(path, message), 1);
        EXPECT_NE(message.find(path + ":1: error: font name"), std::string::npos) << message;
        EXPECT_NE(message.find("cannot be part of a C++ name"), std::string::npos) << message;
    }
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
        {"too_few_rows",
         [](std::string s) { return replace_once(s, "char A\n..\n..\n", "char A\n..\n"); },
         4 + 3 * 33 + 2, "has 1 rows, expected 2"},
        {"unknown_pixel",
         [](std::string s) { return replace_once(s, "char A\n..\n", "char A\n.x\n"); },
         4 + 3 * 33 + 1, "unexpected 'x'"},
        {"copy_of_later_glyph",
         [](std::string s) { return replace_once(s, "char A\n..\n..\n", "char A = B\n"); },
         4 + 3 * 33, "'A' copies 'B', which is not defined before it"},
        {"wrong_name", [](std::string s) { return replace_once(s, "name ", "name other"); }, 1,
         "does not match the file name"},
        {"header_twice",
         [](std::string s) { return replace_once(s, "height 2\n", "height 2\nwidth 2\n"); }, 4,
         "'width' is given twice (first on line 2)"},
        {"signed_width", [](std::string s) { return replace_once(s, "width 2", "width +2"); }, 2,
         "without a sign"},
        {"negative_height", [](std::string s) { return replace_once(s, "height 2", "height -2"); },
         3, "without a sign"},
        {"extra_pixel_row",
         [](std::string s) { return replace_once(s, "char A\n..\n..\n", "char A\n..\n..\n.#\n"); },
         4 + 3 * 33 + 3, "'A' has more than 2 rows"},
        {"extra_row_like_a_comment",
         [](std::string s) { return replace_once(s, "char A\n..\n..\n", "char A\n..\n..\n#.\n"); },
         4 + 3 * 33 + 3, "'A' has more than 2 rows"},
        {"extra_row_of_text",
         [](std::string s) { return replace_once(s, "char A\n..\n..\n", "char A\n..\n..\nxy\n"); },
         4 + 3 * 33 + 3, "'A' has more than 2 rows"},
        {"ink_after_copy",
         [](std::string s) { return replace_once(s, "char B\n..\n..\n", "char B = A\n#.\n.#\n"); },
         4 + 3 * 34 + 1, "ink after 'B' = 'A'"},
        {"blank_row_after_copy",
         [](std::string s) { return replace_once(s, "char B\n..\n..\n", "char B = A\n..\n"); },
         4 + 3 * 34 + 1, "ink after 'B' = 'A'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write_source(c.name, c.edit(valid_source(c.name)));
        std::string message;
        EXPECT_EQ(compile(path, message), 1);
        EXPECT_NE(message.find(path + ":" + std::to_string(c.line) + ": error:"), std::string::npos)
            << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
}

// The widest glyph cell is 64 columns: 64 compiles, 65 is refused on the
// header's line.
TEST(FontCompiler, WidthLimitIsSixtyFourColumns) {
    for (const int width : {64, 65}) {
        SCOPED_TRACE(width);
        const std::string name = "wide" + std::to_string(width);
        std::string text = "name " + name + "\nwidth " + std::to_string(width) + "\nheight 1\n";
        for (int code = 32; code <= 127; ++code) {
            text += code == 32    ? std::string("char space\n")
                    : code == 127 ? std::string("char del\n")
                                  : "char " + std::string(1, static_cast<char>(code)) + "\n";
            text += std::string(static_cast<size_t>(width), code == 'A' ? '#' : '.') + "\n";
        }
        const std::string path = write_source(name, text);
        std::string message;
        if (width == 64) {
            EXPECT_EQ(compile(path, message), 0) << message;
        } else {
            EXPECT_EQ(compile(path, message), 1);
            EXPECT_TRUE(contains(message, path + ":2: error:")) << message;
        }
    }
}

// The faults of the second format, each with its whole message.
TEST(FontCompiler, GlyphSetFaultsHaveExactMessages) {
    struct Case {
        const char* name;
        std::string (*edit)(std::string);
        int line;
        const char* message;  // after "error: "
    };
    const Case cases[] = {
        {"height_above_limit",
         [](std::string s) { return replace_once(s, "height 2", "height 65"); }, 3,
         "height must be a whole number from 1 to 64"},
        {"advance_in_header",
         [](std::string s) { return replace_once(s, "height 2\n", "height 2\nadvance 3\n"); }, 4,
         "'advance' belongs on the line right after its glyph's 'char' line"},
        {"advance_after_rows",
         [](std::string s) {
             return replace_once(s, "char A\n..\n..\n", "char A\n..\n..\nadvance 3\n");
         },
         4 + 3 * 33 + 3, "'advance' belongs on the line right after its glyph's 'char' line"},
        {"advance_too_large",
         [](std::string s) { return replace_once(s, "char A\n", "char A\nadvance 256\n"); },
         4 + 3 * 33 + 1, "advance must be a whole number from 0 to 255, found \"advance 256\""},
        {"code_point_twice", [](std::string s) { return s + "char U+0041\n..\n..\n"; }, 4 + 3 * 96,
         "'A' is defined twice (first on line 103)"},
        {"utf8_name_twice",
         [](std::string s) { return s + "char \xc2\xb0\n..\n..\nchar U+00B0 = A\n"; }, 4 + 3 * 97,
         "U+00B0 is defined twice (first on line 292)"},
        {"short_code_point", [](std::string s) { return s + "char U+41\n..\n..\n"; }, 4 + 3 * 96,
         "cannot read the code point \"U+41\" (write U+ and 4 to 6 hex digits, up to U+10FFFF, "
         "no surrogates)"},
        {"long_code_point", [](std::string s) { return s + "char U+0000041\n..\n..\n"; },
         4 + 3 * 96,
         "cannot read the code point \"U+0000041\" (write U+ and 4 to 6 hex digits, up to "
         "U+10FFFF, no surrogates)"},
        {"code_point_above_unicode", [](std::string s) { return s + "char U+110000\n..\n..\n"; },
         4 + 3 * 96,
         "cannot read the code point \"U+110000\" (write U+ and 4 to 6 hex digits, up to "
         "U+10FFFF, no surrogates)"},
        {"surrogate", [](std::string s) { return s + "char U+D800\n..\n..\n"; }, 4 + 3 * 96,
         "cannot read the code point \"U+D800\" (write U+ and 4 to 6 hex digits, up to U+10FFFF, "
         "no surrogates)"},
        {"not_hex", [](std::string s) { return s + "char U+00G0\n..\n..\n"; }, 4 + 3 * 96,
         "cannot read the code point \"U+00G0\" (write U+ and 4 to 6 hex digits, up to U+10FFFF, "
         "no surrogates)"},
        {"two_characters",
         [](std::string s) {
             return s +
                    "char \xc2\xb0"
                    "C\n..\n..\n";
         },
         4 + 3 * 96,
         "the glyph name \"\xc2\xb0"
         "C\" is not one character (write the character itself, U+ and "
         "its code, space or del)"},
        {"cut_utf8", [](std::string s) { return s + "char \xe2\x82\n..\n..\n"; }, 4 + 3 * 96,
         "cannot read the character \"\xe2\x82\" (it is not UTF-8)"},
        {"fallback_missing",
         [](std::string s) { return replace_once(s, "height 2\n", "height 2\nfallback U+FFFD\n"); },
         4, "the fallback glyph U+FFFD is not defined in the font"},
        {"ascent_below_cell",
         [](std::string s) { return replace_once(s, "height 2\n", "height 2\nascent 3\n"); }, 4,
         "ascent 3 is below the cell (height 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write_source(c.name, c.edit(valid_source(c.name)));
        std::string message;
        EXPECT_EQ(compile(path, message), 1);
        EXPECT_EQ(message, path + ":" + std::to_string(c.line) + ": error: " + c.message + "\n");
    }
}

// Glyphs in any order and any set, named in UTF-8 or by code point, with
// advances of their own, a fallback and the font's metrics.
TEST(FontCompiler, WritesASparseFontAsConstantData) {
    const std::string path = write_source("sparse",
                                          "name sparse\nwidth 3\nheight 2\nascent 1\n"
                                          "line_height 4\nfallback U+FFFD\n"
                                          "char U+FFFD\n###\n###\n"
                                          "char \xc2\xb0\nadvance 4\n.#.\n...\n"
                                          "char space\nadvance 2\n...\n...\n"
                                          "char !\n.#.\n.#.\n"
                                          "char \" = !\n");
    const std::string header = scratch() + "sparse.h";
    const std::string table = scratch() + "sparse.cpp";
    std::string message;
    ASSERT_EQ(run("--header '" + header + "' --output '" + table + "' '" + path + "'", message), 0)
        << message;
    const std::string text = read_file(header);
    EXPECT_EQ(text.rfind("// Generated", 0), 0u) << text;
    // Runs: space to '"', then U+00B0, then U+FFFD, the fallback (glyph 4).
    EXPECT_TRUE(contains(text, "{0x0020, 3, 0},\n        {0x00B0, 1, 3},\n        {0xFFFD, 1, 4},"))
        << text;
    // Offset, advance, ink box; '"' shares the rows of '!'.
    EXPECT_TRUE(contains(text, "{0, 0, 2, 0, 0, 0, 0},  // space")) << text;
    EXPECT_TRUE(contains(text, "{0, 0, 2, 1, 0, 1, 2},  // '!'")) << text;
    EXPECT_TRUE(contains(text, "{0, 0, 2, 1, 0, 1, 2},  // '\"'")) << text;
    EXPECT_TRUE(contains(text, "{2, 0, 4, 1, 0, 1, 1},  // U+00B0")) << text;
    EXPECT_TRUE(contains(text, "{3, 0, 3, 0, 0, 3, 2},  // U+FFFD")) << text;
    EXPECT_TRUE(contains(text, "0x80, 0x80, 0x80, 0xE0, 0xE0,")) << text;
    EXPECT_TRUE(contains(text,
                         "inline constexpr Font font_sparse_obj(font_sparse.runs, 3, "
                         "font_sparse.glyphs, font_sparse.rows, 3, 2, 1, 4, 4);"))
        << text;
    EXPECT_EQ(read_file(table),
              "// Generated by font_compiler from sparse.font; do not edit, edit "
              "the glyph source.\n#include \"sparse.h\"\n");

    // A program's own font, renamed.
    ASSERT_EQ(run("--header '" + header + "' --name icons '" + path + "'", message), 0) << message;
    EXPECT_TRUE(
        contains(read_file(header), "inline constexpr Font font_icons_obj(font_icons.runs,"))
        << read_file(header);

    EXPECT_EQ(run("--header '" + header + "' --name no-name '" + path + "'", message), 2);
    EXPECT_TRUE(contains(message, "--name 'no-name'")) << message;
    EXPECT_EQ(run("--header '" + header + "' '" + path + "' '" + path + "'", message), 2)
        << "one font per file";
    EXPECT_EQ(run("--output '" + table + "' '" + path + "'", message), 2) << "the header is needed";
}

// A small valid BDF with one glyph; each case below changes one line of it.
const char* const valid_bdf =
    "STARTFONT 2.1\n"            // 1
    "FONTBOUNDINGBOX 2 2 0 0\n"  // 2
    "CHARS 1\n"                  // 3
    "STARTCHAR A\n"              // 4
    "ENCODING 65\n"              // 5
    "DWIDTH 3 0\n"               // 6
    "BBX 2 2 0 0\n"              // 7
    "BITMAP\n"                   // 8
    "C0\n"                       // 9
    "40\n"                       // 10
    "ENDCHAR\n"                  // 11
    "ENDFONT\n";                 // 12

std::string write_file(const std::string& name, const std::string& text) {
    const std::string path = scratch() + name;
    std::ofstream(path) << text;
    return path;
}

TEST(FontImport, MalformedBdfNamesTheFileTheLineAndTheFault) {
    struct Case {
        const char* name;
        std::string (*edit)(std::string);
        int line;
        const char* message;  // after "error: "
    };
    const Case cases[] = {
        {"not_bdf", [](std::string s) { return replace_once(s, "STARTFONT 2.1", "FONT x"); }, 1,
         "not a BDF font (it must begin with STARTFONT)"},
        {"bitmap_before_bbx", [](std::string s) { return replace_once(s, "BBX 2 2 0 0\n", ""); }, 7,
         "BITMAP before the glyph's BBX"},
        {"short_bitmap", [](std::string s) { return replace_once(s, "40\n", ""); }, 10,
         "the bitmap has 1 rows, BBX says 2"},
        {"not_hex", [](std::string s) { return replace_once(s, "40\n", "4G\n"); }, 10,
         "bitmap row \"4G\" is not hex digits"},
        {"short_row", [](std::string s) { return replace_once(s, "40\n", "4\n"); }, 10,
         "bitmap row \"4\" should be 2 hex digits"},
        {"bad_number", [](std::string s) { return replace_once(s, "BBX 2 2", "BBX 2 x"); }, 7,
         "cannot read a height \"x\""},
        {"no_endchar", [](std::string s) { return replace_once(s, "ENDCHAR\n", ""); }, 11,
         "ENDFONT inside a glyph (no ENDCHAR since line 4)"},
        {"no_endfont", [](std::string s) { return replace_once(s, "ENDFONT\n", ""); }, 11,
         "the file ends before ENDFONT"},
        {"twice",
         [](std::string s) {
             return replace_once(s, "ENDFONT\n",
                                 "STARTCHAR B\nENCODING 65\nDWIDTH 3 0\nBBX 0 0 0 0\nBITMAP\n"
                                 "ENDCHAR\nENDFONT\n");
         },
         17, "encoding 65 is given twice (first on line 4)"},
        {"too_wide", [](std::string s) { return replace_once(s, "BBX 2 2 0 0", "BBX 65 2 0 0"); },
         8, "a glyph 65 pixels wide; a font's cell is at most 64 wide"},
        {"no_dwidth", [](std::string s) { return replace_once(s, "DWIDTH 3 0\n", ""); }, 10,
         "a glyph without DWIDTH (from line 4)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write_file(std::string(c.name) + ".bdf", c.edit(valid_bdf));
        std::string message;
        EXPECT_EQ(run("--glyphs U+0041 --report '" + path + "'", message), 1);
        EXPECT_EQ(message, path + ":" + std::to_string(c.line) + ": error: " + c.message + "\n");
    }
}

TEST(FontImport, WritesTheGlyphSourceAndWarnsOnceAboutMissingGlyphs) {
    const std::string bdf = write_file("one.bdf", valid_bdf);
    const std::string out = scratch() + "one.font";
    std::string message;
    ASSERT_EQ(
        run("--import '" + bdf + "' --glyphs 'U+0041-U+0043 U+00B0' -o '" + out + "'", message), 0);
    EXPECT_EQ(message, bdf +
                           ": warning: the font has no glyph for 3 of the 4 requested code "
                           "points: B, C, U+00B0\n");
    // An editable glyph source, which compiles as any other.
    const std::string source = read_file(out);
    EXPECT_TRUE(contains(source, "name one\nwidth 3\nheight 3\nascent 3\nfallback U+FFFD\n"))
        << source;
    EXPECT_TRUE(contains(source, "char A\nadvance 3\n...\n##.\n.#.\n")) << source;
    EXPECT_EQ(compile(out, message), 0) << message;

    // A size for a BDF, a TrueType font without one, and an unknown list.
    EXPECT_EQ(run("--import '" + bdf + "' --size 12 -o '" + out + "'", message), 1);
    EXPECT_TRUE(contains(message, "--size is for TrueType and OpenType fonts")) << message;
    const std::string ttf = write_file("broken.ttf", "not a font\n");
    EXPECT_EQ(run("--import '" + ttf + "' -o '" + out + "'", message), 1);
    EXPECT_EQ(message, ttf + ": error: a TrueType or OpenType font needs --size PIXELS\n");
    EXPECT_EQ(run("--import '" + bdf + "' --glyphs 'A-C' -o '" + out + "'", message), 2);
    EXPECT_TRUE(contains(message, "cannot read \"A-C\" in the glyph list")) << message;
}

#ifdef FONT_COMPILER_HAS_FREETYPE
#ifdef DEJAVU_PATH
// Ranges that overlap ask for each code point once, in an outline font as in
// a BDF.
TEST(FontImport, OverlappingRangesListAMissingGlyphOnce) {
    const std::string out = scratch() + "dejavu.font";
    std::string message;
    ASSERT_EQ(run(std::string("--import '") + DEJAVU_PATH +
                      "' --size 12 --glyphs 'U+0041-U+0043 U+E000 U+E000-U+E001' -o '" + out + "'",
                  message),
              0);
    EXPECT_EQ(message, std::string(DEJAVU_PATH) +
                           ": warning: the font has no glyph for 2 of the 5 requested code "
                           "points: U+E000, U+E001\n");
}
#endif

// A FreeType failure names the file and FreeType's reason.
TEST(FontImport, FreeTypeFailuresNameTheFileAndTheReason) {
    const std::string ttf = write_file("garbage.ttf", "not a font\n");
    const std::string out = scratch() + "garbage.font";
    std::string message;
    EXPECT_EQ(run("--import '" + ttf + "' --size 12 -o '" + out + "'", message), 1);
    EXPECT_EQ(message, ttf + ": error: FreeType cannot open the font: unknown file format\n");
    EXPECT_EQ(run("--import '" + scratch() + "none.otf' --size 12 -o '" + out + "'", message), 1);
    EXPECT_EQ(message,
              scratch() + "none.otf: error: FreeType cannot open the font: cannot open resource\n");
}
#endif

// A write that fails part-way (a full disk, here a file size limit of zero)
// must fail the run and leave the previous output as it was, with no
// temporary file behind.
TEST(FontCompiler, FailedWriteKeepsThePreviousOutput) {
    const std::string source = write_source("valid", valid_source("valid"));
    const std::string dir = scratch() + "full/";
    ASSERT_EQ(system(("mkdir -p '" + dir + "'").c_str()), 0);
    const std::string table = dir + "font_valid.h";
    std::ofstream(table) << "previous\n";
    std::string message;
    EXPECT_EQ(
        run("--header '" + table + "' '" + source + "'", message, "trap '' XFSZ; ulimit -f 0;"), 1);
    EXPECT_TRUE(contains(message, table + ": error: cannot write")) << message;
    EXPECT_EQ(read_file(table), "previous\n");
    int entries = 0;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) entries += e->d_name[0] != '.';
        closedir(d);
    }
    EXPECT_EQ(entries, 1) << "a temporary file was left in " << dir;

    EXPECT_EQ(run("--header /dev/full '" + source + "'", message), 1);
    EXPECT_TRUE(contains(message, "/dev/full: error: cannot write")) << message;
}

}  // namespace
