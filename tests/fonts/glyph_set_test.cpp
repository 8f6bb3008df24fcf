#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "fonts/font.h"
#include "fonts/fonts.h"

namespace {

// The symbols every built-in font draws, beside printable ASCII.
const uint32_t symbols[] = {
    0x00B0,  // degree sign
    0x00B5,  // micro sign
    0x00B1,  // plus-minus sign
    0x20AC,  // euro sign
    0x2022,  // bullet
    0x2026,  // horizontal ellipsis
    0x2190,  // leftwards arrow
    0x2191,  // upwards arrow
    0x2192,  // rightwards arrow
    0x2193,  // downwards arrow
};

const uint32_t replacement_character = 0xFFFD;
const uint32_t no_break_space = 0x00A0;
const uint32_t soft_hyphen = 0x00AD;

// The fonts that carry the whole Latin-1 Supplement: a small one, a medium
// one whose digits share one advance, a compact one and a wide one.
const char* const latin1_fonts[] = {"pzim3x5", "5x5", "HISKYF21", "formplex12"};

std::string code_name(uint32_t code_point) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code_point));
    return text;
}

const Font* builtin_font(const std::string& name) {
    for (int i = 0; i < builtin_font_count; ++i) {
        if (name == builtin_fonts[i].name) return builtin_fonts[i].font;
    }
    return nullptr;
}

bool has_ink(const Font& font, const Glyph& glyph) {
    for (int row = 0; row < font.cell_height(); ++row) {
        for (int column = 0; column < font.cell_width(); ++column) {
            if (font.glyph_pixel(glyph, column, row)) return true;
        }
    }
    return false;
}

bool same_pixels(const Font& font, const Glyph& a, const Glyph& b) {
    for (int row = 0; row < font.cell_height(); ++row) {
        for (int column = 0; column < font.cell_width(); ++column) {
            if (font.glyph_pixel(a, column, row) != font.glyph_pixel(b, column, row)) return false;
        }
    }
    return true;
}

// Every glyph's code point, in the font's own order.
std::vector<uint32_t> code_points(const Font& font) {
    std::vector<uint32_t> codes;
    for (int r = 0; r < font.run_count(); ++r) {
        const GlyphRun& run = font.run(r);
        for (uint32_t k = 0; k < run.glyph_count; ++k) codes.push_back(run.first_code_point + k);
    }
    return codes;
}

TEST(GlyphSet, EveryFontHasTheSymbolsTheFallbackAndASpaceThatTakesRoom) {
    for (int i = 0; i < builtin_font_count; ++i) {
        const Font& font = *builtin_fonts[i].font;
        SCOPED_TRACE(builtin_fonts[i].name);
        for (uint32_t code_point : symbols) {
            const Glyph* glyph = font.find_glyph(code_point);
            ASSERT_NE(glyph, nullptr) << code_name(code_point);
            EXPECT_TRUE(has_ink(font, *glyph)) << code_name(code_point) << " is blank";
        }
        const Glyph* fallback = font.find_glyph(replacement_character);
        ASSERT_NE(fallback, nullptr);
        EXPECT_EQ(font.fallback_glyph(), fallback) << "the fallback is not U+FFFD";
        EXPECT_TRUE(has_ink(font, *fallback));
        EXPECT_GE(font.find_glyph(' ')->advance, 1);
    }
}

// A large imported font keeps a fallback past index 32767, and a font
// without one says so.
TEST(GlyphSet, TheFallbackIndexTakesTheWholeGlyphRange) {
    static constexpr Glyph glyphs[1] = {};
    const Font large(nullptr, 0, glyphs, nullptr, 8, 8, 7, 8, 40000);
    EXPECT_EQ(large.fallback_index(), 40000);
    const Font last(nullptr, 0, glyphs, nullptr, 8, 8, 7, 8, 65534);
    EXPECT_EQ(last.fallback_index(), 65534);
    const Font none(nullptr, 0, glyphs, nullptr, 8, 8, 7, 8, Font::no_glyph);
    EXPECT_EQ(none.fallback_index(), Font::no_glyph);
    EXPECT_EQ(none.fallback_glyph(), nullptr);
}

TEST(GlyphSet, TheLatin1FontsCoverTheWholeSupplement) {
    for (const char* name : latin1_fonts) {
        SCOPED_TRACE(name);
        const Font* font = builtin_font(name);
        ASSERT_NE(font, nullptr);
        for (uint32_t code_point = 0xA0; code_point <= 0xFF; ++code_point) {
            const Glyph* glyph = font->find_glyph(code_point);
            ASSERT_NE(glyph, nullptr) << code_name(code_point);
            if (code_point != no_break_space) {
                EXPECT_TRUE(has_ink(*font, *glyph)) << code_name(code_point) << " is blank";
            }
        }
        const Glyph* space = font->find_glyph(' ');
        const Glyph* nbsp = font->find_glyph(no_break_space);
        EXPECT_FALSE(has_ink(*font, *nbsp));
        EXPECT_EQ(nbsp->advance, space->advance) << "the no-break space is not as wide as a space";
        EXPECT_TRUE(same_pixels(*font, *font->find_glyph(soft_hyphen), *font->find_glyph('-')));
    }
}

// Where lower case repeats the capitals, an accented small letter may look
// like its capital; any other likeness is a glyph that lost its mark (an
// accent, a slash, a bar), a copy of the wrong glyph, a symbol that reads as
// some other sign, or a fallback that hides missing text instead of showing
// it.
bool may_look_alike(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    if (a == '-' && b == soft_hyphen) return true;
    const bool latin1_capital = a >= 0xC0 && a <= 0xDE && a != 0xD7;
    return latin1_capital && b == a + 0x20;
}

TEST(GlyphSet, NoGlyphBeyondAsciiRepeatsAnother) {
    for (int i = 0; i < builtin_font_count; ++i) {
        const Font& font = *builtin_fonts[i].font;
        SCOPED_TRACE(builtin_fonts[i].name);
        const std::vector<uint32_t> codes = code_points(font);
        for (uint32_t a : codes) {
            if (a < 0x80) continue;
            const Glyph& glyph = *font.find_glyph(a);
            if (!has_ink(font, glyph)) continue;
            for (uint32_t b : codes) {
                if (b == a || may_look_alike(a, b)) continue;
                EXPECT_FALSE(same_pixels(font, glyph, *font.find_glyph(b)))
                    << code_name(a) << " draws like " << code_name(b);
            }
        }
    }
}

}  // namespace
