#ifndef MONOPANEL_FONT_TABLES_H
#define MONOPANEL_FONT_TABLES_H

// Writing a font as C++: the constant tables and the Font object the
// library draws with (fonts/font.h describes their layout).

#include <string>

#include "font_source.h"

namespace monopanel {
namespace font_compiler {

// The header that defines font_NAME (the tables) and font_NAME_obj (the
// Font) as inline constexpr data, so that text in the font can be measured
// at compile time and a program keeps only the fonts it uses.
std::string font_header(const FontSource& font, const std::string& name);

// Table bytes of the font as the header lays them out: glyph runs, glyphs
// and rows.
size_t font_table_bytes(const FontSource& font);

}  // namespace font_compiler
}  // namespace monopanel

#endif
