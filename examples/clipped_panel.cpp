// A list that scrolls inside a framed panel. The clip rectangle keeps every
// line of text inside the frame, however far it reaches, so the list code
// never has to cut its lines itself. Prints the buffer, '#' for a set pixel.

#include <cstdint>
#include <cstdio>

#include "example_screens.h"
#include "fonts/fonts.h"
#include "renderer/low_level_render.h"

namespace {

constexpr int width = 72;
constexpr int height = 36;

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

void draw_clipped_panel(LowLevelRenderer& r) {
    r.set_font(&font_5x5_obj);

    r.draw_string(0, -2, "MENU", 1);             // 5x5 capitals start on the glyph's third row
    const int px = 2, py = 8, pw = 50, ph = 26;  // the panel, frame included
    r.draw_rectangle(px, py, pw, ph, true);

    // Inside the frame only. The list is scrolled up by 4 pixels, so its first
    // line is cut at the top and the last one at the bottom.
    r.set_clip_rect(px + 1, py + 1, pw - 2, ph - 2);
    const char* items[] = {"NETWORK", "DISPLAY", "SENSORS", "ABOUT"};
    const int scroll = 4;
    for (int i = 0; i < 4; ++i) r.draw_string(px + 3, py + 1 + i * 8 - scroll, items[i], 1);
    // The highlight bar runs wider than the panel on purpose.
    r.draw_filled_rectangle(0, py + 1 + 8 - scroll, width, 8, true);
    r.set_text_color(false);
    r.draw_string(px + 3, py + 1 + 8 - scroll, items[1], 1);
    r.set_text_color(true);
    r.reset_clip_rect();

    // A scroll bar outside the panel, drawn with clipping off again.
    r.draw_rectangle(px + pw + 3, py, 5, ph, true);
    r.draw_filled_rectangle(px + pw + 4, py + 2, 3, 12, true);
}

// The tests draw the screen too, built without the program around it.
#ifndef MONOPANEL_EXAMPLE_SCREEN_ONLY
int main() {
    uint8_t bits[(width * height + 7) / 8] = {};
    LowLevelRenderer r(bits, width, height);
    draw_clipped_panel(r);
    print(bits, width, height);
    return 0;
}
#endif
