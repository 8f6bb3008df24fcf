/*
 * Unpacks one-bit pixels, most significant bit first, into opaque four-byte pixels: 0x80 gives one
 * white and seven black, 32 bytes written for each read.
 */
#include "app/rgba_conversion.h"

#include "app/display_size.h"

void convert_to_rgba(const uint8_t* bit_buffer, uint8_t* rgba_pixels) {
    uint8_t* out = rgba_pixels;
    for (int byte = 0; byte < bit_buffer_size; ++byte) {
        const unsigned bits = bit_buffer[byte];
        for (int bit = 7; bit >= 0; --bit) {
            const uint8_t v = ((bits >> bit) & 1u) ? 255 : 0;
            out[0] = v;
            out[1] = v;
            out[2] = v;
            out[3] = 255;
            out += 4;
        }
    }
}
