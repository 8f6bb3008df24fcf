#ifndef MONOPANEL_FONTS_FONT_H
#define MONOPANEL_FONTS_FONT_H

#include <cstdint>

namespace monopanel {

// Non-owning descriptor of a constant glyph table.
//
// The table covers character codes 32 to 127: glyph index = code - 32. Each
// glyph is bytes_per_glyph column bytes, leftmost column first; bit k of a
// column byte is row k counted from the top, and a set bit is ink.
class Font {
public:
    // constexpr so that a font defined at namespace scope is constant data
    // with no start-up constructor, and can stay in read-only memory.
    constexpr Font(const uint8_t* table, int count, int bytes_per_char, int char_height)
        : glyph_data(table),
          glyph_count(count),
          bytes_per_glyph(bytes_per_char),
          glyph_height(char_height) {}

    // Takes a glyph index, not a character code. Null outside the table.
    constexpr const uint8_t* get_char_data(int index) const {
        if (index < 0 || index >= glyph_count) return nullptr;
        return glyph_data + index * bytes_per_glyph;
    }

    constexpr int get_bytes_per_char() const { return bytes_per_glyph; }
    constexpr int get_char_height() const { return glyph_height; }

private:
    const uint8_t* glyph_data;
    int glyph_count;
    int bytes_per_glyph;
    int glyph_height;
};

}  // namespace monopanel

#ifndef MONOPANEL_NO_GLOBAL_NAMES
using monopanel::Font;
#endif

#endif
