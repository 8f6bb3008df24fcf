#include "emulator/frames/frame_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "emulator/frames/frame_picture.h"
#include "emulator/frames/pbm_format.h"
#include "emulator/frames/png_writer.h"
#include "renderer/packed_frame.h"

namespace monopanel {

namespace {

bool valid_size(int width, int height, const std::string& path, std::string& error) {
    if (width > 0 && height > 0 && width <= pbm_max_side && height <= pbm_max_side) return true;
    error = path + ": cannot store a " + std::to_string(width) + " x " + std::to_string(height) +
            " frame";
    return false;
}

bool read_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    bytes.clear();
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

bool read_plain_raster(const std::vector<uint8_t>& data, size_t pos, int width, int height,
                       std::vector<uint8_t>& bits, const std::string& path, std::string& error) {
    const long count = static_cast<long>(width) * height;
    bits.assign(packed_frame_size(width, height), 0);
    long pixel = 0;
    while (pixel < count && pos < data.size()) {
        const uint8_t c = data[pos];
        if (c == '0' || c == '1') {
            if (c == '1') {
                const size_t bit = static_cast<size_t>(pixel);
                bits[packed_byte_index(bit)] |= packed_bit_mask(bit);
            }
            ++pixel;
        } else if (c == '#') {
            while (pos < data.size() && data[pos] != '\n') ++pos;
            continue;
        } else if (!pbm_is_space(c)) {
            error = path + ": byte " + std::to_string(pos) +
                    ": expected '0' or '1' in the pixels, found '" +
                    std::string(1, static_cast<char>(c)) + "'";
            return false;
        }
        ++pos;
    }
    if (pixel < count) {
        error = path + ": the image ends after " + std::to_string(pixel) + " of " +
                std::to_string(count) + " pixels";
        return false;
    }
    return true;
}

}  // namespace

bool write_pbm(const std::string& path, const uint8_t* bits, int width, int height,
               std::string& error) {
    if (!valid_size(width, height, path, error)) return false;
    const std::string header = "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    std::vector<uint8_t> bytes(header.begin(), header.end());
    bytes.resize(header.size() + pbm_raster_size(width, height));
    bits_to_pbm_raster(bits, width, height, bytes.data() + header.size());
    return write_file_bytes(path, bytes, error);
}

bool read_pbm(const std::string& path, std::vector<uint8_t>& bits, int& width, int& height,
              std::string& error) {
    std::vector<uint8_t> data;
    if (!read_file(path, data, error)) return false;
    PbmHeader header;
    size_t error_at = 0;
    std::string what;
    switch (parse_pbm_header(data.data(), data.size(), header, error_at, what)) {
        case PbmParse::malformed:
            error = path + ": byte " + std::to_string(error_at) + ": " + what;
            return false;
        case PbmParse::need_more: error = path + ": the file ends inside the header"; return false;
        case PbmParse::complete: break;
    }
    if (header.kind == '1') {
        if (!read_plain_raster(data, header.raster_offset, header.width, header.height, bits, path,
                               error))
            return false;
    } else {
        const size_t raster = pbm_raster_size(header.width, header.height);
        const size_t have = data.size() - header.raster_offset;
        if (have < raster) {
            error = path + ": the image ends after " + std::to_string(have) + " of " +
                    std::to_string(raster) + " raster bytes";
            return false;
        }
        bits.assign(packed_frame_size(header.width, header.height), 0);
        pbm_raster_to_bits(data.data() + header.raster_offset, header.width, header.height,
                           bits.data());
    }
    width = header.width;
    height = header.height;
    return true;
}

bool write_frame_png(const std::string& path, const uint8_t* bits, int width, int height,
                     const PanelLook& look, std::string& error) {
    if (!valid_size(width, height, path, error)) return false;
    const FramePicture picture(width, height, look.scale);
    const PanelColor palette[2] = {look.theme.clear, look.theme.set};
    return write_png(
        path, picture.width(), picture.height(), palette, 2,
        [&](int y, uint8_t* indices) { picture.row(bits, y, indices); }, error);
}

FrameDifference compare_frames(const uint8_t* expected, const uint8_t* actual, int width,
                               int height) {
    FrameDifference difference;
    if (width <= 0 || height <= 0) return difference;
    const long count = static_cast<long>(width) * height;
    const long bytes = (count + 7) / 8;
    for (long byte = 0; byte < bytes; ++byte) {
        uint8_t changed = expected[byte] ^ actual[byte];
        // The bits after the last pixel are padding, not picture.
        if (byte == bytes - 1 && count % 8 != 0)
            changed &= static_cast<uint8_t>(0xFF << (8 - count % 8));
        if (changed == 0) continue;
        if (difference.differing == 0) {
            int bit = 0;
            while (!((changed >> (7 - bit)) & 1)) ++bit;
            const long index = byte * 8 + bit;
            difference.first_x = static_cast<int>(index % width);
            difference.first_y = static_cast<int>(index / width);
        }
        difference.differing += __builtin_popcount(changed);
        difference.missing += __builtin_popcount(changed & expected[byte]);
        difference.extra += __builtin_popcount(changed & actual[byte]);
    }
    return difference;
}

bool write_diff_png(const std::string& path, const uint8_t* expected, const uint8_t* actual,
                    int width, int height, std::string& error) {
    if (!valid_size(width, height, path, error)) return false;
    const FramePicture picture(width, height, 1);
    // In FramePicture::DiffIndex order.
    const PanelColor palette[4] = {diff_equal_clear_color, diff_extra_color, diff_missing_color,
                                   diff_equal_set_color};
    return write_png(
        path, picture.width(), picture.height(), palette, 4,
        [&](int y, uint8_t* indices) { picture.diff_row(expected, actual, y, indices); }, error);
}

}  // namespace monopanel
