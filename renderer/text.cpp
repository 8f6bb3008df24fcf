// Text: characters and strings in the current font, proportional widths and
// integer scaling.

#include <cstdint>
#include <string>

#include "fonts/font.h"
#include "renderer/low_level_render.h"
#include "renderer/raster.h"

const uint8_t* LowLevelRenderer::glyph_for(char c, int& drawn_width) const {
    drawn_width = 0;
    if (current_font == nullptr) return nullptr;
    // char is signed here: bytes from 128 up are negative and rejected too.
    const int code = static_cast<signed char>(c);
    if (code < 32 || code > 127) return nullptr;
    const uint8_t* glyph = current_font->get_char_data(code - 32);
    if (glyph == nullptr) return nullptr;
    // Blank columns on the right take no room; blank columns on the left do.
    for (int j = current_font->get_bytes_per_char() - 1; j >= 0; --j) {
        if (glyph[j] != 0) {
            drawn_width = j + 1;
            break;
        }
    }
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
    if (scale == 1) {
        for (int j = 0; j < drawn_width; ++j) {
            for (int k = 0; k < rows; ++k) {
                if ((glyph[j] >> k) & 1) set_pixel(x + j, y + k, text_color_bit);
            }
        }
        return drawn_width;
    }
    // Magnified, each glyph row becomes `scale` buffer rows, and a run of set
    // columns in it one span per buffer row.
    const Area area = drawable_area();
    const int64_t s = scale;
    for (int k = 0; k < rows; ++k) {
        const int64_t top = y + k * s;
        if (top > area.bottom || top + s - 1 < area.top) continue;
        int j = 0;
        while (j < drawn_width) {
            if (!((glyph[j] >> k) & 1)) {
                ++j;
                continue;
            }
            const int run_first = j;
            while (j < drawn_width && ((glyph[j] >> k) & 1)) ++j;
            const int64_t from = x + run_first * s;
            const int64_t to = x + j * s - 1;
            for (int64_t row = top; row < top + s; ++row) fill_row(area, row, from, to, text_color_bit);
        }
    }
    return drawn_width * scale;
}

void LowLevelRenderer::draw_string(int x, int y, const std::string& text, int spacing) {
    if (current_font == nullptr) return;
    int cursor = x;
    for (size_t i = 0; i < text.size(); ++i) cursor += draw_char_vcol(cursor, y, text[i]) + spacing;
}

void LowLevelRenderer::draw_string_scaled(int x, int y, const char* text, int scale,
                                          int spacing) {
    if (current_font == nullptr) return;
    int cursor = x;
    // The spacing scales by the factor as given, even where the glyph itself
    // is drawn at no less than scale 1.
    for (const char* p = text; *p != '\0'; ++p) {
        cursor += draw_char_scaled(cursor, y, *p, scale) + spacing * scale;
    }
}
