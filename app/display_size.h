#ifndef MONOPANEL_EMULATOR_DISPLAY_SIZE_H
#define MONOPANEL_EMULATOR_DISPLAY_SIZE_H

// The emulated panel: 400 x 300 pixels, one bit each, most significant bit
// first, rows of exactly 50 bytes.
constexpr int display_width = 400;
constexpr int display_height = 300;
constexpr int display_pixel_count = display_width * display_height;
constexpr int bit_buffer_size = display_pixel_count / 8;
constexpr int rgba_buffer_size = display_pixel_count * 4;

static_assert(display_width % 8 == 0, "rows must be whole bytes");

#endif
