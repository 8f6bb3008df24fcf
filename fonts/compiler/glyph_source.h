#ifndef MONOPANEL_GLYPH_SOURCE_H
#define MONOPANEL_GLYPH_SOURCE_H

// Reading and writing glyph sources, the format of fonts/glyphs/README.md.

#include <string>

#include "font_source.h"

namespace monopanel {
namespace font_compiler {

// Reads a glyph source; any fault throws SourceError "file:line: error: ...".
FontSource read_glyph_source(const std::string& path);

// Whether a font's name can be part of C++ names (font_NAME, font_NAME_obj):
// letters, digits and underscores only; it may start with a digit.
bool is_name(const std::string& name);

// The glyph source of a font, as read_glyph_source reads it back.
std::string write_glyph_source(const FontSource& font, const std::string& comment);

}  // namespace font_compiler
}  // namespace monopanel

#endif
