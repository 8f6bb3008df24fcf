/*
 * Paints one fixed frame from constant text and positions; the renderer keeps text colour and font
 * as state, so both are set before the strings that use them.
 */
#include "dashboard_scene.h"

#include "fonts/fonts.h"
#include "gauge.h"

namespace monopanel {
namespace bench {

void draw_dashboard(LowLevelRenderer& r) {
    r.clear_buffer();
    r.set_text_color(true);
    r.set_font(&font_acme_5_outlines_obj);
    r.draw_string_scaled(14, 14, "PANEL 42", 3, 1);
    r.set_font(&font_SUPERDIG_obj);
    r.draw_string(14, 48, "TEMPERATURE 21.5 C", 1);
    r.draw_string(14, 60, "HUMIDITY 48 %", 1);

    r.draw_rectangle(4, 4, 392, 292, true);
    r.draw_filled_rectangle(14, 76, 180, 10, true);
    r.draw_rectangle(14, 96, 180, 40, true);
    // Starts two pixels inside the outline: rows 98 to 133 leave rows 97 and 134 clear.
    r.draw_filled_rectangle(16, 98, 110, 36, true);

    r.draw_filled_circle(300, 110, 40, true);
    r.draw_bitmap(gauge, 350, 14, gauge_width, gauge_height, false);
    r.draw_rounded_rectangle(200, 170, 184, 110, 12, true);
    r.draw_filled_triangle(40, 280, 100, 160, 170, 280, true);
}

}  // namespace bench
}  // namespace monopanel
