/*
 * Starts child processes for tests: an Xvfb server on a display number it picks itself, and a
 * program attached to a pseudo-terminal. Constructors fork and set up descriptors, later calls
 * poll or read without waiting for the child, and destructors end and reap what still runs.
 */
#include "host_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

// The condition is tested before the deadline, so it runs at least once even with a limit of zero.
bool wait_until(const std::function<bool()>& done, Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string describe_status(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("signal ") + sigabbrev_np(WTERMSIG(status));
    return "status " + std::to_string(status);
}

namespace {

void to_dev_null(int fd) {
    const int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, fd);
    // If fd was closed, open() may return that very number; closing it then would undo the
    // redirection.
    if (devnull != fd) close(devnull);
}

}  // namespace

VirtualDisplay::VirtualDisplay(const std::vector<std::string>& extra_arguments) {
    int fds[2];
    // Xvfb writes its display number and a newline to this pipe once it has chosen one.
    if (pipe(fds) != 0) return;
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        for (int fd : {0, 1, 2}) to_dev_null(fd);
        std::vector<std::string> args = {"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                         "-screen",   "0",          "640x480x24",
                                         "-nolisten", "tcp"};
        args.insert(args.end(), extra_arguments.begin(), extra_arguments.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp("Xvfb", argv.data());
        _exit(127);
    }
    // With the parent's write end closed, read() reports end of file if the server dies early, and
    // the loop ends before the deadline.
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
    // display stays empty here, but pid is kept so that stop() can still reap the child.
    if (number.empty()) return;
    name = ":" + number;
    display = std::make_unique<XScreen>(name);
    if (!display->connected()) display.reset();
}

VirtualDisplay::~VirtualDisplay() { stop(); }

// Setting pid to -1 makes a second call harmless, such as the destructor's after an explicit
// stop().
void VirtualDisplay::stop() {
    display.reset();
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

TerminalProcess::TerminalProcess(const Launch& launch) {
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return;
    // Saved before the fork, so the program cannot have changed these settings yet.
    tcgetattr(slave, &initial);
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return;
    pid = fork();
    if (pid == 0) {
        // A process must lead a session without a terminal before TIOCSCTTY can give it one.
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        dup2(slave, 0);
        dup2(launch.stdout_on_terminal ? slave : out[1], 1);
        dup2(launch.stderr_on_terminal ? slave : err[1], 2);
        for (int fd : {master, slave, out[0], out[1], err[0], err[1]})
            if (fd > 2) close(fd);
        // Runs after the dup2() calls, so a test can also start the program with a standard stream
        // closed.
        for (int fd : launch.closed) close(fd);
        if (launch.display) {
            setenv("DISPLAY", launch.display, 1);
        } else {
            unsetenv("DISPLAY");
        }
        unsetenv("WAYLAND_DISPLAY");
        for (const auto& [key, value] : launch.environment) setenv(key.c_str(), value.c_str(), 1);
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        // The test runner may ignore or block signals; the program starts
        // with the defaults, as from a shell.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE}) signal(sig, SIG_DFL);
        std::vector<char*> argv;
        std::vector<std::string> args = launch.argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // _exit() skips the exit handlers and stream buffers copied from the test process.
        _exit(127);
    }
    // Otherwise the parent's own write ends would keep its reads from seeing end of file.
    close(out[1]);
    close(err[1]);
    out_fd = out[0];
    err_fd = err[0];
    // Only this process's own descriptions: the program's are separate.
    for (int fd : {out_fd, err_fd, master}) fcntl(fd, F_SETFL, O_NONBLOCK);
}

TerminalProcess::~TerminalProcess() {
    if (running()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    for (int fd : {master, slave, out_fd, err_fd})
        if (fd >= 0) close(fd);
}

// waitpid() can collect a child once, so exited remembers that status already holds the result.
bool TerminalProcess::running() {
    if (pid <= 0 || exited) return false;
    if (waitpid(pid, &status, WNOHANG) == pid) exited = true;
    return !exited;
}

// Bytes written to the master arrive as keyboard input, so control characters can raise signals,
// depending on the terminal settings.
void TerminalProcess::type(const std::string& keys) const {
    ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

termios TerminalProcess::settings() const {
    termios t{};
    tcgetattr(slave, &t);
    return t;
}

const char* TerminalProcess::terminal_name() const { return ttyname(slave); }

// The program's standard input duplicates slave and shares its file status flags, so a change made
// there shows here.
bool TerminalProcess::terminal_nonblocking() const {
    return (fcntl(slave, F_GETFL) & O_NONBLOCK) != 0;
}

bool TerminalProcess::wait_for_exit(Clock::duration limit) {
    return wait_until([this] { return !running(); }, limit);
}

// Appends what is available now and returns all text so far; the non-blocking descriptor ends the
// loop when it is empty.
const std::string& TerminalProcess::drain(int fd, std::string& text) {
    char chunk[4096];
    for (ssize_t n; fd >= 0 && (n = read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, n);
    return text;
}

// Gives up early when the program has exited; returns 0 if no window was found.
unsigned long wait_for_window(XScreen& display, const char* title, TerminalProcess* program) {
    unsigned long window = 0;
    wait_until([&] {
        window = display.find_window(title);
        return window != 0 || (program != nullptr && !program->running());
    });
    return window;
}
