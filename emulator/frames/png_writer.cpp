#include "emulator/frames/png_writer.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

bool write_png_rgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
                   std::string& error) {
    // Each row is prefixed by filter type 0 (none).
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (width * 3 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* row = rgb.data() + static_cast<size_t>(y) * width * 3;
        raw.insert(raw.end(), row, row + static_cast<size_t>(width) * 3);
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

std::vector<uint8_t> zoom_bits(const uint8_t* bits, int width, int height, int zoom,
                               const Palette& palette) {
    const int out_w = width * zoom;
    std::vector<uint8_t> rgb(static_cast<size_t>(out_w) * height * zoom * 3);
    for (int y = 0; y < height * zoom; ++y) {
        for (int x = 0; x < out_w; ++x) {
            const long i = static_cast<long>(y / zoom) * width + x / zoom;
            const bool on = (bits[i / 8] >> (7 - i % 8)) & 1;
            const bool edge =
                palette.grid && zoom > 2 && (x % zoom == zoom - 1 || y % zoom == zoom - 1);
            const uint8_t* colour =
                edge ? (on ? palette.grid_on : palette.grid_off) : (on ? palette.on : palette.off);
            uint8_t* p = &rgb[(static_cast<size_t>(y) * out_w + x) * 3];
            p[0] = colour[0];
            p[1] = colour[1];
            p[2] = colour[2];
        }
    }
    return rgb;
}
