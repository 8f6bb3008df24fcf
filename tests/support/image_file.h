#ifndef MONOPANEL_TESTS_IMAGE_FILE_H
#define MONOPANEL_TESTS_IMAGE_FILE_H

#include <cstdint>
#include <string>
#include <vector>

// Reads the images the documentation keeps, whatever wrote them, so that
// checks compare pixels rather than encoder bytes: PNG (8-bit grey, grey
// with alpha, RGB, RGBA, and palettes of 1 to 8 bits; not interlaced) and
// binary PBM.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // 4 bytes a pixel, row by row
};

// Fills `image` from the file; on failure returns false and says why in `error`.
bool read_image(const std::string& path, RgbaImage& image, std::string& error);

// The same for a file's bytes already in memory.
bool decode_png(const std::vector<uint8_t>& bytes, RgbaImage& image, std::string& error);
bool decode_pbm(const std::vector<uint8_t>& bytes, RgbaImage& image, std::string& error);

#endif
