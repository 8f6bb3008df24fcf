#include "emulator/terminal/process_guards.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace monopanel {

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

void install_unless_ignored(int sig, void (*handler)(int), int flags, const sigset_t& mask) {
    struct sigaction previous {};
    sigaction(sig, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = mask;
    action.sa_flags = flags;
    sigaction(sig, &action, nullptr);
}

void report_broken_pipes_as_errors() {
    // A handler rather than ignoring the signal: an ignored signal would be
    // passed on to every program started from here.
    sigset_t none;
    sigemptyset(&none);
    install_unless_ignored(SIGPIPE, note_broken_pipe, SA_RESTART, none);
}

}  // namespace monopanel
