#ifndef MONOPANEL_EMULATOR_PROCESS_GUARDS_H
#define MONOPANEL_EMULATOR_PROCESS_GUARDS_H

#include <csignal>

namespace monopanel {

// Opens /dev/null on each of standard input, output and error that is
// closed, so that the next file opened (the display connection, say) never
// becomes one of them. To be called before anything else opens a file.
void open_missing_standard_descriptors();

// A write to a pipe or socket whose reader has gone fails with EPIPE
// instead of ending the program at once, so that each writer decides: the
// display connection reports the display as lost, the output queue ends the
// program as the signal would have. A broken-pipe signal the caller chose
// to ignore stays ignored.
void report_broken_pipes_as_errors();

// Installs handler for sig with the given flags and mask, unless the caller
// chose to ignore sig: an ignored signal stays ignored.
void install_unless_ignored(int sig, void (*handler)(int), int flags, const sigset_t& mask);

}  // namespace monopanel

#endif
