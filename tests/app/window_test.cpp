// Runs the real emulator in a virtual X server with a pseudo-terminal as its
// standard input, types into it and watches its window.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/demo_screen.h"
#include "emulator/display_size.h"
#include "emulator/panel_look.h"
#include "renderer/low_level_render.h"
#include "termios_compare.h"
#include "x_screen.h"

namespace {

using Clock = std::chrono::steady_clock;

// Generous, because the machine may be busy; every wait ends as soon as what
// it waits for is seen.
constexpr auto patience = std::chrono::seconds(30);

const char* const window_title = "0.5Hz Update Emulator";

void pause_briefly() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

bool wait_until(const std::function<bool()>& done, Clock::duration limit = patience) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        pause_briefly();
    }
    return true;
}

// A private X server on a display number it picks itself.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, 0);
            dup2(devnull, 1);
            dup2(devnull, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        const auto deadline = Clock::now() + patience;
        while (Clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char c;
            if (read(fds[0], &c, 1) != 1) break;
            if (c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) return;
        name = ":" + number;
        display = std::make_unique<XScreen>(name);
        if (!display->connected()) display.reset();
    }

    ~VirtualDisplay() {
        display.reset();
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }

    std::string name;
    std::unique_ptr<XScreen> display;

private:
    pid_t pid = -1;
};


WindowPixels expected_screen(const std::string& line, bool inverted) {
    std::vector<uint8_t> bits(bit_buffer_size);
    std::vector<uint8_t> rgba(rgba_buffer_size);
    LowLevelRenderer renderer(bits.data(), display_width, display_height);
    compose_demo_screen(renderer, bits.data(), line.c_str(), inverted);
    convert_to_rgba(bits.data(), display_width, display_height, PanelLook{}, rgba.data());
    WindowPixels screen(display_pixel_count);
    for (int i = 0; i < display_pixel_count; ++i) screen[i] = rgba[4 * i] ? 1 : 0;
    return screen;
}

bool all_black(const WindowPixels& s) {
    for (uint8_t v : s)
        if (v != 0) return false;
    return true;
}

