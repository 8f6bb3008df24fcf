#include "emulator/run/window_loop.h"

#include <algorithm>

#include "renderer/packed_frame.h"

namespace monopanel {

WindowLoop::WindowLoop(const PanelOptions& options, const PanelScreen& screen,
                       FrameOutputs& outputs_, std::FILE* out)
    : loop(screen, options.period_ms, out),
      outputs(outputs_),
      ticks(options.ticks),
      period_ms(options.period_ms) {}

WindowPass WindowLoop::pass(int elapsed_ms, int input, bool exposed) {
    WindowPass result;
    if (last_tick_shown) {
        // The last tick stays up for one period, as every other tick does,
        // and then the run ends; input is no longer taken.
        since_last_tick_ms += std::max(elapsed_ms, 0);
        result.close = since_last_tick_ms >= period_ms;
        result.redraw = exposed && !result.close;
    } else if (loop.pass(elapsed_ms, input)) {
        const uint8_t* frame = loop.upright_frame();
        const size_t bytes = packed_frame_size(loop.view_width(), loop.view_height());
        if (shown.empty() || !std::equal(shown.begin(), shown.end(), frame)) {
            shown.assign(frame, frame + bytes);
            result.new_frame = true;
        }
        if (!outputs.after_tick(loop.cycle(), frame)) {
            failed = true;
            result.close = true;
        }
        if (ticks > 0 && loop.cycle() >= ticks) last_tick_shown = true;
    }
    result.redraw = result.redraw || first_pass || redraw_requested ||
                    (result.new_frame && !failed) || (exposed && !result.close);
    first_pass = false;
    redraw_requested = false;
    if (result.redraw) ++redraw_count;
    return result;
}

}  // namespace monopanel
