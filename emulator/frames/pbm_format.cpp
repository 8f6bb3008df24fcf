/*
 * Reads the text header of a PBM image and converts rasters between PBM's byte-aligned rows and
 * the packed frame layout, where rows follow each other without padding. The header parser keeps
 * no state between calls: a caller that got need_more calls again from the magic with more bytes.
 * Once it reports complete, raster_offset and pbm_raster_size together give the span of a binary
 * image, and pbm_raster_to_bits turns that span into a frame. bits_to_pbm_raster goes the other
 * way.
 */
#include "emulator/frames/pbm_format.h"
#include "renderer/packed_frame.h"

#include <cstring>

namespace monopanel {

namespace {

std::string describe(uint8_t c) {
    // Space and control bytes are given as numbers, since they would not show between quotes: a
    // newline becomes "byte 10".
    if (c >= 33 && c < 127) return std::string("'") + static_cast<char>(c) + "'";
    return "byte " + std::to_string(c);
}

struct Cursor {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

// Skips whitespace and comments; false when the data ends first.
bool skip_separators(Cursor& in) {
    while (in.pos < in.size) {
        const uint8_t c = in.data[in.pos];
        // Stops on the line end without taking it; the next round consumes it as ordinary
        // whitespace.
        if (c == '#') {
            while (in.pos < in.size && in.data[in.pos] != '\n' && in.data[in.pos] != '\r') ++in.pos;
        } else if (pbm_is_space(c)) {
            ++in.pos;
        } else {
            return true;
        }
    }
    return false;
}

}  // namespace

PbmParse parse_pbm_header(const uint8_t* data, size_t size, PbmHeader& header, size_t& error_at,
                          std::string& error) {
    // Only the first pbm_max_header bytes are looked at; a header that needs
    // more is malformed, not incomplete.
    const bool capped = size > pbm_max_header;
    Cursor in{data, capped ? pbm_max_header : size, 0};
    auto fail = [&](size_t at, const std::string& what) {
        error_at = at;
        error = what;
        return PbmParse::malformed;
    };
    // Running out of bytes means two things: with 100 bytes given the rest may still come, but
    // with 5000 only 4096 were looked at and no further data can help.
    auto more = [&]() {
        if (capped)
            return fail(pbm_max_header,
                        "the header is longer than " + std::to_string(pbm_max_header) + " bytes");
        return PbmParse::need_more;
    };

    if (in.size < 2) return more();
    if (data[0] != 'P' || (data[1] != '1' && data[1] != '4'))
        return fail(0, "not a PBM image (it must start with \"P1\" or \"P4\")");
    // header is filled as parsing goes, so its fields are only meaningful together once the result
    // is complete.
    header.kind = static_cast<char>(data[1]);
    in.pos = 2;

    int* fields[2] = {&header.width, &header.height};
    const char* names[2] = {"width", "height"};
    for (int field = 0; field < 2; ++field) {
        const size_t before = in.pos;
        if (!skip_separators(in)) return more();
        // At least one separator is required, and a comment alone will do. "P48 8" fails here
        // because the 8 directly follows the magic.
        if (in.pos == before)
            return fail(in.pos, std::string("expected whitespace before the ") + names[field] +
                                    ", found " + describe(data[in.pos]));
        const uint8_t first = data[in.pos];
        if (first < '0' || first > '9')
            return fail(in.pos,
                        std::string("expected the ") + names[field] + ", found " + describe(first));
        long value = 0;
        const size_t start = in.pos;
        while (in.pos < in.size && data[in.pos] >= '0' && data[in.pos] <= '9') {
            value = value * 10 + (data[in.pos] - '0');
            // Checked after each digit, so value never gets past 163849 and a long run of digits
            // cannot overflow it.
            if (value > pbm_max_side)
                return fail(start, std::string("the ") + names[field] + " is larger than " +
                                       std::to_string(pbm_max_side));
            ++in.pos;
        }
        // A number touching the end of the data may go on in the next piece: "P4 12" could become
        // 128.
        if (in.pos == in.size) return more();
        if (value == 0) return fail(start, std::string("the ") + names[field] + " is 0");
        *fields[field] = static_cast<int>(value);
    }

    // Exactly one whitespace character ends the header; a comment directly
    // after the height ends with its newline, which counts as that character.
    const uint8_t c = data[in.pos];
    if (c == '#') {
        while (in.pos < in.size && data[in.pos] != '\n' && data[in.pos] != '\r') ++in.pos;
        if (in.pos == in.size) return more();
    } else if (!pbm_is_space(c)) {
        return fail(in.pos, "expected whitespace after the height, found " + describe(c));
    }
    // For "P4\n8 2\n" the newline after the height is at 6, so the raster starts at 7.
    header.raster_offset = in.pos + 1;
    return PbmParse::complete;
}

size_t pbm_raster_size(int width, int height) {
    // A width of 10 takes 2 bytes a row, so 10 x 3 takes 6 bytes, while the packed layout fits
    // those 30 bits in 4.
    return static_cast<size_t>((width + 7) / 8) * static_cast<size_t>(height);
}

void pbm_raster_to_bits(const uint8_t* raster, int width, int height, uint8_t* bits) {
    const size_t row_bytes = (width + 7) / 8;
    // Without padding bits at the row ends both layouts hold the same bytes.
    if (width % 8 == 0) {
        std::memcpy(bits, raster, row_bytes * height);
        return;
    }
    // The loop only sets bits, so the black-or-white zeros and the final padding come from this
    // clearing.
    std::memset(bits, 0, packed_frame_size(width, height));
    size_t out = 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = raster + row_bytes * y;
        // out runs on across rows while x starts again: at width 10, the first pixel of row 1 is
        // packed bit 10 but the top bit of raster byte 2.
        for (int x = 0; x < width; ++x, ++out) {
            if ((row[x / 8] >> (7 - x % 8)) & 1)
                bits[packed_byte_index(out)] |= packed_bit_mask(out);
        }
    }
}

void bits_to_pbm_raster(const uint8_t* bits, int width, int height, uint8_t* raster) {
    const size_t row_bytes = (width + 7) / 8;
    if (width % 8 == 0) {
        std::memcpy(raster, bits, row_bytes * height);
        return;
    }
    // Clears the padding at each row's end too, which the loop never visits.
    std::memset(raster, 0, pbm_raster_size(width, height));
    size_t in = 0;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = raster + row_bytes * y;
        for (int x = 0; x < width; ++x, ++in) {
            if (bits[packed_byte_index(in)] & packed_bit_mask(in))
                row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    }
}

}  // namespace monopanel
