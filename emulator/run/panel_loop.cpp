#include "emulator/run/panel_loop.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "emulator/frames/frame_picture.h"
#include "emulator/frames/pbm_format.h"
#include "renderer/packed_frame.h"

namespace monopanel {

PanelLoop::PanelLoop(const PanelScreen& screen_, int period, std::FILE* out_)
    : screen(screen_),
      period_ms(period),
      out(out_),
      bits(packed_frame_size(screen_.width, screen_.height), 0),
      upright(screen_.rotation == 0 ? 0 : bits.size(), 0),
      renderer(bits.data(), screen_.width, screen_.height) {}

bool PanelLoop::pass(int elapsed_ms, int input) {
    if (input != no_input) {
        const char c = static_cast<char>(input);
        if ((c == '\n' || c == '\r') && screen.on_command) {
            const std::string line = command_buffer;
            apply_command_char(command_buffer, command_buffer_index, c, nullptr);
            screen.on_command(line);
        } else {
            apply_command_char(command_buffer, command_buffer_index, c, out);
        }
    }

    // Like a clock restarted at each tick: the overshoot past the period is
    // dropped, so ticks never come closer than the period nor in bursts.
    since_tick_ms += std::max(elapsed_ms, 0);
    if (since_tick_ms < period_ms) return false;
    since_tick_ms = 0;

    ++tick.cycle;
    if (script) script->deliver(tick.cycle, screen);
    tick.command_line.assign(command_buffer, static_cast<size_t>(command_buffer_index));
    std::fill(bits.begin(), bits.end(), 0);
    // Each frame starts from the renderer's defaults: no clip, no font, set text.
    renderer = LowLevelRenderer(bits.data(), screen.width, screen.height);
    renderer.set_rotation(screen.rotation);
    if (screen.compose) screen.compose(renderer, tick);
    if (screen.rotation != 0) turn_upright();
    return true;
}

void PanelLoop::turn_upright() {
    // Through the picture path at scale 1: its indices are the view's pixels.
    const FramePicture picture(screen.width, screen.height, 1, screen.rotation);
    std::vector<uint8_t> row(static_cast<size_t>(picture.width()));
    std::fill(upright.begin(), upright.end(), 0);
    for (int y = 0; y < picture.height(); ++y) {
        picture.row(bits.data(), y, row.data());
        for (int x = 0; x < picture.width(); ++x) {
            if (row[static_cast<size_t>(x)] == FramePicture::set)
                set_packed_pixel(upright.data(), picture.width(), x, y, true);
        }
    }
}

}  // namespace monopanel
