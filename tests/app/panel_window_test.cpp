// Programs on the panel emulator in a private virtual X server: the scale and
// theme of the window, and keys pressed in it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "pixel_pattern.h"
#include "x_pixels.h"
#include "x_screen.h"

namespace {

using Clock = std::chrono::steady_clock;

// Generous, because the machine may be busy; every wait ends as soon as what
// it waits for is seen.
constexpr auto patience = std::chrono::seconds(30);

// Calls done at least once and then every 20 ms. A false result means the deadline passed after a
// failed try, so whatever done stored in captured variables is still there for the failure
// message.
bool wait_until(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + patience;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A file that does not exist yet reads as an empty string, so a polling caller can start before
// the program has written anything.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Starts a program with standard input from /dev/null and standard output
// into a file; the destructor ends it if it is still running.
class Child {
public:
    // The first argument must be a path, since execv does not search PATH. The pointers in argv
    // stay valid in the child because fork copies the strings with the rest of memory.
    Child(const std::vector<std::string>& args, const std::string& display, const std::string& out) {
        pid = fork();
        if (pid == 0) {
            setenv("DISPLAY", display.c_str(), 1);
            const int in = open("/dev/null", O_RDONLY);
            const int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(in, 0);
            dup2(file, 1);
            std::vector<char*> argv;
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached when execv fails. _exit skips the exit handlers and stdio buffers copied
            // from the test process, which exit would run and flush a second time.
            _exit(127);
        }
    }
    ~Child() {
        // Once waitpid has reaped the child its number may be given to another process, so a pid
        // already waited for must not be signalled.
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // The exit status once the program has ended by itself, or -1.
    int wait_for_exit() {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child runs. After a time-out exited stays
        // false, and the destructor still kills and reaps the child.
        const bool ended = wait_until([&] { return waitpid(pid, &status, WNOHANG) == pid; });
        if (!ended) return -1;
        exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid = -1;
    bool exited = false;
};

// A private X server on a display number it picks itself.
class PanelWindow : public ::testing::Test {
protected:
    // The server writes its display number and a newline into a pipe, and the test connects only
    // after reading them. If an assertion fails here, the test body is skipped but TearDown still
    // runs and ends the server.
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer.
        std::string pattern = ::testing::TempDir() + "/panel_window_XXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir = pattern;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        server = fork();
        if (server == 0) {
            close(fds[0]);
            const int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, 0);
            dup2(devnull, 1);
            dup2(devnull, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        // With the parent's copy of the write end closed, a server that dies early gives end of
        // file, and the loop below stops at once instead of waiting for the deadline.
        close(fds[1]);
        std::string number;
        const auto deadline = Clock::now() + patience;
        while (Clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            // The 100 ms limit lets the loop look at the deadline even when the server stays
            // silent.
            if (::poll(&p, 1, 100) <= 0) continue;
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display_name = ":" + number;
        screen = std::make_unique<XScreen>(display_name);
        ASSERT_TRUE(screen->connected());
    }

    void TearDown() override {
        screen.reset();
        // The check matters because kill with -1 would signal every process the user may signal.
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        std::system(("rm -rf '" + dir + "'").c_str());
    }

    unsigned long wait_for_window(const char* title) {
        unsigned long window = 0;
        wait_until([&] { return (window = screen->find_window(title)) != 0; });
        return window;
    }

    std::string dir, display_name;
    std::unique_ptr<XScreen> screen;
    pid_t server = -1;
};

TEST_F(PanelWindow, ScaleTwoShowsTwoByTwoBlocksOfTheDumpedFrame) {
    Child emulator({EMULATOR_PATH, "--scale", "2", "--ticks", "6", "--dump", dir + "/frames"}, display_name,
                   dir + "/out");
    const unsigned long window = wait_for_window("0.5Hz Update Emulator");
    ASSERT_NE(window, 0u);
    int width = 0, height = 0;
    ASSERT_TRUE(screen->window_size(window, width, height));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);

    // Ticks 1 to 6 of the demo all show the same frame.
    std::string pbm;
    // The header P4, 400 300 takes 3 + 8 = 11 bytes and the bits 400 / 8 * 300 = 15000. Waiting
    // for all 15011 keeps a half-written file from being compared.
    ASSERT_TRUE(wait_until([&] { return (pbm = read_file(dir + "/frames/tick-0001.pbm")).size() == 15011; }));
    const uint8_t* bits = reinterpret_cast<const uint8_t*>(pbm.data()) + 11;
    long wrong = 0;
    const bool shown = wait_until([&] {
        const std::vector<uint8_t> rgb = capture_rgb(display_name, window, 800, 600);
        if (rgb.empty()) return false;
        // Starts again for each capture, so the count reported is that of the last one.
        wrong = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                // Halving the coordinates maps each 2 x 2 block to one frame pixel: window pixels
                // 798 and 799 both read column 399. A set bit is expected as white.
                const uint8_t v = pixel_pattern::get_bit(bits, 400, x / 2, y / 2) ? 255 : 0;
                const uint8_t* p = &rgb[(static_cast<size_t>(y) * 800 + x) * 3];
                wrong += p[0] != v || p[1] != v || p[2] != v;
            }
        return wrong == 0;
    });
    EXPECT_TRUE(shown) << wrong << " window pixels differ from the dumped frame";
    EXPECT_EQ(emulator.wait_for_exit(), 0);  // --ticks ends a windowed run too
}

TEST_F(PanelWindow, EpaperThemeShowsExactlyItsTwoColours) {
    Child emulator({EMULATOR_PATH, "--theme", "epaper", "--ticks", "4"}, display_name, dir + "/out");
    const unsigned long window = wait_for_window("0.5Hz Update Emulator");
    ASSERT_NE(window, 0u);
    std::set<uint32_t> colours;
    const bool themed = wait_until([&] {
        const std::vector<uint8_t> rgb = capture_rgb(display_name, window, 400, 300);
        if (rgb.empty()) return false;
        colours.clear();
        for (size_t i = 0; i < rgb.size(); i += 3)
            colours.insert(static_cast<uint32_t>(rgb[i]) << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
        // Set equality fails on a third shade, and also on a window that shows just one of the
        // two.
        return colours == std::set<uint32_t>{0xE8E6DF, 0x26262B};
    });
    EXPECT_TRUE(themed) << colours.size() << " colours";
    EXPECT_EQ(emulator.wait_for_exit(), 0);
}

TEST_F(PanelWindow, KeysPressedInTheWindowReachOnKey) {
    const std::string out = dir + "/keys";
    Child program({KEY_SCREEN_PATH, "--scale", "3"}, display_name, out);
    const unsigned long window = wait_for_window("key screen");
    ASSERT_NE(window, 0u);
    // The frame is up once the window shows its first tick.
    ASSERT_TRUE(wait_until([&] {
        const std::vector<uint8_t> rgb = capture_rgb(display_name, window, 360, 240);
        return !rgb.empty() && rgb[0] == 255;
    }));
    const std::string id = std::to_string(window);
    const std::string xdotool = "DISPLAY=" + display_name + " xdotool ";
    // The key command below names no window, so its keys go to whichever has the focus; --sync
    // waits until the focus has really moved.
    ASSERT_EQ(std::system((xdotool + "windowfocus --sync " + id).c_str()), 0);
    ASSERT_EQ(std::system((xdotool + "key --delay 20 Left Right Up Down Return Escape space a shift+q 7 F5").c_str()),
              0);
    const std::string expected =
        "key left\nkey right\nkey up\nkey down\nkey enter\nkey escape\nkey space\nkey a\nkey shift+q\nkey 7\n"
        "key f5\n";
    std::string seen;
    // The whole output must match, so a lost, repeated or reordered key fails the test.
    EXPECT_TRUE(wait_until([&] { return (seen = read_file(out)) == expected; })) << seen;
    screen->request_close(window);
    EXPECT_EQ(program.wait_for_exit(), 0);
}

}  // namespace
