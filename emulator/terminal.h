#ifndef MONOPANEL_EMULATOR_TERMINAL_H
#define MONOPANEL_EMULATOR_TERMINAL_H

#include <unistd.h>

// Saves the settings of the terminal on fd and switches it to non-canonical
// input without echo, changing nothing else. Until terminal_restore, an
// interrupt, termination, hang-up, quit or broken-pipe signal puts the saved
// settings back before the signal ends the program. When fd is not a
// terminal nothing is changed and the input is read all the same.
void terminal_setup(int fd = STDIN_FILENO);

// Puts back the settings saved by terminal_setup, if there were any.
void terminal_restore();

// One-byte reads from the terminal, at most one per poll.
//
// Bytes are read straight from the descriptor, never through a stream's
// read-ahead buffer, so a burst is taken one byte per poll without waiting
// for more input. Once the input has ended (or failed for good) it is no
// longer read, but every poll still takes poll_timeout_us, which keeps the
// loop that calls it paced.
class TerminalInput {
public:
    static constexpr long poll_timeout_us = 10000;

    explicit TerminalInput(int fd = STDIN_FILENO) : fd(fd), open(true) {}

    // Waits at most poll_timeout_us for a byte; true when c holds one.
    bool poll(char& c);

    bool at_end() const { return !open; }

private:
    int fd;
    bool open;
};

#endif
