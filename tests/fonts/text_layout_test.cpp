// Ink bounds, aligned drawing, text boxes with wrapping and overflow, the
// opaque background, and widths that saturate instead of wrapping.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <canvas.h>

#include "fonts/font.h"
#include "fonts/fonts.h"
#include "fonts/text_metrics.h"
#include "fonts/text_width.h"
#include "renderer/low_level_render.h"

namespace {

using monopanel::HorizontalAlign;
using monopanel::next_text_line;
using monopanel::text_bounds;
using monopanel::TextBounds;
using monopanel::TextBoxStyle;
using monopanel::TextOverflow;
using monopanel::VerticalAlign;
using renderer_test::Canvas;

// A font for layouts worked out by hand: every letter a 3 x 3 block in a cell
// of 4 rows, advance 3; '.' one pixel on row 2, advance 1; the space blank,
// advance 2. The second one has an ellipsis glyph too, "#.#" on row 2.
struct LayoutFonts {
    static constexpr uint8_t rows[] = {0xE0, 0xE0, 0xE0, 0x80, 0xA0};
    // The order matters, because the runs below refer to glyphs by index: the space is 0, the
    // period 1, the letters 2 to 27 and the ellipsis 28. All letters have identical entries, so
    // the width of a word depends only on how many letters it has.
    static constexpr Glyph glyphs[] = {
        {0, 0, 2, 0, 0, 0, 0},  // space
        {3, 0, 1, 0, 2, 1, 1},  // '.'
        {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3},
        {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3},
        {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3},
        {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3},
        {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3},
        {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3},
        {0, 0, 3, 0, 0, 3, 3}, {0, 0, 3, 0, 0, 3, 3}, {4, 0, 3, 0, 2, 3, 1},  // U+2026
    };
    // Each run holds its first code point, the number of characters and the index of its first
    // glyph. 'c' is the third letter, so its glyph is 2 + 2 = 4.
    static constexpr GlyphRun runs[] = {{' ', 1, 0}, {'.', 1, 1}, {'a', 26, 2}, {0x2026, 1, 28}};
    // Takes only the first three of the four runs, so U+2026 is not found here although its glyph
    // is in the shared table. With no_glyph as the fallback, a missing character has no ink and no
    // width of its own. Lines are 5 rows apart, one more than the cell's 4.
    static constexpr Font plain{runs, 3, glyphs, rows, 3, 4, 3, 5, Font::no_glyph};
    static constexpr Font with_ellipsis{runs, 4, glyphs, rows, 3, 4, 3, 5, Font::no_glyph};
};

const Font& layout_font = LayoutFonts::plain;

// Spacing follows every character, the last one too, and is multiplied by the scale. It counts in
// the advance, but the ink box ends at the last inked column. "ab" at spacing 1 gives 3 + 1 + 3 +
// 1 = 8 of advance and 7 of ink; "a." at scale 2 gives (3 + 1 + 1 + 1) * 2 = 12. With spacing -4
// the pen moves by 3 - 4 = -1 for each letter, so the advance ends at -2 and 'b' covers columns -1
// to 1.
TEST(TextBounds, BoxOfTheInkAndTheAdvance) {
    struct Case {
        const char* text;
        int scale;
        int spacing;
        TextBounds expected;
    };
    const Case cases[] = {
        {"", 1, 1, {0, 0, 0, 0, 0}},
        {" ", 1, 1, {0, 0, 0, 0, 3}},
        {"a", 1, 1, {0, 0, 3, 3, 4}},
        {"ab", 1, 1, {0, 0, 7, 3, 8}},
        {" a", 1, 1, {3, 0, 3, 3, 7}},            // the space's advance and spacing come first
        {".", 1, 0, {0, 2, 1, 1, 1}},             // ink on row 2 only
        {"a.", 2, 1, {0, 0, 10, 6, 12}},          // a: 0-5, gap 2, '.' 8-9
        {"ab", 1, -4, {-1, 0, 4, 3, -2}},         // the second block starts left of the first
        {"\xE2\x80\xA6", 1, 1, {0, 0, 0, 0, 1}},  // a missing glyph without fallback
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextBounds b = text_bounds(layout_font, c.text, c.scale, c.spacing);
        EXPECT_EQ(b.left, c.expected.left);
        EXPECT_EQ(b.top, c.expected.top);
        EXPECT_EQ(b.width, c.expected.width);
        EXPECT_EQ(b.height, c.expected.height);
        EXPECT_EQ(b.advance, c.expected.advance);
        // Two functions compute the advance, and they must agree for negative spacing and missing
        // glyphs as well.
        EXPECT_EQ(b.advance, text_width(layout_font, c.text, c.scale, c.spacing));
    }
}

// The metrics of built-in fonts are constants.
static_assert(text_width(font_5x5_obj, "Hi", 2, 1) == 24, "");
// One less than the advance at scale 1, which is half of the 24 above: the spacing after the 'i'
// is not ink.
static_assert(text_bounds(font_5x5_obj, "Hi", 1, 1).width == 11, "");
static_assert(text_bounds(font_5x5_obj, "Hi", 1, 1).top == 2, "");
static_assert(text_bounds(font_5x5_obj, "Hi", 1, 1).height == 5, "");

// The ink of a canvas, read from its pixels.
struct Ink {
    // Limits start inside out and are inclusive once set; a blank canvas leaves right and bottom
    // at -1.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
};

// Sees only the area the caller names, so width and height should be those of the canvas.
Ink ink_of(const Canvas& c, int width, int height) {
    Ink ink;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!c.at(x, y)) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// Every built-in font at scales 1 to 3: left and right put the ink's first
// and last column on x, centre leaves margins that differ by at most one;
// the vertical alignments put the cell where the font's metrics say, read
// from where the capital H's ink lands.
TEST(TextAlignment, EveryBuiltinFontAndScale) {
    // With columns 0 to 400, column 200 has exactly 200 on each side, so any difference between
    // the margins comes from the alignment and not from the canvas.
    constexpr int width = 401;  // centre 200: equal room either side
    constexpr int height = 300;
    const char* samples[] = {"Hi", "12:34", "Wq", "i j"};
    for (int f = 0; f < builtin_font_count; ++f) {
        const Font& font = *builtin_fonts[f].font;
        for (int scale = 1; scale <= 3; ++scale) {
            for (const char* text : samples) {
                SCOPED_TRACE(std::string(builtin_fonts[f].name) + " \"" + text + "\" scale " +
                             std::to_string(scale));
                const struct {
                    HorizontalAlign align;
                    int x;
                } horizontals[] = {{HorizontalAlign::left, 20},
                                   {HorizontalAlign::center, 200},
                                   {HorizontalAlign::right, 380}};
                for (const auto& h : horizontals) {
                    Canvas c(width, height);
                    c.r.set_font(&font);
                    // The box returned is in canvas coordinates and is checked below against the
                    // pixels really drawn, on all four sides.
                    const auto box = c.r.draw_text_aligned(h.x, 150, text, h.align,
                                                           VerticalAlign::middle, scale, 1);
                    const Ink ink = ink_of(c, width, height);
                    if (h.align == HorizontalAlign::left) {
                        EXPECT_EQ(ink.left, 20);
                    }
                    if (h.align == HorizontalAlign::right) {
                        // The x of a right alignment is the last inked column itself, not the
                        // column after it.
                        EXPECT_EQ(ink.right, 380);
                    }
                    if (h.align == HorizontalAlign::center) {
                        const int left_margin = ink.left;
                        // Counts the blank columns after the ink. Ink 10 columns wide on 195 to
                        // 204 leaves 195 and 400 - 204 = 196; an even width cannot do better on
                        // 401 columns, hence the tolerance of one.
                        const int right_margin = width - 1 - ink.right;
                        EXPECT_LE(std::abs(left_margin - right_margin), 1)
                            << left_margin << " against " << right_margin;
                    }
                    EXPECT_EQ(box.left, ink.left);
                    EXPECT_EQ(box.left + box.width - 1, ink.right);
                    EXPECT_EQ(box.top, ink.top);
                    EXPECT_EQ(box.top + box.height - 1, ink.bottom);
                }
            }
            // Vertically, by the H: its last ink row is row (top + height - 1)
            // of the cell.
            const Glyph& h = *font.find_glyph('H');
            // The glyph's top plus its height is the row after its last, so scaling comes first
            // and the 1 is taken off afterwards. With top 2, height 5 and scale 3 the last row is
            // 7 * 3 - 1 = 20; subtracting before scaling would give 18, the first of the three
            // rows that the bottom pixel covers.
            const int h_bottom = (h.top + h.height) * scale - 1;  // in the scaled cell
            const int cell = font.cell_height() * scale;
            // For bottom and baseline, y is the last row inside, hence the + 1. A cell of 24 rows
            // aligned to the bottom starts at 127 and ends on 150; an ascent of 19 starts the cell
            // at 132, so its row 18, the last above the baseline, falls on 150. Middle rounds half
            // the cell height down.
            const struct {
                VerticalAlign align;
                int cell_top;  // where the cell must start for y = 150
            } verticals[] = {
                {VerticalAlign::top, 150},
                {VerticalAlign::bottom, 150 - cell + 1},
                {VerticalAlign::middle, 150 - cell / 2},
                {VerticalAlign::baseline, 150 - font.ascent() * scale + 1},
            };
            for (const auto& v : verticals) {
                SCOPED_TRACE(std::string(builtin_fonts[f].name) + " H scale " +
                             std::to_string(scale) + " vertical " +
                             std::to_string(static_cast<int>(v.align)));
                Canvas c(width, height);
                c.r.set_font(&font);
                // The H is centred horizontally only to keep it well inside the canvas; this part
                // looks at rows alone.
                c.r.draw_text_aligned(200, 150, "H", HorizontalAlign::center, v.align, scale, 1);
                EXPECT_EQ(ink_of(c, width, height).bottom, v.cell_top + h_bottom);
            }
        }
    }
}

// The line breaks for given widths, worked out by hand: a letter is 3
// pixels of ink, a space 2 of advance, spacing 1.
TEST(TextWrapping, LinesBreakAtSpacesThenBetweenCharacters) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"ab cd", 18, {"ab cd"}},        // exactly the ink's width
        {"ab cd", 17, {"ab", "cd"}},     // one pixel less
        {"ab  cd", 10, {"ab", "cd"}},    // both spaces go at the break
        {"abcdef", 11, {"abc", "def"}},  // a long word, 3 letters a line
        {"ab cdefgh ij", 11, {"ab", "cde", "fgh", "ij"}},
        {"ab", 2, {"a", "b"}},  // narrower than a letter: one each
        {"ab\ncd", 100, {"ab", "cd"}},
        {"ab\n\ncd", 100, {"ab", "", "cd"}},  // an empty line between
        {"ab\n", 100, {"ab"}},
        {" ab", 100, {" ab"}},               // leading spaces stay
        {"  abcdef", 11, {"  abc", "def"}},  // also before a long word
        {"ab cd ef", 18, {"ab cd", "ef"}},
        {"a\xC2\xB0"
         "b c",
         8,
         {"a\xC2\xB0"
          "b",
          "c"}},  // a character of two bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        const std::string text = c.text;
        std::vector<std::string> lines;
        size_t from = 0;
        // The body runs at least once, and a newline at the very end starts no further line: after
        // "ab\n" the next offset is 3, the length of the text.
        do {
            const auto line =
                next_text_line(layout_font, text.data(), text.size(), from, c.width, 1, 1);
            // Each call must move forward, even when the width is less than one letter; otherwise
            // this loop would not end.
            ASSERT_GT(line.next, from);
            // Offsets are in bytes, and end is the one after the line's last byte. The spaces or
            // the newline at a break lie between end and next, so they belong to no line; an empty
            // line has begin equal to end.
            lines.push_back(text.substr(line.begin, line.end - line.begin));
            from = line.next;
        } while (from < text.size());
        EXPECT_EQ(lines, c.lines);
    }
}

