/*
 * Draws characters and strings into in-memory canvases and compares the pixels with hand-written
 * pictures, covering scale, spacing, clipping, text colour and codes the font cannot draw. The
 * usual path is canvas, then set_font, then a draw call, then shows for the picture in one region
 * and count for the lit pixels of the whole canvas, which catches stray ink elsewhere. Built-in
 * fonts pin known results, while a small hand-made font gives glyphs simple enough to work out on
 * paper. Where a picture would be unwieldy, a second canvas drawn character by character serves as
 * the expected image.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <canvas.h>

#include "fonts/font.h"
#include "fonts/fonts.h"
#include "renderer/low_level_render.h"
#include "wide_cells.h"

namespace {

using renderer_test::Canvas;
using renderer_test::same_image;

constexpr int panel_width = 400;
constexpr int panel_height = 300;

// A small hand-made font, independent of the built-in designs: a cell of
// four columns, glyphs for the codes 32 on, blank except for a few.
struct TestFont {
    // The font is constructed from pointers to the run and the glyph array, so both are declared
    // before it and must live as long as it does. The constructor body fills in glyphs after the
    // font exists, and the font sees them through its pointer. A copied TestFont would therefore
    // still have a font that points into the original.
    GlyphRun run;
    std::array<Glyph, 96> glyphs{};
    // 'A' a 3 x 3 ring; 'B' a leading blank column then two rows of ink; 127
    // one pixel.
    static constexpr uint8_t rows[] = {0xE0, 0xA0, 0xE0, 0x80, 0x80, 0x80};
    Font font;
    // count limits only how many codes the run covers, from 32 up; the glyph array keeps its 96
    // entries. With the default fallback of no_glyph, a code outside the run draws nothing instead
    // of a substitute shape.
    explicit TestFont(int count = 96, int fallback = Font::no_glyph)
        : run{32, static_cast<uint16_t>(count), 0},
          font(&run, 1, glyphs.data(), rows, 4, 8, 8, 9, fallback) {
        // The first number is where the glyph's rows start in the table, the third its advance,
        // the fourth its left offset, and the last two its ink width and height. So 'A' reads
        // 0xE0, 0xA0, 0xE0, whose top three bits give ###, #.#, ###. 'B' starts at row 3 and
        // advances 2, one blank column plus one of ink.
        glyphs['A' - 32] = {0, 0, 3, 0, 0, 3, 3};
        glyphs['B' - 32] = {3, 0, 2, 1, 0, 1, 2};
        glyphs[127 - 32] = {5, 0, 1, 0, 0, 1, 1};
    }
};

const std::vector<std::string> ring = {
    "###",
    "#.#",
    "###",
};

TEST(TextDrawing, HiInFiveByFiveAtSpacingOne) {
    Canvas d(panel_width, panel_height);
    d.r.set_font(&font_5x5_obj);
    d.r.draw_string(0, 0, "Hi", 1);
    EXPECT_TRUE(d.shows(0, 0,
                        {
                            "............",
                            "............",
                            "#...#.#####.",
                            "#...#...#...",
                            "#####...#...",
                            "#...#...#...",
                            "#...#.#####.",
                            "............",
                        }));
    // 'H' has 13 pixels (four rows of 2 and a bar of 5) and so does 'i' (two bars of 5 and three
    // single pixels).
    EXPECT_EQ(d.count(), 26);
}

TEST(TextDrawing, CapitalHAtScaleTwo) {
    Canvas d(panel_width, panel_height);
    d.r.set_font(&font_5x5_obj);
    // The return value is the scaled advance, 5 columns times 2, without any spacing.
    EXPECT_EQ(d.r.draw_char_scaled(0, 0, 'H', 2), 10);
    EXPECT_TRUE(d.shows(0, 0,
                        {
                            "...........",
                            "...........",
                            "...........",
                            "...........",
                            "##......##.",
                            "##......##.",
                            "##......##.",
                            "##......##.",
                            "##########.",
                            "##########.",
                            "##......##.",
                            "##......##.",
                            "##......##.",
                            "##......##.",
                            "...........",
                        }));
    // Doubling turns each of the 13 pixels of 'H' into a 2 x 2 block: 13 * 4 = 52.
    EXPECT_EQ(d.count(), 52);
}

TEST(TextDrawing, DemoTitlePlacesEachLetterAtTwiceItsWidthPlusTwo) {
    Canvas title(panel_width, panel_height);
    title.r.set_font(&font_acme_5_outlines_obj);
    title.r.draw_string_scaled(10, 10, "Drawing Demo", 2, 1);

    // The same characters drawn one by one where the title should put them:
    // the space advances twice its 3 columns plus two, like a letter.
    const std::string text = "Drawing Demo";
    // Each step is twice the glyph's advance plus the doubled spacing of 2. 'D' is 5 columns, so
    // 10 + 10 + 2 = 22; 'w' is 6, so 46 + 12 + 2 = 60; 'i' is 3, so 60 + 6 + 2 = 68.
    const int starts[] = {10, 22, 34, 46, 60, 68, 82, 94, 102, 114, 126, 140};
    Canvas one_by_one(panel_width, panel_height);
    one_by_one.r.set_font(&font_acme_5_outlines_obj);
    for (size_t i = 0; i < text.size(); ++i)
        one_by_one.r.draw_char_scaled(starts[i], 10, text[i], 2);
    EXPECT_TRUE(same_image(one_by_one, title));

    EXPECT_EQ(title.count(), 1052);
    // The bounds start inside out, so the first lit pixel replaces all four; a blank canvas would
    // leave them that way and fail the checks below.
    int min_x = panel_width, max_x = -1, min_y = panel_height, max_y = -1;
    for (int y = 0; y < panel_height; ++y) {
        for (int x = 0; x < panel_width; ++x) {
            if (!title.at(x, y)) continue;
            min_x = std::min(min_x, x);
            max_x = std::max(max_x, x);
            min_y = std::min(min_y, y);
            max_y = std::max(max_y, y);
        }
    }
    EXPECT_EQ(min_x, 10);
    // The final 'o' starts at 140 and is 5 doubled columns wide, so its ink ends at 140 + 10 - 1.
    EXPECT_EQ(max_x, 149);
    EXPECT_EQ(min_y, 10);
    EXPECT_EQ(max_y, 23);
}

// A glyph cell wider than the eight bytes the text path handles at once:
// every column lands where its source row puts it, at an x inside a byte and
// at scale 1 and 2.
TEST(TextDrawing, GlyphsWiderThanEightBytesKeepEveryColumn) {
    const std::string row0 = "#........................................................##....#";
    const std::string row1 = ".#............................................................#.";
    for (const int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        // Large enough for the doubled glyph: 3 + 128 columns and two source rows drawn twice.
        // Starting at x = 3 keeps the glyph off a byte boundary.
        Canvas d(160, 4);
        d.r.set_font(&font_wide_cells_obj);
        EXPECT_EQ(d.r.draw_char_scaled(3, 0, 'A', scale), 64 * scale);
        std::vector<std::string> expected;
        for (const std::string& row : {row0, row1}) {
            std::string scaled;
            // Scaling is modelled on the text picture: characters are repeated across, then the
            // widened row is repeated down.
            for (const char c : row) scaled += std::string(static_cast<size_t>(scale), c);
            for (int copy = 0; copy < scale; ++copy) expected.push_back(scaled);
        }
        EXPECT_TRUE(d.shows(3, 0, expected));
        // The two source rows hold 4 and 2 lit pixels, and each becomes a scale x scale block.
        EXPECT_EQ(d.count(), 6 * scale * scale);
    }
}

TEST(TextDrawing, WithoutAFontNothingIsDrawn) {
    Canvas d(panel_width, panel_height);
    // No set_font call comes first, so the character calls must report a width of 0 and the string
    // calls must cope as well.
    EXPECT_EQ(d.r.draw_char_vcol(0, 0, 'A'), 0);
    EXPECT_EQ(d.r.draw_char_scaled(0, 0, 'A', 3), 0);
    d.r.draw_string(0, 0, "ABC", 1);
    d.r.draw_string_scaled(0, 0, "ABC", 2, 1);
    EXPECT_EQ(d.count(), 0);
}

TEST(TextDrawing, SpaceAndCodeOneTwentySevenAreBlankInEveryBuiltinFont) {
    for (int i = 0; i < builtin_font_count; ++i) {
        SCOPED_TRACE(builtin_fonts[i].name);
        Canvas d(panel_width, panel_height);
        d.r.set_font(builtin_fonts[i].font);
        d.r.draw_char_vcol(5, 5, ' ');
        d.r.draw_char_scaled(5, 5, ' ', 2);
        d.r.draw_char_vcol(5, 5, 127);
        EXPECT_EQ(d.count(), 0);
    }
}

TEST(TextDrawing, UndrawableCodesDrawNothingButAdvanceBySpacing) {
    TestFont tf;
    // Codes below 32 lie outside the font's run, and a lone byte from 128 up is not a complete
    // UTF-8 character. Byte 200 would open a two-byte sequence, but the 'A' after it in the string
    // below is no continuation byte, so that 'A' is still read as its own character.
    const unsigned char rejected[] = {0, 1, 9, 10, 13, 27, 31, 128, 200, 255};
    for (const unsigned char code : rejected) {
        SCOPED_TRACE(static_cast<int>(code));
        const char c = static_cast<char>(code);
        Canvas d(panel_width, panel_height);
        d.r.set_font(&tf.font);
        EXPECT_EQ(d.r.draw_char_vcol(0, 0, c), 0);
        EXPECT_EQ(d.r.draw_char_scaled(0, 0, c, 2), 0);
        EXPECT_EQ(d.count(), 0);

        // 'A' is 3 wide; with spacing 1 the undrawable character takes 1.
        d.r.draw_string(0, 0, std::string{'A', c, 'A'}, 1);
        EXPECT_TRUE(d.shows(0, 0, {"###..###", "#.#..#.#", "###..###"}));
    }
}

TEST(TextDrawing, CodeOneTwentySevenIsAccepted) {
    TestFont tf;
    Canvas d(panel_width, panel_height);
    d.r.set_font(&tf.font);
    // Unlike the other control codes, 127 is drawn when the font has a glyph for it; the result is
    // that glyph's advance of 1.
    EXPECT_EQ(d.r.draw_char_vcol(2, 3, 127), 1);
    EXPECT_EQ(d.count(), 1);
    EXPECT_TRUE(d.at(2, 3));
}

TEST(TextDrawing, NulInsideAStandardStringIsOneUndrawableCharacter) {
    TestFont tf;
    // The explicit length keeps the NUL and the second 'A'; built from the bare literal, the
    // string would end after the first 'A'.
    const std::string text("A\0A", 3);

    Canvas whole(panel_width, panel_height);
    whole.r.set_font(&tf.font);
    whole.r.draw_string(0, 0, text, 1);
    EXPECT_TRUE(whole.shows(0, 0, {"###..###.", "#.#..#.#.", "###..###."}));

    Canvas scaled(panel_width, panel_height);
    scaled.r.set_font(&tf.font);
    // c_str() passes no length, so drawing stops at the NUL and the second 'A' never appears.
    scaled.r.draw_string_scaled(0, 0, text.c_str(), 1, 1);
    EXPECT_TRUE(scaled.shows(0, 0, {"###......", "#.#......", "###......"}));
}

TEST(TextDrawing, EmptyStringsDrawNothing) {
    TestFont tf;
    Canvas d(panel_width, panel_height);
    d.r.set_font(&tf.font);
    d.r.draw_string(0, 0, "", 1);
    d.r.draw_string_scaled(0, 0, "", 2, 1);
    EXPECT_EQ(d.count(), 0);
}

TEST(TextDrawing, ScaleBelowOneDrawsAtOneButSpacingUsesTheScaleAsGiven) {
    TestFont tf;
    struct Case {
        int scale;
        int second_x;  // where the second 'A' of "AA" starts, spacing 2
    };
    const Case cases[] = {
        {0, 3},    // width 3 + spacing 2 * 0
        {-1, 1},   // width 3 + spacing 2 * -1
        {-3, -3},  // width 3 + spacing 2 * -3
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        Canvas d(panel_width, panel_height);
        d.r.set_font(&tf.font);
        EXPECT_EQ(d.r.draw_char_scaled(10, 10, 'A', c.scale), 3);
        EXPECT_TRUE(d.shows(10, 10, ring));

        Canvas s(panel_width, panel_height);
        s.r.set_font(&tf.font);
        // Starting at 20 leaves room on the left: at scale -3 the second 'A' begins at 20 - 3 =
        // 17, before the first one.
        s.r.draw_string_scaled(20, 0, "AA", c.scale, 2);
        Canvas expected(panel_width, panel_height);
        expected.r.set_font(&tf.font);
        expected.r.draw_char_vcol(20, 0, 'A');
        expected.r.draw_char_vcol(20 + c.second_x, 0, 'A');
        EXPECT_TRUE(same_image(expected, s));
    }
}

TEST(TextDrawing, NegativeSpacingOverlapsWithoutErasingEarlierInk) {
    TestFont tf;
    Canvas d(panel_width, panel_height);
    d.r.set_font(&tf.font);
    d.r.draw_string(0, 0, "AA", -2);
    // The second ring starts at column 1; its clear centre does not erase the
    // first ring's right column.
    EXPECT_TRUE(d.shows(0, 0, {"####.", "####.", "####."}));
}

TEST(TextDrawing, TextColourFalseClearsOnlyInkPixels) {
    TestFont tf;
    // The canvas starts fully lit, so cleared pixels show up as dots.
    Canvas d(panel_width, panel_height, 0xFF);
    d.r.set_font(&tf.font);
    d.r.set_text_color(false);
    EXPECT_EQ(d.r.draw_char_vcol(1, 1, 'A'), 3);
    EXPECT_TRUE(d.shows(0, 0, {"#####", "#...#", "#.#.#", "#...#", "#####"}));
    // The ring has 8 ink pixels; its centre is not ink and stays lit.
    EXPECT_EQ(d.count(), panel_width * panel_height - 8);
}

TEST(TextDrawing, LeadingBlankColumnsCountInTheWidth) {
    TestFont tf;
    Canvas d(panel_width, panel_height);
    d.r.set_font(&tf.font);
    // The result is 2 although only one column has ink. In "BA" at spacing 0 the 'A' therefore
    // starts at column 2, right beside the bar in column 1.
    EXPECT_EQ(d.r.draw_char_vcol(0, 0, 'B'), 2);
    d.r.draw_string(0, 4, "BA", 0);
    EXPECT_TRUE(d.shows(0, 0, {".#...", ".#...", ".....", ".....", ".####", ".##.#", "..###"}));
}

TEST(TextDrawing, MissingGlyphOfAShortTableDrawsNothingButStillSpaces) {
    TestFont tf(34);  // glyphs for codes 32 to 65 only: 'A' is there, 'B' is not
    Canvas d(panel_width, panel_height);
    d.r.set_font(&tf.font);
    EXPECT_EQ(d.r.draw_char_vcol(0, 0, 'B'), 0);
    EXPECT_EQ(d.r.draw_char_scaled(0, 0, 'B', 2), 0);
    EXPECT_EQ(d.count(), 0);
    // 'B' adds no width of its own but still takes the spacing of 1, so the 'A' starts at column
    // 1.
    d.r.draw_string(0, 0, "BA", 1);
    EXPECT_TRUE(d.shows(0, 0, {".###", ".#.#", ".###"}));
}

TEST(TextDrawing, PartlyHiddenGlyphKeepsItsFullWidth) {
    TestFont tf;
    Canvas d(panel_width, panel_height);
    d.r.set_font(&tf.font);
    // The top row and left column fall off the canvas, leaving the ring's lower right 2 x 2 part,
    // yet the full advance of 3 comes back so that later text keeps its place.
    EXPECT_EQ(d.r.draw_char_vcol(-1, -1, 'A'), 3);
    EXPECT_TRUE(d.shows(0, 0, {".#.", "##.", "..."}));

    Canvas clipped(panel_width, panel_height);
    clipped.r.set_font(&tf.font);
    // The clip covers columns 11 to 15 and rows 10 to 14, while the doubled ring spans 10 to 15
    // both ways. It loses its first column and last row, and the returned width is still 6.
    clipped.r.set_clip_rect(11, 10, 5, 5);
    EXPECT_EQ(clipped.r.draw_char_scaled(10, 10, 'A', 2), 6);
    EXPECT_TRUE(
        clipped.shows(10, 10, {".#####", ".#####", ".#..##", ".#..##", ".#####", "......"}));
}

}  // namespace