int differing_pixels(const WindowPixels& a, const WindowPixels& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

// What the screen shows where the command line goes, as rows of '#' and '.'.
std::string line_area(const WindowPixels& s) {
    std::string out;
    for (int y = 268; y < 280; ++y) {
        for (int x = 0; x < 140; ++x) {
            const uint8_t v = s[y * display_width + x];
            out += v == 1 ? '#' : v == 0 ? '.' : '?';
        }
        out += '\n';
    }
    return out;
}

// The emulator as a user starts it from a terminal, with its output on pipes
// so that standard output and standard error can be told apart.
class Emulator {
public:
    explicit Emulator(const char* display_name) {
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return;
        tcgetattr(slave, &initial);
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) return;
        pid = fork();
        if (pid == 0) {
            setsid();
            ioctl(slave, TIOCSCTTY, 0);
            dup2(slave, 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            for (int fd : {master, slave, out[0], out[1], err[0], err[1]}) close(fd);
            if (display_name) {
                setenv("DISPLAY", display_name, 1);
            } else {
                unsetenv("DISPLAY");
            }
            unsetenv("WAYLAND_DISPLAY");
            const rlimit no_core{0, 0};
            setrlimit(RLIMIT_CORE, &no_core);
            execl(EMULATOR_PATH, EMULATOR_PATH, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        out_fd = out[0];
        err_fd = err[0];
        fcntl(out_fd, F_SETFL, O_NONBLOCK);
        fcntl(err_fd, F_SETFL, O_NONBLOCK);
    }

    ~Emulator() {
        if (running()) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        for (int fd : {master, slave, out_fd, err_fd})
            if (fd >= 0) close(fd);
    }

    bool started() const { return pid > 0; }
    bool running() const { return pid > 0 && !exited; }

    void type(const std::string& keys) const {
        ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    termios settings() const {
        termios t{};
        tcgetattr(slave, &t);
        return t;
    }

    // Standard output and standard error so far.
    const std::string& out() { return drain(out_fd, out_text); }
    const std::string& err() { return drain(err_fd, err_text); }

    // Waits for the program to end; false if it is still running.
    bool wait_for_exit() {
        return wait_until([this] {
            if (exited) return true;
            if (waitpid(pid, &status, WNOHANG) == pid) exited = true;
            return exited;
        });
    }

    pid_t pid = -1;
    int status = 0;
    // The terminal's settings before the program started.
    termios initial{};

private:
    static const std::string& drain(int fd, std::string& text) {
        char chunk[4096];
        for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, n);
        return text;
    }

    int master = -1;
    int slave = -1;
    int out_fd = -1;
    int err_fd = -1;
    std::string out_text;
    std::string err_text;
    bool exited = false;
};

std::string describe_status(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("signal ") + sigabbrev_np(WTERMSIG(status));
    return "status " + std::to_string(status);
}

class EmulatorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(server.display, nullptr) << "Xvfb did not start";
        emulator = std::make_unique<Emulator>(server.name.c_str());
        ASSERT_TRUE(emulator->started());
        ASSERT_TRUE(wait_until([this] {
            window = server.display->find_window(window_title);
            return window != 0 || !still_running();
        }));
        ASSERT_NE(window, 0u) << "no window; standard error:\n" << emulator->err();
    }

    bool still_running() {
        if (waitpid(emulator->pid, &emulator->status, WNOHANG) == emulator->pid) return false;
        return true;
    }

    // Waits until the window shows one of the candidates; returns its index,
    // or -1 after a time-out, with what was last seen in the report.
    int wait_for_screen(const std::vector<WindowPixels>& candidates, const char* what) {
        int found = -1;
        const bool seen = wait_until([&] {
            last = server.display->capture(window, display_width, display_height);
            if (last.empty()) return false;
            for (size_t i = 0; i < candidates.size(); ++i) {
                if (last == candidates[i]) {
                    found = static_cast<int>(i);
                    return true;
                }
            }
            return false;
        });
        if (!seen) {
            std::string report = std::string("never saw ") + what + "\n";
            if (!last.empty()) {
                for (size_t i = 0; i < candidates.size(); ++i) {
                    report += "candidate " + std::to_string(i) + ": " +
                              std::to_string(differing_pixels(last, candidates[i])) +
                              " pixels differ\n";
                }
                report += "command line area as last seen:\n" + line_area(last);
            }
            ADD_FAILURE() << report;
        }
        return found;
    }

    VirtualDisplay server;
    std::unique_ptr<Emulator> emulator;
    unsigned long window = 0;
    WindowPixels last;
};

TEST_F(EmulatorWindow, ShowsTypedLineInvertsAndClosesCleanly) {
    const termios before = emulator->initial;

    int width = 0, height = 0;
    ASSERT_TRUE(server.display->window_size(window, width, height));
    EXPECT_EQ(width, display_width);
    EXPECT_EQ(height, display_height);

    // Before the first tick the window is black; the first frame is tick 1's,
    // the title and the picture's negative, not inverted.
    const WindowPixels first = expected_screen("", false);
    bool other = false;
    ASSERT_TRUE(wait_until([&] {
        last = server.display->capture(window, display_width, display_height);
        if (last.empty() || all_black(last)) return false;
        other = last != first;
        return true;
    })) << "the window stayed black";
    EXPECT_FALSE(other) << differing_pixels(last, first)
                        << " pixels differ from the first frame; command line area:\n"
                        << line_area(last);

    // While running: no echo, non-canonical, nothing else changed.
    termios running = before;
    running.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    EXPECT_TRUE(same_settings(emulator->settings(), running));

    // Typed at once, as a paste arrives: all three letters must show without
    // any further input.
    emulator->type("abc");
    ASSERT_GE(wait_for_screen({expected_screen("abc", false)}, "the typed line"), 0);
    const WindowPixels normal = last;
    ASSERT_GE(wait_for_screen({expected_screen("abc", true)}, "the inverted frame"), 0);
    WindowPixels complement(normal.size());
    for (size_t i = 0; i < normal.size(); ++i) complement[i] = normal[i] == 1 ? 0 : 1;
    EXPECT_EQ(differing_pixels(last, complement), 0);

    emulator->type("\r");
    const std::string line = "Command entered: abc\n";
    EXPECT_TRUE(wait_until([&] { return emulator->out().size() >= line.size(); }))
        << "the entered line did not come through the pipe";
    EXPECT_EQ(emulator->out(), line);
    EXPECT_GE(wait_for_screen({expected_screen("", false), expected_screen("", true)},
                              "the emptied line"),
              0);

    server.display->request_close(window);

    ASSERT_TRUE(emulator->wait_for_exit()) << "the close request did not end the program";
    EXPECT_TRUE(WIFEXITED(emulator->status) && WEXITSTATUS(emulator->status) == 0)
        << describe_status(emulator->status) << "\n" << emulator->err();
    EXPECT_TRUE(same_settings(emulator->settings(), before));
    // Standard error is left to the windowing library's own notes.
    EXPECT_EQ(emulator->out(), line);
}

class EmulatorSignal : public EmulatorWindow, public ::testing::WithParamInterface<int> {};

TEST_P(EmulatorSignal, RestoresTheTerminal) {
    const int sig = GetParam();
    const termios before = emulator->initial;
    ASSERT_GE(wait_for_screen({expected_screen("", false)}, "the first frame"), 0);
    ASSERT_FALSE(same_settings(emulator->settings(), before)) << "the terminal was not switched";

    if (sig == SIGINT) {
        // As the user's Ctrl-C does it: through the terminal.
        emulator->type(std::string(1, static_cast<char>(before.c_cc[VINTR])));
    } else {
        kill(emulator->pid, sig);
    }
    ASSERT_TRUE(emulator->wait_for_exit());
    EXPECT_TRUE(WIFSIGNALED(emulator->status) && WTERMSIG(emulator->status) == sig)
        << describe_status(emulator->status);
    EXPECT_TRUE(same_settings(emulator->settings(), before));
}

INSTANTIATE_TEST_SUITE_P(Emulator, EmulatorSignal,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// A display number with no server behind it.
std::string unused_display() {
    for (int n = 1999;; --n) {
        struct stat s;
        if (stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &s) != 0)
            return ":" + std::to_string(n);
    }
}

TEST(EmulatorWithoutDisplay, FailsClearlyAndRestoresTheTerminal) {
    const std::string unreachable = unused_display();
    const struct {
        const char* name;
        const char* display;
        std::string says;
    } cases[] = {
        {"DISPLAY unset", nullptr, "DISPLAY is unset"},
        {"nothing on DISPLAY", unreachable.c_str(), "\"" + unreachable + "\" is not reachable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Emulator emulator(c.display);
        ASSERT_TRUE(emulator.started());
        const termios before = emulator.initial;
        ASSERT_TRUE(emulator.wait_for_exit());
        EXPECT_TRUE(WIFEXITED(emulator.status) && WEXITSTATUS(emulator.status) == 1)
            << describe_status(emulator.status);
        const std::string err = emulator.err();
        EXPECT_EQ(err.rfind("emulator: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        EXPECT_EQ(emulator.out(), "");
        EXPECT_TRUE(same_settings(emulator.settings(), before));
    }
}

}  // namespace
