// Text: characters and strings in the current font, proportional widths and
// integer scaling.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fonts/font.h"
#include "fonts/text_width.h"
#include "renderer/low_level_render.h"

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
    for (int j = 0; j < drawn_width; ++j) {
        for (int k = 0; k < rows; ++k) {
            if (!((glyph[j] >> k) & 1)) continue;
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    set_pixel(x + j * scale + dx, y + k * scale + dy, text_color_bit);
                }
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

void LowLevelRenderer::draw_string_scaled(int x, int y, const char* text, int scale,
                                          int spacing) {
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
