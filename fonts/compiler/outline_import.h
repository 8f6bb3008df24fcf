#ifndef MONOPANEL_OUTLINE_IMPORT_H
#define MONOPANEL_OUTLINE_IMPORT_H

// Rasterising a TrueType or OpenType font with FreeType: monochrome, hinted
// at the pixel size asked for. Only the font compiler, on the build machine,
// links FreeType.

#include <string>
#include <vector>

#include "font_source.h"
#include "glyph_selection.h"

namespace monopanel {
namespace font_compiler {

// Whether this compiler was built with FreeType.
bool can_import_outlines();

// The selected glyphs of the font at `path` at `size` pixels per em; the
// requested ones it lacks go to `missing`. A FreeType failure throws
// SourceError naming the file and FreeType's reason.
FontSource read_outline_font(const std::string& path, int size, const std::string& name,
                             const GlyphSelection& selection, std::vector<uint32_t>& missing);

}  // namespace font_compiler
}  // namespace monopanel

#endif
