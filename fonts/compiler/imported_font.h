#ifndef MONOPANEL_IMPORTED_FONT_H
#define MONOPANEL_IMPORTED_FONT_H

// The step every import shares: glyphs given by their bitmaps, their place
// about the pen and their advance, set into one cell as a FontSource.

#include <cstdint>
#include <string>
#include <vector>

#include "font_source.h"

namespace monopanel {
namespace font_compiler {

struct ImportedGlyph {
    uint32_t code_point = 0;
    int advance = 0;  // pen movement in pixels
    int left = 0;     // the bitmap's first column, from the pen (may be negative)
    int top = 0;      // rows of the bitmap above the baseline (its first row is top - 1 up)
    int width = 0;
    int height = 0;
    std::vector<uint64_t> rows;  // height rows, bit c is column c
};

// The font's cell is the smallest that holds every glyph and the font's own
// ascent and descent; its left edge is the pen, or the furthest any glyph
// reaches left of it, so that glyphs keep their places relative to each
// other. A font without U+FFFD gets one, a box, as its fallback. `where`
// names the input in messages.
FontSource assemble_font(const std::string& where, const std::string& name,
                         const std::vector<ImportedGlyph>& glyphs, int ascent, int descent,
                         int line_height);

// The one warning for requested glyphs the font does not have.
std::string missing_glyphs_warning(const std::string& where, const std::vector<uint32_t>& missing,
                                   size_t requested);

}  // namespace font_compiler
}  // namespace monopanel

#endif
