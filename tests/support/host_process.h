#ifndef MONOPANEL_TESTS_APP_HOST_PROCESS_H
#define MONOPANEL_TESTS_APP_HOST_PROCESS_H

// Processes for the tests that run the real emulator: a private X server,
// and a program started as a user starts it, on a pseudo-terminal that is
// its controlling terminal.

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "x_screen.h"

using Clock = std::chrono::steady_clock;

// Generous, because the machine may be busy; every wait ends as soon as what
// it waits for is seen.
constexpr auto patience = std::chrono::seconds(30);

// Polls done until it holds or limit has passed; false on a time-out.
bool wait_until(const std::function<bool()>& done, Clock::duration limit = patience);

// "exit status 1", "signal SEGV" and the like.
std::string describe_status(int status);

// A private X server on a display number it picks itself.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::vector<std::string>& extra_arguments = {});
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Ends the server now, as a shutdown or a crash would.
    void stop();

    std::string name;
    std::unique_ptr<XScreen> display;

private:
    pid_t pid = -1;
};

struct Launch {
    Launch(const char* display_name, std::vector<std::string> arguments)
        : display(display_name), argv(std::move(arguments)) {}

    // DISPLAY for the program; null unsets it.
    const char* display = nullptr;
    // The program and its arguments.
    std::vector<std::string> argv;
    // Standard output and standard error go to the terminal, as from an
    // interactive shell, instead of pipes that out() and err() read.
    bool stdout_on_terminal = false;
    bool stderr_on_terminal = false;
    // Standard descriptors the program starts with closed.
    std::vector<int> closed;
    // Extra environment.
    std::vector<std::pair<std::string, std::string>> environment;
};

// A program as a user starts it from a terminal: session leader with the
// pseudo-terminal as its controlling terminal and standard input.
class TerminalProcess {
public:
    explicit TerminalProcess(const Launch& launch);
    ~TerminalProcess();
    TerminalProcess(const TerminalProcess&) = delete;
    TerminalProcess& operator=(const TerminalProcess&) = delete;

    bool started() const { return pid > 0; }
    // Reaps the program if it has ended; false once it has.
    bool running();

    void type(const std::string& keys) const;
    termios settings() const;
    const char* terminal_name() const;
    // Whether the terminal is non-blocking for everyone who shares it, as the
    // shell does its end.
    bool terminal_nonblocking() const;

    // Standard output and standard error so far, when they are pipes, and
    // everything written to the terminal so far.
    const std::string& out() { return drain(out_fd, out_text); }
    const std::string& err() { return drain(err_fd, err_text); }
    const std::string& screen() { return drain(master, screen_text); }

    // Waits for the program to end; false if it is still running.
    bool wait_for_exit(Clock::duration limit = patience);

    pid_t pid = -1;
    int status = 0;
    // The terminal's settings before the program started.
    termios initial{};

private:
    static const std::string& drain(int fd, std::string& text);

    int master = -1;
    int slave = -1;
    int out_fd = -1;
    int err_fd = -1;
    std::string out_text;
    std::string err_text;
    std::string screen_text;
    bool exited = false;
};

// The title of the emulator's window.
constexpr const char* emulator_window_title = "0.5Hz Update Emulator";

// Waits for a window with this exact title; 0 after the time-out, or as soon
// as program, when given, has ended without showing one.
unsigned long wait_for_window(XScreen& display, const char* title,
                              TerminalProcess* program = nullptr);

#endif
