/*
 * Helpers for frame tests that read PNG pixels back as hex text and turn text art into packed
 * frames.
 */
#ifndef MONOPANEL_TESTS_EMULATOR_FRAME_TEST_SUPPORT_H
#define MONOPANEL_TESTS_EMULATOR_FRAME_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "image_file.h"
#include "renderer/packed_frame.h"
#include "temp_dir.h"

namespace frame_test {

using test_files::read_file;
using test_files::TempDir;
using test_files::write_file;

// A pixel of a PNG read back, as "RRGGBB".
inline std::string hex_at(const RgbaImage& image, int x, int y) {
    // Four bytes per pixel, rows without padding; x and y must lie in the image. Alpha is left out
    // of the text.
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", p[0], p[1], p[2]);
    return text;
}

// A failed read is recorded as a test failure but does not stop the caller, which still gets an
// image.
inline RgbaImage read_image_or_fail(const std::string& path) {
    RgbaImage image;
    std::string error;
    EXPECT_TRUE(read_image(path, image, error)) << error;
    return image;
}

// Packs rows of '#' (set) and '.' (clear) into a 1-bpp frame, rows not padded.
inline std::vector<uint8_t> pack(const std::vector<std::string>& art) {
    // The first row sets the width, so the other rows must be as long.
    const size_t width = art.empty() ? 0 : art[0].size();
    const int w = static_cast<int>(width), h = static_cast<int>(art.size());
    std::vector<uint8_t> bits(monopanel::packed_frame_size(w, h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (art[y][x] == '#') monopanel::set_packed_pixel(bits.data(), w, x, y, true);
    return bits;
}

}  // namespace frame_test

#endif
