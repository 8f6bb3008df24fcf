#include "fonts/fonts.h"
#include "renderer/low_level_render.h"
#include "screens.h"

void draw_minimal_screen(LowLevelRenderer& renderer) {
    renderer.clear_buffer();
    renderer.draw_rectangle(10, 10, 380, 60, true);
    renderer.draw_line(10, 80, 389, 80, true);
    renderer.set_font(&font_5x5_obj);
    renderer.draw_string_scaled(20, 30, "TANK 3  LEVEL 72%", 2, 1);
}
