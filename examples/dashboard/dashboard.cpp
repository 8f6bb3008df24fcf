// A dashboard for the 400 x 300 panel, shown by the panel emulator: a tank
// level that fills over the ticks, a dial, a bar chart of the last readings
// and a command line. Type "set N" and Enter in the terminal to move the
// set point; in the window, the left and right arrow keys move it too.
//
//   dashboard [options]          (dashboard --help lists them)
//
// Its golden frames lie beside it, checked by the tests through
// monopanel_golden_test (examples/CMakeLists.txt), which runs
//   dashboard --headless --ticks 4 --input typed.txt --check golden

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "emulator/panel_emulator.h"
#include "example_screens.h"
#include "fonts/fonts.h"
#include "renderer/low_level_render.h"

namespace {

struct Dashboard {
    int set_point = 50;  // percent
    std::string message = "TYPE SET N";

    // A reading that rises and falls with the tick, always the same for the
    // same tick, so the golden frames never drift.
    static int reading(int cycle) { return 20 + (cycle * 37) % 61; }

    void draw(LowLevelRenderer& r, const PanelTick& tick) const {
        r.set_font(&font_acme_5_outlines_obj);
        r.draw_string_scaled(10, 8, "PLANT 7", 2, 1);
        r.set_font(&font_5x5_obj);
        char text[64];
        std::snprintf(text, sizeof text, "TICK %d", tick.cycle);
        r.draw_string(320, 12, text, 1);
        r.draw_line(0, 30, 399, 30, true);

        // The tank: an outline filled up to the current reading.
        const int level = reading(tick.cycle);
        r.draw_rounded_rectangle(20, 45, 70, 160, 10, true);
        r.draw_filled_rectangle(24, 49 + 152 * (100 - level) / 100, 62, 152 * level / 100, true);
        std::snprintf(text, sizeof text, "LEVEL %d%%", level);
        r.draw_string(20, 215, text, 1);

        // The dial: an arc from 0 to 270 degrees with a needle at the set point.
        const int cx = 190, cy = 120, radius = 60;
        r.draw_arc(cx, cy, radius, 135, 405, true);
        r.draw_circle(cx, cy, 4, true);
        static const int needle_x[11] = {-42, -55, -60, -56, -43, 0, 43, 56, 60, 55, 42};
        static const int needle_y[11] = {42, 22, 0, -23, -42, -60, -42, -23, 0, 22, 42};
        const int step = set_point / 10;
        r.draw_line(cx, cy, cx + needle_x[step] * 5 / 6, cy + needle_y[step] * 5 / 6, true);
        std::snprintf(text, sizeof text, "SET %d", set_point);
        r.draw_string(cx - 20, cy + 70, text, 1);

        // The last eight readings as bars.
        r.draw_rectangle(280, 45, 100, 160, true);
        for (int i = 0; i < 8; ++i) {
            const int value = tick.cycle - 7 + i >= 1 ? reading(tick.cycle - 7 + i) : 0;
            const int h = 150 * value / 100;
            r.draw_filled_rectangle(285 + i * 12, 200 - h, 9, h, true);
        }

        // The message from the last command and the line being typed.
        r.draw_line(0, 250, 399, 250, true);
        r.draw_string(10, 258, message, 1);
        r.set_font(&font_SUPERDIG_obj);
        r.draw_string_scaled(10, 280, ("> " + tick.command_line).c_str(), 1, 1);
    }

    void command(const std::string& line) {
        int value = 0;
        char rest = 0;
        if (std::sscanf(line.c_str(), "set %d %c", &value, &rest) == 1 && value >= 0 &&
            value <= 100) {
            set_point = value;
            message = "SET POINT NOW " + std::to_string(value);
        } else {
            message = "UNKNOWN: " + line;
        }
        std::printf("dashboard: %s\n", message.c_str());
        std::fflush(stdout);
    }
};

}  // namespace

void draw_dashboard(LowLevelRenderer& r, int cycle) {
    PanelTick tick;
    tick.cycle = cycle;
    Dashboard().draw(r, tick);
}

// The tests draw the screen too, built without the program around it.
#ifndef MONOPANEL_EXAMPLE_SCREEN_ONLY
int main(int argc, char** argv) {
    Dashboard dashboard;
    PanelScreen screen;
    screen.title = "Dashboard";
    screen.compose = [&](LowLevelRenderer& r, const PanelTick& tick) { dashboard.draw(r, tick); };
    screen.on_command = [&](const std::string& line) { dashboard.command(line); };
    screen.on_key = [&](const PanelKey& key) {
        if (key.code == PanelKey::Code::left && dashboard.set_point >= 10)
            dashboard.set_point -= 10;
        if (key.code == PanelKey::Code::right && dashboard.set_point <= 90)
            dashboard.set_point += 10;
    };
    return run_panel_emulator(argc, argv, screen);
}
#endif
