#include "emulator/terminal/output_queue.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "emulator/terminal/process_guards.h"
#include "emulator/terminal/terminal.h"

namespace monopanel {

namespace {

// Ends the program as an unhandled broken-pipe signal does, with the
// terminal restored first: the reader of standard output has gone.
[[noreturn]] void end_on_broken_pipe() {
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

}  // namespace

OutputQueue::OutputQueue(int output_fd)
    : fd(output_fd), private_fd(open_private_nonblocking(output_fd, O_WRONLY)) {
    cookie_io_functions_t functions{};
    functions.write = write_to_queue;
    text_stream = fopencookie(this, "w", functions);
    // Each line goes on its way as soon as it is complete.
    if (text_stream) setvbuf(text_stream, nullptr, _IOLBF, 0);
}

OutputQueue::~OutputQueue() {
    if (text_stream) std::fclose(text_stream);
    if (private_fd >= 0) close(private_fd);
}

ssize_t OutputQueue::write_to_queue(void* cookie, const char* data, std::size_t size) {
    auto* queue = static_cast<OutputQueue*>(cookie);
    if (!queue->failed) queue->queued.append(data, size);
    queue->flush();
    return static_cast<ssize_t>(size);
}

void OutputQueue::flush() {
    while (!queued.empty() && !failed) {
        std::size_t chunk = queued.size();
        int target = private_fd;
        if (target < 0) {
            // Without a private opening only a readiness check keeps the
            // write from waiting; a pipe takes up to PIPE_BUF bytes at once
            // whenever it reports room.
            pollfd ready{fd, POLLOUT, 0};
            if (::poll(&ready, 1, 0) <= 0) return;
            if (!(ready.revents & POLLOUT)) {
                if (ready.revents & (POLLERR | POLLHUP | POLLNVAL)) failed = true;
                break;
            }
            chunk = std::min<std::size_t>(chunk, PIPE_BUF);
            target = fd;
        }
        const ssize_t n = write(target, queued.data(), chunk);
        if (n > 0) {
            queued.erase(0, static_cast<std::size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            return;
        } else if (n < 0 && errno == EPIPE) {
            end_on_broken_pipe();
        } else {
            // Nobody will ever read it (a hung-up terminal).
            failed = true;
        }
    }
    if (failed) queued.clear();
}

void OutputQueue::finish() {
    if (text_stream) std::fflush(text_stream);
    while (!queued.empty() && !failed) {
        pollfd ready{fd, POLLOUT, 0};
        if (::poll(&ready, 1, -1) < 0 && errno != EINTR) failed = true;
        flush();
    }
    if (failed) queued.clear();
}

}  // namespace monopanel
