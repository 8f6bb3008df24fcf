// panel_view replaying a recorded panel stream through a controller's
// model: from a FIFO, one refresh a tick, and a malformed line reported.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "temp_dir.h"

namespace {

using test_files::read_file;
using test_files::write_file;

// A full refresh of an all-black SSD1683 panel, then a differential one
// that whitens the first byte of row 0.
std::string black_then_one_white_byte() {
    std::string s =
        "# a note\nR\nC 44\nD 2 0031\nC 45\nD 4 00002B01\nC 4E\nD 1 00\nC 4F\nD 2 0000\nC 24\n";
    for (int i = 0; i < 300; ++i) s += "D 50 " + std::string(100, '0') + "\n";
    s += "C 22\nD 1 F7\nC 20\n";
    // Old = new everywhere, as a driver leaves it.
    s += "C 44\nD 2 0031\nC 45\nD 4 00002B01\nC 4E\nD 1 00\nC 4F\nD 2 0000\nC 26\n";
    for (int i = 0; i < 300; ++i) s += "D 50 " + std::string(100, '0') + "\n";
    s += "C 44\nD 2 0000\nC 45\nD 4 00000000\nC 4E\nD 1 00\nC 4F\nD 2 0000\nC 24\nD 1 FF\n";
    s += "C 21\nD 2 0000\nC 22\nD 1 FF\nC 20\n";
    return s;
}

class StreamView : public ::testing::Test {
protected:
    int run(const std::string& command) {
        const int raw = std::system((command + " 2>'" + dir + "/stderr'").c_str());
        err = read_file(dir + "/stderr");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    const test_files::TempDir scratch{"stream_view"};
    const std::string dir = scratch.path();
    std::string err;
};

TEST_F(StreamView, FromAFifoOneRefreshATick) {
    write_file(dir + "/stream", black_then_one_white_byte());
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    ASSERT_EQ(run("(cat '" + dir + "/stream' > '" + dir + "/fifo' &); " + PANEL_VIEW_PATH +
                  " --panel ssd1683 --headless --ticks 3 --stream '" + dir + "/fifo' --dump '" +
                  dir + "/out'"),
              0)
        << err;
    const std::string header = "P4\n400 300\n";
    const std::string all_ink = header + std::string(15000, '\xFF');
    std::string one_white = all_ink;
    one_white[header.size()] = '\0';
    EXPECT_EQ(read_file(dir + "/out/tick-0001.pbm"), all_ink);
    EXPECT_EQ(read_file(dir + "/out/tick-0002.pbm"), one_white);
    EXPECT_EQ(read_file(dir + "/out/tick-0003.pbm"), one_white) << "the stream has ended";
    const std::string log = read_file(dir + "/out/refresh.log");
    EXPECT_EQ(log.rfind("tick 1 full 0,0 400x300 busy 1200 ms", 0), 0u) << log;
    EXPECT_NE(log.find("\ntick 2 partial 0,0 8x1 busy 400 ms"), std::string::npos) << log;
}

TEST_F(StreamView, AMalformedLineIsNamed) {
    write_file(dir + "/stream", "R\nC 12\nD 2 0\n");
    EXPECT_EQ(run(std::string(PANEL_VIEW_PATH) + " --panel uc8176 --headless --ticks 1 --stream '" +
                  dir + "/stream'"),
              1);
    EXPECT_NE(err.find("line 3: D's bytes do not match its count"), std::string::npos) << err;
    EXPECT_EQ(run(std::string(PANEL_VIEW_PATH) + " --headless --stream '" + dir + "/stream'"), 2);
    EXPECT_NE(err.find("--stream needs --panel ssd1683 or --panel uc8176"), std::string::npos)
        << err;
}

// After "--" every argument is a path, --stream too: a frame file of that
// name is shown as any other.
TEST_F(StreamView, AfterDoubleDashStreamIsAPath) {
    const std::string frame = "P4\n8 1\n\xA5";
    write_file(dir + "/--stream", frame);
    EXPECT_EQ(run("cd '" + dir + "' && " + PANEL_VIEW_PATH +
                  " --headless --ticks 1 --dump out -- --stream"),
              0)
        << err;
    EXPECT_EQ(read_file(dir + "/out/tick-0001.pbm"), frame);
}

}  // namespace
