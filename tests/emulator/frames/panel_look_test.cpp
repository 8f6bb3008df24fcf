/*
 * Converts packed one-bit frames to RGBA with convert_to_rgba and checks the result pixel by
 * pixel. The small helpers read a pixel, or turn a picture back into text art, so that
 * expectations can be written as drawings. Single bits and full buffers on a 400 x 300 panel pin
 * down the bit order, short rows cover the themes and widths that are not whole bytes, and the
 * last tests cover scaling. Output buffers are mostly filled with a junk value first, so a pixel
 * left unwritten shows up.
 */
#include "emulator/frames/panel_look.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pixel_pattern.h"

using namespace monopanel;

namespace {

constexpr int panel_width = 400, panel_height = 300;
// 400 is a multiple of 8, so a row is exactly 50 bytes and the panel 15000.
constexpr int panel_bytes = panel_width * panel_height / 8;

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// A theme's colours have no alpha, and the conversion must write 255 for it.
Rgba opaque(PanelColor c) { return {c.r, c.g, c.b, 255}; }

// Goes through to_string because a uint8_t sent to a stream prints as a character.
std::string text(const Rgba& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

// Rows follow each other without gaps, four bytes a pixel: in a picture 5 wide, (1, 2) starts at
// (2 * 5 + 1) * 4 = 44.
Rgba pixel_at(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Renders an RGBA image back to '#' (the set colour) and '.' (the clear
// colour); any other colour shows as '?'.
pixel_pattern::Art as_art(const std::vector<uint8_t>& rgba, int width, int height,
                          const PanelTheme& theme) {
    pixel_pattern::Art rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const Rgba p = pixel_at(rgba, width, x, y);
            // Alpha takes part in the comparison, so a pixel of the right colour that is not
            // opaque shows as '?'.
            row += p == opaque(theme.set) ? '#' : p == opaque(theme.clear) ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Checks every pixel of a 400 x 300 classic conversion: the ones listed in
// on are opaque white, all others opaque black. Reports the first few.
void expect_pixels(const std::vector<uint8_t>& rgba, const std::vector<bool>& on) {
    // Stops after five, since a wrong conversion could otherwise report up to 120000 pixels.
    int reported = 0;
    for (int i = 0; i < panel_width * panel_height && reported < 5; ++i) {
        const Rgba want = on[i] ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
        const Rgba got = pixel_at(rgba, panel_width, i % panel_width, i / panel_width);
        if (!(got == want)) {
            ADD_FAILURE() << "pixel (" << i % panel_width << ", " << i / panel_width << ") is "
                          << text(got) << ", expected " << text(want);
            ++reported;
        }
    }
}

TEST(PanelLook, EveryBitPositionLandsOnItsPixel) {
    // The corners and edges of the buffer: 0 and 1 start row 0, 49 ends it, 50 starts row 1, and
    // the last byte is the bottom right. 7537 is 150 * 50 + 37, in the middle of the panel.
    for (int byte : {0, 1, 49, 50, 7537, panel_bytes - 1}) {
        for (int bit = 0; bit < 8; ++bit) {
            SCOPED_TRACE("byte " + std::to_string(byte) + " bit " + std::to_string(bit));
            std::vector<uint8_t> bits(panel_bytes, 0);
            bits[byte] = static_cast<uint8_t>(1u << bit);
            // Stale contents must be overwritten, alpha included.
            std::vector<uint8_t> rgba(panel_bytes * 32, 0x5a);
            convert_to_rgba(bits.data(), panel_width, panel_height, PanelLook{}, rgba.data());
            std::vector<bool> on(panel_width * panel_height, false);
            // The highest bit is the leftmost pixel. Byte 50 with bit 7 is pixel 400, which is (0,
            // 1), and with bit 0 it is 407, which is (7, 1).
            on[byte * 8 + (7 - bit)] = true;
            expect_pixels(rgba, on);
        }
    }
}

TEST(PanelLook, WholeBuffersOnAndOff) {
    // Each byte of bits becomes 8 pixels of 4 bytes, hence 32.
    std::vector<uint8_t> rgba(panel_bytes * 32, 0x5a);
    std::vector<uint8_t> bits(panel_bytes, 0xff);
    convert_to_rgba(bits.data(), panel_width, panel_height, PanelLook{}, rgba.data());
    expect_pixels(rgba, std::vector<bool>(panel_width * panel_height, true));

    // The buffer is still all white from the first half, so clear pixels have to be written and
    // not skipped.
    bits.assign(panel_bytes, 0x00);
    convert_to_rgba(bits.data(), panel_width, panel_height, PanelLook{}, rgba.data());
    expect_pixels(rgba, std::vector<bool>(panel_width * panel_height, false));
}

TEST(PanelLook, ThemesHaveTheirColours) {
    struct Case {
        const char* name;
        Rgba set, clear;
    };
    const Case cases[] = {
        {"classic", {0xFF, 0xFF, 0xFF, 255}, {0x00, 0x00, 0x00, 255}},
        // The reflective panels: a set pixel is the dark one.
        {"epaper", {0x26, 0x26, 0x2B, 255}, {0xE8, 0xE6, 0xDF, 255}},
        {"lcd", {0x2E, 0x36, 0x26, 255}, {0xB7, 0xC2, 0xA5, 255}},
        {"oled", {0x5A, 0xC8, 0xFF, 255}, {0x00, 0x08, 0x14, 255}},
    };
    // Ties the table to the list of themes: one added without a row here fails the test.
    ASSERT_EQ(panel_theme_names().size(), std::size(cases));
    EXPECT_EQ(panel_theme_names().front(), "classic");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PanelTheme* theme = find_panel_theme(c.name);
        ASSERT_NE(theme, nullptr);
        EXPECT_STREQ(theme->name, c.name);
        // Both conversion paths: whole-byte rows and rows that start inside a byte.
        for (int width : {8, 5}) {
            PanelLook look;
            look.theme = *theme;
            // Only the first pixel is set, so the first and last pixels of the row show the two
            // colours at either width.
            const uint8_t bits[] = {0x80, 0x00};
            std::vector<uint8_t> rgba(static_cast<size_t>(width) * 4, 0x5a);
            convert_to_rgba(bits, width, 1, look, rgba.data());
            EXPECT_EQ(text(pixel_at(rgba, width, 0, 0)), text(c.set)) << "width " << width;
            EXPECT_EQ(text(pixel_at(rgba, width, width - 1, 0)), text(c.clear))
                << "width " << width;
        }
    }
    // Names match exactly, so a capital letter or a trailing space is enough to find nothing.
    for (const char* unknown : {"", "Classic", "paper", "oled "})
        EXPECT_EQ(find_panel_theme(unknown), nullptr) << unknown;
    EXPECT_STREQ(PanelLook{}.theme.name, "classic");
}

TEST(PanelLook, ScaleMakesBlocksOfOneColour) {
    // A 5 x 2 frame, rows not padded: row 1 starts at bit 5 of byte 0.
    //   #.#..
    //   .##.#
    const uint8_t bits[] = {0xA3, 0x40};
    struct Case {
        int scale;
        std::vector<std::string> art;
    };
    const Case cases[] = {
        {1, {"#.#..", ".##.#"}},
        {2, {"##..##....", "##..##....", "..####..##", "..####..##"}},
        {3,
         {"###...###......", "###...###......", "###...###......", "...######...###",
          "...######...###", "...######...###"}},
    };
    PanelLook look;
    look.theme = *find_panel_theme("lcd");
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        look.scale = c.scale;
        const int w = 5 * c.scale, h = 2 * c.scale;
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0x5a);
        // 0xA3 0x40 is 1010 0011 0100 0000. The first five bits, 10100, are row 0, the next five,
        // 01101, are row 1, and the last six are unused.
        convert_to_rgba(bits, 5, 2, look, rgba.data());
        EXPECT_TRUE(pixel_pattern::same_art(c.art, as_art(rgba, w, h, look.theme)));
    }
}

TEST(PanelLook, ScaledPanelMatchesItsUnscaledPixels) {
    std::vector<uint8_t> bits(panel_bytes);
    // Neighbouring bytes differ, and the shifted term changes the pattern when i * 37 repeats
    // after 256 bytes, so data taken from the wrong place would show.
    for (int i = 0; i < panel_bytes; ++i) bits[i] = static_cast<uint8_t>(i * 37 + (i >> 5));
    PanelLook look;
    look.theme = *find_panel_theme("oled");
    look.scale = 2;
    // The last factor is for scale 2, which makes four picture pixels of each panel pixel.
    std::vector<uint8_t> rgba(static_cast<size_t>(panel_bytes) * 32 * 4);
    convert_to_rgba(bits.data(), panel_width, panel_height, look, rgba.data());
    // Counts the wrong pixels and checks once, because a check for each of the 800 x 600 pixels
    // could flood the log.
    long wrong = 0;
    for (int y = 0; y < panel_height * 2; ++y) {
        for (int x = 0; x < panel_width * 2; ++x) {
            // Halving finds the source pixel: (799, 599) comes from (399, 299).
            const bool on = pixel_pattern::get_bit(bits.data(), panel_width, x / 2, y / 2);
            wrong += !(pixel_at(rgba, panel_width * 2, x, y) ==
                       opaque(on ? look.theme.set : look.theme.clear));
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
