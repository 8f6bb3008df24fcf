#ifndef MONOPANEL_EMULATOR_PBM_FORMAT_H
#define MONOPANEL_EMULATOR_PBM_FORMAT_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace monopanel {

// The PBM header and raster, shared by the file reader and the stream parser.

// Larger images are refused rather than allocated: a corrupt header must not
// ask for gigabytes.
constexpr int pbm_max_side = 16384;
// A header is a few dozen bytes; one that goes on longer is not a header.
constexpr size_t pbm_max_header = 4096;

struct PbmHeader {
    char kind = 0;  // '1' (plain) or '4' (binary)
    int width = 0;
    int height = 0;
    size_t raster_offset = 0;  // from the magic's 'P'
};

enum class PbmParse { complete, need_more, malformed };

// Parses a header that starts at data[0] with "P1" or "P4": magic,
// whitespace and comments, width, height, then the single whitespace
// character before the raster. need_more when the data ends first. When
// malformed, error says what is wrong and error_at is the offset of the byte
// at fault.
PbmParse parse_pbm_header(const uint8_t* data, size_t size, PbmHeader& header, size_t& error_at,
                          std::string& error);

// Bytes of a binary raster: every row starts on a byte boundary.
size_t pbm_raster_size(int width, int height);

// Converts between a binary raster (rows padded to whole bytes) and the
// packed layout (rows not padded). bits holds (width * height + 7) / 8 bytes;
// the padding bits written are zero.
void pbm_raster_to_bits(const uint8_t* raster, int width, int height, uint8_t* bits);
void bits_to_pbm_raster(const uint8_t* bits, int width, int height, uint8_t* raster);

// The whitespace that separates PBM fields and images.
inline bool pbm_is_space(uint8_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace monopanel

#endif
