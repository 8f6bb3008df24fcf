// panel_view run as a user runs it: frames written by another process into a
// FIFO, a file or standard input, dumped headless and compared with what was
// written; and its frame source reading a watched file and a FIFO.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "emulator/panel_view/frame_source.h"
#include "frame_test_support.h"
#include "panel_view_support.h"

using namespace monopanel;

extern char** environ;

namespace {

using frame_test::read_file;
using frame_test::TempDir;
using frame_test::write_file;
using panel_view_test::eventually;
using panel_view_test::image;
using panel_view_test::write_all;

// panel_view started in the background with its standard streams on files.
class Viewer {
public:
    Viewer(const TempDir& dir, const std::vector<std::string>& arguments,
           const std::string& input_path = "/dev/null")
        : dir_(dir) {
        std::vector<std::string> words = {PANEL_VIEW_PATH};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(&w[0]);
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, input_path.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, dir.file("stdout").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, dir.file("stderr").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, PANEL_VIEW_PATH, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Viewer() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // The exit status, or -1 if it has not ended within the time limit.
    int wait() {
        int status = 0;
        if (pid_ <= 0) return -1;
        if (!eventually([&] { return waitpid(pid_, &status, WNOHANG) == pid_; })) return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string errors() const { return read_file(dir_.file("stderr")); }

private:
    const TempDir& dir_;
    pid_t pid_ = -1;
};

std::string tick_file(const TempDir& dir, int tick) {
    char name[32];
    std::snprintf(name, sizeof name, "out/tick-%04d.pbm", tick);
    return dir.file(name);
}

// Opens a FIFO's write end once its reader is there, without blocking for
// ever if it never comes.
int open_writer(const std::string& fifo) {
    int fd = -1;
    eventually([&] { return (fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) >= 0; });
    return fd;
}

TEST(PanelView, ShowsImagesFromAFifoInOrder) {
    TempDir dir;
    const std::string fifo = dir.file("frames");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Viewer viewer(dir, {"--headless", "--ticks", "2", "--dump", dir.file("out"), fifo});
    const int writer = open_writer(fifo);
    ASSERT_GE(writer, 0) << viewer.errors();

    const std::string first = image(0xF0), second = image(0x3C);
    ASSERT_TRUE(write_all(writer, first));
    EXPECT_TRUE(eventually([&] { return read_file(tick_file(dir, 1)) == first; }))
        << viewer.errors();
    // The second tick waits for the second image.
    EXPECT_TRUE(read_file(tick_file(dir, 2)).empty());
    // Written in two pieces, as a slow writer would.
    ASSERT_TRUE(write_all(writer, second.substr(0, 5)));
    ASSERT_TRUE(write_all(writer, second.substr(5)));
    EXPECT_EQ(viewer.wait(), 0) << viewer.errors();
    close(writer);
    EXPECT_EQ(read_file(tick_file(dir, 2)), second);
    EXPECT_EQ(viewer.errors(), "");
}

TEST(PanelView, SkipsBadImagesWithTheirOffsetAndKeepsShowing) {
    TempDir dir;
    // 16 x 4 images are 8 + 8 bytes: the bad one starts at 16, its 'x' is at 22.
    const std::string first = image(0x81), last = image(0x7E);
    write_file(dir.file("in"), first + "P4\n16 x\n" + image(0xFF, 8, 2) + last);
    for (const char* path : {"-", "FILE"}) {
        SCOPED_TRACE(path);
        const std::string source = std::string(path) == "-" ? "-" : dir.file("in");
        Viewer viewer(dir, {"--headless", "--ticks", "3", "--dump", dir.file("out"), source},
                      dir.file("in"));
        EXPECT_EQ(viewer.wait(), 0) << viewer.errors();
        EXPECT_EQ(read_file(tick_file(dir, 1)), first);
        EXPECT_EQ(read_file(tick_file(dir, 2)), last);
        // The stream has ended: the last image stays.
        EXPECT_EQ(read_file(tick_file(dir, 3)), last);
        const std::string name = std::string(path) == "-" ? "standard input" : dir.file("in");
        EXPECT_EQ(
            viewer.errors(),
            "panel_view: " + name +
                ": malformed image at byte 16: expected the height, found 'x' at byte 22; skipped\n"
                "panel_view: " +
                name + ": image at byte 24 is 8 x 2, not 16 x 4 like the panel; skipped\n");
    }
}

TEST(PanelView, RefusesWhatItCannotShow) {
    TempDir dir;
    write_file(dir.file("empty"), "");
    write_file(dir.file("cut"), image(0xFF).substr(0, 12));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"--headless", "-"}, 1, "panel_view: standard input ended without a complete image\n"},
        {{"--headless", dir.file("empty")}, 1, "ended without a complete image"},
        {{"--headless", dir.file("cut")}, 1, "is cut short: the stream ends after 12 of its bytes"},
        {{"--headless", dir.file("missing")},
         1,
         "cannot open " + dir.file("missing") + ": No such file"},
        {{"--headless", dir.path()}, 1, "is neither a regular file nor a FIFO"},
        {{"--headless"},
         2,
         "panel_view: a PATH to read frames from is needed\n"
         "Try 'panel_view --help' for the options.\n"},
        {{"--headless", "a", "b"},
         2,
         "panel_view: unexpected argument 'b'\nTry 'panel_view --help' for the options.\n"},
        {{"--theme", "sepia", "-"},
         2,
         "panel_view: --theme 'sepia' is not one of classic, epaper, lcd, oled\n"
         "Try 'panel_view --help' for the options.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        Viewer viewer(dir, c.arguments);
        EXPECT_EQ(viewer.wait(), c.status);
        if (c.status == 2)  // the message and a pointer to --help, nothing more
            EXPECT_EQ(viewer.errors(), c.message);
        else
            EXPECT_NE(viewer.errors().find(c.message), std::string::npos) << viewer.errors();
    }
}

// The lines panel_view writes back, driven here by a --keys script and an
// --input file instead of a window and a terminal: the format a producer
// parses, the same whatever gives the keys.
TEST(PanelView, WritesKeysAndCommandsBackAsLines) {
    TempDir dir;
    write_file(dir.file("frame.pbm"), image(0x0F));
    write_file(dir.file("keys.txt"), "1 up\n1 shift+a\n2 ctrl+f5\n2 7\n");
    write_file(dir.file("typed.txt"), "set 22.5\r\rmode eco\r");
    Viewer viewer(dir, {"--headless", "--ticks", "3", "--keys", dir.file("keys.txt"), "--input",
                        dir.file("typed.txt"), dir.file("frame.pbm")});
    EXPECT_EQ(viewer.wait(), 0) << viewer.errors();
    EXPECT_EQ(read_file(dir.file("stdout")),
              "command set 22.5\ncommand \ncommand mode eco\nkey up\nkey shift+a\nkey ctrl+f5\n"
              "key 7\n");
}

TEST(FrameSource, RereadsAWatchedFileWheneverItChanges) {
    TempDir dir;
    const std::string path = dir.file("frame.pbm");
    write_file(path, image(0x11));
    FrameSource source;
    std::vector<std::string> reports;
    source.report = [&](const std::string& message) { reports.push_back(message); };
    std::string error;
    ASSERT_TRUE(source.open(path, true, error)) << error;
    ASSERT_TRUE(source.wait_first(error)) << error;
    EXPECT_EQ(source.width(), 16);
    EXPECT_EQ(source.current(), std::vector<uint8_t>(8, 0x11));
    EXPECT_FALSE(source.take_latest());

    // Rewritten with two images (the size changes too): the last one shows.
    write_file(path, image(0x22) + image(0x33));
    EXPECT_TRUE(source.take_latest());
    EXPECT_EQ(source.current(), std::vector<uint8_t>(8, 0x33));
    // Truncated, then half written: the last image stays until one is whole.
    write_file(path, "");
    EXPECT_FALSE(source.take_latest());
    write_file(path, image(0x44).substr(0, 10));
    EXPECT_FALSE(source.take_latest());
    EXPECT_EQ(source.current(), std::vector<uint8_t>(8, 0x33));
    // Replaced by another file: a size other than the first is refused.
    write_file(dir.file("next"), image(0x55, 8, 8));
    ASSERT_EQ(rename(dir.file("next").c_str(), path.c_str()), 0);
    EXPECT_FALSE(source.take_latest());
    EXPECT_EQ(reports, std::vector<std::string>{
                           "image at byte 0 is 8 x 8, not 16 x 4 like the panel; skipped"});
}

TEST(FrameSource, KeepsAFifoOpenAcrossWriters) {
    TempDir dir;
    const std::string fifo = dir.file("frames");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    FrameSource source;
    std::string error;
    // Opening must not wait for a writer.
    ASSERT_TRUE(source.open(fifo, true, error)) << error;
    EXPECT_FALSE(source.take_latest());

    int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_TRUE(write_all(writer, image(0x0F)));
    close(writer);
    ASSERT_TRUE(source.wait_first(error)) << error;
    EXPECT_EQ(source.current(), std::vector<uint8_t>(8, 0x0F));

    // The first writer has gone; the next one is still heard.
    writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_TRUE(write_all(writer, image(0xA5) + image(0x5A)));
    close(writer);
    EXPECT_TRUE(eventually([&] { return source.take_latest(); }));
    EXPECT_EQ(source.current(), std::vector<uint8_t>(8, 0x5A));
}

}  // namespace
