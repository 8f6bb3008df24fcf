#ifndef MONOPANEL_TESTS_PANEL_FRAMES_H
#define MONOPANEL_TESTS_PANEL_FRAMES_H

// Frames for the driver tests, and the bytes a controller's RAM should get
// for a window of one, worked out pixel by pixel (a set frame bit is ink,
// black; a set RAM bit is white).

#include <cstdint>
#include <random>
#include <vector>

#include "renderer/packed_frame.h"

namespace panel_test {

constexpr int panel_width = 400;
constexpr int panel_height = 300;
using Frame = std::vector<uint8_t>;

inline Frame blank_frame() {
    return Frame(monopanel::packed_frame_size(panel_width, panel_height));
}

inline Frame random_frame(uint32_t seed) {
    std::mt19937 random(seed);
    Frame frame = blank_frame();
    for (auto& byte : frame) byte = static_cast<uint8_t>(random());
    return frame;
}

inline void fill(Frame& frame, int x, int y, int w, int h, bool ink) {
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column)
            monopanel::set_packed_pixel(frame.data(), panel_width, column, row, ink);
}

// The RAM bytes of the window (x, y, w, h), x and w whole bytes.
inline std::vector<uint8_t> ram_bytes(const Frame& frame, int x, int y, int w, int h) {
    std::vector<uint8_t> bytes;
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; column += 8) {
            uint8_t byte = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (!monopanel::get_packed_pixel(frame.data(), panel_width, column + bit, row))
                    byte = static_cast<uint8_t>(byte | (0x80 >> bit));
            bytes.push_back(byte);
        }
    }
    return bytes;
}

}  // namespace panel_test

#endif
