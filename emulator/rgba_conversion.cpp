#include "emulator/rgba_conversion.h"

#include <array>
#include <cstring>

#include "emulator/display_size.h"

namespace {

// The 32 RGBA bytes of the eight pixels that one display byte holds, for
// every byte value: one copy per byte instead of eight bit tests.
struct EightPixels {
    uint8_t bytes[32];
};

constexpr std::array<EightPixels, 256> make_table() {
    std::array<EightPixels, 256> table{};
    for (int value = 0; value < 256; ++value) {
        for (int pixel = 0; pixel < 8; ++pixel) {
            const uint8_t v = ((value >> (7 - pixel)) & 1) ? 255 : 0;
            table[value].bytes[4 * pixel + 0] = v;
            table[value].bytes[4 * pixel + 1] = v;
            table[value].bytes[4 * pixel + 2] = v;
            table[value].bytes[4 * pixel + 3] = 255;
        }
    }
    return table;
}

constexpr std::array<EightPixels, 256> pixel_table = make_table();

}  // namespace

void convert_to_rgba(const uint8_t* bit_buffer, uint8_t* rgba_pixels) {
    for (int byte = 0; byte < bit_buffer_size; ++byte)
        std::memcpy(rgba_pixels + 32 * byte, pixel_table[bit_buffer[byte]].bytes, 32);
}
