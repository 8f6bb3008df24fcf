/*
 * Probes the display in a forked child, then prepares for the two ways it can still fail later: an
 * abort while the window is being opened, and a connection lost afterwards. For each, the message
 * is built in advance into a static buffer, so the handler only restores the terminal, writes the
 * bytes and calls _exit. The abort handler is in place only during a guard's lifetime, while the
 * handler for a lost connection stays installed.
 */
#include "emulator/window/display_probe.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <SFML/System/Err.hpp>

#include "emulator/terminal/terminal.h"

namespace monopanel {

namespace {

enum ProbeResult : char { probe_ok = 'y', probe_unreachable = 'n', probe_no_glx = 'g' };

char probe_here() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return probe_unreachable;
    int opcode = 0, event = 0, error = 0;
    const bool glx = XQueryExtension(display, "GLX", &opcode, &event, &error);
    XCloseDisplay(display);
    return glx ? probe_ok : probe_no_glx;
}

// The answer, or 0 when the child gave none in time.
char probe_in_child(int timeout_ms) {
    int fds[2];
    // Without a pipe or a child the probe runs in this process, where timeout_ms does not apply.
    if (pipe(fds) != 0) return probe_here();
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return probe_here();
    }
    if (child == 0) {
        close(fds[0]);
        const char answer = probe_here();
        (void)!write(fds[1], &answer, 1);
        // _exit skips the exit hooks and stdio buffers inherited from the parent, which would
        // otherwise run or be flushed twice.
        _exit(0);
    }
    // With the parent's write end closed, a child that dies without answering gives end of file:
    // read returns 0 and the answer stays 0.
    close(fds[1]);
    char answer = 0;
    pollfd ready{fds[0], POLLIN, 0};
    int n;
    while ((n = ::poll(&ready, 1, timeout_ms)) < 0 && errno == EINTR) {}
    if (n <= 0 || read(fds[0], &answer, 1) != 1) answer = 0;
    close(fds[0]);
    // The kill must precede waitpid, which would otherwise block on a child still stuck in the
    // probe.
    if (answer == 0) kill(child, SIGKILL);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
    return answer;
}

// Made once the program is known, so that losing the display needs nothing
// but a write.
char lost_message[160];
size_t lost_message_length = 0;

int display_lost(Display*) {
    terminal_restore();
    (void)!write(STDERR_FILENO, lost_message, lost_message_length);
    _exit(1);
}

// The message of a failed opening, made before it can be needed: the
// handler may only write it.
char opening_failed_message[512];
size_t opening_failed_length = 0;

extern "C" void opening_failed(int) {
    terminal_restore();
    (void)!write(STDERR_FILENO, opening_failed_message, opening_failed_length);
    _exit(1);
}

}  // namespace

struct DisplayOpeningGuard::Held {
    struct sigaction previous_abort {};
    std::ostringstream library_messages;
    std::streambuf* library_stream = nullptr;
};

DisplayOpeningGuard::DisplayOpeningGuard(const std::string& program) : held_(new Held) {
    const char* name = std::getenv("DISPLAY");
    const std::string message = program + ": cannot open the window: display \"" +
                                (name ? name : "") + "\" refused the connection\n";
    opening_failed_length = std::min(message.size(), sizeof opening_failed_message);
    // No terminator is copied, since the handler writes by length.
    std::memcpy(opening_failed_message, message.data(), opening_failed_length);
    held_->library_stream = sf::err().rdbuf(held_->library_messages.rdbuf());
    struct sigaction action {};
    action.sa_handler = opening_failed;
    sigemptyset(&action.sa_mask);
    sigaction(SIGABRT, &action, &held_->previous_abort);
}

DisplayOpeningGuard::~DisplayOpeningGuard() {
    // The old buffer goes back before the held text is written, or that text would land in held_
    // again and be deleted with it.
    sigaction(SIGABRT, &held_->previous_abort, nullptr);
    sf::err().rdbuf(held_->library_stream);
    const std::string messages = held_->library_messages.str();
    if (!messages.empty()) sf::err() << messages << std::flush;
    delete held_;
}

bool display_reachable(std::string& reason, int timeout_ms) {
    const char* name = std::getenv("DISPLAY");
    const std::string quoted = std::string("display \"") + (name ? name : "") + "\"";
    switch (probe_in_child(timeout_ms)) {
        case probe_ok: return true;
        case probe_no_glx:
            reason = "cannot open the window: " + quoted +
                     " has no OpenGL support (the GLX extension is missing)";
            return false;
        case probe_unreachable:
            if (name == nullptr || *name == '\0') {
                reason = "cannot open the window: no display is reachable (DISPLAY is unset)";
            } else {
                reason = "cannot open the window: " + quoted + " is not reachable";
            }
            return false;
        // Reached with answer 0: the child timed out or ended without writing.
        default: reason = "cannot open the window: " + quoted + " does not answer"; return false;
    }
}

void exit_cleanly_when_display_lost(const std::string& program) {
    // At most 100 bytes of name plus 37 of fixed text make 137, so n stays below the buffer's 160.
    const int n = std::snprintf(lost_message, sizeof lost_message,
                                "%.100s: lost the connection to the display\n", program.c_str());
    lost_message_length = n > 0 ? static_cast<size_t>(n) : 0;
    XSetIOErrorHandler(display_lost);
}

}  // namespace monopanel
