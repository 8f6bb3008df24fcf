/*
 * Turns the bytes of a PNG or binary PBM file into one RGBA layout, so that callers compare pixels
 * without caring how they were stored. read_image loads the file and picks a decoder by its first
 * byte; both decoders can also be called directly on bytes in memory. The PNG path checks and
 * gathers the chunks, inflates the joined data, undoes the row filters in place and then expands
 * the pixels, and each stage relies on the checks of the one before. Failures leave through fail,
 * which sets the reason.
 */
#include "image_file.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

uint32_t get_u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b; another tie order would
// decode wrong pixels. With a = 10, b = 20, c = 15 the estimate is 15, the distances are 5, 5 and
// 0, and c wins.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

bool fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

}  // namespace

// The image is not touched before the filters are undone, but a bad palette index can still leave
// it partly filled, so its content counts only when this returns true.
bool decode_png(const std::vector<uint8_t>& bytes, RgbaImage& image, std::string& error) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(signature, signature + 8, bytes.begin()))
        return fail(error, "not a PNG file");

    uint32_t width = 0, height = 0;
    int depth = 0, colour = -1;
    std::vector<uint8_t> palette, packed;
    bool ended = false;
    for (size_t at = 8; !ended;) {
        // The 12 bytes are a chunk's length, type and checksum. Since at never passes the end, the
        // subtraction cannot wrap, and a file without IEND ends up here.
        if (bytes.size() - at < 12) return fail(error, "the PNG file ends inside a chunk");
        const uint32_t length = get_u32(&bytes[at]);
        // Compared with what remains instead of added to at, so a huge length cannot overflow.
        if (length > bytes.size() - at - 12) return fail(error, "the PNG file ends inside a chunk");
        const std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
        const uint8_t* data = &bytes[at + 8];
        // The checksum covers the type and the data but not the length field, hence the 4 extra
        // bytes.
        const uLong crc = crc32(0L, &bytes[at + 4], static_cast<uInt>(length + 4));
        if (crc != get_u32(data + length))
            return fail(error, "bad checksum in the " + type + " chunk");
        if (type == "IHDR") {
            if (length != 13) return fail(error, "bad IHDR chunk");
            width = get_u32(data);
            height = get_u32(data + 4);
            depth = data[8];
            colour = data[9];
            if (data[12] != 0) return fail(error, "interlaced PNG files are not read");
        } else if (type == "PLTE") {
            palette.assign(data, data + length);
        } else if (type == "IDAT") {
            // The compressed stream may be split between IDAT chunks at any byte, so the pieces
            // are joined before inflating.
            packed.insert(packed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        // Chunks of other types are skipped, though their checksum has to be right too.
        at += 12 + length;
    }

    // Without an IHDR chunk colour is still -1 and ends in the default case.
    int channels = 0;
    switch (colour) {
        case 0: channels = 1; break;
        case 2: channels = 3; break;
        case 3: channels = 1; break;
        case 4: channels = 2; break;
        case 6: channels = 4; break;
        default: return fail(error, "unknown PNG colour type " + std::to_string(colour));
    }
    const bool depth_read =
        colour == 3 ? (depth == 1 || depth == 2 || depth == 4 || depth == 8) : depth == 8;
    if (!depth_read)
        return fail(error, "PNG bit depth " + std::to_string(depth) + " with colour type " +
                               std::to_string(colour) + " is not read");
    // The bounds also keep the buffer sizes below small: at most 8192 x 8192 x 4 bytes of pixels.
    if (width == 0 || height == 0 || width > 8192 || height > 8192)
        return fail(error, "PNG size out of range");

    const size_t bits_per_pixel = static_cast<size_t>(channels) * depth;
    // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    const size_t stride = (width * bits_per_pixel + 7) / 8;
    const size_t step =
        std::max<size_t>(1, bits_per_pixel / 8);  // bytes back to the left neighbour
    // One filter byte precedes each row.
    std::vector<uint8_t> raw(height * (stride + 1));
    uLongf raw_size = static_cast<uLongf>(raw.size());
    // raw_size goes in as the room available and comes back as the bytes written. Too much data
    // makes uncompress fail, too little shows in the size comparison.
    if (uncompress(raw.data(), &raw_size, packed.data(), static_cast<uLong>(packed.size())) !=
            Z_OK ||
        raw_size != raw.size())
        return fail(error, "the PNG image data does not inflate to its size");

    // Undoes each row's filter in place; the row above is the one just undone.
    for (size_t y = 0; y < height; ++y) {
        uint8_t* row = &raw[y * (stride + 1)];
        const uint8_t filter = row[0];
        uint8_t* line = row + 1;
        const uint8_t* up = y > 0 ? line - (stride + 1) : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // The left, upper and upper-left bytes, already undone because the work runs left to
            // right and top down. Outside the image they count as 0.
            const int a = i >= step ? line[i - step] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= step ? up[i - step] : 0;
            int add = 0;
            switch (filter) {
                case 0: add = 0; break;
                case 1: add = a; break;
                case 2: add = b; break;
                // The sum is taken as int and does not wrap at 256: 200 and 100 give 150.
                case 3: add = (a + b) / 2; break;
                case 4: add = paeth(a, b, c); break;
                default: return fail(error, "unknown PNG filter " + std::to_string(filter));
            }
            // Filters work modulo 256, so 250 + 10 becomes 4.
            line[i] = static_cast<uint8_t>(line[i] + add);
        }
    }

    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    // Filling with 255 makes pixels opaque where the colour type carries no alpha.
    image.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* line = &raw[y * (stride + 1) + 1];
        for (size_t x = 0; x < width; ++x) {
            uint8_t* out = &image.rgba[(y * width + x) * 4];
            if (colour == 3) {
                // Palette indexes are packed from the high bit down. At depth 2, x = 5 starts at
                // bit 10: byte 1, shifted right by 8 - 2 - 2 = 4, masked with 3.
                const size_t bit = x * depth;
                const int index = (line[bit / 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1);
                // Tests the entry's last byte, so a missing or cut palette fails as well.
                if (static_cast<size_t>(index) * 3 + 2 >= palette.size())
                    return fail(error, "PNG palette index out of range");
                std::copy(&palette[index * 3], &palette[index * 3] + 3, out);
                continue;
            }
            const uint8_t* in = line + x * channels;
            if (channels <= 2) {
                out[0] = out[1] = out[2] = in[0];
                if (channels == 2) out[3] = in[1];
            } else {
                std::copy(in, in + channels, out);
            }
        }
    }
    return true;
}

