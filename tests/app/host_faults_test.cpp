// The real emulator on a pseudo-terminal in a private X server, through the
// ways a run can go wrong: the display goes away or lacks OpenGL or never
// answers, the job is stopped and continued, another process shares the
// terminal, standard descriptors are closed, output is held with Ctrl-S.
// Whatever happens, the terminal ends with the settings it had before, the
// program ends with the status and the one line of its message, and the
// window never freezes.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "emulator_screen.h"
#include "host_process.h"
#include "termios_compare.h"
#include "x_screen.h"

namespace {

const char* const window_title = emulator_window_title;

// A TCP listener that accepts connections into its backlog and never
// answers: a display that hangs every client that opens it.
class SilentDisplay {
public:
    SilentDisplay() {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(fd, 8) != 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size))
            return;
        // Display n listens on port 6000 + n; the port the system picked is
        // far above 6000.
        name = "127.0.0.1:" + std::to_string(ntohs(address.sin_port) - 6000);
    }
    ~SilentDisplay() {
        if (fd >= 0) close(fd);
    }
    std::string name;

private:
    int fd = -1;
};

struct FaultRun;

struct FaultCase {
    const char* name;
    // Arguments for the private X server.
    std::vector<std::string> server_arguments;
    // The program is pointed at a display that never answers instead.
    bool silent;
    // How the program is started, from the display's name.
    std::function<Launch(const std::string& display)> launch;
    // Whether the window shows before the fault is provoked.
    bool window_first;
    // Provokes the fault and plays it through to the end of the program.
    std::function<void(FaultRun&)> provoke;
    // How the program must end, and the one line it writes on standard
    // error (null: nothing is checked there).
    int exit_status;
    const char* says;
};

// What one case works with.
struct FaultRun {
    VirtualDisplay& server;
    TerminalProcess& program;
    unsigned long window;

    bool window_gone() { return server.display && server.display->find_window(window_title) == 0; }
};

Launch emulator_on(const std::string& display) { return Launch{display.c_str(), {EMULATOR_PATH}}; }

// Launch keeps a pointer to the display's name: the strings live in the
// test for the whole run.
Launch with_closed(const std::string& display, std::vector<int> closed) {
    Launch launch = emulator_on(display);
    launch.closed = std::move(closed);
    return launch;
}

void close_and_wait(FaultRun& run) {
    run.server.display->request_close(run.window);
    EXPECT_TRUE(run.program.wait_for_exit()) << "the close request did not end the program";
}

// Either way the line typed is shown, the inverted half of the cycle
// included.
void wait_for_line(FaultRun& run, const std::string& line) {
    ASSERT_GE(wait_for_screen(*run.server.display, run.window,
                              {expected_screen(line, false), expected_screen(line, true)},
                              ("the line \"" + line + "\"").c_str()),
              0);
}

// Enters a line and then closes: the window must work throughout, and the
// line printed must reach nothing but standard output.
void enter_line_and_close(FaultRun& run) {
    run.program.type("ab");
    wait_for_line(run, "ab");
    run.program.type("\r");
    wait_for_line(run, "");
    close_and_wait(run);
}

// Keys typed where nobody reads them: the window must still work.
void type_unread_and_close(FaultRun& run) {
    run.program.type("ab\r");
    close_and_wait(run);
}

void display_killed(FaultRun& run) {
    run.server.display->kill_owner(run.window);
    EXPECT_TRUE(run.program.wait_for_exit());
}

void display_ends(FaultRun& run) {
    run.server.stop();
    EXPECT_TRUE(run.program.wait_for_exit());
}

void just_ends(FaultRun& run) { EXPECT_TRUE(run.program.wait_for_exit()); }

