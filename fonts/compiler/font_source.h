#ifndef MONOPANEL_FONT_SOURCE_H
#define MONOPANEL_FONT_SOURCE_H

// A font as the font compiler holds it between reading and writing: the
// glyph source's model, whatever it was read from. Host programs only.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace monopanel {
namespace font_compiler {

constexpr int max_cell = 64;      // rows and columns of a cell
constexpr int max_advance = 255;  // an advance is stored in a byte
constexpr int max_line_height = 255;

// A fault in an input, already worded "file:line: error: ...".
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SourceGlyph {
    int line = 0;      // where the glyph starts in its source, for messages
    int advance = -1;  // -1: the drawn width
    // One word per row of the cell, top first; bit c is column c.
    std::vector<uint64_t> rows;
};

struct FontSource {
    std::string path;
    std::string name;
    int width = 0;
    int height = 0;
    int ascent = -1;       // -1: height
    int line_height = -1;  // -1: height + 1
    bool has_fallback = false;
    uint32_t fallback = 0;
    std::map<uint32_t, SourceGlyph> glyphs;

    int real_ascent() const { return ascent < 0 ? height : ascent; }
    int real_line_height() const { return line_height < 0 ? height + 1 : line_height; }
};

// Last inked column + 1; 0 for a blank glyph.
inline int drawn_width(const SourceGlyph& glyph) {
    uint64_t any = 0;
    for (const uint64_t row : glyph.rows) any |= row;
    int width = 0;
    while (any != 0) {
        ++width;
        any >>= 1;
    }
    return width;
}

inline int advance_of(const SourceGlyph& glyph) {
    return glyph.advance >= 0 ? glyph.advance : drawn_width(glyph);
}

// How a glyph is named in messages and written in sources: space and del by
// those names, other printable ASCII as itself, everything else as U+XXXX.
std::string glyph_name(uint32_t code_point);
// The same quoted for a message: 'A', space, U+00B0.
std::string quoted_glyph_name(uint32_t code_point);

}  // namespace font_compiler
}  // namespace monopanel

#endif
