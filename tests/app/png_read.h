#ifndef MONOPANEL_TESTS_APP_PNG_READ_H
#define MONOPANEL_TESTS_APP_PNG_READ_H

#include <cstdint>
#include <string>
#include <vector>

// A PNG read back into 8-bit RGB, enough for the images this project writes
// (8-bit RGB or RGBA, not interlaced, any row filters).
struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel, row-major

    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// False with a reason when the file is missing or not such a PNG.
bool read_png(const std::string& path, RgbImage& image, std::string& error);

#endif