// Whether pid is waiting in a read of its standard input, seen twice in a
// row: a read that returns at once is never seen twice.
bool waiting_in_read(pid_t pid) {
    const auto in_read = [pid] {
        std::ifstream calls("/proc/" + std::to_string(pid) + "/syscall");
        long number = -1;
        std::string first_argument;
        calls >> number >> first_argument;
        return number == SYS_read && first_argument == "0x0";
    };
    if (!in_read()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return in_read();
}

// Another reader of the terminal that waits for input and reads it the
// same way the emulator does, so that the two race for every byte.
class TerminalThief {
public:
    explicit TerminalThief(const char* terminal)
        : fd(open(terminal, O_RDONLY | O_NOCTTY | O_NONBLOCK)) {
        if (fd < 0 || pipe(stop) != 0) return;
        thread = std::thread([this] {
            for (;;) {
                pollfd waits[2] = {{fd, POLLIN, 0}, {stop[0], POLLIN, 0}};
                if (::poll(waits, 2, -1) < 0) continue;
                if (waits[1].revents) return;
                char c;
                if (read(fd, &c, 1) == 1) ++taken;
            }
        });
    }
    ~TerminalThief() {
        if (thread.joinable()) {
            (void)!write(stop[1], "", 1);
            thread.join();
        }
        for (int d : {fd, stop[0], stop[1]})
            if (d >= 0) close(d);
    }
    bool started() const { return thread.joinable(); }
    std::atomic<int> taken{0};

private:
    int fd;
    int stop[2] = {-1, -1};
    std::thread thread;
};

// Another process reads the same terminal and wins some of the races for
// the bytes typed: a read after the wait must not then hang the emulator.
void terminal_shared(FaultRun& run) {
    bool stuck = false;
    {
        TerminalThief thief(run.program.terminal_name());
        ASSERT_TRUE(thief.started());
        for (int round = 0; round < 100 && !stuck; ++round) {
            run.program.type("x");
            // Mostly a time-out: one key every 20 ms or so.
            stuck = wait_until([&] { return waiting_in_read(run.program.pid); },
                               std::chrono::milliseconds(20));
        }
        EXPECT_GT(thief.taken, 0) << "the other reader never won a race";
    }
    run.server.display->request_close(run.window);
    EXPECT_TRUE(run.program.wait_for_exit(std::chrono::seconds(10)))
        << "the emulator waits for a byte that another process took";
}

// Ctrl-S holds the terminal's output: the line entered then must wait,
// without holding up the window, and come out after Ctrl-Q.
void output_held(FaultRun& run) {
    const std::string line = "Command entered: ab";
    run.program.type("\x13");
    run.program.type("ab");
    wait_for_line(run, "ab");
    // Once the line shows empty, the Enter has been taken and the line
    // written as far as it goes.
    run.program.type("\r");
    wait_for_line(run, "");
    run.server.display->request_close(run.window);
    EXPECT_TRUE(wait_until([&] { return run.window_gone(); }))
        << "the window froze while output was held";
    EXPECT_EQ(run.program.screen().find(line), std::string::npos) << "output was not held";
    run.program.type("\x11");
    EXPECT_TRUE(run.program.wait_for_exit());
    EXPECT_TRUE(wait_until([&] {
        return run.program.screen().find(line + "\r\n") != std::string::npos;
    })) << "the line was lost; the terminal shows:\n"
        << run.program.screen();
}

Launch interactive_shell(const std::string& display) {
    Launch launch{display.c_str(), {"/bin/bash", "--norc", "--noprofile", "--noediting", "-i"}};
    launch.stdout_on_terminal = true;
    launch.stderr_on_terminal = true;
    launch.environment = {{"PS1", "prompt> "}, {"HISTFILE", "/dev/null"}};
    return launch;
}

bool screen_shows(TerminalProcess& shell, const std::string& text, std::size_t from = 0) {
    return shell.screen().find(text, from) != std::string::npos;
}

// From an interactive shell: start the emulator, Ctrl-Z, fg, type, close.
void stopped_and_continued(FaultRun& run) {
    TerminalProcess& shell = run.program;
    ASSERT_TRUE(wait_until([&] { return screen_shows(shell, "prompt> "); })) << shell.screen();
    const termios shell_mode = shell.settings();
    shell.type(std::string(EMULATOR_PATH) + "\r");
    const unsigned long window = wait_for_window(*run.server.display, window_title);
    ASSERT_NE(window, 0u) << shell.screen();
    ASSERT_TRUE(
        wait_until([&] { return same_settings(shell.settings(), emulator_mode(shell_mode)); }));

    shell.type(std::string(1, static_cast<char>(shell_mode.c_cc[VSUSP])));
    EXPECT_TRUE(wait_until([&] { return screen_shows(shell, "Stopped"); })) << shell.screen();
    EXPECT_TRUE(wait_until([&] { return same_settings(shell.settings(), shell_mode); }))
        << "stopped, the shell must get its settings back";

    shell.type("fg\r");
    EXPECT_TRUE(wait_until([&] {
        return same_settings(shell.settings(), emulator_mode(shell_mode));
    })) << "continued, the emulator's mode must be back";
    const std::size_t mark = shell.screen().size();
    shell.type("xy\r");
    EXPECT_TRUE(wait_until([&] { return screen_shows(shell, "Command entered: xy", mark); }))
        << shell.screen();
    const std::string since = shell.screen().substr(mark);
    EXPECT_EQ(since.find("xy"), since.find("Command entered: xy") + 17) << "echoed: " << since;

    run.server.display->request_close(window);
    const std::size_t closed = shell.screen().size();
    EXPECT_TRUE(wait_until([&] { return screen_shows(shell, "prompt> ", closed); }));
    shell.type("echo status=$?\r");
    EXPECT_TRUE(wait_until([&] { return screen_shows(shell, "status=0\r\n", closed); }))
        << shell.screen().substr(closed);
    EXPECT_TRUE(same_settings(shell.settings(), shell_mode));
    shell.type("exit\r");
    EXPECT_TRUE(shell.wait_for_exit());
}

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class HostFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(HostFault, LeavesTheTerminalAsItWasAndEndsClearly) {
    const FaultCase& c = GetParam();
    VirtualDisplay server(c.server_arguments);
    ASSERT_NE(server.display, nullptr) << "Xvfb did not start";
    SilentDisplay silent;
    const std::string display = c.silent ? silent.name : server.name;
    const Launch launch = c.launch ? c.launch(display) : emulator_on(display);
    const bool on_terminal =
        std::find(launch.closed.begin(), launch.closed.end(), 0) == launch.closed.end();
    TerminalProcess program(launch);
    ASSERT_TRUE(program.started());
    const termios before = program.initial;

    unsigned long window = 0;
    if (c.window_first) {
        window = wait_for_window(*server.display, window_title, &program);
        ASSERT_NE(window, 0u) << "no window (" << describe_status(program.status)
                              << "); standard error:\n"
                              << program.err();
        if (on_terminal) {
            ASSERT_TRUE(wait_until(
                [&] { return same_settings(program.settings(), emulator_mode(before)); }));
        }
    }

    FaultRun run{server, program, window};
    c.provoke(run);
    ASSERT_FALSE(program.running()) << "still running";

    EXPECT_TRUE(WIFEXITED(program.status) && WEXITSTATUS(program.status) == c.exit_status)
        << describe_status(program.status) << "\n"
        << program.err();
    if (c.says) {
        // One line of ours, the last; the windowing library may have noted
        // things of its own before.
        const std::string err = program.err();
        const std::size_t ours = err.find("emulator: ");
        EXPECT_TRUE(ours == 0 || (ours != std::string::npos && err[ours - 1] == '\n')) << err;
        EXPECT_EQ(err.find("emulator: ", ours + 1), std::string::npos) << err;
        EXPECT_NE(err.find(c.says, ours), std::string::npos) << err;
        EXPECT_EQ(err.find('\n', ours), err.size() - 1) << "one line: " << err;
    }
    EXPECT_TRUE(same_settings(program.settings(), before));
}

// The cases stay a table, one a line.
// clang-format off
const FaultCase fault_cases[] = {
    {"ClientKilledOffTheDisplay", {}, false, nullptr, true, display_killed, 1,
     "lost the connection to the display"},
    {"DisplayServerEnds", {}, false, nullptr, true, display_ends, 1,
     "lost the connection to the display"},
    {"DisplayWithoutOpenGL", {"-extension", "GLX"}, false, nullptr, false, just_ends, 1,
     "has no OpenGL support"},
    {"DisplayThatNeverAnswers", {}, true, nullptr, false, just_ends, 1, "does not answer"},
    {"StoppedAndContinuedFromAShell", {}, false, interactive_shell, false,
     stopped_and_continued, 0, nullptr},
    {"TerminalSharedWithAnotherReader", {}, false, nullptr, true, terminal_shared, 0, nullptr},
    {"StandardInputClosed", {}, false, [](const std::string& d) { return with_closed(d, {0}); },
     true, type_unread_and_close, 0, nullptr},
    {"StandardOutputClosed", {}, false, [](const std::string& d) { return with_closed(d, {1}); },
     true, enter_line_and_close, 0, nullptr},
    {"OutputHeldWithCtrlS", {}, false,
     [](const std::string& d) {
         Launch launch = emulator_on(d);
         launch.stdout_on_terminal = true;
         return launch;
     },
     true, output_held, 0, nullptr},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Emulator, HostFault, ::testing::ValuesIn(fault_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
