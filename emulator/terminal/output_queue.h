#ifndef MONOPANEL_EMULATOR_OUTPUT_QUEUE_H
#define MONOPANEL_EMULATOR_OUTPUT_QUEUE_H

#include <cstdio>
#include <string>

#include <unistd.h>

namespace monopanel {

// Text for a descriptor that may not take it now: a terminal whose output is
// held with Ctrl-S, a pipe whose reader is slow. Writing to stream() only
// queues; flush() passes on what the descriptor takes without waiting, so
// the loop that calls it keeps running while output is held, and nothing is
// lost. On a terminal the writes go through a private non-blocking opening
// of the device; elsewhere a write of at most one atomic pipe block follows
// a readiness check. The shared descriptor's flags are never changed. When
// the reader of a pipe has gone, the program ends as by a broken pipe, with
// the terminal restored.
class OutputQueue {
public:
    explicit OutputQueue(int output_fd = STDOUT_FILENO);
    ~OutputQueue();
    OutputQueue(const OutputQueue&) = delete;
    OutputQueue& operator=(const OutputQueue&) = delete;

    // A stream whose text goes into the queue (standard output itself in the
    // unlikely case that no such stream could be made).
    std::FILE* stream() const { return text_stream ? text_stream : stdout; }

    // Writes as much of the queue as the descriptor takes at once.
    void flush();

    // Waits until the whole queue is written or the descriptor fails for good.
    void finish();

    std::size_t pending() const { return queued.size(); }

private:
    static ssize_t write_to_queue(void* cookie, const char* data, std::size_t size);

    int fd;
    int private_fd;
    bool failed = false;
    std::string queued;
    std::FILE* text_stream = nullptr;
};

}  // namespace monopanel

#endif
