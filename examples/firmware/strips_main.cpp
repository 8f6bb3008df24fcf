// The same screen drawn on a board that cannot hold the 15000-byte frame:
// a 400 x 40 strip (2000 bytes) stands for 40 rows of the panel at a time.
// The screen is drawn once per strip and each strip's rows are sent as they
// are done, so the host receives exactly the bytes of the whole frame.

#include <cstdint>

#include "frame_output.h"
#include "renderer/low_level_render.h"
#include "screens.h"

#ifndef FIRMWARE_DRAW_SCREEN
#error "FIRMWARE_DRAW_SCREEN names the screen to draw, e.g. draw_test_screen"
#endif

namespace {
constexpr int panel_width = 400;
constexpr int panel_height = 300;
constexpr int strip_rows = 40;
uint8_t strip[panel_width * strip_rows / 8];
}  // namespace

int main() {
    monopanel::LowLevelRenderer renderer(strip, panel_width, panel_height, strip_rows);
    begin_frame(panel_width, panel_height);
    for (int top = 0; top < panel_height; top += strip_rows) {
        renderer.set_strip(top);
        FIRMWARE_DRAW_SCREEN(renderer);
        const int rows = top + strip_rows <= panel_height ? strip_rows : panel_height - top;
        emit_frame_bytes(strip, panel_width / 8 * rows);
    }
    end_frame();
    return 0;
}
