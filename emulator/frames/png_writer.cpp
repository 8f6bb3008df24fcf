#include "emulator/frames/png_writer.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace monopanel {

namespace {

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void put_chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put_u32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put_u32(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool write_png(const std::string& path, int width, int height, const PanelColor* palette,
               int palette_size, const PictureRows& rows, std::string& error) {
    // Checked before anything of that size is made.
    if (width < 1 || height < 1 || width > png_max_side || height > png_max_side) {
        error = "cannot write " + path + ": a PNG of " + std::to_string(width) + " x " +
                std::to_string(height) + " pixels (the largest is " + std::to_string(png_max_side) +
                ")";
        return false;
    }
    if (palette_size < 1 || palette_size > 256) {
        error =
            "cannot write " + path + ": a palette of " + std::to_string(palette_size) + " colours";
        return false;
    }
    // The indices as they are, packed at the fewest bits a pixel the palette
    // needs: a frame's two colours take one bit, a difference's four two.
    const int depth = palette_size <= 2 ? 1 : palette_size <= 4 ? 2 : palette_size <= 16 ? 4 : 8;
    const int per_byte = 8 / depth;
    const size_t row_bytes = (static_cast<size_t>(width) + per_byte - 1) / per_byte;
    const uint8_t index_mask = static_cast<uint8_t>((1 << depth) - 1);

    // Each row is its filter byte (0, none) and its packed indices.
    std::vector<uint8_t> raw(static_cast<size_t>(height) * (row_bytes + 1), 0);
    std::vector<uint8_t> indices(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        rows(y, indices.data());
        uint8_t* out = raw.data() + static_cast<size_t>(y) * (row_bytes + 1) + 1;
        if (depth == 8) {
            std::memcpy(out, indices.data(), indices.size());
            continue;
        }
        int x = 0;
        if (depth == 1) {
            // Eight pixels a byte at a time: a frame's PNG is this loop.
            const uint8_t* in = indices.data();
            for (; x + 8 <= width; x += 8, in += 8)
                out[x / 8] = static_cast<uint8_t>(
                    (in[0] & 1) << 7 | (in[1] & 1) << 6 | (in[2] & 1) << 5 | (in[3] & 1) << 4 |
                    (in[4] & 1) << 3 | (in[5] & 1) << 2 | (in[6] & 1) << 1 | (in[7] & 1));
        }
        for (; x < width; ++x) {
            const int shift = 8 - depth * (x % per_byte + 1);
            out[x / per_byte] |= static_cast<uint8_t>((indices[x] & index_mask) << shift);
        }
    }
    // compress2 fixes every deflate setting but the level, and the file holds
    // nothing but the pixels (no time or text chunks), so the same image gives
    // the same bytes each time with a given zlib. The fastest level: frames
    // are written at every tick, and pictures of a few colours gain little
    // from harder work.
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_SPEED) != Z_OK) {
        error = "cannot compress the image for " + path;
        return false;
    }
    packed.resize(packed_size);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put_u32(header, static_cast<uint32_t>(width));
    put_u32(header, static_cast<uint32_t>(height));
    // The depth, palette colours, deflate, no filter, no interlace.
    header.insert(header.end(), {static_cast<uint8_t>(depth), 3, 0, 0, 0});
    std::vector<uint8_t> colours;
    for (int i = 0; i < palette_size; ++i)
        colours.insert(colours.end(), {palette[i].r, palette[i].g, palette[i].b});
    put_chunk(png, "IHDR", header);
    put_chunk(png, "PLTE", colours);
    put_chunk(png, "IDAT", packed);
    put_chunk(png, "IEND", {});

    return write_file_bytes(path, png, error);
}

bool write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes,
                      std::string& error) {
    // Written beside the target and renamed over it, so a failed write never
    // leaves a cut-short file in place of a good one.
    const std::string partial = path + ".partial";
    FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot open " + path + " for writing: " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int reason = written ? 0 : errno;
    const bool closed = std::fclose(file) == 0;
    if (!closed && reason == 0) reason = errno;
    const bool renamed = written && closed && std::rename(partial.c_str(), path.c_str()) == 0;
    if (!renamed && reason == 0) reason = errno;
    if (!renamed) {
        std::remove(partial.c_str());
        error = "cannot write " + path + ": " + std::strerror(reason);
        return false;
    }
    return true;
}

}  // namespace monopanel
