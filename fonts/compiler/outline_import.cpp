/*
 * Renders the selected glyphs of an outline font into one-bit bitmaps and hands them to
 * assemble_font. Without FreeType at build time, the same two functions exist but report no
 * support and throw. With it, read_outline_font opens the face, sets the size, intersects the
 * font's character map with the selection, and copies each rendered bitmap before loading the
 * next. Failures leave as SourceError, and the Library object releases FreeType on the way out.
 */
#include "outline_import.h"

#ifdef MONOPANEL_WITH_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

#include <set>

#include "imported_font.h"

namespace monopanel {
namespace font_compiler {

#ifndef MONOPANEL_WITH_FREETYPE

bool can_import_outlines() { return false; }

FontSource read_outline_font(const std::string& path, int, const std::string&,
                             const GlyphSelection&, std::vector<uint32_t>&) {
    throw SourceError(path +
                      ": error: this font compiler was built without FreeType, so it cannot "
                      "import TrueType or OpenType fonts (install libfreetype-dev and rebuild)");
}

#else

namespace {

// FreeType's own words for its error codes.
const char* freetype_reason(FT_Error error) {
#undef FTERRORS_H_
// These macros turn FreeType's error list into the initialiser of the array below: each entry
// becomes a {code, message} pair, and the end marker adds a null entry and closes the array. The
// header's guard is undefined first so that it can be included again here.
#define FT_ERRORDEF(e, v, s) {e, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST \
    { 0, nullptr }        \
    }                     \
    ;
    static const struct {
        int code;
        const char* message;
    } reasons[] =
#include FT_ERRORS_H
        for (const auto& r : reasons) {
        if (r.message != nullptr && r.code == error) return r.message;
    }
    return "unknown error";
}

// Frees the face before the library that owns it. As a destructor, it also runs when a step after
// the start throws.
struct Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

[[noreturn]] void fail(const std::string& path, const std::string& what, FT_Error error) {
    throw SourceError(path + ": error: FreeType " + what + ": " + freetype_reason(error));
}

}  // namespace

bool can_import_outlines() { return true; }

FontSource read_outline_font(const std::string& path, int size, const std::string& name,
                             const GlyphSelection& selection, std::vector<uint32_t>& missing) {
    Library ft;
    FT_Error error = FT_Init_FreeType(&ft.library);
    if (error) fail(path, "cannot start", error);
    error = FT_New_Face(ft.library, path.c_str(), 0, &ft.face);
    if (error) fail(path, "cannot open the font", error);
    // A width of 0 tells FreeType to use the same value as the height.
    error = FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(size));
    if (error) fail(path, "cannot set the size " + std::to_string(size), error);

    // The code points the font maps, among the selected ones.
    std::set<uint32_t> present;
    FT_UInt index = 0;
    // FreeType sets index to 0 when the character map has no further entries, which ends the loop.
    for (FT_ULong c = FT_Get_First_Char(ft.face, &index); index != 0;
         c = FT_Get_Next_Char(ft.face, c, &index)) {
        if (c <= 0x10FFFF && selection.wants(static_cast<uint32_t>(c)))
            present.insert(static_cast<uint32_t>(c));
    }
    std::vector<ImportedGlyph> glyphs;
    for (const uint32_t c : present) {
        error = FT_Load_Char(ft.face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
        if (error) fail(path, "cannot render " + glyph_name(c), error);
        // The slot belongs to the face and is overwritten by the next load, so everything needed
        // is copied into g within this pass.
        const FT_GlyphSlot slot = ft.face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        ImportedGlyph g;
        g.code_point = c;
        // Advances are in 64ths of a pixel, and adding 32 rounds to the nearest: 480 (7.5 pixels)
        // becomes 512 >> 6 = 8.
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(bitmap.width);
        g.height = static_cast<int>(bitmap.rows);
        // Must come before the copy, as a row has just 64 bits to shift into.
        if (g.width > max_cell || g.height > max_cell) {
            throw SourceError(path + ": error: " + glyph_name(c) + " is " +
                              std::to_string(g.width) + " x " + std::to_string(g.height) +
                              " pixels at size " + std::to_string(size) +
                              "; a font's cell is at most 64 x 64");
        }
        g.rows.assign(static_cast<size_t>(g.height), 0);
        for (int r = 0; r < g.height; ++r) {
            // Rows are pitch bytes apart, which may be more than the width needs.
            const unsigned char* row = bitmap.buffer + r * bitmap.pitch;
            for (int col = 0; col < g.width; ++col) {
                // FreeType puts the leftmost pixel in the highest bit of a byte, while rows use
                // the lowest. Column 10 is read from byte 1, bit 5, and stored in bit 10.
                if ((row[col >> 3] >> (7 - (col & 7))) & 1)
                    g.rows[static_cast<size_t>(r)] |= uint64_t{1} << col;
            }
        }
        glyphs.push_back(g);
    }

    missing.clear();
    for (const uint32_t c : selection.required_code_points())
        if (present.count(c) == 0) missing.push_back(c);
    if (glyphs.empty())
        throw SourceError(path + ": error: none of the requested glyphs is in the font");
    const FT_Size_Metrics& metrics = ft.face->size->metrics;
    // FreeType gives the descender as negative below the baseline, so it is negated before
    // rounding: -160 becomes 192 >> 6 = 3 rows.
    return assemble_font(path, name, glyphs, static_cast<int>((metrics.ascender + 32) >> 6),
                         static_cast<int>((-metrics.descender + 32) >> 6),
                         static_cast<int>((metrics.height + 32) >> 6));
}

#endif

}  // namespace font_compiler
}  // namespace monopanel
