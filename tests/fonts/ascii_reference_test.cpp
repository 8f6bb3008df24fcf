// The built-in fonts' ASCII glyphs against the pixels of the first glyph
// tables, kept as a fixture: every printable character but the space, at
// scales 1 to 3, must draw exactly as those column bytes say and advance by
// their drawn width.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <canvas.h>

#include "fonts/fonts.h"
#include "renderer/low_level_render.h"

namespace {

#include "data/ascii_glyph_tables.inc"

using renderer_test::Canvas;

const Font* builtin(const std::string& name) {
    for (int i = 0; i < builtin_font_count; ++i) {
        if (name == builtin_fonts[i].name) return builtin_fonts[i].font;
    }
    return nullptr;
}

TEST(AsciiReference, EveryPrintableGlyphKeepsItsPixelsAtScalesOneToThree) {
    ASSERT_EQ(sizeof ascii_reference::tables / sizeof ascii_reference::tables[0], 25u);
    constexpr int x0 = 3;  // not on a byte boundary
    constexpr int y0 = 2;
    for (const auto& table : ascii_reference::tables) {
        const Font* font = builtin(table.name);
        ASSERT_NE(font, nullptr) << table.name;
        for (int code = 33; code <= 126; ++code) {
            const uint8_t* columns = table.bytes + (code - 32) * table.columns;
            int drawn = 0;
            for (int j = 0; j < table.columns; ++j)
                if (columns[j] != 0) drawn = j + 1;
            for (int scale = 1; scale <= 3; ++scale) {
                SCOPED_TRACE(std::string(table.name) + " '" + static_cast<char>(code) + "' scale " +
                             std::to_string(scale));
                // The expected picture straight from the column bytes.
                std::vector<std::string> art(
                    static_cast<size_t>(8 * scale + 2 * y0),
                    std::string(static_cast<size_t>(table.columns * scale + 2 * x0), '.'));
                int ink = 0;
                for (int j = 0; j < table.columns; ++j) {
                    for (int k = 0; k < 8; ++k) {
                        if (!((columns[j] >> k) & 1)) continue;
                        for (int dy = 0; dy < scale; ++dy)
                            for (int dx = 0; dx < scale; ++dx, ++ink)
                                art[static_cast<size_t>(y0 + k * scale + dy)]
                                   [static_cast<size_t>(x0 + j * scale + dx)] = '#';
                    }
                }
                Canvas c(table.columns * 3 + 2 * x0 + 9, 8 * 3 + 2 * y0);
                c.r.set_font(font);
                EXPECT_EQ(c.r.draw_char_scaled(x0, y0, static_cast<char>(code), scale),
                          drawn * scale);
                ASSERT_TRUE(c.shows(0, 0, art));
                ASSERT_EQ(c.count(), ink) << "ink outside the cell";
            }
        }
    }
}

}  // namespace
