// A menu of three items on a 16 x 8 panel, driven by keys: up and down move
// the cursor, Enter checks or unchecks the item under it, shift+a checks all
// and Escape unchecks all. Its golden frames in menu/golden were drawn by
// hand, pixel by pixel, and menu/keys.txt drives it through ten keys.
//
//   item 0: rows 0-1, item 1: rows 3-4, item 2: rows 6-7
//   cursor: columns 0-1 of the item's rows
//   label:  its top row from column 3, 4, 6 or 8 pixels long
//   check:  columns 13-14 of the item's rows

#include "emulator/panel_emulator.h"
#include "renderer/low_level_render.h"

int main(int argc, char** argv) {
    int cursor = 0;
    bool checked[3] = {false, false, false};

    PanelScreen screen;
    screen.width = 16;
    screen.height = 8;
    screen.title = "menu";
    screen.on_key = [&](const PanelKey& key) {
        using C = PanelKey::Code;
        if (key.code == C::up && cursor > 0) --cursor;
        if (key.code == C::down && cursor < 2) ++cursor;
        if (key.code == C::enter) checked[cursor] = !checked[cursor];
        if (key.code == C::escape) checked[0] = checked[1] = checked[2] = false;
        if (key.code == C::letter && key.character == 'a' && key.shift)
            checked[0] = checked[1] = checked[2] = true;
    };
    screen.compose = [&](LowLevelRenderer& r, const PanelTick&) {
        for (int item = 0; item < 3; ++item) {
            const int top = 3 * item;
            if (item == cursor) r.draw_filled_rectangle(0, top, 2, 2, true);
            r.draw_line(3, top, 3 + 2 * (item + 2) - 1, top, true);
            if (checked[item]) r.draw_filled_rectangle(13, top, 2, 2, true);
        }
    };
    return run_panel_emulator(argc, argv, screen);
}
