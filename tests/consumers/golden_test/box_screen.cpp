// An 8 x 4 screen: the outline of the panel, and with CHANGED_PIXEL one
// pixel inside it, at (3, 1).

#include "emulator/panel_emulator.h"
#include "renderer/low_level_render.h"

int main(int argc, char** argv) {
    PanelScreen screen;
    screen.width = 8;
    screen.height = 4;
    screen.compose = [](LowLevelRenderer& r, const PanelTick&) {
        r.draw_rectangle(0, 0, 8, 4, true);
#ifdef CHANGED_PIXEL
        r.set_pixel(3, 1, true);
#endif
    };
    return run_panel_emulator(argc, argv, screen);
}
