#ifndef MONOPANEL_EMULATOR_TERMINAL_H
#define MONOPANEL_EMULATOR_TERMINAL_H

#include <unistd.h>

namespace monopanel {

// Saves the settings of the terminal on fd and switches it to non-canonical
// input without echo, changing nothing else. Until terminal_restore:
// - an interrupt, termination, hang-up or quit signal, and any
//   fatal signal (segmentation fault, abort, bus error and the like), puts
//   the saved settings back before the signal ends the program; so does
//   every other signal whose default action ends the program (SIGUSR1,
//   SIGALRM, the real-time signals, ...) unless the program handles it;
// - a suspend (Ctrl-Z) gives the saved settings back before the program
//   stops, and on continuing in the foreground the settings the shell left
//   are saved afresh and the emulator's mode is applied again.
// When fd is not a terminal nothing is changed and the input is read all
// the same.
//
// Two emulators on one terminal: the second finds the first one's mode and
// gives back canonical input with echo, and whichever is still running
// applies its mode again when the other gives the terminal back (see
// terminal_keep_mode). Once both have ended the terminal has the settings the
// shell gave the first, whichever ends first.
void terminal_setup(int fd = STDIN_FILENO);

// Puts back the settings saved by terminal_setup, if there were any and the
// emulator's mode is on the terminal, and removes the signal handlers. Safe
// to call more than once; exit() calls it too.
void terminal_restore();

// Called at every pass: when the terminal has been given back with canonical
// input and echo (by another emulator on the same terminal ending first),
// applies the emulator's mode again. Any other change is left alone.
void terminal_keep_mode();

// terminal_setup for as long as it lives, terminal_restore when it goes,
// however the scope is left (an exception from a screen's callback too).
class TerminalSession {
public:
    explicit TerminalSession(bool active, int fd = STDIN_FILENO) : active_(active) {
        if (active_) terminal_setup(fd);
    }
    ~TerminalSession() {
        if (active_) terminal_restore();
    }
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

private:
    bool active_;
};

// One-byte reads from the terminal, at most one per poll, that never block
// longer than poll_timeout_us.
//
// Bytes are read straight from the descriptor, never through a stream's
// read-ahead buffer, so a burst is taken one byte per poll without waiting
// for more input. On a terminal the reads go through a private non-blocking
// opening of the same device: another process sharing the terminal may take
// a byte between the wait and the read, and the flags of the shared
// descriptor stay as the shell set them. Once the input has ended (or failed
// for good, as on a hung-up terminal) it is no longer read, but every poll
// still takes poll_timeout_us, which keeps the loop that calls it paced.
// A negative descriptor is input that has already ended: nothing is read.
class TerminalInput {
public:
    static constexpr long poll_timeout_us = 10000;

    explicit TerminalInput(int input_fd = STDIN_FILENO);
    ~TerminalInput();
    TerminalInput(const TerminalInput&) = delete;
    TerminalInput& operator=(const TerminalInput&) = delete;

    // Waits at most poll_timeout_us for a byte; true when c holds one.
    bool poll(char& c);

    bool at_end() const { return !open; }

private:
    int fd;
    int private_fd;
    bool open;
};

// Opens the terminal on fd once more, as a description of this process's
// own with the given flags plus O_NONBLOCK, so that reads and writes through
// it never wait and the shared descriptor's flags are left alone. -1 when fd
// is not a terminal or the device cannot be opened.
int open_private_nonblocking(int fd, int flags);

}  // namespace monopanel

#endif
