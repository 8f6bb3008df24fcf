/*
 * Places separately measured bitmaps into one common cell. assemble_font goes over the glyphs
 * twice: first to find how far they reach on each side of the pen and the baseline, then to shift
 * their bits into rows of the resulting size. The fallback box is sized between the two passes,
 * because it may enlarge the cell. missing_glyphs_warning only builds text and leaves reporting to
 * its caller.
 */
#include "imported_font.h"

#include <algorithm>

#include "glyph_source.h"

namespace monopanel {
namespace font_compiler {

FontSource assemble_font(const std::string& where, const std::string& name,
                         const std::vector<ImportedGlyph>& glyphs, int ascent, int descent,
                         int line_height) {
    int cell_left = 0;
    int cell_right = 1;  // one past the last column
    int above = std::max(ascent, 1);
    int below = std::max(descent, 0);
    bool has_fallback = false;
    for (const ImportedGlyph& g : glyphs) {
        if (g.code_point == 0xFFFD) has_fallback = true;
        // A glyph without pixels, such as a space, does not stretch the cell, but the second pass
        // still stores it with its advance.
        if (g.width <= 0 || g.height <= 0) continue;
        cell_left = std::min(cell_left, g.left);
        cell_right = std::max(cell_right, g.left + g.width);
        above = std::max(above, g.top);
        // A bitmap of 9 rows with top 7 has 2 rows below the baseline.
        below = std::max(below, g.height - g.top);
    }
    // The fallback box: the height of the ascent less a fifth, half as wide.
    const int box_height = std::max(3, above - above / 5);
    const int box_width = std::max(3, box_height / 2 + 1);
    if (!has_fallback) {
        cell_right = std::max(cell_right, box_width);
        // Needed for very low fonts: with above at 1 the box still has 3 rows, and its first row
        // index would be negative.
        above = std::max(above, box_height);
    }
    const int width = cell_right - cell_left;
    const int height = above + below;
    if (width > max_cell || height > max_cell) {
        throw SourceError(where + ": error: the glyphs need a cell of " + std::to_string(width) +
                          " x " + std::to_string(height) +
                          " pixels; a font's cell is at most 64 x 64 (choose a smaller size or "
                          "fewer glyphs)");
    }

    FontSource font;
    font.path = where;
    font.name = name;
    font.width = width;
    font.height = height;
    font.ascent = above;
    font.line_height = line_height > 0 && line_height <= max_line_height ? line_height : -1;
    for (const ImportedGlyph& g : glyphs) {
        SourceGlyph glyph;
        glyph.advance = std::min(std::max(g.advance, 0), max_advance);
        glyph.rows.assign(static_cast<size_t>(height), 0);
        for (int r = 0; r < g.height; ++r) {
            // The first pass made above at least g.top and below at least g.height - g.top, so row
            // stays inside the cell.
            const int row = above - g.top + r;
            for (int c = 0; c < g.width; ++c) {
                if ((g.rows[static_cast<size_t>(r)] >> c) & 1)
                    glyph.rows[static_cast<size_t>(row)] |= uint64_t{1} << (g.left - cell_left + c);
            }
        }
        // If a code point occurs twice, the later glyph replaces the earlier one.
        font.glyphs[g.code_point] = glyph;
    }
    if (!has_fallback) {
        SourceGlyph box;
        box.advance = box_width + 1;
        box.rows.assign(static_cast<size_t>(height), 0);
        // For a width of 5, full is 31 (all five columns) and sides is 17 (the first and last).
        // The cell limit keeps box_width well under 64, so the shifts are valid.
        const uint64_t full = (uint64_t{1} << box_width) - 1;
        const uint64_t sides = 1 | (uint64_t{1} << (box_width - 1));
        for (int r = 0; r < box_height; ++r) {
            const bool edge = r == 0 || r == box_height - 1;
            box.rows[static_cast<size_t>(above - box_height + r)] = edge ? full : sides;
        }
        font.glyphs[0xFFFD] = box;
    }
    font.has_fallback = true;
    font.fallback = 0xFFFD;
    return font;
}

std::string missing_glyphs_warning(const std::string& where, const std::vector<uint32_t>& missing,
                                   size_t requested) {
    std::string list;
    const size_t shown = std::min<size_t>(missing.size(), 24);
    for (size_t i = 0; i < shown; ++i) list += (i ? ", " : "") + glyph_name(missing[i]);
    if (shown < missing.size()) list += " and " + std::to_string(missing.size() - shown) + " more";
    return where + ": warning: the font has no glyph for " + std::to_string(missing.size()) +
           " of the " + std::to_string(requested) + " requested code points: " + list;
}

}  // namespace font_compiler
}  // namespace monopanel
