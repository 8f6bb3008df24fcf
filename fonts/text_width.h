#ifndef MONOPANEL_FONTS_TEXT_WIDTH_H
#define MONOPANEL_FONTS_TEXT_WIDTH_H

#include <cstdint>
#include <string>

#include "fonts/font.h"

namespace monopanel {

// How much room text takes, by the same rules the renderer's text operations
// draw with: the renderer calls these functions for every width it returns or
// advances by, so a measured string and a drawn one cannot disagree. Nothing
// here allocates; the functions are constexpr, so widths of constant text can
// be worked out at compile time.

// Glyph index of c, or -1 when c cannot be drawn. Only the codes 32 to 127
// have glyphs: control characters are rejected, and so is every byte from 128
// up, which a (signed) char holds as a negative value.
constexpr int glyph_index(char c) {
    const int code = static_cast<signed char>(c);
    return code < 32 || code > 127 ? -1 : code - 32;
}

// Columns a glyph takes: up to its last column with any ink. Blank columns on
// the right take no room, blank columns on the left do; a blank glyph takes 0.
constexpr int glyph_width(const uint8_t* glyph, int bytes_per_glyph) {
    for (int j = bytes_per_glyph - 1; j >= 0; --j) {
        if (glyph[j] != 0) return j + 1;
    }
    return 0;
}

// Width that drawing c at scale 1 returns (draw_char_vcol): 0 for a character
// without a glyph.
constexpr int char_width(const Font& font, char c) {
    const uint8_t* glyph = font.get_char_data(glyph_index(c));
    return glyph == nullptr ? 0 : glyph_width(glyph, font.get_bytes_per_char());
}

// Width that draw_char_scaled returns: a scale below 1 draws at scale 1.
constexpr int char_width(const Font& font, char c, int scale) {
    return char_width(font, c) * (scale < 1 ? 1 : scale);
}

// How far a string operation moves its cursor over one character: the
// character's width plus the spacing, which scales by the factor as given.
constexpr int char_advance(const Font& font, char c, int scale, int spacing) {
    return char_width(font, c, scale) + spacing * scale;
}

// How far draw_string_scaled moves its cursor over a NUL-terminated string:
// the start of whatever would be drawn next. The advance includes the spacing
// after the last character, so the ink of a non-empty string ends spacing *
// scale pixels before it (and may end earlier where the last glyphs are
// blank). A null pointer measures as an empty string.
constexpr int text_width(const Font& font, const char* text, int scale, int spacing) {
    int width = 0;
    if (text == nullptr) return width;
    for (const char* p = text; *p != '\0'; ++p) width += char_advance(font, *p, scale, spacing);
    return width;
}

// The same over every stored character, NUL bytes included (each advances by
// the spacing only), as draw_string walks a standard string; at scale 1 this
// is how far draw_string moves its cursor.
inline int text_width(const Font& font, const std::string& text, int scale, int spacing) {
    int width = 0;
    for (const char c : text) width += char_advance(font, c, scale, spacing);
    return width;
}

}  // namespace monopanel

#ifndef MONOPANEL_NO_GLOBAL_NAMES
using monopanel::char_advance;
using monopanel::char_width;
using monopanel::glyph_index;
using monopanel::glyph_width;
using monopanel::text_width;
#endif

#endif
