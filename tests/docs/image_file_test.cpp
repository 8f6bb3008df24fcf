/*
 * Checks the PNG and PBM readers mostly on files built in memory, so the expected pixels can be
 * worked out from the input bytes. The helpers wrap given scanlines in a PNG with matching
 * lengths, checksums and compression, which lets a test put one wrong value inside otherwise sound
 * framing. Decoded images hold four bytes a pixel; grey and black-and-white samples are compared
 * by their red channel alone. One test goes through a file on disk to pair the reader with
 * write_png.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "emulator/frames/png_writer.h"
#include "image_file.h"
#include "temp_dir.h"

using namespace monopanel;

namespace {

using Bytes = std::vector<uint8_t>;

// Highest byte first, as PNG stores its integers: 258 is appended as 0, 0, 1, 2.
void append_u32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void append_chunk(Bytes& out, const char* type, const Bytes& data) {
    append_u32(out, static_cast<uint32_t>(data.size()));
    // A chunk's checksum covers its type and data but not its length, so it starts here.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    append_u32(
        out, static_cast<uint32_t>(crc32(0L, &out[start], static_cast<uInt>(out.size() - start))));
}

// A PNG file around scanlines given with their filter bytes.
Bytes png_file(uint32_t width, uint32_t height, uint8_t depth, uint8_t colour,
               const Bytes& scanlines, const Bytes& palette = {}) {
    Bytes header;
    append_u32(header, width);
    append_u32(header, height);
    // The three zeros are the compression, filter and interlace methods; the last means not
    // interlaced.
    header.insert(header.end(), {depth, colour, 0, 0, 0});
    // The worst-case size. compress overwrites it with the real one, and packed is then cut to
    // that so no unused bytes end up in IDAT.
    uLongf size = compressBound(static_cast<uLong>(scanlines.size()));
    Bytes packed(size);
    compress(packed.data(), &size, scanlines.data(), static_cast<uLong>(scanlines.size()));
    packed.resize(size);
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    append_chunk(out, "IHDR", header);
    // The palette has to come before the image data that refers to it.
    if (!palette.empty()) append_chunk(out, "PLTE", palette);
    append_chunk(out, "IDAT", packed);
    append_chunk(out, "IEND", {});
    return out;
}

// The red channel of every pixel, row by row.
Bytes reds(const RgbaImage& image) {
    Bytes out;
    for (size_t i = 0; i < image.rgba.size(); i += 4) out.push_back(image.rgba[i]);
    return out;
}

// Average, Up and Paeth work from the decoded row above, so a mistake in one row also spoils the
// rows after it.
TEST(ImageFile, EveryRowFilterIsUndone) {
    // Two grey pixels a row; the values after each filter are worked by hand.
    const Bytes scanlines = {
        1, 10, 5,  // Sub: 10, 10 + 5
        4, 1,  2,  // Paeth: the pixel above wins both times, 10 + 1, 15 + 2
        3, 4,  4,  // Average: (0 + 11) / 2 + 4, (9 + 17) / 2 + 4
        2, 2,  3,  // Up: 9 + 2, 17 + 3
    };
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(decode_png(png_file(2, 4, 8, 0, scanlines), image, error)) << error;
    EXPECT_EQ(reds(image), (Bytes{10, 15, 11, 17, 9, 17, 11, 20}));
    EXPECT_EQ(image.rgba[3], 255) << "opaque without an alpha channel";
}

// After the filter byte 0, 0xA0 is 1010 0000: its top three bits pick entries 1, 0, 1, which are
// white, black, white. The other five bits only fill up the byte.
TEST(ImageFile, PalettesOfOneBitAPixel) {
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(decode_png(png_file(3, 1, 1, 3, {0, 0xA0}, {0, 0, 0, 255, 255, 255}), image, error))
        << error;
    EXPECT_EQ(reds(image), (Bytes{255, 0, 255}));
}

TEST(ImageFile, ReadsWhatThePngWriterWrites) {
    const PanelColor palette[4] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    const test_files::TempDir folder("image_file");
    ASSERT_TRUE(folder.made());
    const std::string path = folder.file("out.png");
    std::string error;
    ASSERT_TRUE(write_png(
        path, 2, 2, palette, 4,
        [](int y, uint8_t* indices) {
            // Row 0 gets entries 0 and 1, row 1 gets 2 and 3. As the palette's twelve channel
            // values all differ, swapped rows, columns or channels would show.
            indices[0] = static_cast<uint8_t>(2 * y);
            indices[1] = static_cast<uint8_t>(2 * y + 1);
        },
        error))
        << error;
    RgbaImage image;
    ASSERT_TRUE(read_image(path, image, error)) << error;
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgba, (Bytes{1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}));
}

TEST(ImageFile, PbmWithACommentInItsHeader) {
    const std::string text = "P4\n# drawn by hand\n3 2\n";
    Bytes bytes(text.begin(), text.end());
    // A set bit is black and each row starts on a new byte: 0x80 begins 100, giving 0, 255, 255,
    // and 0x60 begins 011, giving 255, 0, 0.
    bytes.insert(bytes.end(), {0x80, 0x60});
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(decode_pbm(bytes, image, error)) << error;
    EXPECT_EQ(reds(image), (Bytes{0, 255, 255, 255, 0, 0}));
}

TEST(ImageFile, DamagedFilesAreRefusedWithTheReason) {
    Bytes good = png_file(2, 1, 8, 0, {0, 1, 2});
    Bytes bad_checksum = good;
    // The signature, chunk length, type and width take bytes 0 to 19, so this is the first byte of
    // the height.
    bad_checksum[20] ^= 1;  // inside IHDR
    // IEND takes 12 bytes, so the cut also removes the checksum of IDAT and the last four bytes of
    // its data.
    Bytes short_png(good.begin(), good.end() - 20);
    const std::string pbm = "P4 8 2\n";
    Bytes short_pbm(pbm.begin(), pbm.end());
    // One byte for 8 x 2 pixels, which need two.
    short_pbm.push_back(0);

    struct Case {
        const char* name;
        Bytes bytes;
        bool pbm;
        const char* reason;
    };
    // The wrong depth case has its full 13 bytes, a filter byte and two pixels of 6, so its size
    // gives no reason to refuse it. Too little data has 2 bytes where 4 x 1 grey pixels need 5.
    const Case cases[] = {
        {"checksum", bad_checksum, false, "bad checksum in the IHDR chunk"},
        {"cut short", short_png, false, "ends inside a chunk"},
        {"wrong depth", png_file(2, 1, 16, 2, Bytes(13, 0)), false,
         "bit depth 16 with colour type 2"},
        {"too little data", png_file(4, 1, 8, 0, {0, 1}), false, "does not inflate to its size"},
        {"unknown filter", png_file(1, 1, 8, 0, {7, 1}), false, "unknown PNG filter 7"},
        {"pbm cut short", short_pbm, true, "cut short"},
        {"not a pbm", Bytes{'P', '1'}, true, "not a binary PBM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RgbaImage image;
        std::string error;
        EXPECT_FALSE(c.pbm ? decode_pbm(c.bytes, image, error) : decode_png(c.bytes, image, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
