#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fonts/font.h"
#include "fonts/fonts.h"
#include "fonts/text_width.h"
#include "renderer/low_level_render.h"

#include <canvas.h>

namespace {

using renderer_test::Canvas;
using renderer_test::same_image;

// Wide enough for a third of the character set at scale 3 in the widest font.
constexpr int canvas_width = 1280;
constexpr int canvas_height = 24;
constexpr int origin = 64;  // room for negative spacing to run left

// A blank canvas whose renderer draws in the font.
struct TextCanvas : Canvas {
    explicit TextCanvas(const Font* font) : Canvas(canvas_width, canvas_height) {
        r.set_font(font);
    }
};

// Strings that exercise every rule of the advance: every drawable code,
// blank glyphs, rejected control and high bytes, and an embedded NUL for the
// standard-string forms.
std::vector<std::string> samples() {
    std::vector<std::string> out = {"", "M", " ", "Hi there", "\x01\x7f\x80\xff", "a\nb"};
    std::string all;
    for (int code = 32; code <= 127; ++code) all += static_cast<char>(code);
    for (size_t i = 0; i < all.size(); i += 32) out.push_back(all.substr(i, 32));
    return out;
}

// The measured width read back from the pixels: a string that ends in 'M'
// (whose drawn width ends at an inked column) has its rightmost ink exactly
// spacing * scale pixels before the measured end. Measuring and drawing share
// their advance rule, so the check is made on the picture, not on that rule.
TEST(TextMeasure, ScaledStringEndsWhereMeasured) {
    // Scales below 1 take the spacing below zero, where glyphs overlap and
    // the last one need not hold the rightmost ink.
    const int scales[] = {1, 2, 3};
    const int spacings[] = {0, 1, 3};
    for (int f = 0; f < builtin_font_count; ++f) {
        const Font& font = *builtin_fonts[f].font;
        // The rule holds where 'M' advances by its drawn width (the 8-row
        // fonts); the large fonts leave room on its right.
        const Glyph* m = font.find_glyph('M');
        if (m->advance != m->left + m->width) continue;
        for (const std::string& sample : samples()) {
            const std::string text = sample.substr(0, sample.find('\0')) + "M";
            for (int scale : scales) {
                for (int spacing : spacings) {
                    SCOPED_TRACE(std::string(builtin_fonts[f].name) + " \"" + text + "\" scale " +
                                 std::to_string(scale) + " spacing " + std::to_string(spacing));
                    TextCanvas canvas(&font);
                    canvas.r.draw_string_scaled(origin, 0, text.c_str(), scale, spacing);
                    int rightmost = -1;
                    for (int y = 0; y < canvas_height; ++y) {
                        for (int x = canvas_width - 1; x > rightmost; --x) {
                            if (canvas.at(x, y)) rightmost = x;
                        }
                    }
                    ASSERT_EQ(rightmost, origin + text_width(font, text.c_str(), scale, spacing) -
                                             spacing * scale - 1);
                }
            }
        }
    }
}

TEST(TextMeasure, StringEndsWhereMeasuredForBothKindsOfText) {
    std::vector<std::string> texts = samples();
    texts.push_back(std::string("A\0B", 3));  // a NUL is one undrawable character here
    for (int f = 0; f < builtin_font_count; ++f) {
        const Font& font = *builtin_fonts[f].font;
        for (const std::string& text : texts) {
            for (int spacing : {-1, 0, 2}) {
                SCOPED_TRACE(std::string(builtin_fonts[f].name) + " spacing " +
                             std::to_string(spacing));
                TextCanvas joined(&font);
                joined.r.draw_string(origin, 0, text + "M", spacing);
                TextCanvas apart(&font);
                apart.r.draw_string(origin, 0, text, spacing);
                apart.r.draw_char_vcol(origin + text_width(font, text, 1, spacing), 0, 'M');
                ASSERT_TRUE(same_image(joined, apart));

                // The pointer form stops at the first NUL, like the scaled one.
                const std::string head = text.substr(0, text.find('\0'));
                TextCanvas from_pointer(&font);
                from_pointer.r.draw_string(origin, 0, (head + "M").c_str(), spacing);
                TextCanvas scaled(&font);
                scaled.r.draw_string_scaled(origin, 0, (head + "M").c_str(), 1, spacing);
                ASSERT_TRUE(same_image(from_pointer, scaled));
                ASSERT_EQ(text_width(font, head.c_str(), 1, spacing),
                          text_width(font, head, 1, spacing));
            }
        }
    }
}

TEST(TextMeasure, CharWidthIsWhatDrawingReturns) {
    for (int f = 0; f < builtin_font_count; ++f) {
        const Font& font = *builtin_fonts[f].font;
        TextCanvas c(&font);
        for (int code = -128; code <= 127; ++code) {
            const char ch = static_cast<char>(code);
            SCOPED_TRACE(std::string(builtin_fonts[f].name) + " code " + std::to_string(code));
            ASSERT_EQ(char_width(font, ch), c.r.draw_char_vcol(0, 0, ch));
            for (int scale : {-1, 0, 2, 5})
                ASSERT_EQ(char_width(font, ch, scale), c.r.draw_char_scaled(0, 0, ch, scale));
        }
    }
}

// Measuring needs no renderer and can run at compile time: '"' is one column
// wide, '!' blank; and so can measuring in a built-in font.
constexpr GlyphRun tiny_runs[] = {{32, 3, 0}};
constexpr Glyph tiny_glyphs[] = {
    {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 1, 1}};
constexpr uint8_t tiny_rows[] = {0x80};
constexpr Font tiny_font(tiny_runs, 1, tiny_glyphs, tiny_rows, 2, 8, 8, 9, Font::no_glyph);
static_assert(text_width(tiny_font, "\"\"!", 2, 1) == 2 + 2 + 2 + 2 + 0 + 2, "");
static_assert(text_width(font_5x5_obj, "AB", 1, 1) == 12, "");
static_assert(char_width(font_5x5_obj, 'H', 3) == 15, "");

TEST(TextMeasure, KnownWidths) {
    // 'H' and 'i' in 5x5 are 5 columns each.
    EXPECT_EQ(char_width(font_5x5_obj, 'H'), 5);
    EXPECT_EQ(char_width(font_5x5_obj, 'H', 2), 10);
    EXPECT_EQ(char_width(font_5x5_obj, '\n'), 0);
    EXPECT_EQ(text_width(font_5x5_obj, "Hi", 1, 1), 12);
    EXPECT_EQ(text_width(font_5x5_obj, std::string("Hi"), 1, 1), 12);
    // The demo title: the last letter starts at 140 and is 5 columns wide,
    // doubled, plus one doubled spacing.
    EXPECT_EQ(text_width(font_acme_5_outlines_obj, "Drawing Demo", 2, 1), 140 - 10 + 10 + 2);
    EXPECT_EQ(text_width(font_5x5_obj, "", 3, 1), 0);
    EXPECT_EQ(text_width(font_5x5_obj, static_cast<const char*>(nullptr), 1, 1), 0);
    EXPECT_EQ(text_width(font_5x5_obj, std::string("a\0b", 3), 1, 1), 5 + 1 + 1 + 5 + 1);
}

// What the README shows: aligning with the measured width. The advance ends
// with one spacing after the last glyph, which alignment leaves out; the last
// glyph's ink then reaches the end of the measured width.
TEST(TextMeasure, RightAlignedInkEndsOnTheEdge) {
    constexpr int w = 60;
    constexpr int h = 8;
    const char* text = "12";
    for (int f = 0; f < builtin_font_count; ++f) {
        const Font& font = *builtin_fonts[f].font;
        SCOPED_TRACE(builtin_fonts[f].name);
        // Only where the last glyph's advance is its drawn width (the 8-row
        // fonts); a glyph with room on its right needs the ink bounds.
        const Glyph* two = font.find_glyph('2');
        if (two->advance != two->left + two->width) continue;
        const int ink = text_width(font, text, 1, 1) - 1;
        Canvas c(w, h);
        c.r.set_font(&font);

        c.r.draw_string(w - ink, 0, text, 1);
        int right = -1;
        for (const auto& [x, y] : c.lit()) right = std::max(right, x);
        EXPECT_EQ(right, w - 1) << "right-aligned ink ends on the last column";
    }

    // One case drawn out: "Hi" in 5x5 right-aligned in a 16-wide strip.
    Canvas c(16, 8);
    c.r.set_font(&font_5x5_obj);
    c.r.draw_string(16 - (text_width(font_5x5_obj, "Hi", 1, 1) - 1), 0, "Hi", 1);
    EXPECT_TRUE(c.shows(0, 0,
                        {
                            "................",
                            "................",
                            ".....#...#.#####",
                            ".....#...#...#..",
                            ".....#####...#..",
                            ".....#...#...#..",
                            ".....#...#.#####",
                            "................",
                        }));
}

TEST(TextMeasure, NullTextDrawsNothing) {
    TextCanvas c(&font_5x5_obj);
    c.r.draw_string(0, 0, static_cast<const char*>(nullptr), 1);
    c.r.draw_string_scaled(0, 0, nullptr, 2, 1);
    EXPECT_EQ(c.count(), 0);
}

}  // namespace
