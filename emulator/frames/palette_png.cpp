#include "emulator/frames/palette_png.h"

#include <zlib.h>

#include <cstring>

namespace monopanel {

namespace {

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    out.insert(out.end(), bytes, bytes + 4);
}

void put_chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    put_u32(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put_u32(out, static_cast<uint32_t>(crc));
}

// One row of the picture: the frame's row y with every pixel repeated scale
// times, packed most significant bit first and padded to a whole byte, as
// PNG rows are.
void expand_row(const uint8_t* bits, int width, int y, int scale, uint8_t* row, size_t row_bytes) {
    std::memset(row, 0, row_bytes);
    const long first = static_cast<long>(y) * width;
    if (scale == 1 && first % 8 == 0) {
        std::memcpy(row, bits + first / 8, row_bytes);
        // Bits past the row's end belong to the next row of the frame.
        if (width % 8 != 0) row[row_bytes - 1] &= static_cast<uint8_t>(0xFF << (8 - width % 8));
        return;
    }
    long out = 0;
    for (int x = 0; x < width; ++x) {
        const long i = first + x;
        if (!((bits[i / 8] >> (7 - i % 8)) & 1)) {
            out += scale;
            continue;
        }
        for (int copy = 0; copy < scale; ++copy, ++out)
            row[out / 8] |= static_cast<uint8_t>(0x80 >> (out % 8));
    }
}

}  // namespace

std::vector<uint8_t> encode_palette_png(const uint8_t* bits, int width, int height, int scale,
                                        const uint8_t clear[3], const uint8_t set[3]) {
    const long out_width = static_cast<long>(width) * scale;
    const long out_height = static_cast<long>(height) * scale;
    const size_t row_bytes = static_cast<size_t>((out_width + 7) / 8);

    // Each row is its filter byte (0, none) and its pixels; the rows of one
    // block are the same, so each is built once.
    std::vector<uint8_t> raw(static_cast<size_t>(out_height) * (row_bytes + 1));
    for (int y = 0; y < height; ++y) {
        uint8_t* first = raw.data() + static_cast<size_t>(y) * scale * (row_bytes + 1);
        first[0] = 0;
        expand_row(bits, width, y, scale, first + 1, row_bytes);
        for (int copy = 1; copy < scale; ++copy)
            std::memcpy(first + copy * (row_bytes + 1), first, row_bytes + 1);
    }

    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_SPEED) != Z_OK)
        return {};

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put_u32(header, static_cast<uint32_t>(out_width));
    put_u32(header, static_cast<uint32_t>(out_height));
    header.insert(header.end(),
                  {1, 3, 0, 0, 0});  // 1 bit, palette, deflate, no filter, no interlace
    put_chunk(png, "IHDR", header.data(), header.size());
    const uint8_t palette[6] = {clear[0], clear[1], clear[2], set[0], set[1], set[2]};
    put_chunk(png, "PLTE", palette, sizeof palette);
    put_chunk(png, "IDAT", packed.data(), packed_size);
    put_chunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace monopanel
