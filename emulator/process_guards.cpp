#include "emulator/process_guards.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include "emulator/terminal.h"

namespace {

// Only there so that the signal interrupts nothing and ends nothing; the
// failing write reports EPIPE.
extern "C" void note_broken_pipe(int) {}

}  // namespace

void open_missing_standard_descriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is the closed one.
        const int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

void report_broken_pipes_as_errors() {
    struct sigaction previous {};
    sigaction(SIGPIPE, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) return;
    // A handler rather than ignoring the signal: an ignored signal would be
    // passed on to every program started from here.
    struct sigaction action {};
    action.sa_handler = note_broken_pipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}

void end_on_broken_pipe() {
    terminal_restore();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(SIGPIPE, &fallback, nullptr);
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipe_signal, nullptr);
    raise(SIGPIPE);
    _exit(128 + SIGPIPE);
}
