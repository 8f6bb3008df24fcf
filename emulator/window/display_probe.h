#ifndef MONOPANEL_EMULATOR_DISPLAY_PROBE_H
#define MONOPANEL_EMULATOR_DISPLAY_PROBE_H

#include <string>

namespace monopanel {

// Whether a window can be opened at all: the display answers, within
// timeout_ms, and offers OpenGL (the GLX extension), which the window needs.
// The windowing library aborts the process or crashes otherwise, and a
// display that accepts the connection but never answers would hang it, so
// this is asked first, in a child process that is given up on after the
// time-out. On false, reason says why in one line.
bool display_reachable(std::string& reason, int timeout_ms = 5000);

// From now on, losing the display connection (the server ends, or the
// client is killed off it) restores the terminal, prints one line on
// standard error and ends the program with status 1, instead of the X
// library's own message and exit with the terminal left as it was. The line
// names the program.
void exit_cleanly_when_display_lost(const std::string& program);

// While one lives, the windowing library failing to open its own display
// connection after the probe said it could (a loaded server refusing one
// more client), which makes it abort, restores the terminal instead, prints
// "PROGRAM: cannot open the window: ..." on one line and ends the program
// with status 1. What the library writes on its error stream meanwhile is
// held back and, unless it aborts, written when the guard goes.
class DisplayOpeningGuard {
public:
    explicit DisplayOpeningGuard(const std::string& program);
    ~DisplayOpeningGuard();
    DisplayOpeningGuard(const DisplayOpeningGuard&) = delete;
    DisplayOpeningGuard& operator=(const DisplayOpeningGuard&) = delete;

private:
    struct Held;
    Held* held_;
};

}  // namespace monopanel

#endif
