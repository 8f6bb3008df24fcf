// A tiny program on the panel emulator for the window tests: a 120 x 80
// panel with a frame round its edge, whose on_key prints each key's name
// and on_pointer each touch.
// KEY_SCREEN_TITLE, when set, is its window's title.

#include <cstdio>
#include <cstdlib>

#include "emulator/panel_emulator.h"

int main(int argc, char** argv) {
    PanelScreen screen;
    screen.width = 120;
    screen.height = 80;
    const char* title = std::getenv("KEY_SCREEN_TITLE");
    screen.title = title ? title : "key screen";
    screen.compose = [](LowLevelRenderer& r, const PanelTick&) {
        r.draw_rectangle(0, 0, 120, 80, true);
    };
    screen.on_key = [](const PanelKey& key) {
        std::printf("key %s%s\n", key.shift ? "shift+" : "", panel_key_name(key).c_str());
        std::fflush(stdout);
    };
    screen.on_pointer = [](const PanelPointer& pointer) {
        const char* action = pointer.action == PanelPointer::Action::press  ? "press"
                             : pointer.action == PanelPointer::Action::move ? "move"
                                                                            : "release";
        std::printf("pointer %s %d %d\n", action, pointer.x, pointer.y);
        std::fflush(stdout);
    };
    return run_panel_emulator(argc, argv, screen);
}
