#include "emulator/terminal/terminal.h"

#include "emulator/terminal/output_queue.h"
#include "emulator/terminal/process_guards.h"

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
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "termios_compare.h"

using namespace monopanel;

namespace {

using Clock = std::chrono::steady_clock;

double elapsed_ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

struct Pipe {
    int read_end = -1;
    int write_end = -1;
    Pipe() {
        int fds[2];
        if (pipe(fds) == 0) {
            read_end = fds[0];
            write_end = fds[1];
        }
    }
    ~Pipe() {
        if (read_end >= 0) close(read_end);
        close_writer();
    }
    void close_writer() {
        if (write_end >= 0) close(write_end);
        write_end = -1;
    }
    void close_reader() {
        if (read_end >= 0) close(read_end);
        read_end = -1;
    }
    void send(const std::string& bytes) const {
        ASSERT_EQ(write(write_end, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
};

TEST(TerminalInput, BurstIsTakenOneBytePerPoll) {
    // A stream's read-ahead would swallow "bc" into its buffer, where the
    // descriptor no longer reports them.
    Pipe input;
    input.send("abc");
    TerminalInput terminal(input.read_end);
    std::string taken;
    for (int i = 0; i < 3; ++i) {
        char c = 0;
        ASSERT_TRUE(terminal.poll(c)) << "poll " << i;
        taken += c;
    }
    EXPECT_EQ(taken, "abc");

    const auto start = Clock::now();
    char c = 0;
    EXPECT_FALSE(terminal.poll(c));
    EXPECT_GE(elapsed_ms(start), 9.0) << "an empty poll waits its 10 ms";
    EXPECT_FALSE(terminal.at_end());
}

TEST(TerminalInput, BytesFromHalfOfTheRangeComeThroughWhole) {
    Pipe input;
    input.send("\xff\x80");
    TerminalInput terminal(input.read_end);
    char c = 0;
    ASSERT_TRUE(terminal.poll(c));
    EXPECT_EQ(static_cast<unsigned char>(c), 0xff);
    ASSERT_TRUE(terminal.poll(c));
    EXPECT_EQ(static_cast<unsigned char>(c), 0x80);
}

TEST(TerminalInput, EndOfInputStopsReadingButKeepsPace) {
    Pipe input;
    input.send("z");
    input.close_writer();
    TerminalInput terminal(input.read_end);
    char c = 0;
    ASSERT_TRUE(terminal.poll(c));
    EXPECT_EQ(c, 'z');
    EXPECT_FALSE(terminal.poll(c));
    EXPECT_TRUE(terminal.at_end());

    // The descriptor now reports readable at once on every select; the
    // polls must still wait instead of spinning.
    const auto start = Clock::now();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(terminal.poll(c));
    EXPECT_GE(elapsed_ms(start), 5 * 9.0);
}

// A pseudo-terminal whose settings are read from its terminal side.
struct Pty {
    int master = -1;
    int slave = -1;
    Pty() { openpty(&master, &slave, nullptr, nullptr, nullptr); }
    ~Pty() {
        hang_up();
        close(slave);
    }
    void hang_up() {
        if (master >= 0) close(master);
        master = -1;
    }
    // Reads what the terminal shows until it holds count line ends.
    std::string shown_lines(int count) const {
        std::string text;
        int lines = 0;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (lines < count && Clock::now() < deadline) {
            pollfd ready{master, POLLIN, 0};
            if (::poll(&ready, 1, 10) <= 0) continue;
            char chunk[256];
            const ssize_t n = read(master, chunk, sizeof chunk);
            if (n <= 0) break;
            for (ssize_t i = 0; i < n; ++i) lines += chunk[i] == '\n';
            text.append(chunk, n);
        }
        return text;
    }
    termios settings() const {
        termios t{};
        tcgetattr(slave, &t);
        return t;
    }
    // What `stty -g` says of the terminal.
    std::string stty() const { return stty_of(ttyname(slave)); }
};

TEST(TerminalMode, ClearsOnlyCanonicalAndEchoThenRestores) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    const termios before = pty.settings();
    ASSERT_TRUE(before.c_lflag & ICANON);
    ASSERT_TRUE(before.c_lflag & ECHO);

    terminal_setup(pty.slave);
    EXPECT_TRUE(same_settings(pty.settings(), emulator_mode(before)));
    EXPECT_TRUE(pty.settings().c_lflag & ISIG);

    terminal_restore();
    EXPECT_TRUE(same_settings(pty.settings(), before));
}

// Waits up to 10 seconds for the terminal to hold these settings.
bool wait_until_settings(const Pty& pty, const termios& wanted) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!same_settings(pty.settings(), wanted)) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Runs body in a child process with the pseudo-terminal in the emulator's
// mode; returns the child's wait status.
int in_child(const Pty& pty, const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        terminal_setup(pty.slave);
        body();
        _exit(0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

volatile sig_atomic_t handled = 0;
extern "C" void note_signal(int) { handled = 1; }

// A program's own handler for SIGUSR1, installed before the terminal is set
// up, is still the one that runs.
int in_child_with_handler(const Pty& pty) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGUSR1, note_signal);
        terminal_setup(pty.slave);
        raise(SIGUSR1);
        terminal_restore();
        _exit(handled ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

class SignalRestore : public ::testing::TestWithParam<int> {};

TEST_P(SignalRestore, SettingsComeBackAndTheSignalStillEndsTheProgram) {
    const int sig = GetParam();
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    const termios before = pty.settings();

    const std::string stty_before = pty.stty();
    const int status = in_child(pty, [&] {
        raise(sig);
        _exit(99);  // the signal did not end the program
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_TRUE(same_settings(pty.settings(), before));
    EXPECT_EQ(pty.stty(), stty_before);
}

// Every signal whose default action ends the program, the real-time ones
// at both ends of their range and one between.
INSTANTIATE_TEST_SUITE_P(TerminalMode, SignalRestore,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT,
                                           SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGXCPU,
                                           SIGXFSZ, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                                           SIGIO, SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMIN + 7,
                                           SIGRTMAX),
                         [](const auto& param_info) {
                             const int sig = param_info.param;
                             if (sig >= SIGRTMIN)
                                 return "RTMIN_plus_" + std::to_string(sig - SIGRTMIN);
                             return std::string(sigabbrev_np(sig));
                         });

TEST(TerminalMode, ASignalTheProgramHandlesKeepsItsHandler) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    const int status = in_child_with_handler(pty);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(TerminalInput, HungUpTerminalEndsTheInputAndKeepsPace) {
    // A lasting read error taken for a passing one would make every poll
    // return at once: the loop would spin.
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    TerminalInput terminal(pty.slave);
    // A whole line: the terminal is still in canonical mode.
    ASSERT_EQ(write(pty.master, "q\n", 2), 2);
    char c = 0;
    const auto typed = Clock::now();
    while (!terminal.poll(c) && elapsed_ms(typed) < 10000) {}
    EXPECT_EQ(c, 'q');

    ASSERT_TRUE(terminal.poll(c));
    pty.hang_up();
    EXPECT_FALSE(terminal.poll(c));
    EXPECT_TRUE(terminal.at_end());
    const auto start = Clock::now();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(terminal.poll(c));
    EXPECT_GE(elapsed_ms(start), 5 * 9.0);
}

TEST(TerminalMode, StopGivesTheSettingsBackAndContinuingTakesTheShellsAnew) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    const termios before = pty.settings();
    int report[2], go_on[2];
    ASSERT_EQ(pipe(report), 0);
    ASSERT_EQ(pipe(go_on), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A group of its own with its parent outside, as a shell starts a
        // job; the stop signal is discarded for a group without one.
        setpgid(0, 0);
        terminal_setup(pty.slave);
        raise(SIGTSTP);  // as Ctrl-Z does; returns once continued
        char c;
        (void)!write(report[1], "c", 1);
        (void)!read(go_on[0], &c, 1);
        terminal_restore();
        (void)!write(report[1], "r", 1);
        (void)!read(go_on[0], &c, 1);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
    EXPECT_TRUE(same_settings(pty.settings(), before)) << "stopped, the settings are given back";

    // While the program is stopped the user changes a setting in the shell.
    termios shell = before;
    shell.c_cc[VERASE] = 8;
    shell.c_lflag &= ~static_cast<tcflag_t>(ECHOE);
    ASSERT_EQ(tcsetattr(pty.slave, TCSANOW, &shell), 0);
    kill(child, SIGCONT);
    char c = 0;
    ASSERT_EQ(read(report[0], &c, 1), 1);
    EXPECT_TRUE(same_settings(pty.settings(), emulator_mode(shell)))
        << "continued, the mode is back";

    ASSERT_EQ(write(go_on[1], "g", 1), 1);
    ASSERT_EQ(read(report[0], &c, 1), 1);
    EXPECT_TRUE(same_settings(pty.settings(), shell)) << "the shell's new settings are kept";
    ASSERT_EQ(write(go_on[1], "g", 1), 1);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    for (int fd : {report[0], report[1], go_on[0], go_on[1]}) close(fd);
}

// Two emulators on one terminal, as `emulator & emulator` starts them: the
// second starts on the first one's mode. Whichever ends first, the one still
// running keeps the emulator's mode, and once both have ended the terminal is
// as it was before the first.
TEST(TerminalMode, TwoEmulatorsOnOneTerminalGiveItBackWhicheverEndsFirst) {
    for (const bool first_ends_first : {true, false}) {
        SCOPED_TRACE(first_ends_first ? "the first ends first" : "the second ends first");
        Pty pty;
        ASSERT_GE(pty.slave, 0);
        const termios before = pty.settings();
        const std::string stty_before = pty.stty();
        // Each runs its passes until told to end.
        struct Emulator {
            pid_t pid = -1;
            int stop[2] = {-1, -1};
        } emulators[2];
        for (Emulator& e : emulators) {
            ASSERT_EQ(pipe(e.stop), 0);
            e.pid = fork();
            ASSERT_GE(e.pid, 0);
            if (e.pid == 0) {
                terminal_setup(pty.slave);
                pollfd told{e.stop[0], POLLIN, 0};
                while (::poll(&told, 1, 5) == 0) terminal_keep_mode();
                terminal_restore();
                _exit(0);
            }
            ASSERT_TRUE(wait_until_settings(pty, emulator_mode(before)));
        }
        Emulator& ending = emulators[first_ends_first ? 0 : 1];
        Emulator& staying = emulators[first_ends_first ? 1 : 0];
        for (Emulator* e : {&ending, &staying}) {
            ASSERT_EQ(write(e->stop[1], "x", 1), 1);
            int status = -1;
            ASSERT_EQ(waitpid(e->pid, &status, 0), e->pid);
            if (e == &ending) {
                EXPECT_TRUE(wait_until_settings(pty, emulator_mode(before)))
                    << "the one still running has its mode back";
            }
        }
        for (Emulator& e : emulators) {
            close(e.stop[0]);
            close(e.stop[1]);
        }
        EXPECT_TRUE(same_settings(pty.settings(), before));
        EXPECT_EQ(pty.stty(), stty_before);
    }
}

TEST(StandardDescriptors, ClosedOnesAreOpenedOnTheNullDevice) {
    struct stat null_device {};
    ASSERT_EQ(stat("/dev/null", &null_device), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(0);
        close(2);
        open_missing_standard_descriptors();
        struct stat s0 {
        }, s2{};
        if (fstat(0, &s0) != 0 || fstat(2, &s2) != 0) _exit(1);
        if (s0.st_rdev != null_device.st_rdev || s2.st_rdev != null_device.st_rdev) _exit(2);
        // The next file opened is none of the three.
        const int next = open("/dev/null", O_RDONLY);
        _exit(next > 2 ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(OutputQueue, HeldTerminalOutputWaitsWithoutBlockingAndComesOutWhole) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    OutputQueue output(pty.slave);
    // As Ctrl-S does.
    ASSERT_EQ(tcflow(pty.slave, TCOOFF), 0);
    const std::string line = "Command entered: " + std::string(200, 'w') + "\n";
    const auto start = Clock::now();
    for (int i = 0; i < 50; ++i) std::fputs(line.c_str(), output.stream());
    std::fflush(output.stream());
    output.flush();
    EXPECT_LT(elapsed_ms(start), 1000.0) << "writing waited for the held output";
    EXPECT_GT(output.pending(), 0u);

    ASSERT_EQ(tcflow(pty.slave, TCOON), 0);
    // finish() waits only as long as the reader needs.
    std::string shown;
    std::thread reader([&] { shown = pty.shown_lines(50); });
    output.finish();
    EXPECT_EQ(output.pending(), 0u);
    reader.join();
    std::string expected;
    for (int i = 0; i < 50; ++i) expected += line.substr(0, line.size() - 1) + "\r\n";
    EXPECT_EQ(shown, expected);
}

TEST(OutputQueue, PipeWithoutRoomKeepsTheRestForLater) {
    Pipe pipe;
    // Fill the pipe so that nothing more fits.
    fcntl(pipe.write_end, F_SETFL, O_NONBLOCK);
    const std::string block(4096, 'f');
    while (write(pipe.write_end, block.data(), block.size()) > 0) {}
    fcntl(pipe.write_end, F_SETFL, 0);

    OutputQueue output(pipe.write_end);
    std::fputs("Command entered: late\n", output.stream());
    std::fflush(output.stream());
    EXPECT_EQ(output.pending(), 22u);

    std::string received;
    std::thread reader([&] {
        char chunk[4096];
        for (ssize_t n; received.find('\n') == std::string::npos &&
                        (n = read(pipe.read_end, chunk, sizeof chunk)) > 0;) {
            received.append(chunk, n);
            const std::size_t f = received.find_first_not_of('f');
            received.erase(0, f == std::string::npos ? received.size() : f);
        }
    });
    output.finish();
    reader.join();
    EXPECT_EQ(received, "Command entered: late\n");
}

TEST(OutputQueue, ReaderGoneEndsTheProgramAsABrokenPipeWithTheTerminalRestored) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    const termios before = pty.settings();
    Pipe pipe;
    pipe.close_reader();
    const int status = in_child(pty, [&] {
        report_broken_pipes_as_errors();
        OutputQueue output(pipe.write_end);
        std::fputs("Command entered: x\n", output.stream());
        std::fflush(output.stream());
        _exit(99);  // the broken pipe did not end the program
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << "status " << status;
    EXPECT_TRUE(same_settings(pty.settings(), before));
}

}  // namespace
