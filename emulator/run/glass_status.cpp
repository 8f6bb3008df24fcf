/*
 * Formats the last refresh and the latest warning as text and draws them into a small packed
 * frame, using nothing but the status passed in.
 */
#include "emulator/run/glass_status.h"

#include <cstdio>

#include "fonts/fonts.h"
#include "renderer/low_level_render.h"

namespace monopanel {

std::string glass_status_line(const GlassStatus& status) {
    char text[128];
    std::snprintf(text, sizeof text, "%s  busy %u ms  partials since full %u",
                  describe_refresh(status.kind, status.window).c_str(),
                  static_cast<unsigned>(status.busy_ms),
                  static_cast<unsigned>(status.partials_since_full));
    return text;
}

void draw_glass_status(const GlassStatus& status, uint8_t* bits) {
    LowLevelRenderer renderer(bits, glass_status_width, glass_status_height);
    // The whole strip is redrawn each time, so a shorter text leaves nothing of a longer one
    // behind.
    renderer.clear_buffer();
    renderer.draw_line(0, 0, glass_status_width - 1, 0, true);
    renderer.set_font(&font_5x5_obj);
    renderer.draw_string(3, 3, glass_status_line(status).c_str(), 1);
    // A placeholder keeps the second line from being blank before the first warning.
    const std::string warning = status.warning.empty() ? "no warning" : status.warning;
    renderer.draw_string(3, 12, warning.c_str(), 1);
}

}  // namespace monopanel
