// Switches between built-in fonts and scales, and centres and right-aligns
// text by measuring it first. Prints the buffer, '#' for a set pixel.

#include <cstdint>
#include <cstdio>

#include "example_screens.h"
#include "fonts/fonts.h"
#include "fonts/text_width.h"
#include "renderer/low_level_render.h"

namespace {

constexpr int width = 110;
constexpr int height = 70;

void print(const uint8_t* bits, int w, int h) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            std::putchar((bits[i / 8] >> (7 - i % 8)) & 1 ? '#' : '.');
        }
        std::putchar('\n');
    }
}

}  // namespace

void draw_fonts_and_scales(LowLevelRenderer& r) {
    // One line in each of three fonts at scale 1: glyph widths differ from
    // font to font, the height is always 8 rows. A space is as wide as one
    // spacing, so two of them part the words.
    r.set_font(&font_5x5_obj);
    r.draw_string(0, 0, "5x5  SCALE  1", 1);
    r.set_font(&font_BMplain_obj);
    r.draw_string(0, 9, "BMplain  scale  1", 1);
    r.set_font(&font_pzim3x5_obj);
    r.draw_string(0, 18, "PZIM3X5  SCALE  1", 1);

    // Scale 2 doubles every pixel and the spacing with it.
    r.set_font(&font_HUNTER_obj);
    r.draw_string_scaled(0, 27, "x2", 2, 1);

    // A headline centred on the buffer. text_width() is how far drawing
    // moves the cursor, which ends with one spacing (times the scale) after
    // the last glyph; centring leaves that gap out.
    const char* headline = "12:34";
    r.set_font(&font_SUPERDIG_obj);
    const int w = text_width(font_SUPERDIG_obj, headline, 3, 1) - 1 * 3;
    r.draw_string_scaled((width - w) / 2, 46, headline, 3, 1);

    // A small label right-aligned against the right edge.
    const char* label = "v2";
    r.set_font(&font_pzim3x5_obj);
    r.draw_string(width - (text_width(font_pzim3x5_obj, label, 1, 1) - 1), 27, label, 1);
}

// The tests draw the screen too, built without the program around it.
#ifndef MONOPANEL_EXAMPLE_SCREEN_ONLY
int main() {
    uint8_t bits[(width * height + 7) / 8] = {};
    LowLevelRenderer r(bits, width, height);
    draw_fonts_and_scales(r);
    print(bits, width, height);

    // Every built-in font measured on the same word, without the gap after it.
    for (int i = 0; i < builtin_font_count; ++i) {
        std::printf("font_%-18s \"Panel\" is %2d pixels wide\n", builtin_fonts[i].name,
                    text_width(*builtin_fonts[i].font, "Panel", 1, 1) - 1);
    }
    return 0;
}
#endif
