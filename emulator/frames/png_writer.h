#ifndef MONOPANEL_EMULATOR_PNG_WRITER_H
#define MONOPANEL_EMULATOR_PNG_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

// Minimal PNG output, shared by the host's frame dumps and the documentation
// tools. The same pixels always give the same bytes: no timestamps, and one
// fixed compression level.

// Writes an 8-bit RGB image (3 bytes a pixel, row-major). Returns false and
// fills `error` when the file cannot be written.
bool write_png_rgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
                   std::string& error);

// Writes bytes as the whole content of path; false with a message when it
// cannot.
bool write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes,
                      std::string& error);

// An RGB picture of a packed 1-bpp image, each pixel a zoom x zoom square:
// set bits in `on`, clear bits in `off`. With a grid colour, the last row and
// column of every square take it, so single pixels can be counted.
struct Palette {
    uint8_t on[3];
    uint8_t off[3];
    bool grid = false;
    uint8_t grid_on[3] = {0, 0, 0};
    uint8_t grid_off[3] = {0, 0, 0};
};
std::vector<uint8_t> zoom_bits(const uint8_t* bits, int width, int height, int zoom,
                               const Palette& palette);

#endif
