// Draws one screen into the panel's frame and sends the frame to the host
// over semihosting. The build makes one image per screen, naming the drawing
// function in FIRMWARE_DRAW_SCREEN, so each image links only what its screen
// uses.

#include <cstdint>

#include "frame_output.h"
#include "renderer/low_level_render.h"
#include "screens.h"

#ifndef FIRMWARE_DRAW_SCREEN
#error "FIRMWARE_DRAW_SCREEN names the screen to draw, e.g. draw_test_screen"
#endif

namespace {
uint8_t frame[400 * 300 / 8];
}

int main() {
    LowLevelRenderer renderer(frame, 400, 300);
    FIRMWARE_DRAW_SCREEN(renderer);
    emit_frame(frame, 400, 300);
    return 0;
}