bool decode_pbm(const std::vector<uint8_t>& bytes, RgbaImage& image, std::string& error) {
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '4')
        return fail(error, "not a binary PBM file");
    size_t at = 2;
    // The width and the height, each after white space and comments.
    long numbers[2] = {0, 0};
    for (long& n : numbers) {
        // A comment is skipped up to its newline, which the next pass takes as white space.
        while (at < bytes.size() && (std::isspace(bytes[at]) || bytes[at] == '#')) {
            if (bytes[at] == '#')
                while (at < bytes.size() && bytes[at] != '\n') ++at;
            else
                ++at;
        }
        if (at >= bytes.size() || !std::isdigit(bytes[at])) return fail(error, "bad PBM header");
        // Stops once n passes 8192, so long digit runs cannot overflow: 99999 stops at 9999 and is
        // refused below.
        while (at < bytes.size() && std::isdigit(bytes[at]) && n <= 8192)
            n = n * 10 + (bytes[at++] - '0');
        if (n < 1 || n > 8192) return fail(error, "PBM size out of range");
    }
    // Exactly one white space byte ends the header. Skipping more could swallow pixel data that
    // happens to look like white space.
    if (at >= bytes.size() || !std::isspace(bytes[at])) return fail(error, "bad PBM header");
    ++at;
    const size_t stride = (numbers[0] + 7) / 8;
    // Bytes after the last row are ignored.
    if (bytes.size() - at < stride * numbers[1]) return fail(error, "the PBM file is cut short");

    image.width = static_cast<int>(numbers[0]);
    image.height = static_cast<int>(numbers[1]);
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // A set bit is black, high bit first: x = 10 is byte 1 shifted right by 5.
            const bool black = (bytes[at + y * stride + x / 8] >> (7 - x % 8)) & 1;
            uint8_t* out = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            out[0] = out[1] = out[2] = black ? 0 : 255;
        }
    return true;
}

bool read_image(const std::string& path, RgbaImage& image, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(error, "cannot open " + path);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // Anything not starting with 'P', an empty file included, goes to decode_png, whose signature
    // check refuses it.
    const bool ok = bytes.size() >= 2 && bytes[0] == 'P' ? decode_pbm(bytes, image, error)
                                                         : decode_png(bytes, image, error);
    if (!ok) error = path + ": " + error;
    return ok;
}
