#include "fonts/fonts.h"
#include "fonts/text_width.h"
#include "renderer/low_level_render.h"
#include "screens.h"

void draw_minimal_screen(LowLevelRenderer& renderer) {
    renderer.clear_buffer();
    renderer.draw_rectangle(10, 10, 380, 60, true);
    renderer.draw_line(10, 80, 389, 80, true);
    // Centred in the box by the same rule that draws it.
    const char* status = "TANK 3  LEVEL 72%";
    renderer.set_font(&font_5x5_obj);
    renderer.draw_string(200 - text_width(font_5x5_obj, status, 1, 1) / 2, 36, status, 1);
}
