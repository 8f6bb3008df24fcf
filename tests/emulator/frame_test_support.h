/*
 * Helpers for tests that write frames to disk and look at the result. TempDir gives a test its own
 * directory, the byte functions move whole files, and decode_png() turns a written PNG back into
 * RGB pixels that can be compared as hex text. pack() builds a frame from rows of text, so that a
 * test can show its picture in the source.
 */
#ifndef MONOPANEL_TESTS_EMULATOR_FRAME_TEST_SUPPORT_H
#define MONOPANEL_TESTS_EMULATOR_FRAME_TEST_SUPPORT_H

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace frame_test {

// A directory of its own for each test, so the normal and sanitizer suites
// can run side by side; removed with everything in it.
class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        // mkdtemp() replaces the six X in place, hence the writable copy with its own terminating
        // zero. An empty TMPDIR counts as unset. If no directory can be made, path_ stays empty
        // and the destructor removes nothing.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/monopanel-frames-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) != nullptr) path_ = name.data();
    }
    ~TempDir() {
        // With an error code remove_all() reports failures without throwing; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A file that cannot be opened gives an empty vector, not an error.
inline std::vector<uint8_t> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Decodes the 8-bit RGB PNGs that the host writes (one IDAT, filter 0 on
// every row); anything else fails the test.
struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    std::string at(int x, int y) const {
        // Pixels are stored row after row without padding, three bytes each. The coordinates must
        // lie inside the image.
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        char text[8];
        std::snprintf(text, sizeof text, "%02X%02X%02X", p[0], p[1], p[2]);
        return text;
    }
};

inline uint32_t be32(const uint8_t* p) {
    // Each byte is widened before the shift, because a byte of 0x80 or more shifted by 24 would
    // not fit a signed int. The bytes 00 00 01 90 give 400.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

inline RgbImage decode_png(const std::string& path) {
    RgbImage image;
    const std::vector<uint8_t> png = read_bytes(path);
    // These checks are EXPECTs because ASSERT returns without a value and cannot be used in a
    // function that returns an image.
    EXPECT_GT(png.size(), 8u) << path;
    if (png.size() <= 8) return image;
    std::vector<uint8_t> packed;
    // The first 8 bytes are the PNG signature. Each chunk is a length, a type, its data and a
    // checksum, so the next one is 12 + length bytes on. The checksums are not compared.
    for (size_t pos = 8; pos + 12 <= png.size();) {
        const uint32_t length = be32(&png[pos]);
        const std::string type(png.begin() + pos + 4, png.begin() + pos + 8);
        const uint8_t* data = &png[pos + 8];
        if (type == "IHDR") {
            image.width = static_cast<int>(be32(data));
            image.height = static_cast<int>(be32(data + 4));
            EXPECT_EQ(data[8], 8);
            EXPECT_EQ(data[9], 2);
        } else if (type == "IDAT") {
            packed.insert(packed.end(), data, data + length);
        }
        pos += 12 + length;
    }
    // Each row starts with its filter byte: an image 15 pixels wide has rows of 46 bytes.
    const size_t row = static_cast<size_t>(image.width) * 3 + 1;
    std::vector<uint8_t> raw(row * image.height);
    // Goes in as the room in raw and comes back as the number of bytes unpacked, so the check
    // below catches an image with too little data.
    uLongf size = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &size, packed.data(), packed.size()), Z_OK);
    EXPECT_EQ(size, raw.size());
    for (int y = 0; y < image.height; ++y) {
        EXPECT_EQ(raw[row * y], 0) << "row " << y << " filter";
        image.rgb.insert(image.rgb.end(), raw.begin() + row * y + 1, raw.begin() + row * (y + 1));
    }
    return image;
}

// Packs rows of '#' (set) and '.' (clear) into a 1-bpp frame, rows not padded.
inline std::vector<uint8_t> pack(const std::vector<std::string>& art) {
    // The first row sets the width and the others must be as long. Rows "#.." and ".#." give the
    // bits 100010 and so the single byte 0x88; no rows give an empty frame.
    const size_t width = art.empty() ? 0 : art[0].size();
    std::vector<uint8_t> bits((width * art.size() + 7) / 8, 0);
    size_t i = 0;
    for (const std::string& row : art)
        for (char c : row) {
            if (c == '#') bits[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
            ++i;
        }
    return bits;
}

}  // namespace frame_test

#endif
