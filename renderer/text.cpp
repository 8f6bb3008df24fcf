// Text: characters and strings in the current font, proportional widths and
// integer scaling.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fonts/font.h"
#include "fonts/text_width.h"
#include "renderer/low_level_render.h"
#include "renderer/raster.h"

namespace monopanel {

const uint8_t* LowLevelRenderer::glyph_for(char c, int& drawn_width) const {
    drawn_width = 0;
    if (current_font == nullptr) return nullptr;
    const uint8_t* glyph = current_font->get_char_data(glyph_index(c));
    if (glyph != nullptr) drawn_width = glyph_width(glyph, current_font->get_bytes_per_char());
    return glyph;
}

int LowLevelRenderer::draw_char_vcol(int x, int y, char c) { return draw_char_scaled(x, y, c, 1); }

int LowLevelRenderer::draw_char_scaled(int x, int y, char c, int scale) {
    int drawn_width = 0;
    const uint8_t* glyph = glyph_for(c, drawn_width);
    if (glyph == nullptr) return 0;
    if (scale < 1) scale = 1;
    // A column byte holds eight rows; taller fonts have nothing below them.
    const int rows = current_font->get_char_height() < 8 ? current_font->get_char_height() : 8;
    const Area area = drawable_area();
    const int64_t s = scale;
    const int64_t cells = drawn_width * s;
    // The columns of the glyph cell that the area keeps.
    const int64_t first = raster::max64(0, static_cast<int64_t>(area.left) - x);
    const int64_t last = raster::min64(cells - 1, static_cast<int64_t>(area.right) - x);
    if (first > last || rows <= 0) return drawn_width * scale;
    const unsigned row_bits = (1u << rows) - 1;
    if (cells <= 57) {
        // Each glyph row magnified into one bit pattern, cut to the area and
        // written to each of its `scale` buffer rows a few bytes at a time.
        uint64_t ink[8] = {};
        const uint64_t cell = ~uint64_t{0} << (64 - s);
        for (int j = 0; j < drawn_width; ++j) {
            unsigned column = glyph[j] & row_bits;
            for (int k = 0; column != 0; ++k, column >>= 1) {
                if (column & 1) ink[k] |= cell >> (j * s);
            }
        }
        const unsigned count = static_cast<unsigned>(last - first + 1);
        const uint64_t keep = ~uint64_t{0} << (64 - count);
        const size_t size =
            (static_cast<size_t>(frame_width) * static_cast<size_t>(frame_height) + 7) / 8;
        for (int k = 0; k < rows; ++k) {
            const uint64_t row_ink = (ink[k] << first) & keep;
            if (row_ink == 0) continue;
            const int64_t top = y + k * s;
            const int64_t first_row = raster::max64(top, area.top);
            const int64_t last_row = raster::min64(top + s - 1, area.bottom);
            for (int64_t row = first_row; row <= last_row; ++row) {
                raster::blend_pattern(frame_bits, size,
                                      static_cast<size_t>(row) * static_cast<size_t>(frame_width) +
                                          static_cast<size_t>(x + first),
                                      row_ink, count, text_color_bit);
            }
        }
        return drawn_width * scale;
    }
    // Wider cells: each run of set columns one span per buffer row.
    for (int k = 0; k < rows; ++k) {
        const int64_t top = y + k * s;
        const int64_t first_row = raster::max64(top, area.top);
        const int64_t last_row = raster::min64(top + s - 1, area.bottom);
        int j = 0;
        while (first_row <= last_row && j < drawn_width) {
            if (!((glyph[j] >> k) & 1)) {
                ++j;
                continue;
            }
            const int run_first = j;
            while (j < drawn_width && ((glyph[j] >> k) & 1)) ++j;
            for (int64_t row = first_row; row <= last_row; ++row) {
                fill_row(area, row, x + run_first * s, x + j * s - 1, text_color_bit);
            }
        }
    }
    return drawn_width * scale;
}

void LowLevelRenderer::draw_string(int x, int y, const std::string& text, int spacing) {
    draw_text(x, y, text.data(), text.size(), 1, spacing);
}

void LowLevelRenderer::draw_string(int x, int y, const char* text, int spacing) {
    if (text == nullptr) return;
    draw_text(x, y, text, std::strlen(text), 1, spacing);
}

void LowLevelRenderer::draw_string_scaled(int x, int y, const char* text, int scale, int spacing) {
    if (text == nullptr) return;
    draw_text(x, y, text, std::strlen(text), scale, spacing);
}

void LowLevelRenderer::draw_text(int x, int y, const char* text, size_t length, int scale,
                                 int spacing) {
    if (current_font == nullptr) return;
    int cursor = x;
    // The cursor moves by the measured advance, so text_width() is always
    // where drawing ends. Undrawable characters still advance by the spacing,
    // which scales by the factor as given even where the glyph itself is drawn
    // at no less than scale 1.
    for (size_t i = 0; i < length; ++i) {
        draw_char_scaled(cursor, y, text[i], scale);
        cursor += char_advance(*current_font, text[i], scale, spacing);
    }
}

}  // namespace monopanel
