#include <cerrno>

#include <unistd.h>

#include "emulator/run/panel_loop.h"
#include "emulator/run/panel_run.h"

namespace monopanel {

namespace {

// The line's input one byte a pass, each read waiting until the byte or the
// end arrives, so a pipe gives the same run however its writer is timed. A
// terminal is not read: it would hold the run until a line is typed.
class HeadlessInput {
public:
    explicit HeadlessInput(int fd_) : fd(fd_), ended(fd_ < 0 || isatty(fd_)) {}

    int next() {
        while (!ended) {
            unsigned char byte;
            const ssize_t n = read(fd, &byte, 1);
            if (n == 1) return byte;
            if (n < 0 && errno == EINTR) continue;
            ended = true;
        }
        return PanelLoop::no_input;
    }

    bool at_end() const { return ended; }

private:
    int fd;
    bool ended;
};

}  // namespace

int run_headless(const PanelOptions& options, const PanelScreen& screen, FrameOutputs& outputs,
                 RunInput& run_input) {
    PanelLoop loop(screen, options.period_ms);
    loop.set_script(&run_input.script);
    HeadlessInput input(run_input.line_fd);
    for (;;) {
        if (!loop.pass(headless_pass_ms, input.next())) continue;
        if (!outputs.after_tick(loop.cycle(), loop.upright_frame())) return 1;
        if (options.ticks > 0 ? loop.cycle() >= options.ticks : input.at_end()) return 0;
    }
}

}  // namespace monopanel
