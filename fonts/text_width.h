#ifndef MONOPANEL_FONTS_TEXT_WIDTH_H
#define MONOPANEL_FONTS_TEXT_WIDTH_H

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fonts/font.h"
#include "fonts/utf8.h"

// How much room text takes, by the same rules the renderer's text operations
// draw with: the renderer calls these functions for every width it returns or
// advances by, so a measured string and a drawn one cannot disagree. Text is
// UTF-8. Nothing here allocates, and everything but the std::string forms is
// constexpr: the width of constant text in a built-in font is a constant.
// Widths saturate at INT_MAX (and INT_MIN) instead of wrapping.

namespace monopanel {

// Control characters (below U+0020 and U+007F to U+009F) that the font has
// no glyph for draw nothing and take no room; the string operations still add
// their spacing after them.
constexpr bool is_control_character(uint32_t code_point) {
    return code_point < 0x20u || (code_point >= 0x7Fu && code_point < 0xA0u);
}

// The index of the glyph drawn for a code point (malformed_code_point for a
// malformed sequence): the font's own, else its fallback glyph, else none
// (Font::no_glyph). A control character without a glyph of its own draws
// none.
constexpr int resolve_glyph_index(const Font& font, uint32_t code_point) {
    if (code_point != malformed_code_point) {
        const int index = font.find_glyph_index(code_point);
        if (index >= 0) return index;
        if (is_control_character(code_point)) return Font::no_glyph;
    }
    return font.fallback_index();
}

// The same glyph, or null.
constexpr const Glyph* resolve_glyph(const Font& font, uint32_t code_point) {
    const int index = resolve_glyph_index(font, code_point);
    return index < 0 ? nullptr : &font.glyph(index);
}

namespace text_detail {

// Pens and sums stay within these bounds, and one character moves them by at
// most step_limit, so that no sum of them overflows (one character's advance
// alone can reach 255 * INT_MAX + INT_MAX * INT_MAX); both are far beyond
// int, where every result saturates anyway.
constexpr int64_t sum_limit = int64_t{1} << 61;
constexpr int64_t step_limit = int64_t{1} << 40;

constexpr int64_t clamp_sum(int64_t v) {
    return v > sum_limit ? sum_limit : (v < -sum_limit ? -sum_limit : v);
}

// The pen after a character of this advance and gap (both wide).
constexpr int64_t next_pen(int64_t pen, int64_t advance, int64_t gap) {
    const int64_t step = advance + gap;
    return clamp_sum(pen +
                     (step > step_limit ? step_limit : (step < -step_limit ? -step_limit : step)));
}

constexpr int saturate(int64_t v) {
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

constexpr int64_t glyph_advance(const Glyph* glyph, int scale) {
    return glyph == nullptr ? 0 : int64_t{glyph->advance} * (scale < 1 ? 1 : scale);
}

constexpr int64_t glyph_advance(const Font& font, int index, int scale) {
    // By index, not through a pointer compared with null, which some
    // compilers (GCC with the sanitizers) cannot follow in a constant
    // expression.
    return index < 0 ? 0 : int64_t{font.glyph(index).advance} * (scale < 1 ? 1 : scale);
}

constexpr int64_t text_advance(const Font& font, const char* text, size_t length, int scale,
                               int spacing) {
    int64_t width = 0;
    const int64_t gap = int64_t{spacing} * scale;
    const char* p = text;
    const char* const end = text + length;
    while (p < end) {
        const uint32_t code_point = next_code_point(p, end);
        width =
            next_pen(width, glyph_advance(font, resolve_glyph_index(font, code_point), scale), gap);
    }
    return width;
}

// The code point of a single byte: bytes from 0x80 up are no character by
// themselves.
constexpr uint32_t byte_code_point(char c) {
    const char* p = &c;
    return next_code_point(p, &c + 1);
}

}  // namespace text_detail

// Width that draw_char_scaled returns for a code point: the glyph's advance
// times the scale (a scale below 1 draws at scale 1); 0 when nothing is drawn.
constexpr int char_width(const Font& font, char32_t code_point, int scale) {
    return text_detail::saturate(
        text_detail::glyph_advance(font, resolve_glyph_index(font, code_point), scale));
}

// The same for a single byte, as draw_char_vcol and draw_char_scaled take it:
// a byte from 0x80 up is malformed UTF-8 on its own and measures as the
// fallback glyph.
constexpr int char_width(const Font& font, char c, int scale) {
    return char_width(font, static_cast<char32_t>(text_detail::byte_code_point(c)), scale);
}

constexpr int char_width(const Font& font, char c) { return char_width(font, c, 1); }

// How far a string operation moves its cursor over one character: the
// character's width plus the spacing, which scales by the factor as given.
constexpr int char_advance(const Font& font, char c, int scale, int spacing) {
    return text_detail::saturate(
        text_detail::glyph_advance(font, resolve_glyph_index(font, text_detail::byte_code_point(c)),
                                   scale) +
        int64_t{spacing} * scale);
}

// How far draw_string_scaled moves its cursor over `length` bytes of UTF-8:
// the start of whatever would be drawn next. The advance includes the spacing
// after the last character, so the ink of a non-empty string ends at least
// spacing * scale pixels before it.
constexpr int text_width(const Font& font, const char* text, size_t length, int scale,
                         int spacing) {
    return text == nullptr ? 0
                           : text_detail::saturate(
                                 text_detail::text_advance(font, text, length, scale, spacing));
}

// The same over a NUL-terminated string; a null pointer measures as empty.
constexpr int text_width(const Font& font, const char* text, int scale, int spacing) {
    return text == nullptr ? 0 : text_width(font, text, string_length(text), scale, spacing);
}

// The same over every stored byte, NUL bytes included (each advances by the
// spacing only), as draw_string walks a standard string; at scale 1 this is
// how far draw_string moves its cursor.
inline int text_width(const Font& font, const std::string& text, int scale, int spacing) {
    return text_width(font, text.data(), text.size(), scale, spacing);
}

}  // namespace monopanel

#ifndef MONOPANEL_NO_GLOBAL_NAMES
using monopanel::char_advance;
using monopanel::char_width;
using monopanel::resolve_glyph;
using monopanel::text_width;
#endif

#endif
