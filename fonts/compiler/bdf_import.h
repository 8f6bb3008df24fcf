#ifndef MONOPANEL_BDF_IMPORT_H
#define MONOPANEL_BDF_IMPORT_H

// Reading a BDF 2.1 bitmap font (the X11 format) into a FontSource.

#include <string>
#include <vector>

#include "font_source.h"
#include "glyph_selection.h"

namespace monopanel {
namespace font_compiler {

// Reads the BDF text `contents`, named `path` in messages; keeps the
// selected glyphs, and lists the requested ones the font lacks in
// `missing`. Any fault throws SourceError "path:line: error: ...".
FontSource read_bdf_text(const std::string& path, const std::string& contents,
                         const std::string& name, const GlyphSelection& selection,
                         std::vector<uint32_t>& missing);

FontSource read_bdf(const std::string& path, const std::string& name,
                    const GlyphSelection& selection, std::vector<uint32_t>& missing);

}  // namespace font_compiler
}  // namespace monopanel

#endif
