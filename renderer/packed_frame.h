#ifndef MONOPANEL_RENDERER_PACKED_FRAME_H
#define MONOPANEL_RENDERER_PACKED_FRAME_H

// The packed 1-bpp frame layout, in one place: pixel (x, y) of a W-wide frame
// is bit 7 - (i % 8) of byte i / 8, where i = y * W + x. The most significant
// bit comes first and rows are not padded, so a row may begin inside a byte.
// Everything that reads or writes packed bits (renderer, drivers, emulator,
// tools, tests) goes through these.

#include <cstddef>
#include <cstdint>

namespace monopanel {

// Bytes that hold a w x h frame; 0 for a frame without pixels. The product is
// taken in size_t, so any int sizes give a correct count on a 64-bit host.
constexpr std::size_t packed_frame_size(int w, int h) {
    if (w <= 0 || h <= 0) return 0;
    return (static_cast<std::size_t>(w) * static_cast<std::size_t>(h) + 7) / 8;
}

// Linear bit address of (x, y) in a w-wide frame. The caller keeps x and y
// inside the frame.
constexpr std::size_t packed_bit_index(int x, int y, int w) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
}

constexpr std::size_t packed_byte_index(std::size_t bit) { return bit >> 3; }

constexpr uint8_t packed_bit_mask(std::size_t bit) {
    return static_cast<uint8_t>(0x80u >> (bit & 7u));
}

// Reads pixel (x, y) of a w-wide frame; (x, y) must lie inside it.
constexpr bool get_packed_pixel(const uint8_t* frame, int w, int x, int y) {
    const std::size_t bit = packed_bit_index(x, y, w);
    return (frame[packed_byte_index(bit)] & packed_bit_mask(bit)) != 0;
}

// Sets or clears pixel (x, y) of a w-wide frame; (x, y) must lie inside it.
inline void set_packed_pixel(uint8_t* frame, int w, int x, int y, bool on) {
    const std::size_t bit = packed_bit_index(x, y, w);
    uint8_t& byte = frame[packed_byte_index(bit)];
    byte = static_cast<uint8_t>(on ? byte | packed_bit_mask(bit) : byte & ~packed_bit_mask(bit));
}

}  // namespace monopanel

#endif
