// UTF-8 in every text call: well-formed characters of one to four bytes,
// code points the font lacks, control characters and each kind of malformed
// sequence, drawn and measured alike, never read past the text's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <canvas.h>

#include "fonts/font.h"
#include "fonts/text_width.h"
#include "fonts/utf8.h"
#include "renderer/low_level_render.h"

namespace {

using monopanel::malformed_code_point;
using monopanel::next_code_point;
using renderer_test::Art;
using renderer_test::Canvas;

// A font whose glyphs are one-column bars of different heights, so that a
// picture tells which glyph was drawn where: 'A' 1 row, 'B' 2, U+00B0 3,
// U+20AC 4, U+1F600 5 and the fallback U+FFFD 6. Every glyph advances by 1.
struct BarFont {
    static constexpr GlyphRun runs[] = {
        {'A', 2, 0}, {0xB0, 1, 2}, {0x20AC, 1, 3}, {0xFFFD, 1, 4}, {0x1F600, 1, 5}};
    static constexpr uint8_t rows[] = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    static constexpr Glyph glyphs[] = {
        {0, 0, 1, 0, 8 - 1, 1, 1}, {0, 0, 1, 0, 8 - 2, 1, 2}, {0, 0, 1, 0, 8 - 3, 1, 3},
        {0, 0, 1, 0, 8 - 4, 1, 4}, {0, 0, 1, 0, 8 - 6, 1, 6}, {0, 0, 1, 0, 8 - 5, 1, 5},
    };
    static constexpr Font font{runs, 5, glyphs, rows, 1, 8, 8, 9, 4};
    static constexpr Font without_fallback{runs, 5, glyphs, rows, 1, 8, 8, 9, Font::no_glyph};
};

// The bar height each token of an expected result stands for: a glyph's
// bar, or '.' for a control character (drawn as nothing, no advance).
int bar(char token) {
    switch (token) {
        case 'A': return 1;
        case 'B': return 2;
        case 'd': return 3;  // degree sign
        case 'e': return 4;  // euro sign
        case 's': return 5;  // U+1F600
        case '?': return 6;  // the fallback
        default: return 0;
    }
}

// The picture of a token sequence drawn from x = 0 with spacing 1: each
// token takes its advance (1, or 0 for a control) plus 1.
Art expected_art(const std::string& tokens) {
    Art art(8, std::string(2 * tokens.size() + 1, '.'));
    int x = 0;
    for (const char token : tokens) {
        for (int row = 8 - bar(token); row < 8; ++row)
            art[static_cast<size_t>(row)][static_cast<size_t>(x)] = '#';
        x += (token == '.' ? 0 : 1) + 1;
    }
    for (auto& line : art) line.resize(static_cast<size_t>(x) + 1, '.');
    return art;
}

int ink(const Art& art) {
    int n = 0;
    for (const auto& line : art) n += static_cast<int>(std::count(line.begin(), line.end(), '#'));
    return n;
}

int expected_width(const std::string& tokens) {
    int width = 0;
    for (const char token : tokens) width += (token == '.' ? 0 : 1) + 1;
    return width;
}

struct Case {
    const char* name;
    std::string bytes;
    const char* tokens;  // what must be drawn, one token per character
};

const Case cases[] = {
    {"ascii", "AB", "AB"},
    {"two bytes", "\xC2\xB0", "d"},
    {"three bytes", "\xE2\x82\xAC", "e"},
    {"four bytes", "\xF0\x9F\x98\x80", "s"},
    {"mixed",
     "A\xC2\xB0"
     "B\xE2\x82\xAC",
     "AdBe"},
    {"missing code point",
     "A\xE4\xB8\xAD"
     "B",
     "A?B"},
    {"missing ascii", "AZB", "A?B"},
    {"control characters", "A\nB\t\x01", "A.B.."},
    {"C1 control",
     "\xC2\x80"
     "A",
     ".A"},
    {"stray continuation bytes",
     "A\x80\xBF"
     "B",
     "A??B"},
    {"overlong two bytes",
     "\xC0\xAF"
     "A",
     "?A"},
    {"overlong two bytes from C1", "\xC1\xBF", "?"},
    {"overlong three bytes", "\xE0\x80\xAF", "?"},
    {"overlong four bytes", "\xF0\x80\x80\xAF", "?"},
    {"surrogate",
     "\xED\xA0\x80"
     "A",
     "?A"},
    {"last surrogate", "\xED\xBF\xBF", "?"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", "?"},
    {"lead byte F5", "\xF5\x80\x80\x80", "?"},
    {"lead byte F8 and its tail", "\xF8\x88\x80\x80\x80", "?????"},
    {"byte FF",
     "A\xFF"
     "B",
     "A?B"},
    {"cut short by a character",
     "\xE2\x82"
     "A",
     "?A"},
    {"cut short by another lead", "\xF0\x9F\xC2\xB0", "?d"},
    {"cut short at the end, two bytes", "A\xC2", "A?"},
    {"cut short at the end, three bytes", "A\xE2\x82", "A?"},
    {"cut short at the end, four bytes", "A\xF0\x9F\x98", "A?"},
    {"only a lead byte", "\xF0", "?"},
};

// The text in a heap block of exactly its length, so that a read past its
// end is a fault the address sanitizer reports.
std::unique_ptr<char[]> exact_copy(const std::string& bytes, bool terminated) {
    std::unique_ptr<char[]> copy(new char[bytes.size() + (terminated ? 1 : 0)]);
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    if (terminated) copy[bytes.size()] = '\0';
    return copy;
}

TEST(Utf8, EachInputDrawsAndMeasuresItsCharacters) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Art art = expected_art(c.tokens);
        const int width = expected_width(c.tokens);

        const auto bounded = exact_copy(c.bytes, false);
        EXPECT_EQ(text_width(BarFont::font, bounded.get(), c.bytes.size(), 1, 1), width);
        const auto terminated = exact_copy(c.bytes, true);
        EXPECT_EQ(text_width(BarFont::font, terminated.get(), 1, 1), width);
        EXPECT_EQ(text_width(BarFont::font, c.bytes, 1, 1), width);

        Canvas by_string(40, 8);
        by_string.r.set_font(&BarFont::font);
        by_string.r.draw_string(0, 0, c.bytes, 1);
        EXPECT_TRUE(by_string.shows(0, 0, art));
        EXPECT_EQ(by_string.count(), ink(art)) << "ink outside the expected picture";

        Canvas by_pointer(40, 8);
        by_pointer.r.set_font(&BarFont::font);
        by_pointer.r.draw_string_scaled(0, 0, terminated.get(), 1, 1);
        EXPECT_TRUE(by_pointer.shows(0, 0, art));
    }
}

