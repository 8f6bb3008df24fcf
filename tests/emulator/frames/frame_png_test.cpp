// Frames as one-bit palette PNGs, read back by the tests' own decoder.

#include "emulator/frames/frame_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_test_support.h"

namespace {

using frame_test::pack;
using frame_test::read_file;
using frame_test::TempDir;

// The bytes of the PNG of a frame in colours of its own, at a scale.
std::vector<uint8_t> frame_png(const std::vector<uint8_t>& bits, int width, int height, int scale) {
    TempDir dir("png");
    monopanel::PanelLook look;
    look.scale = scale;
    look.theme = monopanel::PanelTheme{"test", {0xEE, 0xDD, 0xCC}, {0x11, 0x22, 0x33}};
    std::string error;
    EXPECT_TRUE(
        monopanel::write_frame_png(dir.file("f.png"), bits.data(), width, height, look, error))
        << error;
    const std::string bytes = read_file(dir.file("f.png"));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The decoded picture as art: '#' the set colour, '.' the clear one, '?'
// anything else.
std::vector<std::string> decoded_art(const std::vector<uint8_t>& png, int& width, int& height) {
    RgbaImage image;
    std::string error;
    EXPECT_TRUE(decode_png(png, image, error)) << error;
    width = image.width;
    height = image.height;
    std::vector<std::string> rows;
    for (int y = 0; y < image.height; ++y) {
        std::string row;
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            const bool is_set = p[0] == 0xEE && p[1] == 0xDD && p[2] == 0xCC && p[3] == 0xFF;
            const bool is_clear = p[0] == 0x11 && p[1] == 0x22 && p[2] == 0x33 && p[3] == 0xFF;
            row += is_set ? '#' : is_clear ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(FramePng, PixelsAndScale) {
    struct Case {
        const char* what;
        std::vector<std::string> frame;
        int scale;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // 10 wide: the second row starts inside a byte, and row ends are padding.
        {"rows inside bytes",
         {"#........#", ".########.", "#.#.#.#.#."},
         1,
         {"#........#", ".########.", "#.#.#.#.#."}},
        {"whole-byte rows",
         {"#......##......#", "################"},
         1,
         {"#......##......#", "################"}},
        {"scale 3", {"#.", ".#"}, 3, {"###...", "###...", "###...", "...###", "...###", "...###"}},
        {"scale 2, odd width", {"#.#", "..."}, 2, {"##..##", "##..##", "......", "......"}},
        {"one pixel", {"#"}, 1, {"#"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int width = static_cast<int>(c.frame[0].size());
        const int height = static_cast<int>(c.frame.size());
        const std::vector<uint8_t> png = frame_png(pack(c.frame), width, height, c.scale);
        int w = 0, h = 0;
        EXPECT_EQ(decoded_art(png, w, h), c.expected);
        EXPECT_EQ(w, width * c.scale);
        EXPECT_EQ(h, height * c.scale);
    }
}

// One bit a pixel with a palette of exactly the two colours, and the same
// bytes every time, so dumped golden frames never churn.
TEST(FramePng, OneBitPaletteAndStableBytes) {
    const std::vector<uint8_t> frame = pack({"#.#.#.#.", ".#.#.#.#"});
    const auto png = frame_png(frame, 8, 2, 4);
    ASSERT_GT(png.size(), 33u + 18u);
    // IHDR: width, height, then bit depth 1 and colour type 3 (palette).
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(png[24], 1);
    EXPECT_EQ(png[25], 3);
    // PLTE follows: 6 bytes, index 0 the clear colour and 1 the set colour.
    EXPECT_EQ(std::string(png.begin() + 37, png.begin() + 41), "PLTE");
    EXPECT_EQ(png[36], 6);
    EXPECT_EQ(std::vector<uint8_t>(png.begin() + 41, png.begin() + 47),
              (std::vector<uint8_t>{0x11, 0x22, 0x33, 0xEE, 0xDD, 0xCC}));
    EXPECT_EQ(frame_png(frame, 8, 2, 4), png);
}

}  // namespace
