/*
 * Checks the built-in fonts against a table of expected figures, some glyphs against exact column
 * bytes, and the font lookup against a small font made up in the test. Glyphs are read through two
 * helpers, one giving the drawn width and one a single pixel; the scans for widths, ink rows and
 * likeness are built on them. The parameterised tests run once for each table row, so a figure
 * that changes fails under that font's name. The later tests check the font list, the glyph bytes
 * and the run lookup. The tests share constant data only, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fonts/font.h"
#include "fonts/fonts.h"

namespace {

// A glyph's drawn width: up to its last inked column.
int drawn_width(const Font& font, int code) {
    const Glyph* glyph = font.find_glyph(static_cast<uint32_t>(code));
    // A missing glyph and a blank one both give 0, so callers that must tell them apart have to
    // check find_glyph themselves.
    if (glyph == nullptr || glyph->width == 0) return 0;
    // The blank columns before the ink count too: left 1 and width 3 give 4, for ink that ends in
    // column 3.
    return glyph->left + glyph->width;
}

// A code without a glyph reads as unlit everywhere, so the scans below can pass any code without a
// null check.
bool pixel(const Font& font, int code, int column, int row) {
    const Glyph* glyph = font.find_glyph(static_cast<uint32_t>(code));
    return glyph != nullptr && font.glyph_pixel(*glyph, column, row);
}

// Compares the ink over the whole cell and ignores the advance. Two codes that both lack a glyph
// count as the same.
bool same_glyph(const Font& font, int a, int b) {
    for (int row = 0; row < font.cell_height(); ++row) {
        for (int column = 0; column < font.cell_width(); ++column) {
            if (pixel(font, a, column, row) != pixel(font, b, column, row)) return false;
        }
    }
    return true;
}

struct Range {
    int lo;
    int hi;
};

// EXPECT_EQ on two ranges needs this, and the stream operator below makes a failure print as
// "2-6".
bool operator==(Range a, Range b) { return a.lo == b.lo && a.hi == b.hi; }

std::ostream& operator<<(std::ostream& out, Range r) { return out << r.lo << "-" << r.hi; }

// Narrowest and widest drawn width over the capitals.
Range capital_widths(const Font& font) {
    // Starts inverted, with lo above every width in the table, so the first capital sets it. A
    // blank or missing capital pulls lo down to 0.
    Range r{99, 0};
    for (int c = 'A'; c <= 'Z'; ++c) {
        const int w = drawn_width(font, c);
        r.lo = std::min(r.lo, w);
        r.hi = std::max(r.hi, w);
    }
    return r;
}

// Topmost and bottommost ink row over the glyphs of codes [from, to].
Range ink_rows(const Font& font, int from, int to) {
    // hi starts at -1 because row 0 is a real row. Codes without any ink leave {99, -1}, which no
    // real range equals.
    Range r{99, -1};
    for (int c = from; c <= to; ++c) {
        for (int j = 0; j < font.cell_width(); ++j) {
            for (int row = 0; row < font.cell_height(); ++row) {
                if (pixel(font, c, j, row)) {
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
    int cell_width;
    // Over codes 32 to 127; it can be less than the cell, as in HUNTER with 7 of 8 columns.
    int widest;
    Range capital_widths;
    Range capital_rows;
    Range any_rows;
    int lower_same_as_capitals;  // of the 26 letters
    const char* extra_blanks;    // blank glyphs besides space and code 127
};

// Fills the first two fields: FONT(5x5) becomes "5x5", &font_5x5_obj. Pasting lets a font's name
// start with a digit, since only the joined token has to be an identifier.
#define FONT(name) #name, &font_##name##_obj

// In the first row, 5x5 has capitals that are all 5 wide with ink in rows 2 to 6, inside a cell 6
// wide, and its 26 small letters repeat the capitals.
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

// Empty because the tests need no set-up; it only ties them to the type of the table's rows.
class BuiltinFontTest : public ::testing::TestWithParam<FontFigures> {};

TEST_P(BuiltinFontTest, HasTheStatedMetrics) {
    const FontFigures& f = GetParam();
    const Font& font = *f.font;
    EXPECT_EQ(font.cell_width(), f.cell_width);
    EXPECT_EQ(font.cell_height(), 8);
    // Every printable ASCII character and del has a glyph.
    for (int c = 32; c <= 127; ++c)
        EXPECT_NE(font.find_glyph(static_cast<uint32_t>(c)), nullptr) << c;

    int widest = 0;
    for (int c = 32; c <= 127; ++c) widest = std::max(widest, drawn_width(font, c));
    EXPECT_EQ(widest, f.widest);
    EXPECT_EQ(capital_widths(font), f.capital_widths);
    EXPECT_EQ(ink_rows(font, 'A', 'Z'), f.capital_rows);
    EXPECT_EQ(ink_rows(font, 32, 127), f.any_rows);

    int lower_same = 0;
    // Adds 1 for each match, with 'c' compared to 'C' through the same offset from 'a' and 'A'.
    for (int c = 'a'; c <= 'z'; ++c) lower_same += same_glyph(font, c, c - 'a' + 'A');
    EXPECT_EQ(lower_same, f.lower_same_as_capitals);
}

// An inked glyph keeps its drawn width as its advance, so nothing but blank
// glyphs moves.
TEST_P(BuiltinFontTest, InkedAsciiGlyphsAdvanceByTheirDrawnWidth) {
    const FontFigures& f = GetParam();
    for (int c = 33; c <= 126; ++c) {
        const int w = drawn_width(*f.font, c);
        // Also guards the dereference below, as a missing glyph has width 0.
        if (w > 0) {
            EXPECT_EQ(f.font->find_glyph(static_cast<uint32_t>(c))->advance, w) << c;
        }
    }
}

TEST_P(BuiltinFontTest, BlankGlyphsAreExactlyTheListedOnes) {
    const FontFigures& f = GetParam();
    std::set<int> expected = {' ', 127};
    // For SUPERDIG the nine listed characters join space and 127, making eleven expected codes.
    for (const char* p = f.extra_blanks; *p; ++p) expected.insert(*p);
    std::set<int> blank;
    for (int c = 32; c <= 127; ++c) {
        if (drawn_width(*f.font, c) == 0) blank.insert(c);
    }
    // Comparing whole sets catches both a glyph that lost its ink and a listed blank that gained
    // some.
    EXPECT_EQ(blank, expected);
}

INSTANTIATE_TEST_SUITE_P(AllFonts, BuiltinFontTest, ::testing::ValuesIn(figures),
                         [](const auto& param_info) {
                             // The suffix must be unique and hold only letters, digits and
                             // underscores, or GoogleTest rejects it; a new font's name has to fit
                             // that.
                             return std::string("font_") + param_info.param.name;
                         });

// The list holds every font of the table above, in the order of their names
// with case aside.
TEST(BuiltinFonts, ListsEveryFontInTheOrderOfItsName) {
    // The table above has 25 rows; the list may hold more fonts, which are then checked here for
    // order only.
    ASSERT_GE(builtin_font_count, 25);
    auto lower = [](std::string s) {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold, hence the inner cast.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    // The strict comparison also rejects duplicates, even names that differ only in case.
    for (int i = 1; i < builtin_font_count; ++i)
        EXPECT_LT(lower(builtin_fonts[i - 1].name), lower(builtin_fonts[i].name));
    // Searches instead of comparing by index, because the table isn't sorted the same way: it has
    // Blokus after BMSPA. Name and font must match in the same entry.
    for (const FontFigures& f : figures) {
        bool listed = false;
        for (int i = 0; i < builtin_font_count; ++i)
            listed = listed || (builtin_fonts[i].font == f.font &&
                                f.name == std::string(builtin_fonts[i].name));
        EXPECT_TRUE(listed) << f.name;
    }
}

// One byte per cell column from the left, with bit 0 as the top row. Blank columns at the end must
// be listed too, since the vectors are compared with their lengths.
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
        std::vector<uint8_t> columns;
        for (int j = 0; j < g.font->cell_width(); ++j) {
            uint8_t column = 0;
            // Sets bit n for ink in row n: rows 2 to 6 give 4 + 8 + 16 + 32 + 64 = 0x7C, the first
            // column of the 'A' in 5x5. One byte is enough because the cells are 8 rows high.
            for (int row = 0; row < 8; ++row)
                column = static_cast<uint8_t>(column | (pixel(*g.font, g.c, j, row) << row));
            columns.push_back(column);
        }
        EXPECT_EQ(columns, g.columns);
    }
}

// A sparse font of three runs: lookups inside each run, in the gaps, before
// the first and after the last, with the largest code points there are.
TEST(FontClass, FindsGlyphsOfSparseCodePointsByRun) {
    // Each run gives its first code point, its length and the index of its first glyph. The arrays
    // are static because a constexpr Font can only point at static storage.
    static constexpr GlyphRun runs[] = {{0x41, 2, 0}, {0xB0, 1, 2}, {0x2190, 4, 3}};
    // The third value, the advance, is the glyph's index plus 1, so the advance found tells which
    // glyph the lookup reached.
    static constexpr Glyph glyphs[7] = {
        {0, 0, 1, 0, 0, 1, 1}, {0, 0, 2, 0, 0, 1, 1}, {0, 0, 3, 0, 0, 1, 1}, {0, 0, 4, 0, 0, 1, 1},
        {0, 0, 5, 0, 0, 1, 1}, {0, 0, 6, 0, 0, 1, 1}, {0, 0, 7, 0, 0, 1, 1},
    };
    static constexpr uint8_t rows[] = {0x80};
    constexpr Font font(runs, 3, glyphs, rows, 1, 1, 1, 2, 2);
    struct Case {
        uint32_t code_point;
        int advance;  // 0: no glyph
    };
    // 0x2193 is 3 past the start of the last run, so it reaches index 3 + 3 = 6 and advance 7;
    // 0x2194 is one past its end and finds nothing.
    const Case cases[] = {
        {0x40, 0},   {0x41, 1},     {0x42, 2},       {0x43, 0},   {0xAF, 0},
        {0xB0, 3},   {0xB1, 0},     {0x218F, 0},     {0x2190, 4}, {0x2193, 7},
        {0x2194, 0}, {0x10FFFF, 0}, {0xFFFFFFFF, 0}, {0, 0},
    };
    for (const Case& c : cases) {
        const Glyph* glyph = font.find_glyph(c.code_point);
        EXPECT_EQ(glyph == nullptr ? 0 : glyph->advance, c.advance) << std::hex << c.code_point;
    }
    static_assert(font.find_glyph(0x2191)->advance == 5, "found at compile time");
    // The constructor's last argument is the fallback's index in the glyph array, not a code
    // point; no_glyph there gives a null fallback.
    EXPECT_EQ(font.fallback_glyph(), &glyphs[2]);
    constexpr Font without(runs, 3, glyphs, rows, 1, 1, 1, 2, Font::no_glyph);
    EXPECT_EQ(without.fallback_glyph(), nullptr);
}

}  // namespace
