// panel_view's inputs as a careless or hostile writer leaves them: a watched
// path replaced by a device or a FIFO, files far larger than an image,
// writers that die inside an image, a writer faster than the window, and a
// header of an impossible size. Each scenario is a list of steps, and after
// each step the messages said and the image shown.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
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

// The frame shown, named by its fill byte: "0x33", or "none".
std::string shown(const FrameSource& source) {
    const std::vector<uint8_t>& bits = source.current();
    if (bits.empty()) return "none";
    for (uint8_t b : bits)
        if (b != bits[0]) return "mixed (spliced?)";
    char name[8];
    std::snprintf(name, sizeof name, "0x%02X", bits[0]);
    return name;
}
// Bytes this process has read through read() and pread() so far.
long long bytes_read() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

// A hang fails the test instead of holding the suite.
class Watchdog {
public:
    explicit Watchdog(unsigned seconds) { alarm(seconds); }
    ~Watchdog() { alarm(0); }
};

// What a source reported, safe to read while another thread waits on it.
struct Reports {
    std::mutex lock;
    std::vector<std::string> said;
    void attach(FrameSource& source) {
        source.report = [this](const std::string& m) {
            const std::lock_guard<std::mutex> hold(lock);
            said.push_back(m);
        };
    }
    std::vector<std::string> take() {
        const std::lock_guard<std::mutex> hold(lock);
        std::vector<std::string> out;
        out.swap(said);
        return out;
    }
};

struct FileStep {
    const char* what;
    std::function<void(const std::string& path, const TempDir& dir)> act;
    std::vector<std::string> says;  // each a part of one message, in order
    std::string shows;
    long long most_read;  // bytes this step may read at most; 0: not checked
};

void check_messages(const std::vector<std::string>& said, const std::vector<std::string>& wanted) {
    std::string all;
    for (const std::string& m : said) all += "  " + m + "\n";
    ASSERT_EQ(said.size(), wanted.size()) << all;
    for (size_t i = 0; i < said.size(); ++i)
        EXPECT_NE(said[i].find(wanted[i]), std::string::npos) << "wanted: " << wanted[i] << "\n"
                                                              << all;
}

void replace_with(const std::string& path, const std::function<void(const std::string&)> make) {
    const std::string next = path + ".next";
    make(next);
    ASSERT_EQ(rename(next.c_str(), path.c_str()), 0);
}