TEST(Utf8, WithoutAFallbackBadAndMissingCharactersOnlySpace) {
    // "A", a missing code point, a stray byte, a cut sequence: only the 'A'
    // is drawn, and each of the other three still takes its spacing.
    const std::string text = "A\xE4\xB8\xAD\x80\xE2\x82";
    EXPECT_EQ(text_width(BarFont::without_fallback, text, 1, 1), 2 + 1 + 1 + 1);
    Canvas c(20, 8);
    c.r.set_font(&BarFont::without_fallback);
    c.r.draw_string(0, 0, text, 1);
    EXPECT_TRUE(c.shows(
        0, 0, {"......", "......", "......", "......", "......", "......", "......", "#....."}));
    EXPECT_EQ(c.count(), 1);
}

TEST(Utf8, TheReaderStopsAtTheEndAndTakesWholeSequences) {
    struct Step {
        const char* bytes;
        size_t length;
        uint32_t code_point;
        size_t consumed;
    };
    const Step steps[] = {
        {"A", 1, 'A', 1},
        {"\xC2\xB0", 2, 0xB0, 2},
        {"\xEF\xBF\xBD", 3, 0xFFFD, 3},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF, 4},
        {"\xE2\x82\xAC", 2, malformed_code_point, 2},  // the end cuts it
        {"\xF0\x9F\x98\x80", 3, malformed_code_point, 3},
        {"\xE2"
         "A",
         2, malformed_code_point, 1},  // the 'A' is the next character
        {"\x80\x80", 2, malformed_code_point, 1},
        {"\xC0\x80", 2, malformed_code_point, 2},      // overlong NUL, one sequence
        {"\xE0\x9F\xBF", 3, malformed_code_point, 3},  // overlong U+07FF
        {"\xE0\xA0\x80", 3, 0x800, 3},
        {"\xED\x9F\xBF", 3, 0xD7FF, 3},
        {"\xED\xA0\x80", 3, malformed_code_point, 3},  // the first surrogate
        {"\xED\xBF\xBF", 3, malformed_code_point, 3},  // the last one
        {"\xEE\x80\x80", 3, 0xE000, 3},
        {"\xF0\x8F\xBF\xBF", 4, malformed_code_point, 4},  // overlong U+FFFF
        {"\xF4\x90\x80\x80", 4, malformed_code_point, 4},  // U+110000
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.bytes);
        const auto copy = exact_copy(std::string(s.bytes, s.length), false);
        const char* p = copy.get();
        EXPECT_EQ(next_code_point(p, copy.get() + s.length), s.code_point);
        EXPECT_EQ(static_cast<size_t>(p - copy.get()), s.consumed);
    }
}

TEST(Utf8, CharacterCallsTakeCodePointsAndSingleBytes) {
    Canvas c(20, 16);
    c.r.set_font(&BarFont::font);
    EXPECT_EQ(c.r.draw_char_scaled(0, 0, U'\u20AC', 2), 2);
    EXPECT_EQ(c.count(), 2 * 4 * 2);
    // Outside Unicode, a surrogate or a missing one: the fallback.
    for (const char32_t code_point : {char32_t{0x110000}, char32_t{0xD800}, char32_t{0x4E2D}}) {
        Canvas d(20, 16);
        d.r.set_font(&BarFont::font);
        EXPECT_EQ(d.r.draw_char_scaled(0, 0, code_point, 1), 1);
        EXPECT_EQ(d.count(), 6);
        EXPECT_EQ(char_width(BarFont::font, code_point, 3), 3);
    }
    // A single byte from 0x80 up is no character by itself.
    Canvas e(20, 16);
    e.r.set_font(&BarFont::font);
    EXPECT_EQ(e.r.draw_char_vcol(0, 0, static_cast<char>(0xB0)), 1);
    EXPECT_EQ(e.count(), 6);
    EXPECT_EQ(char_width(BarFont::font, static_cast<char>(0xB0)), 1);
    // A control character without a glyph: nothing, no width.
    EXPECT_EQ(e.r.draw_char_scaled(5, 0, U'\n', 2), 0);
    EXPECT_EQ(char_width(BarFont::font, '\n'), 0);
    EXPECT_EQ(e.count(), 6);
}

// Measuring UTF-8 at compile time.
static_assert(text_width(BarFont::font, "A\xC2\xB0\xE2\x82", 2, 1) == 3 * (2 + 2), "");

}  // namespace
