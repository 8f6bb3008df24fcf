/*
 * Checks the PNG signature, then walks the file chunk by chunk, taking the size and channel count
 * from the header and gathering the compressed data. Once the walk ends, the data is inflated in
 * one go and the row filters are undone from top to bottom, since a row may be predicted from the
 * one above. On failure the image may already be partly filled, so callers must go by the return
 * value.
 */
#include "png_read.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Picks whichever of left, above and upper left is nearest to a + b - c. Ties go to a, then b, an
// order the PNG format fixes: 10, 20 and 10 give p = 20, so b is taken.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

bool read_png(const std::string& path, RgbImage& image, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin())) {
        error = path + ": not a PNG";
        return false;
    }
    int channels = 0;
    std::vector<uint8_t> packed;
    // A chunk is its data plus 12 bytes of length, type and checksum: a 13-byte IHDR at 8 moves on
    // to 33.
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = be32(&file[at]);
        const std::string type(file.begin() + at + 4, file.begin() + at + 8);
        const uint8_t* data = &file[at + 8];
        if (at + 12 + length > file.size()) break;
        if (type == "IHDR") {
            image.width = static_cast<int>(be32(data));
            image.height = static_cast<int>(be32(data + 4));
            if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0) {
                error = path + ": not 8-bit RGB or RGBA without interlace";
                return false;
            }
            channels = data[9] == 2 ? 3 : 4;
        } else if (type == "IDAT") {
            // One compressed stream may be split over several IDAT chunks, so they are joined
            // before inflating.
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + length;
    }
    if (channels == 0 || image.width <= 0 || image.height <= 0) {
        error = path + ": no image header";
        return false;
    }
    const size_t stride = static_cast<size_t>(image.width) * channels;
    // Every row is led by its filter byte: 2 x 2 RGB needs (6 + 1) * 2 = 14 bytes.
    std::vector<uint8_t> raw((stride + 1) * image.height);
    uLongf raw_size = raw.size();
    if (uncompress(raw.data(), &raw_size, packed.data(), packed.size()) != Z_OK || raw_size != raw.size()) {
        error = path + ": image data does not inflate to its size";
        return false;
    }
    std::vector<uint8_t> previous(stride, 0), row(stride);
    image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* line = &raw[y * (stride + 1)];
        for (size_t i = 0; i < stride; ++i) {
            const int a = i >= static_cast<size_t>(channels) ? row[i - channels] : 0;
            const int b = previous[i];
            const int c = i >= static_cast<size_t>(channels) ? previous[i - channels] : 0;
            int predictor = 0;
            switch (line[0]) {
                case 0: predictor = 0; break;
                case 1: predictor = a; break;
                case 2: predictor = b; break;
                // The sum is taken in int, so 200 and 100 average to 150 without wrapping.
                case 3: predictor = (a + b) / 2; break;
                case 4: predictor = paeth(a, b, c); break;
                default: error = path + ": unknown row filter"; return false;
            }
            // Filters work modulo 256: a stored 250 with predictor 10 gives 4.
            row[i] = static_cast<uint8_t>(line[1 + i] + predictor);
        }
        for (int x = 0; x < image.width; ++x)
            for (int k = 0; k < 3; ++k) image.rgb[(static_cast<size_t>(y) * image.width + x) * 3 + k] = row[x * channels + k];
        previous = row;
    }
    return true;
}
