#include <cerrno>

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "emulator/run/glass_panel.h"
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
    std::unique_ptr<GlassPanel> glass = make_glass_panel(options);
    // With a controller, the loop's clock stands still while the panel is
    // busy: a tick due then is composed when it is free, and reported late.
    uint32_t now = 0, held_ms = 0, last_tick = 0;
    const auto finish = [&](int status) {
        if (glass && !outputs.refresh_log(glass->log())) return 1;
        return status;
    };
    for (;;) {
        now += headless_pass_ms;
        int elapsed = headless_pass_ms;
        if (glass && glass->busy_at(now)) {
            held_ms += headless_pass_ms;
            elapsed = 0;
        } else {
            elapsed += static_cast<int>(held_ms);
            held_ms = 0;
        }
        if (!loop.pass(elapsed, input.next())) continue;
        const uint8_t* shown = loop.upright_frame();
        if (glass) {
            const uint32_t due = last_tick + static_cast<uint32_t>(options.period_ms);
            glass->tick(loop.cycle(), loop.upright_frame(), now, now > due ? now - due : 0);
            for (const std::string& warning : glass->take_warnings())
                std::fprintf(stderr, "%s: %s\n", options.program.c_str(), warning.c_str());
            // A recording shows each refresh's flash before the tick's glass.
            for (const RefreshEvent& event : glass->take_events())
                for (const auto& [at, lasting] : refresh_moments(event))
                    if (!outputs.record_moment(ink_of(glass_during(event, at)).data(),
                                               static_cast<int>(lasting)))
                        return finish(1);
            shown = glass->glass_bits();
        }
        last_tick = now;
        if (!outputs.after_tick(loop.cycle(), shown)) return finish(1);
        if (options.ticks > 0 ? loop.cycle() >= options.ticks : input.at_end()) return finish(0);
    }
}

}  // namespace monopanel
