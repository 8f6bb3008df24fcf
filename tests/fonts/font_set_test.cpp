#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fonts/font.h"
#include "fonts/fonts.h"

namespace {

int drawn_width(const Font& font, int index) {
    const uint8_t* glyph = font.get_char_data(index);
    for (int j = font.get_bytes_per_char() - 1; j >= 0; --j) {
        if (glyph[j] != 0) return j + 1;
    }
    return 0;
}

bool same_glyph(const Font& font, int a, int b) {
    const uint8_t* ga = font.get_char_data(a);
    const uint8_t* gb = font.get_char_data(b);
    for (int j = 0; j < font.get_bytes_per_char(); ++j) {
        if (ga[j] != gb[j]) return false;
    }
    return true;
}

struct Range {
    int lo;
    int hi;
};

bool operator==(Range a, Range b) { return a.lo == b.lo && a.hi == b.hi; }

std::ostream& operator<<(std::ostream& out, Range r) { return out << r.lo << "-" << r.hi; }

// Narrowest and widest drawn width over the capitals.
Range capital_widths(const Font& font) {
    Range r{99, 0};
    for (int c = 'A'; c <= 'Z'; ++c) {
        const int w = drawn_width(font, c - 32);
        r.lo = std::min(r.lo, w);
        r.hi = std::max(r.hi, w);
    }
    return r;
}

// Topmost and bottommost ink row over the glyphs of codes [from, to].
Range ink_rows(const Font& font, int from, int to) {
    Range r{99, -1};
    for (int c = from; c <= to; ++c) {
        const uint8_t* glyph = font.get_char_data(c - 32);
        for (int j = 0; j < font.get_bytes_per_char(); ++j) {
            for (int row = 0; row < 8; ++row) {
                if ((glyph[j] >> row) & 1) {
                    r.lo = std::min(r.lo, row);
                    r.hi = std::max(r.hi, row);
                }
            }
        }
    }
    return r;
}

struct FontFigures {
    const char* name;
    const Font* font;
    const uint8_t* table;
    int bytes_per_glyph;
    int widest;
    Range capital_widths;
    Range capital_rows;
    Range any_rows;
    int lower_same_as_capitals;  // of the 26 letters
    const char* extra_blanks;    // blank glyphs besides space and code 127
};

#define FONT(name) #name, &font_##name##_obj, font_##name

const FontFigures figures[] = {
    {FONT(5x5), 6, 6, {5, 5}, {2, 6}, {0, 7}, 26, ""},
    {FONT(7linedigital), 4, 4, {1, 4}, {0, 6}, {0, 6}, 20, ""},
    {FONT(acme_5_outlines), 6, 6, {3, 6}, {0, 6}, {0, 7}, 26, ""},
    {FONT(aztech), 6, 6, {4, 6}, {1, 5}, {0, 7}, 0, "~"},
    {FONT(BMplain), 6, 6, {3, 5}, {1, 6}, {0, 6}, 0, ""},
    {FONT(BMSPA), 8, 8, {2, 8}, {0, 6}, {0, 7}, 26, "\\^`|"},
    {FONT(Blokus), 6, 6, {4, 6}, {0, 7}, {0, 7}, 0, ""},
    {FONT(bubblesstandard), 7, 7, {4, 7}, {0, 7}, {0, 7}, 0, ""},
    {FONT(Commo_Monospaced), 8, 8, {2, 8}, {0, 7}, {0, 7}, 26, ""},
    {FONT(crackers), 6, 6, {3, 6}, {1, 6}, {1, 7}, 0, ""},
    {FONT(formplex12), 8, 8, {2, 7}, {1, 5}, {0, 6}, 26, ""},
    {FONT(haiku), 6, 6, {4, 6}, {1, 7}, {0, 7}, 0, ""},
    {FONT(HISKYF21), 6, 6, {1, 6}, {2, 6}, {0, 7}, 26, ""},
    {FONT(homespun), 7, 7, {3, 7}, {0, 7}, {0, 7}, 0, ""},
    {FONT(HUNTER), 8, 7, {7, 7}, {0, 7}, {0, 7}, 26, ""},
    {FONT(m38), 8, 8, {8, 8}, {0, 7}, {0, 7}, 26, ""},
    {FONT(Minimum), 6, 6, {3, 6}, {1, 6}, {1, 6}, 26, ""},
    {FONT(Minimum_1), 7, 7, {5, 7}, {0, 7}, {0, 7}, 12, ""},
    {FONT(pzim3x5), 3, 3, {3, 3}, {1, 6}, {1, 6}, 26, ""},
    {FONT(Raumsond), 5, 5, {1, 5}, {1, 6}, {1, 7}, 17, ""},
    {FONT(renew), 7, 7, {4, 5}, {1, 7}, {0, 7}, 0, ""},
    {FONT(sloth), 6, 6, {1, 6}, {0, 6}, {0, 7}, 9, ""},
    {FONT(SUPERDIG), 6, 6, {2, 6}, {2, 6}, {0, 7}, 26, "#%*^`{}|~"},
    {FONT(tama_mini02), 5, 5, {3, 5}, {0, 5}, {0, 7}, 0, ""},
    {FONT(zxpix), 6, 6, {6, 6}, {0, 5}, {0, 7}, 0, ""},
};

#undef FONT

// Names the font in test output instead of dumping the struct's bytes.
void PrintTo(const FontFigures& f, std::ostream* out) { *out << "font_" << f.name; }

class BuiltinFontTest : public ::testing::TestWithParam<FontFigures> {};

TEST_P(BuiltinFontTest, HasTheStatedMetrics) {
    const FontFigures& f = GetParam();
    const Font& font = *f.font;
    EXPECT_EQ(font.get_bytes_per_char(), f.bytes_per_glyph);
    EXPECT_EQ(font.get_char_height(), 8);
    // The object describes its own table, 96 glyphs long.
    EXPECT_EQ(font.get_char_data(0), f.table);
    EXPECT_EQ(font.get_char_data(95), f.table + 95 * f.bytes_per_glyph);
    EXPECT_EQ(font.get_char_data(96), nullptr);
    EXPECT_EQ(font.get_char_data(-1), nullptr);

    int widest = 0;
    for (int i = 0; i < 96; ++i) widest = std::max(widest, drawn_width(font, i));
    EXPECT_EQ(widest, f.widest);
    EXPECT_EQ(capital_widths(font), f.capital_widths);
    EXPECT_EQ(ink_rows(font, 'A', 'Z'), f.capital_rows);
    EXPECT_EQ(ink_rows(font, 32, 127), f.any_rows);

    int lower_same = 0;
    for (int c = 'a'; c <= 'z'; ++c) lower_same += same_glyph(font, c - 32, c - 'a' + 'A' - 32);
    EXPECT_EQ(lower_same, f.lower_same_as_capitals);
}

TEST_P(BuiltinFontTest, BlankGlyphsAreExactlyTheListedOnes) {
    const FontFigures& f = GetParam();
    std::set<int> expected = {' ', 127};
    for (const char* p = f.extra_blanks; *p; ++p) expected.insert(*p);
    std::set<int> blank;
    for (int c = 32; c <= 127; ++c) {
        if (drawn_width(*f.font, c - 32) == 0) blank.insert(c);
    }
    EXPECT_EQ(blank, expected);
    // A blank glyph is all zero bytes, not just zero in its drawn width.
    for (int j = 0; j < f.bytes_per_glyph; ++j) {
        EXPECT_EQ(f.font->get_char_data(0)[j], 0);
        EXPECT_EQ(f.font->get_char_data(95)[j], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(AllFonts, BuiltinFontTest, ::testing::ValuesIn(figures),
                         [](const auto& param_info) {
                             return std::string("font_") + param_info.param.name;
                         });

TEST(BuiltinFonts, ListsAllTwentyFiveInDefinitionOrderWith15072TableBytes) {
    ASSERT_EQ(builtin_font_count, 25);
    int bytes = 0;
    for (int i = 0; i < builtin_font_count; ++i) {
        EXPECT_STREQ(builtin_fonts[i].name, figures[i].name);
        EXPECT_EQ(builtin_fonts[i].font, figures[i].font);
        bytes += 96 * builtin_fonts[i].font->get_bytes_per_char();
    }
    EXPECT_EQ(bytes, 15072);
}

struct ExactGlyph {
    const char* font_name;
    const Font* font;
    char c;
    std::vector<uint8_t> columns;
};

TEST(BuiltinFonts, GlyphsGivenByteForByte) {
    const ExactGlyph glyphs[] = {
        {"5x5", &font_5x5_obj, 'A', {0x7C, 0x24, 0x24, 0x24, 0x7C, 0x00}},
        {"5x5", &font_5x5_obj, 'H', {0x7C, 0x10, 0x10, 0x10, 0x7C, 0x00}},
        {"5x5", &font_5x5_obj, 'I', {0x44, 0x44, 0x7C, 0x44, 0x44, 0x00}},
        {"5x5", &font_5x5_obj, 'i', {0x44, 0x44, 0x7C, 0x44, 0x44, 0x00}},
        {"SUPERDIG", &font_SUPERDIG_obj, 'A', {0x70, 0x7C, 0x14, 0x14, 0x3C, 0x00}},
        {"SUPERDIG", &font_SUPERDIG_obj, '0', {0x7C, 0x44, 0x44, 0x44, 0x7C, 0x1C}},
        {"acme_5_outlines", &font_acme_5_outlines_obj, 'D', {0x7F, 0x41, 0x5D, 0x63, 0x3E, 0x00}},
        {"acme_5_outlines", &font_acme_5_outlines_obj, 'R', {0x7F, 0x41, 0x6D, 0x51, 0x6F, 0x00}},
        {"acme_5_outlines", &font_acme_5_outlines_obj, 'A', {0x7F, 0x41, 0x75, 0x41, 0x7F, 0x00}},
        {"acme_5_outlines", &font_acme_5_outlines_obj, 'W', {0x7F, 0x41, 0x6E, 0x6E, 0x41, 0x7F}},
        {"acme_5_outlines", &font_acme_5_outlines_obj, 'I', {0x7F, 0x41, 0x7F, 0x00, 0x00, 0x00}},
        {"acme_5_outlines", &font_acme_5_outlines_obj, 'N', {0x7F, 0x41, 0x3B, 0x76, 0x41, 0x7F}},
        {"acme_5_outlines", &font_acme_5_outlines_obj, 'G', {0x7F, 0x41, 0x5D, 0x45, 0x7F, 0x00}},
        {"acme_5_outlines", &font_acme_5_outlines_obj, 'E', {0x7F, 0x41, 0x55, 0x55, 0x7F, 0x00}},
        {"acme_5_outlines", &font_acme_5_outlines_obj, 'M', {0x7F, 0x41, 0x3B, 0x3B, 0x41, 0x7F}},
        {"acme_5_outlines", &font_acme_5_outlines_obj, 'O', {0x7F, 0x41, 0x5D, 0x41, 0x7F, 0x00}},
        {"acme_5_outlines", &font_acme_5_outlines_obj, 'g', {0x7F, 0x41, 0x5D, 0x45, 0x7F, 0x00}},
    };
    for (const auto& g : glyphs) {
        SCOPED_TRACE(std::string(g.font_name) + " '" + g.c + "'");
        const uint8_t* data = g.font->get_char_data(g.c - 32);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(data, data + g.font->get_bytes_per_char()), g.columns);
    }
}

TEST(FontClass, LooksUpGlyphsByIndexWithinItsOwnCount) {
    // A three-glyph table of two columns each.
    const uint8_t table[] = {1, 2, 3, 4, 5, 6};
    const Font font(table, 3, 2, 5);
    EXPECT_EQ(font.get_bytes_per_char(), 2);
    EXPECT_EQ(font.get_char_height(), 5);
    EXPECT_EQ(font.get_char_data(0), table);
    EXPECT_EQ(font.get_char_data(2), table + 4);
    EXPECT_EQ(font.get_char_data(3), nullptr);
    EXPECT_EQ(font.get_char_data(-1), nullptr);
    EXPECT_EQ(font.get_char_data(-2147483647 - 1), nullptr);
}

}  // namespace
