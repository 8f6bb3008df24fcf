#include "emulator/terminal.h"

#include <cerrno>
#include <csignal>

#include <sys/select.h>
#include <termios.h>

namespace {

// Static so that the signal handler can reach them.
termios saved_settings;
int saved_fd = -1;
volatile sig_atomic_t settings_saved = 0;

// A broken pipe counts too: the emulator's output is meant to be piped, and
// the reader may go first.
const int restoring_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

extern "C" void restore_and_reraise(int sig) {
    if (settings_saved) tcsetattr(saved_fd, TCSANOW, &saved_settings);
    // SA_RESETHAND has put the default action back; the signal stays blocked
    // until this handler returns and then ends the program as usual.
    raise(sig);
}

void wait_us(long us) {
    timeval timeout{0, us};
    select(0, nullptr, nullptr, nullptr, &timeout);
}

}  // namespace

void terminal_setup(int fd) {
    termios settings;
    if (tcgetattr(fd, &settings) != 0) return;
    saved_settings = settings;
    saved_fd = fd;
    settings_saved = 1;

    struct sigaction action {};
    action.sa_handler = restore_and_reraise;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int sig : restoring_signals) {
        // A signal the caller chose to ignore stays ignored.
        struct sigaction previous {};
        sigaction(sig, nullptr, &previous);
        if (previous.sa_handler != SIG_IGN) sigaction(sig, &action, nullptr);
    }

    settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    tcsetattr(fd, TCSANOW, &settings);
}

void terminal_restore() {
    if (!settings_saved) return;
    tcsetattr(saved_fd, TCSANOW, &saved_settings);
    settings_saved = 0;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (int sig : restoring_signals) {
        struct sigaction current {};
        sigaction(sig, nullptr, &current);
        if (current.sa_handler == restore_and_reraise) sigaction(sig, &fallback, nullptr);
    }
}

bool TerminalInput::poll(char& c) {
    if (!open) {
        wait_us(poll_timeout_us);
        return false;
    }
    fd_set read_set;
    FD_ZERO(&read_set);
    FD_SET(fd, &read_set);
    timeval timeout{0, poll_timeout_us};
    if (select(fd + 1, &read_set, nullptr, nullptr, &timeout) <= 0) return false;

    unsigned char byte;
    const ssize_t n = read(fd, &byte, 1);
    if (n == 1) {
        c = static_cast<char>(byte);
        return true;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return false;
    // End of input, or an error that will not go away (a hung-up terminal).
    open = false;
    return false;
}
