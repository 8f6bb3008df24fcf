#ifndef MONOPANEL_EMULATOR_FRAMES_PALETTE_PNG_H
#define MONOPANEL_EMULATOR_FRAMES_PALETTE_PNG_H

#include <cstdint>
#include <vector>

namespace monopanel {

// A packed 1-bpp frame as a PNG of one bit a pixel with a two-colour
// palette (index 0 the clear colour, 1 the set colour), each panel pixel a
// scale x scale block. Compressed at zlib's fastest level: a dump is written
// at every tick, and a two-colour picture gains little from harder work.
// The same frame always gives the same bytes with a given zlib.
//
// clear and set are red, green and blue. Empty when the frame cannot be
// compressed.
std::vector<uint8_t> encode_palette_png(const uint8_t* bits, int width, int height, int scale,
                                        const uint8_t clear[3], const uint8_t set[3]);

}  // namespace monopanel

#endif
