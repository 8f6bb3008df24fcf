/*
 * Runs the snapshot program through the shell and checks its exit status and the files it writes.
 * The expected PBM is not stored anywhere: the test composes the same screen in its own process
 * and compares the bytes, so a change to the demo screen needs no new reference file.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/demo_screen.h"
#include "emulator/display_size.h"
#include "renderer/low_level_render.h"

namespace {

// The arguments reach the shell as they are, so callers can quote and redirect in them. A program
// that did not exit by itself gives -1, which matches no expected status.
int run(const std::string& arguments) {
    const int raw = std::system((std::string(SNAPSHOT_PATH) + " " + arguments).c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Snapshot, PbmLooksLikeTheWindow) {
    const std::string path = ::testing::TempDir() + "/snapshot_test.pbm";
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "normal");
        // The tab is dropped and the rest typed, as in the terminal.
        ASSERT_EQ(run(std::string(inverted ? "--inverted " : "") + path + " 'Hi\tthere'"), 0);
        std::vector<uint8_t> frame(bit_buffer_size);
        LowLevelRenderer renderer(frame.data(), display_width, display_height);
        compose_demo_screen(renderer, frame.data(), "Hithere", inverted);

        const std::string file = read_file(path);
        const std::string header = "P4\n400 300\n";
        ASSERT_EQ(file.size(), header.size() + bit_buffer_size);
        ASSERT_EQ(file.substr(0, header.size()), header);
        int differing = 0;
        // The complement is an int, so it is cut back to a byte before comparing: 0x0f becomes
        // 0xf0.
        for (int i = 0; i < bit_buffer_size; ++i)  // PBM's 1 is black: a clear bit
            differing += static_cast<uint8_t>(file[header.size() + i]) != uint8_t(~frame[i]);
        EXPECT_EQ(differing, 0);
    }
}

TEST(Snapshot, WritesPngAndRefusesOtherNames) {
    const std::string png = ::testing::TempDir() + "/snapshot_test.png";
    ASSERT_EQ(run(png), 0);
    EXPECT_EQ(read_file(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(run(::testing::TempDir() + "/snapshot_test.gif 2>/dev/null"), 2);
    // Only a redirection, so the program gets no file name at all.
    EXPECT_EQ(run("2>/dev/null"), 2);
}

}  // namespace
