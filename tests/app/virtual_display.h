/*
 * Starts Xvfb in a child process, reads the display number it reports over a pipe, and connects to
 * it. The constructor blocks until the number has come, the server has gone or 30 seconds have
 * passed. Tests must therefore check display before use; the destructor ends the server.
 */
#ifndef MONOPANEL_TESTS_APP_VIRTUAL_DISPLAY_H
#define MONOPANEL_TESTS_APP_VIRTUAL_DISPLAY_H

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "x_screen.h"

// A private X server on a display number it picks itself (-displayfd), so
// suites running side by side never meet. name is empty and display null
// when it could not be started.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const char* geometry = "640x480x24") {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, 0);
            dup2(devnull, 1);
            dup2(devnull, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", geometry, "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        // With the parent's copy closed, a server that dies or cannot be run ends the pipe, and
        // the read below stops at once instead of waiting for the deadline.
        close(fds[1]);
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            // Short waits let the loop look at the deadline again.
            if (::poll(&p, 1, 100) <= 0) continue;
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) return;
        name = ":" + number;
        display = std::make_unique<XScreen>(name);
        if (!display->connected()) display.reset();
    }

    ~VirtualDisplay() {
        // The connection is closed first, while its server is still running.
        display.reset();
        if (pid > 0) {
            kill(pid, SIGTERM);
            // Collects the child so that no zombie is left.
            waitpid(pid, nullptr, 0);
        }
    }

    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    std::string name;
    std::unique_ptr<XScreen> display;

private:
    pid_t pid = -1;
};

#endif
