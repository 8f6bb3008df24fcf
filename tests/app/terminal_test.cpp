/*
 * Tests the emulator's terminal side: reading single bytes with a short wait, and switching line
 * editing and echo off and back on. Input is tested over a plain pipe, which can be filled
 * beforehand and closed to make an end of input. The mode is tested on a pseudo-terminal, so the
 * terminal the tests run in is left alone, and death by a signal is tested in a forked child.
 */
#include "emulator/terminal.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "termios_compare.h"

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
    // Marks the end as closed, so the destructor does not close the same number again after a test
    // has closed it early.
    void close_writer() {
        if (write_end >= 0) close(write_end);
        write_end = -1;
    }
    void send(const std::string& bytes) const {
        ASSERT_EQ(write(write_end, bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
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
    // 9 rather than 10 leaves a margin for timer rounding.
    EXPECT_GE(elapsed_ms(start), 9.0) << "an empty poll waits its 10 ms";
    EXPECT_FALSE(terminal.at_end());
}

TEST(TerminalInput, BytesFromHalfOfTheRangeComeThroughWhole) {
    Pipe input;
    input.send("\xff\x80");
    TerminalInput terminal(input.read_end);
    char c = 0;
    ASSERT_TRUE(terminal.poll(c));
    // Without the cast a signed char would compare as -1, not 0xff.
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
    // The end shows only when a read finds nothing, so it takes this further poll after the last
    // byte.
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
        close(master);
        close(slave);
    }
    termios settings() const {
        termios t{};
        tcgetattr(slave, &t);
        return t;
    }
};

TEST(TerminalMode, ClearsOnlyCanonicalAndEchoThenRestores) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    const termios before = pty.settings();
    ASSERT_TRUE(before.c_lflag & ICANON);
    ASSERT_TRUE(before.c_lflag & ECHO);

    terminal_setup(pty.slave);
    termios expected = before;
    expected.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    EXPECT_TRUE(same_settings(pty.settings(), expected));
    // With ISIG kept, Ctrl-C still raises its signal while the mode is on.
    EXPECT_TRUE(pty.settings().c_lflag & ISIG);

    terminal_restore();
    EXPECT_TRUE(same_settings(pty.settings(), before));
}

class SignalRestore : public ::testing::TestWithParam<int> {};

TEST_P(SignalRestore, SettingsComeBackAndTheSignalStillEndsTheProgram) {
    const int sig = GetParam();
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    const termios before = pty.settings();

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGQUIT dumps core by default; the limit keeps the test from leaving a core file.
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        terminal_setup(pty.slave);
        raise(sig);
        // Leaves at once, without running the exit handlers copied from the test process. 99 then
        // shows as a normal exit and fails the WIFSIGNALED check.
        _exit(99);  // the signal did not end the program
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    // The parent holds the terminal side open itself, so the settings can still be read after the
    // child is gone.
    EXPECT_TRUE(same_settings(pty.settings(), before));
}

INSTANTIATE_TEST_SUITE_P(TerminalMode, SignalRestore,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
