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
    // Each row is prefixed by filter type 0 (none).
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (static_cast<size_t>(width) * 3 + 1));
    std::vector<uint8_t> indices(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        rows(y, indices.data());
        for (const uint8_t index : indices) {
            const PanelColor c = index < palette_size ? palette[index] : PanelColor{0, 0, 0};
            raw.insert(raw.end(), {c.r, c.g, c.b});
        }
    }
    // compress2 fixes every deflate setting but the level, and the file holds
    // nothing but the pixels (no time or text chunks), so the same image gives
    // the same bytes each time with a given zlib.
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) !=
        Z_OK) {
        error = "cannot compress the image";
        return false;
    }
    packed.resize(packed_size);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put_u32(header, static_cast<uint32_t>(width));
    put_u32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    put_chunk(png, "IHDR", header);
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
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace monopanel
