/*
 * Checks three built-in sans fonts first against expected metrics and then against pixels. The
 * first two tests read the font data directly: glyph lookups, advances, and ink extents that
 * ink_box measures by scanning a glyph's whole cell. Both loop over large_fonts, so a row added
 * there is covered by both. The last test goes through the renderer instead, with its own list of
 * cases: it draws one digit per font on a fresh canvas and compares the result with a picture. No
 * state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <canvas.h>

#include "fonts/font.h"
#include "fonts/fonts.h"
#include "fonts/text_width.h"
#include "renderer/low_level_render.h"

// The large built-in fonts: each must hold every character a product screen
// needs, and its digits must set a changing reading without moving it.

namespace {

using renderer_test::Art;
using renderer_test::Canvas;

// Expected metrics in pixels at scale 1. The line height exceeds the cell height, so lines set
// that far apart keep blank rows between their cells: 18 - 16 = 2 rows for sans16.
struct LargeFont {
    const char* name;
    const Font* font;
    int height;
    int ascent;
    int line_height;
    int space_advance;
};

// The ascent counts the cell rows above the baseline. With 13 of 16 rows, sans16 has its last row
// above the baseline at 12 and keeps rows 13 to 15 for descenders.
const LargeFont large_fonts[] = {
    {"sans16", &font_sans16_obj, 16, 13, 18, 4},
    {"sans24", &font_sans24_obj, 24, 19, 27, 6},
    {"sans40", &font_sans40_obj, 40, 33, 45, 10},
};

// ° µ ± € • … ← ↑ → ↓
const char32_t symbols[] = {0x00B0, 0x00B5, 0x00B1, 0x20AC, 0x2022,
                            0x2026, 0x2190, 0x2191, 0x2192, 0x2193};

// Starts inside out, so the first inked pixel replaces all four limits. A glyph without ink keeps
// right and bottom at -1. The 1000 only has to exceed any column or row of a cell.
struct InkBox {
    int left = 1000;
    int top = 1000;
    int right = -1;   // last inked column
    int bottom = -1;  // last inked row
};

// Works in cell coordinates, row 0 being the top of the cell, so the results compare directly with
// ascent() and the advance.
InkBox ink_box(const Font& font, const Glyph& glyph) {
    InkBox box;
    for (int row = 0; row < font.cell_height(); ++row) {
        for (int column = 0; column < font.cell_width(); ++column) {
            if (!font.glyph_pixel(glyph, column, row)) continue;
            box.left = std::min(box.left, column);
            box.top = std::min(box.top, row);
            box.right = std::max(box.right, column);
            box.bottom = std::max(box.bottom, row);
        }
    }
    return box;
}

TEST(LargeFonts, HoldPrintableAsciiTheSymbolsAndTheFallback) {
    for (const LargeFont& f : large_fonts) {
        SCOPED_TRACE(f.name);
        const Font& font = *f.font;
        for (char32_t c = 0x20; c <= 0x7E; ++c) {
            const Glyph* glyph = font.find_glyph(c);
            // ASSERT rather than EXPECT: it leaves the test before the next line reads through a
            // null glyph.
            ASSERT_NE(glyph, nullptr) << "U+" << std::hex << static_cast<uint32_t>(c);
            // The comparison works both ways: the space must have no bitmap, and every other
            // printable character must have one.
            EXPECT_EQ(glyph->width == 0, c == U' ') << "U+" << std::hex << static_cast<uint32_t>(c);
        }
        for (const char32_t c : symbols) {
            const Glyph* glyph = font.find_glyph(c);
            ASSERT_NE(glyph, nullptr) << "U+" << std::hex << static_cast<uint32_t>(c);
            EXPECT_GT(glyph->width, 0) << "U+" << std::hex << static_cast<uint32_t>(c);
        }
        ASSERT_NE(font.find_glyph(0xFFFD), nullptr);
        // Compares addresses, so the fallback must be the very glyph stored for U+FFFD, not one
        // that looks like it.
        EXPECT_EQ(font.fallback_glyph(), font.find_glyph(0xFFFD));
        EXPECT_GT(font.fallback_glyph()->width, 0);
        EXPECT_EQ(font.find_glyph(U' ')->advance, f.space_advance);
        EXPECT_EQ(font.cell_height(), f.height);
        EXPECT_EQ(font.ascent(), f.ascent);
        EXPECT_EQ(font.line_height(), f.line_height);
    }
}

// Every digit takes the same room, stands on the baseline and reaches the
// same height, so "10.0" and "88.8" are as wide and line up; the signs and
// points of a reading sit where they belong beside them.
TEST(LargeFonts, DigitsSetReadingsThatDoNotJump) {
    for (const LargeFont& f : large_fonts) {
        SCOPED_TRACE(f.name);
        const Font& font = *f.font;
        const int advance = font.find_glyph(U'0')->advance;
        const InkBox zero = ink_box(font, *font.find_glyph(U'0'));
        for (char32_t c = U'0'; c <= U'9'; ++c) {
            const Glyph& digit = *font.find_glyph(c);
            const InkBox box = ink_box(font, digit);
            EXPECT_EQ(digit.advance, advance) << static_cast<char>(c);
            // At least one blank column on either side, so digits set with spacing 0 never touch.
            // The sans24 '5' has advance 13 and ink on columns 1 to 11: 1 >= 1 and 11 < 12.
            EXPECT_GE(box.left, 1) << static_cast<char>(c);
            EXPECT_LT(box.right, advance - 1) << static_cast<char>(c);
            EXPECT_EQ(box.top, zero.top) << static_cast<char>(c);
            // Rows count from 0, so the last row above the baseline is ascent - 1, row 12 in
            // sans16.
            EXPECT_EQ(box.bottom, font.ascent() - 1) << static_cast<char>(c);
        }
        EXPECT_EQ(text_width(font, "10.0", 1, 0), text_width(font, "88.8", 1, 0));
        EXPECT_EQ(text_width(font, "-1:59", 1, 0), text_width(font, "-0:00", 1, 0));

        // Points stand on the baseline and take less room than a digit.
        for (const char32_t c : {U'.', U':', U','}) {
            EXPECT_LT(font.find_glyph(c)->advance, advance) << static_cast<char>(c);
        }
        EXPECT_EQ(ink_box(font, *font.find_glyph(U'.')).bottom, font.ascent() - 1);
        EXPECT_EQ(ink_box(font, *font.find_glyph(U':')).bottom, font.ascent() - 1);
        EXPECT_LT(font.find_glyph(U' ')->advance, advance);

        // The minus and the plus's bar lie on one row band about the
        // digits' middle; the degree sign hangs from the digits' top.
        const InkBox minus = ink_box(font, *font.find_glyph(U'-'));
        const InkBox plus = ink_box(font, *font.find_glyph(U'+'));
        // Twice the middle row, which avoids halves. Digits on rows 2 to 12 give 14, for row 7;
        // the tolerance of 2 below is therefore one row.
        const int middle2 = zero.top + zero.bottom;
        EXPECT_LE(std::abs(minus.top + minus.bottom - middle2), 2);
        // The plus is taller than the minus, so only the centres of the two boxes can be compared,
        // not their edges.
        EXPECT_EQ(plus.top + plus.bottom, minus.top + minus.bottom);
        EXPECT_EQ(ink_box(font, *font.find_glyph(0x00B0)).top, zero.top);
    }
}

// One digit of each font at scale 1, pen at the top left of its cell: the
// whole advance, blank bearings included.
TEST(LargeFonts, DrawOneDigitAtScaleOne) {
    struct Case {
        const Font* font;
        char32_t digit;
        Art art;
    };
    // Each picture is the full cell: as many rows as the cell is high and as many columns as the
    // digit's advance.
    const Case cases[] = {
        {&font_sans16_obj,
         U'2',
         {
             "..........",
             "..........",
             "..######..",
             ".###..###.",
             ".##....##.",
             ".......##.",
             "......###.",
             "......##..",
             ".....##...",
             "....##....",
             "...##.....",
             "..##......",
             ".########.",
             "..........",
             "..........",
             "..........",
         }},
        {&font_sans24_obj,
         U'5',
         {
             ".............", ".............", ".###########.", ".###########.", ".###.........",
             ".###.........", ".###.........", ".###.........", ".########....", ".##########..",
             "........###..", ".........###.", ".........###.", ".........###.", ".........###.",
             ".........###.", "........###..", ".##########..", ".########....", ".............",
             ".............", ".............", ".............", ".............",
         }},
        {&font_sans40_obj,
         U'4',
         {
             "........................", "........................", "........................",
             "..............###.......", ".............#####......", "............######......",
             "............######......", "...........#######......", "...........#######......",
             "..........########......", ".........#########......", ".........#########......",
             "........##########......", "........##########......", ".......#####.#####......",
             "......######.#####......", "......#####..#####......", ".....######..#####......",
             ".....#####...#####......", "....#####....#####......", "...######....#####......",
             "...###################..", "..####################..", "..####################..",
             "...###################..", ".............#####......", ".............#####......",
             ".............#####......", ".............#####......", ".............#####......",
             ".............#####......", ".............#####......", ".............#####......",
             "........................", "........................", "........................",
             "........................", "........................", "........................",
             "........................",
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.digit));
        // Larger than the biggest picture, 24 x 40, so no digit is cut off at the canvas edge.
        Canvas d(64, 48);
        d.r.set_font(c.font);
        // The returned advance must equal the picture's width: 10, 13 and 24 columns for the three
        // cases.
        EXPECT_EQ(d.r.draw_char_scaled(0, 0, c.digit, 1), static_cast<int>(c.art[0].size()));
        EXPECT_TRUE(d.shows_only(0, 0, c.art));
    }
}

}  // namespace
