// What a user's own screen on the panel emulator looks like from outside
// this tree: run headless, it writes its frames with --dump.

#include "emulator/panel_emulator.h"
#include "fonts/fonts.h"
#include "renderer/low_level_render.h"

int main(int argc, char** argv) {
    PanelScreen screen;
    screen.width = 64;
    screen.height = 32;
    screen.compose = [](LowLevelRenderer& r, const PanelTick& tick) {
        r.draw_rectangle(0, 0, 64, 32, true);
        r.set_font(&font_5x5_obj);
        r.draw_string(4, 4, "TICK " + std::to_string(tick.cycle), 1);
    };
    return run_panel_emulator(argc, argv, screen);
}