// One call of draw_text_box with its expected result. The count of lines includes one that is cut
// partway down, while fitted is true only when the whole text is shown.
struct BoxCase {
    const char* name;
    const Font* font;
    const char* text;
    int w, h;
    TextBoxStyle style;
    int lines;
    bool fitted;
    std::vector<std::string> art;  // the canvas from (0, 0); the box is at (1, 1)
};

TEST(TextBox, WrapsAlignsAndEndsWhatDoesNotFit) {
    // Each style changes one setting. The others keep their defaults, which the cases rely on:
    // left alignment, an ellipsis on overflow and no extra line spacing.
    TextBoxStyle cut;
    cut.overflow = TextOverflow::cut;
    TextBoxStyle centred;
    centred.align = HorizontalAlign::center;
    TextBoxStyle right;
    right.align = HorizontalAlign::right;
    TextBoxStyle spaced;
    spaced.line_spacing = 2;
    // A line needs its 4 cell rows, but only line starts are 5 apart, so two lines fit in 5 + 4 =
    // 9 rows. After "ab c" three periods would stand at 15, 17 and 19, outside 18 columns, so the
    // text goes back to "ab"; the single ellipsis glyph covers 15 to 17 and keeps the 'c'. A box
    // of 3 rows draws nothing in ellipsis mode, although the ink alone would fit. Centring rounds
    // down: "ab" gets (18 - 7) / 2 = 5 columns before it.
    const BoxCase cases[] = {
        {"everything fits",
         &LayoutFonts::plain,
         "ab cd ef",
         18,
         9,
         TextBoxStyle{},
         2,
         true,
         {"....................", ".###.###....###.###.", ".###.###....###.###.",
          ".###.###....###.###.", "....................", "....................",
          ".###.###............", ".###.###............", ".###.###............",
          "...................."}},
        {"line spacing",
         &LayoutFonts::plain,
         "ab\ncd",
         18,
         11,
         spaced,
         2,
         true,
         {"........", ".###.###", ".###.###", ".###.###", "........", "........", "........",
          "........", ".###.###", ".###.###", ".###.###", "........"}},
        {"ellipsis of three periods",
         &LayoutFonts::plain,
         "ab cd ef",
         18,
         4,
         TextBoxStyle{},
         1,
         false,
         {"....................", ".###.###............", ".###.###............",
          ".###.###.#.#.#......", "....................", "...................."}},
        {"the font's ellipsis",
         &LayoutFonts::with_ellipsis,
         "ab cd ef",
         18,
         4,
         TextBoxStyle{},
         1,
         false,
         {"....................", ".###.###....###.....", ".###.###....###.....",
          ".###.###....###.#.#.", "....................", "...................."}},
        {"cut at the box",
         &LayoutFonts::plain,
         "ab cd ef",
         18,
         7,
         cut,
         2,
         false,
         {"....................", ".###.###....###.###.", ".###.###....###.###.",
          ".###.###....###.###.", "....................", "....................",
          ".###.###............", ".###.###............", "....................",
          "...................."}},
        {"too low for a line, ellipsis",
         &LayoutFonts::plain,
         "ab",
         18,
         3,
         TextBoxStyle{},
         0,
         false,
         {"..........", "..........", "..........", "..........", ".........."}},
        {"too low for a line, cut",
         &LayoutFonts::plain,
         "ab",
         18,
         2,
         cut,
         1,
         false,
         {"..........", ".###.###..", ".###.###..", "..........", ".........."}},
        {"centred",
         &LayoutFonts::plain,
         "ab\na",
         18,
         9,
         centred,
         2,
         true,
         {"....................", "......###.###.......", "......###.###.......",
          "......###.###.......", "....................", "....................",
          "........###.........", "........###.........", "........###.........",
          "...................."}},
        {"right",
         &LayoutFonts::plain,
         "ab\na",
         18,
         9,
         right,
         2,
         true,
         {"....................", "............###.###.", "............###.###.",
          "............###.###.", "....................", "....................",
          "................###.", "................###.", "................###.",
          "...................."}},
        {"a long word",
         &LayoutFonts::plain,
         "abcdef",
         11,
         9,
         TextBoxStyle{},
         2,
         true,
         {".............", ".###.###.###.", ".###.###.###.", ".###.###.###.", ".............",
          ".............", ".###.###.###.", ".###.###.###.", ".###.###.###.", "............."}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Larger than any of the boxes, which leaves room for stray ink to land and be counted.
        Canvas canvas(24, 14);
        canvas.r.set_font(c.font);
        const auto result = canvas.r.draw_text_box(1, 1, c.w, c.h, c.text, c.style);
        EXPECT_EQ(result.lines, c.lines);
        EXPECT_EQ(result.fitted, c.fitted);
        EXPECT_TRUE(canvas.shows(0, 0, c.art));
        // Many pictures are smaller than the canvas, so comparing them says nothing about the
        // pixels beyond. The total count covers those.
        int ink = 0;
        for (const auto& row : c.art)
            ink += static_cast<int>(std::count(row.begin(), row.end(), '#'));
        EXPECT_EQ(canvas.count(), ink) << "ink outside the expected picture";
        // The renderer's own clip is as it was.
        EXPECT_FALSE(canvas.r.is_clipping_enabled());
    }
}

TEST(TextBox, KeepsInsideAnEarlierClipAndRestoresIt) {
    Canvas canvas(24, 8);
    canvas.r.set_font(&layout_font);
    // Columns 0 to 5 remain. The 'a' on 1 to 3 is whole, while the 'b' on 5 to 7 keeps only its
    // first column: 9 + 3 = 12 pixels.
    canvas.r.set_clip_rect(0, 0, 6, 8);
    canvas.r.draw_text_box(1, 1, 18, 6, "ab cd", TextBoxStyle{});
    EXPECT_TRUE(canvas.shows(0, 0, {"........", ".###.#..", ".###.#..", ".###.#..", "........"}));
    EXPECT_TRUE(canvas.r.is_clipping_enabled());
    // Lies wholly outside the earlier clip. Had the box left clipping off or set to its own area,
    // this letter would add to the 12.
    canvas.r.draw_string(10, 4, "a", 1);
    EXPECT_EQ(canvas.count(), 12) << "the earlier clip holds after the box";
}

TEST(TextBackground, OpaqueTextClearsItsAdvanceBoxFirst) {
    // Starts with every pixel set, since on a blank canvas the clearing could not be seen.
    Canvas canvas(12, 6, 0xFF);
    canvas.r.set_font(&layout_font);
    canvas.r.set_text_background(true);
    // The box cleared is 2 * (3 + 1) = 8 columns wide and the cell's 4 rows high. That takes in
    // the gap at column 4, the spacing after the 'b' at column 8 and the blank row under the
    // letters; columns 0 and 9 to 11 stay set.
    canvas.r.draw_string(1, 1, "ab", 1);
    EXPECT_TRUE(canvas.shows(0, 0,
                             {
                                 "############",
                                 "####.###.###",
                                 "####.###.###",
                                 "####.###.###",
                                 "#........###",
                                 "############",
                             }));
    // In the other colour: the box is set, the ink cleared.
    Canvas inverse(12, 6);
    inverse.r.set_font(&layout_font);
    inverse.r.set_text_background(true);
    inverse.r.set_text_color(false);
    // A single character has no spacing, so its box is 3 x 4. The block clears the upper three
    // rows of it, and only the cell's blank last row remains set.
    EXPECT_EQ(inverse.r.draw_char_scaled(1, 1, 'a', 1), 3);
    EXPECT_TRUE(inverse.shows(0, 0, {"......", "......", "......", "......", ".###..", "......"}));
}

// Widths saturate at the ends of int instead of wrapping round.
TEST(TextWidth, SaturatesInsteadOfWrapping) {
    // One spacing is 30000 * 30000 = 900,000,000, so the third already passes INT_MAX.
    EXPECT_EQ(text_width(font_5x5_obj, "WWWWWWWW", 30000, 30000), INT_MAX);
    EXPECT_EQ(text_width(font_5x5_obj, std::string("WWWWWWWW"), 30000, 30000), INT_MAX);
    // The same sum downwards: the widths of the letters are far too small to make up for the
    // negative spacing.
    EXPECT_EQ(text_width(font_5x5_obj, "WWWWWWWW", 30000, -30000), INT_MIN);
    // A single product of two INT_MAX fits in 64 bits, but eight of them do not, so a 64-bit total
    // clamped only at the end would not be enough.
    EXPECT_EQ(text_width(font_5x5_obj, "WWWWWWWW", INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(char_width(font_5x5_obj, 'W', INT_MAX), INT_MAX);
    // The glyph's part is above INT_MAX and the spacing's part far below INT_MIN. Clamping each
    // before adding would give INT_MAX + INT_MIN = -1, so the sum must be formed first.
    EXPECT_EQ(char_advance(font_5x5_obj, 'W', INT_MAX, INT_MIN), INT_MIN);
    EXPECT_EQ(text_bounds(font_5x5_obj, "WW", INT_MAX, 1).advance, INT_MAX);
    Canvas c(20, 8);
    c.r.set_font(&font_5x5_obj);
    EXPECT_EQ(c.r.draw_char_scaled(0, 0, 'W', INT_MAX), INT_MAX);
    // The fourth letter's pen lies beyond 2,700,000,000, more than an int holds.
    c.r.draw_string_scaled(0, 0, "WWWWWWWW", 30000, 30000);  // must not wrap round onto the canvas
}

}  // namespace
