#include "emulator/window/display_probe.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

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
        _exit(0);
    }
    close(fds[1]);
    char answer = 0;
    pollfd ready{fds[0], POLLIN, 0};
    int n;
    while ((n = ::poll(&ready, 1, timeout_ms)) < 0 && errno == EINTR) {}
    if (n <= 0 || read(fds[0], &answer, 1) != 1) answer = 0;
    close(fds[0]);
    if (answer == 0) kill(child, SIGKILL);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
    return answer;
}

int display_lost(Display*) {
    terminal_restore();
    static const char message[] = "emulator: lost the connection to the display\n";
    (void)!write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

}  // namespace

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
        default: reason = "cannot open the window: " + quoted + " does not answer"; return false;
    }
}

void exit_cleanly_when_display_lost() { XSetIOErrorHandler(display_lost); }

}  // namespace monopanel
