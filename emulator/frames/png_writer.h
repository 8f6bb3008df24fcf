#ifndef MONOPANEL_EMULATOR_PNG_WRITER_H
#define MONOPANEL_EMULATOR_PNG_WRITER_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "emulator/frames/panel_color.h"

namespace monopanel {

// Minimal PNG output, shared by the host's frame dumps and the documentation
// tools. The same pixels always give the same bytes: no timestamps, and one
// fixed compression level (zlib's fastest, since frames are written at every
// tick).

// Sides beyond this are refused before anything is allocated: the image is
// built in memory at its packed size (a two-colour 16384 x 16384 one takes
// 34 MB, a 256-colour one 268 MB).
constexpr int png_max_side = 16384;

// Writes a palette image of width x height pixels whose row y is
// rows(y, indices): one index into palette (1 to 256 colours) a pixel,
// stored at the fewest bits a pixel the palette needs (1 bit for two
// colours). Returns false and fills `error` when the file cannot be written
// or is larger than png_max_side.
using PictureRows = std::function<void(int y, uint8_t* indices)>;
bool write_png(const std::string& path, int width, int height, const PanelColor* palette,
               int palette_size, const PictureRows& rows, std::string& error);

// Writes bytes as the whole content of path; false with a message when it
// cannot.
bool write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes,
                      std::string& error);

}  // namespace monopanel

#endif
