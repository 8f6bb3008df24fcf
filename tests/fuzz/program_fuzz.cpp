// Runs a command-line program in-process on each input: the input is written
// to a file in a scratch folder and the program's main (renamed fuzzed_main)
// is called with the arguments the build gave, their @INPUT@ and @DIR@
// replaced. A crash, a sanitizer report or a hang is what counts; the
// program's own messages are silenced by running with -close_fd_mask=3.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int fuzzed_main(int argc, char** argv);

namespace {

std::string scratch_dir() {
    static std::string dir = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/monopanel-fuzz-XXXXXX";
        if (mkdtemp(&pattern[0]) == nullptr) std::abort();
        return pattern;
    }();
    return dir;
}

std::string replaced(std::string word, const std::string& input, const std::string& dir) {
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"@INPUT@", input},
                                     std::pair<std::string, std::string>{"@DIR@", dir}}) {
        for (size_t at; (at = word.find(key)) != std::string::npos;)
            word.replace(at, key.size(), value);
    }
    return word;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string dir = scratch_dir();
    const std::string input = dir + "/" + FUZZ_INPUT_NAME;
    FILE* file = std::fopen(input.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    std::vector<std::string> words = {"fuzzed"};
    const std::string joined = FUZZ_ARGUMENTS;
    for (size_t start = 0;;) {
        const size_t end = joined.find('\037', start);
        words.push_back(replaced(joined.substr(start, end - start), input, dir));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);
    fuzzed_main(static_cast<int>(words.size()), argv.data());
    return 0;
}
