// Runs the real emulator in a virtual X server with a pseudo-terminal as its
// standard input, types into it and watches its window.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>

#include <memory>
#include <string>
#include <vector>

#include "app/display_size.h"
#include "emulator_screen.h"
#include "host_process.h"
#include "termios_compare.h"
#include "x_screen.h"

namespace {

const char* const window_title = emulator_window_title;

// The emulator as a user starts it from a terminal, with its output on pipes
// so that standard output and standard error can be told apart.
class Emulator : public TerminalProcess {
public:
    explicit Emulator(const char* display_name)
        : TerminalProcess(Launch{display_name, {EMULATOR_PATH}}) {}
};

class EmulatorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(server.display, nullptr) << "Xvfb did not start";
        emulator = std::make_unique<Emulator>(server.name.c_str());
        ASSERT_TRUE(emulator->started());
        window = wait_for_window(*server.display, window_title, emulator.get());
        ASSERT_NE(window, 0u) << "no window (" << describe_status(emulator->status)
                              << "); standard error:\n"
                              << emulator->err();
    }

    // Waits until the window shows one of the candidates; returns its index,
    // or -1 after a time-out, with what was last seen in the report.
    int wait_for_screen(const std::vector<WindowPixels>& candidates, const char* what) {
        return ::wait_for_screen(*server.display, window, candidates, what, &last);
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
    ASSERT_TRUE(wait_until([&] {
        last = server.display->capture(window, display_width, display_height);
        return !last.empty() && !all_black(last);
    })) << "the window stayed black";
    EXPECT_TRUE(same_screen(first, last)) << "the first frame";

    // While running: no echo, non-canonical, nothing else changed.
    EXPECT_TRUE(same_settings(emulator->settings(), emulator_mode(before)));

    // Typed at once, as a paste arrives: all three letters must show without
    // any further input.
    emulator->type("abc");
    ASSERT_GE(wait_for_screen({expected_screen("abc", false)}, "the typed line"), 0);
    const WindowPixels normal = last;
    ASSERT_GE(wait_for_screen({expected_screen("abc", true)}, "the inverted frame"), 0);
    WindowPixels complement(normal.size());
    for (size_t i = 0; i < normal.size(); ++i) complement[i] = normal[i] == 1 ? 0 : 1;
    EXPECT_TRUE(same_screen(complement, last)) << "the inverted frame is the exact complement";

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
        << describe_status(emulator->status) << "\n"
        << emulator->err();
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
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT,
                                           SIGBUS),
                         [](const auto& param_info) {
                             return std::string(sigabbrev_np(param_info.param));
                         });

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
