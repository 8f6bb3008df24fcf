#ifndef MONOPANEL_EMULATOR_RGBA_CONVERSION_H
#define MONOPANEL_EMULATOR_RGBA_CONVERSION_H

#include <cstdint>

// Turns the packed display memory (bit_buffer_size bytes) into the texture's
// RGBA bytes (rgba_buffer_size): a set bit becomes opaque white, a clear bit
// opaque black. Every output byte is written.
void convert_to_rgba(const uint8_t* bit_buffer, uint8_t* rgba_pixels);

#endif
