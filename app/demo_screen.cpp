#include "app/demo_screen.h"

#include "app/display_size.h"
#include "app/picture/girl_at_desk.h"
#include "fonts/fonts.h"
#include "renderer/low_level_render.h"

namespace {

// Draws onto the cleared buffer that each tick starts from.
void draw_demo(LowLevelRenderer& renderer, const char* command_line, bool inverted) {
    renderer.set_font(&font_acme_5_outlines_obj);
    renderer.draw_string_scaled(10, 10, "Drawing Demo", 2, 1);

    renderer.set_font(&font_SUPERDIG_obj);
    renderer.draw_string_scaled(10, 270, command_line, 1, 1);

    // The picture's drawing is its set bits; laid over the text it sets
    // them and never erases anything.
    renderer.set_text_color(true);
    renderer.draw_bitmap(girl_at_desk, 0, 0, display_width, display_height, false);

    if (inverted) renderer.invert_buffer();
}

}  // namespace

void compose_demo_screen(LowLevelRenderer& renderer, uint8_t* bit_buffer, const char* command_line,
                         bool inverted) {
    for (int i = 0; i < bit_buffer_size; ++i) bit_buffer[i] = 0;
    draw_demo(renderer, command_line, inverted);
}

PanelScreen demo_screen() {
    PanelScreen screen;
    screen.width = display_width;
    screen.height = display_height;
    // The emulator hands over a cleared buffer.
    screen.compose = [](LowLevelRenderer& renderer, const PanelTick& tick) {
        draw_demo(renderer, tick.command_line.c_str(), demo_inverted(tick.cycle));
    };
    return screen;
}
