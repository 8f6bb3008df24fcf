#ifndef MONOPANEL_GLYPH_SELECTION_H
#define MONOPANEL_GLYPH_SELECTION_H

// Which code points an imported font brings: a list such as
// "U+0020-U+007E U+00B0", or by default printable ASCII and whichever of the
// symbols every built-in font has the imported font holds too.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace monopanel {
namespace font_compiler {

struct GlyphSelection {
    std::vector<std::pair<uint32_t, uint32_t>> ranges;  // inclusive
    // The default set: its symbols are taken only where the font has them,
    // and only missing ASCII is worth a warning.
    bool is_default = true;

    bool wants(uint32_t code_point) const;
    // Every selected code point, in order (each once).
    std::vector<uint32_t> code_points() const;
    // The selected code points a font is asked to have: all but the default
    // set's symbols, which it may lack without a warning (in order, each once).
    std::vector<uint32_t> required_code_points() const;
};

GlyphSelection default_selection();

// Reads a list of code points and ranges parted by spaces or commas; false
// with the reason in `error` for anything else.
bool parse_selection(const std::string& text, GlyphSelection& selection, std::string& error);

// The value of a hex digit, or -1 for any other character.
inline int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A code point written U+ and 4 to 6 hex digits, up to U+10FFFF.
bool parse_code_point(const std::string& text, uint32_t& code);

// The symbols of the default set: ° µ ± € • … ← ↑ → ↓ and U+FFFD.
bool is_default_symbol(uint32_t code_point);

}  // namespace font_compiler
}  // namespace monopanel

#endif