TEST(PanelViewInputs, AWatchedFileIsReadBoundedAndNeverHangs) {
    const long long one_mb = 1 << 20;
    const FileStep steps[] = {
        {"a symlink to /dev/zero",
         [](const std::string& p, const TempDir&) {
             replace_with(
                 p, [](const std::string& n) { ASSERT_EQ(symlink("/dev/zero", n.c_str()), 0); });
         },
         {"is neither a regular file nor a FIFO; waiting for a regular file"},
         "0x11",
         one_mb},
        {"a FIFO without a writer",
         [](const std::string& p, const TempDir&) {
             replace_with(p, [](const std::string& n) { ASSERT_EQ(mkfifo(n.c_str(), 0600), 0); });
         },
         {"is a FIFO now, not a regular file; waiting for a regular file"},
         "0x11",
         one_mb},
        {"a file again",
         [](const std::string& p, const TempDir&) {
             replace_with(p, [](const std::string& n) { write_file(n, image(0x22)); });
         },
         {},
         "0x22",
         one_mb},
        // 2 GB of nothing (a sparse file) with one image at the end.
        {"a huge file",
         [](const std::string& p, const TempDir&) {
             replace_with(p, [](const std::string& n) {
                 const int fd = open(n.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                 ASSERT_GE(fd, 0);
                 const std::string last = image(0x33);
                 const off_t end = 2LL << 30;
                 ASSERT_EQ(pwrite(fd, last.data(), last.size(), end),
                           static_cast<ssize_t>(last.size()));
                 close(fd);
             });
         },
         {},
         "0x33",
         one_mb},
        // 1000 images appended at once: only the last is kept, and only the
        // last few images' bytes are read.
        {"many images appended",
         [](const std::string& p, const TempDir&) {
             std::string many;
             for (int i = 0; i < 1000; ++i)
                 many += image(static_cast<uint8_t>(i == 999 ? 0x44 : i));
             std::ofstream(p, std::ios::binary | std::ios::app) << many;
         },
         {},
         "0x44",
         one_mb},
        // An appending writer: each change reads what was added, not the file.
        {"one image appended",
         [](const std::string& p, const TempDir&) {
             std::ofstream(p, std::ios::binary | std::ios::app) << image(0x55);
         },
         {},
         "0x55",
         64 * 1024},
    };

    TempDir dir;
    const std::string path = dir.file("frame.pbm");
    write_file(path, image(0x11));
    FrameSource source;
    Reports reports;
    reports.attach(source);
    std::string error;
    ASSERT_TRUE(source.open(path, true, error)) << error;
    ASSERT_TRUE(source.wait_first(error)) << error;
    ASSERT_EQ(shown(source), "0x11");
    for (const FileStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(path, dir);
        const Watchdog watchdog(20);
        const long long before = bytes_read();
        source.take_latest();
        const long long read = bytes_read() - before;
        check_messages(reports.take(), step.says);
        EXPECT_EQ(shown(source), step.shows);
        if (step.most_read > 0) {
            EXPECT_LE(read, step.most_read);
        }
    }
}

// A writer that opens the FIFO, writes and goes.
void writer(const std::string& fifo, const std::string& data) {
    const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(write_all(fd, data));
    close(fd);
}

struct FifoStep {
    const char* what;
    std::string written;  // by a writer of its own, which then goes away
    std::vector<std::string> says;
    std::string shows;
};

TEST(PanelViewInputs, AFifoNeverSplicesOneWritersImageWithTheNext) {
    const std::string whole = image(0x0F);
    const FifoStep steps[] = {
        {"a writer dies inside an image",
         whole.substr(0, 10),
         {"the writer went away: the image at byte 0 is cut short: the stream ends after 10 of its "
          "bytes; dropped"},
         "0x0F"},
        {"the next writer's image is its own", image(0xA5), {}, "0xA5"},
        {"an impossible header, then good images",
         "P4\n16384 16384\n" + image(0x01) + image(0x02),
         {"image at byte 0 is 16384 x 16384, not 16 x 4 like the panel; skipped"},
         "0x02"},
    };
    TempDir dir;
    const std::string fifo = dir.file("frames");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    FrameSource source;
    Reports reports;
    reports.attach(source);
    std::string error;
    ASSERT_TRUE(source.open(fifo, true, error)) << error;
    writer(fifo, whole);
    const Watchdog watchdog(60);
    ASSERT_TRUE(source.wait_first(error)) << error;
    EXPECT_EQ(shown(source), "0x0F");
    for (const FifoStep& step : steps) {
        SCOPED_TRACE(step.what);
        writer(fifo, step.written);
        std::vector<std::string> said;
        // Done once the messages and the frame are there, or after a while.
        eventually(
            [&] {
                source.take_latest();
                for (std::string& m : reports.take()) said.push_back(m);
                return said.size() >= step.says.size() && shown(source) == step.shows;
            },
            10);
        // Nothing more comes later.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        source.take_latest();
        for (std::string& m : reports.take()) said.push_back(m);
        check_messages(said, step.says);
        EXPECT_EQ(shown(source), step.shows);
    }
}

TEST(PanelViewInputs, APartialFirstImageWithItsWriterGoneIsReported) {
    TempDir dir;
    const std::string fifo = dir.file("frames");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    FrameSource source;
    Reports reports;
    reports.attach(source);
    std::string error;
    ASSERT_TRUE(source.open(fifo, true, error)) << error;
    const Watchdog watchdog(60);
    bool first = false;
    std::thread waiting([&] { first = source.wait_first(error); });
    writer(fifo, image(0x77).substr(0, 12));
    std::vector<std::string> said;
    EXPECT_TRUE(eventually([&] {
        for (std::string& m : reports.take()) said.push_back(m);
        return said.size() >= 2;
    }));
    check_messages(said, {"the writer went away: the image at byte 0 is cut short: the stream "
                          "ends after 12 of its bytes; dropped",
                          "waiting for a complete image"});
    // The next writer's whole image is the first one shown.
    writer(fifo, image(0x66));
    waiting.join();
    EXPECT_TRUE(first) << error;
    EXPECT_EQ(shown(source), "0x66");
}

TEST(PanelViewInputs, AFastWriterIsNeverHeldUpByTheWindow) {
    TempDir dir;
    const std::string fifo = dir.file("frames");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    FrameSource source;
    std::string error;
    ASSERT_TRUE(source.open(fifo, true, error)) << error;
    // 4 MB of 400 x 300 frames, many times what the FIFO holds, written
    // with blocking writes while the window takes nothing (no tick comes).
    std::string frames;
    for (int i = 0; i < 280; ++i) frames += image(static_cast<uint8_t>(i), 400, 300);
    bool done = false;
    std::thread writing([&] {
        const int fd = open(fifo.c_str(), O_WRONLY);
        done = fd >= 0 && write_all(fd, frames);
        if (fd >= 0) close(fd);
    });
    const Watchdog watchdog(60);
    ASSERT_TRUE(source.wait_first(error)) << error;
    writing.join();
    EXPECT_TRUE(done);
    EXPECT_TRUE(eventually(
        [&] {
            source.take_latest();
            return source.current()[0] == 0x17;
        },
        10))
        << int(source.current()[0]) << " " << source.current().size();
    EXPECT_EQ(source.width(), 400);
}

// The same impossible header in a file, run headless as CI would: the ten
// images after it are each shown in turn.
TEST(PanelViewInputs, AnImpossibleHeaderSwallowsNothing) {
    TempDir dir;
    std::string data = image(0x80) + "P4\n16384 16384\n";
    for (int i = 1; i <= 10; ++i) data += image(static_cast<uint8_t>(i));
    write_file(dir.file("in"), data);
    std::vector<std::string> words = {PANEL_VIEW_PATH, "--headless",    "--ticks",     "11",
                                      "--dump",        dir.file("out"), dir.file("in")};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, dir.file("stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, PANEL_VIEW_PATH, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(read_file(dir.file("stderr")),
              "panel_view: " + dir.file("in") +
                  ": image at byte 16 is 16384 x 16384, not 16 x 4 like the panel; skipped\n");
    for (int tick = 2; tick <= 11; ++tick) {
        char name[32];
        std::snprintf(name, sizeof name, "out/tick-%04d.pbm", tick);
        EXPECT_EQ(read_file(dir.file(name)), image(static_cast<uint8_t>(tick - 1))) << name;
    }
}

}  // namespace
