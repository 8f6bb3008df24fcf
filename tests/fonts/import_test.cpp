// Fonts brought in from elsewhere: a hand-written BDF drawn pixel for pixel,
// and DejaVu Sans rasterised at three sizes, each glyph against FreeType's
// own monochrome bitmap of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <canvas.h>

#include "bdf_fixture.h"
#include "fonts/font.h"
#include "fonts/text_width.h"
#include "renderer/low_level_render.h"

#ifdef DEJAVU_PATH
#include <ft2build.h>
#include FT_FREETYPE_H

#include "dejavu12.h"
#include "dejavu16.h"
#include "dejavu24.h"
#endif

namespace {

using renderer_test::Canvas;

// tests/fonts/data/fixture.bdf: 'j' has the bounding box 3 x 6 at (-1, -2),
// so its hook reaches one column left of the pen and two rows below the
// baseline; the font's cell starts there, one column left of the pen.
TEST(BdfImport, GlyphsLandWhereTheirBoundingBoxesSay) {
    const Font& font = font_bdf_fixture_obj;
    EXPECT_EQ(font.cell_width(), 4);
    EXPECT_EQ(font.cell_height(), 7);
    EXPECT_EQ(font.ascent(), 5);
    Canvas c(12, 10);
    c.r.set_font(&font);
    c.r.draw_string(1, 1, "Aj", 0);
    EXPECT_TRUE(c.shows(0, 0,
                        {
                            "..........",
                            "...#......",
                            "..#.#..#..",
                            "..###.....",
                            "..#.#..#..",
                            "..#.#..#..",
                            ".......#..",
                            ".....##...",
                            "..........",
                        }));
    EXPECT_EQ(c.count(), 16);
    // The advances are the BDF's DWIDTH.
    EXPECT_EQ(text_width(font, "Aj \xC2\xB0", 1, 0), 4 + 3 + 3 + 3);
    // The degree sign is the first two columns from the pen, top two rows.
    Canvas d(6, 8);
    d.r.set_font(&font);
    EXPECT_EQ(d.r.draw_char_scaled(0, 0, U'\u00B0', 1), 3);
    EXPECT_TRUE(d.shows(0, 0, {".##...", ".##...", "......"}));
    EXPECT_EQ(d.count(), 4);
    // What the import left out falls back to the box it made.
    EXPECT_NE(font.find_glyph(0xFFFD), nullptr);
    EXPECT_EQ(font.fallback_glyph(), font.find_glyph(0xFFFD));
    EXPECT_EQ(font.find_glyph('B'), nullptr);
}

#ifdef DEJAVU_PATH

struct Imported {
    int size;
    const Font* font;
};

// Each glyph drawn by the library against FreeType's bitmap of it, placed by
// the bitmap's own offsets: the cell's left edge is the pen, or the furthest
// left any glyph reaches, and its baseline is the font's ascent.
TEST(OutlineImport, EveryGlyphIsFreeTypesMonochromeBitmap) {
    const Imported imported[] = {
        {12, &font_dejavu12_obj}, {16, &font_dejavu16_obj}, {24, &font_dejavu24_obj}};
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, DEJAVU_PATH, 0, &face), 0);
    for (const Imported& f : imported) {
        ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(f.size)), 0);
        std::vector<char32_t> code_points;
        for (char32_t c = 0x20; c <= 0x7E; ++c) code_points.push_back(c);
        for (const char32_t c :
             {0xB0, 0xB1, 0xB5, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192, 0x2193})
            if (FT_Get_Char_Index(face, c) != 0) code_points.push_back(c);
        // The cell's left edge, by the rule above.
        int cell_left = 0;
        for (const char32_t c : code_points) {
            ASSERT_EQ(FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
            if (face->glyph->bitmap.width > 0 && face->glyph->bitmap.rows > 0)
                cell_left = std::min(cell_left, face->glyph->bitmap_left);
        }
        for (const char32_t c : code_points) {
            SCOPED_TRACE("size " + std::to_string(f.size) + " U+" + std::to_string(c));
            ASSERT_EQ(FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
            const FT_GlyphSlot slot = face->glyph;
            ASSERT_EQ(slot->bitmap.pixel_mode, FT_PIXEL_MODE_MONO);
            const int width = f.font->cell_width() + 4;
            const int height = f.font->cell_height() + 4;
            renderer_test::Art expected(static_cast<size_t>(height),
                                        std::string(static_cast<size_t>(width), '.'));
            int ink = 0;
            for (unsigned row = 0; row < slot->bitmap.rows; ++row) {
                const unsigned char* bits = slot->bitmap.buffer + row * slot->bitmap.pitch;
                for (unsigned col = 0; col < slot->bitmap.width; ++col) {
                    if (!((bits[col >> 3] >> (7 - (col & 7))) & 1)) continue;
                    const int x = 2 + slot->bitmap_left - cell_left + static_cast<int>(col);
                    const int y = 2 + f.font->ascent() - slot->bitmap_top + static_cast<int>(row);
                    expected[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
                    ++ink;
                }
            }
            Canvas canvas(width, height);
            canvas.r.set_font(f.font);
            EXPECT_EQ(canvas.r.draw_char_scaled(2, 2, c, 1),
                      static_cast<int>((slot->advance.x + 32) >> 6));
            ASSERT_TRUE(canvas.shows(0, 0, expected));
            ASSERT_EQ(canvas.count(), ink);
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

#endif

}  // namespace
