#ifndef MONOPANEL_TESTS_TEMP_DIR_H
#define MONOPANEL_TESTS_TEMP_DIR_H

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <stdlib.h>

namespace test_files {

// A fresh folder of its own for a test that writes files, under $TMPDIR (or
// /tmp), removed with everything in it when the object goes. Every test has
// one of its own, so the normal and sanitizer suites can run side by side
// without sharing a file. A folder that cannot be made fails the test.
class TempDir {
public:
    explicit TempDir(const std::string& label = "test") {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) base = "/tmp";
        const std::string pattern = (base / ("monopanel-" + label + "-XXXXXX")).string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) != nullptr)
            path_ = name.data();
        else
            ADD_FAILURE() << "cannot make a folder like " << pattern << ": "
                          << std::strerror(errno);
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool made() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The whole content of path; empty when it cannot be read.
inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes path hold exactly text.
inline void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace test_files

#endif
