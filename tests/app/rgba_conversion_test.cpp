/*
 * Tests the conversion from packed one-bit pixels, highest bit first, to four bytes a pixel. Each
 * test fills a bit buffer, converts it and compares the result with the pixels it worked out for
 * itself. Two of them go through expect_pixels, which looks at the whole screen, so a stray pixel
 * far from the one under test is found too.
 */
#include "emulator/rgba_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "emulator/display_size.h"

namespace {

// Checks every pixel: the ones listed in on are opaque white, all others
// opaque black. Reports the first few wrong pixels.
void expect_pixels(const std::vector<uint8_t>& rgba, const std::vector<bool>& on) {
    int reported = 0;
    for (int i = 0; i < display_pixel_count && reported < 5; ++i) {
        const uint8_t v = on[i] ? 255 : 0;
        const uint8_t* p = &rgba[4 * i];
        if (p[0] != v || p[1] != v || p[2] != v || p[3] != 255) {
            ADD_FAILURE() << "pixel (" << i % display_width << ", " << i / display_width
                          << ") is " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]) << ","
                          << int(p[3]) << ", expected " << int(v) << "," << int(v) << ","
                          << int(v) << ",255";
            ++reported;
        }
    }
}

TEST(RgbaConversion, EveryBitPositionLandsOnItsPixel) {
    // The first two bytes, the two on either side of the first row's end, one in mid-screen (7537
    // starts at pixel 60296, column 296 of row 150) and the last.
    for (int byte : {0, 1, 49, 50, 7537, bit_buffer_size - 1}) {
        for (int bit = 0; bit < 8; ++bit) {
            SCOPED_TRACE("byte " + std::to_string(byte) + " bit " + std::to_string(bit));
            std::vector<uint8_t> bits(bit_buffer_size, 0);
            bits[byte] = static_cast<uint8_t>(1u << bit);
            // Stale contents must be overwritten, alpha included.
            std::vector<uint8_t> rgba(rgba_buffer_size, 0x5a);
            convert_to_rgba(bits.data(), rgba.data());
            std::vector<bool> on(display_pixel_count, false);
            // Bit 7 is the leftmost pixel of its byte: byte 50 with bit 7 is pixel 400, the start
            // of row 1, and with bit 0 it is pixel 407.
            on[byte * 8 + (7 - bit)] = true;
            expect_pixels(rgba, on);
        }
    }
}

TEST(RgbaConversion, WholeBuffersOnAndOff) {
    std::vector<uint8_t> rgba(rgba_buffer_size, 0x5a);
    std::vector<uint8_t> bits(bit_buffer_size, 0xff);
    convert_to_rgba(bits.data(), rgba.data());
    expect_pixels(rgba, std::vector<bool>(display_pixel_count, true));

    bits.assign(bit_buffer_size, 0x00);
    convert_to_rgba(bits.data(), rgba.data());
    expect_pixels(rgba, std::vector<bool>(display_pixel_count, false));
}

TEST(RgbaConversion, RowsAreFiftyBytes) {
    // Pixel (3, 2) is index 803: bit 4 of byte 100.
    std::vector<uint8_t> bits(bit_buffer_size, 0);
    bits[100] = 0x10;
    std::vector<uint8_t> rgba(rgba_buffer_size, 0);
    convert_to_rgba(bits.data(), rgba.data());
    EXPECT_EQ(rgba[4 * (2 * display_width + 3)], 255);
    // The right-hand neighbour stays black, so the bit was not smeared over its byte.
    EXPECT_EQ(rgba[4 * (2 * display_width + 4)], 0);
}

}  // namespace
