#ifndef MONOPANEL_EMULATOR_PANEL_LOOP_H
#define MONOPANEL_EMULATOR_PANEL_LOOP_H

#include <cstdint>
#include <cstdio>
#include <vector>

#include "emulator/run/input_script.h"
#include "emulator/run/panel_screen.h"
#include "emulator/terminal/command_line.h"
#include "renderer/low_level_render.h"

namespace monopanel {

// The emulator's loop without a window or a clock of its own: each pass is
// told how long it took and which byte, if any, the terminal gave, and
// recomposes the frame when a tick is due. The window and the headless
// runner drive it with real and virtual time alike, so tests can run many
// ticks in no time.
class PanelLoop {
public:
    // screen must outlive the loop; its size must be at least 1 x 1. The
    // default Enter prints its line on out.
    PanelLoop(const PanelScreen& screen, int period_ms, std::FILE* out = stdout);

    // One pass: the byte (0 to 255, or no_input) edits the command line first,
    // then the tick test runs on the time passed since the previous tick.
    // Returns true when this pass ticked and frame() holds a new frame.
    static constexpr int no_input = -1;
    bool pass(int elapsed_ms, int input = no_input);

    // Keys and pointer actions handed to the screen by tick, before each
    // tick's compose; the script must outlive the loop.
    void set_script(monopanel::InputScript* script_) { script = script_; }

    // The frame as the panel's memory holds it.
    const uint8_t* frame() const { return bits.data(); }
    // The frame as the mounted panel is read: view_width x view_height of
    // the screen, the same bytes as frame() when it is not turned.
    const uint8_t* upright_frame() const {
        return screen.rotation == 0 ? bits.data() : upright.data();
    }
    int cycle() const { return tick.cycle; }
    int view_width() const { return monopanel::view_width(screen); }
    int view_height() const { return monopanel::view_height(screen); }

private:
    // Fills upright from bits.
    void turn_upright();

    const PanelScreen& screen;
    const int period_ms;
    std::FILE* const out;
    std::vector<uint8_t> bits;
    std::vector<uint8_t> upright;
    LowLevelRenderer renderer;
    PanelTick tick;
    monopanel::InputScript* script = nullptr;
    long since_tick_ms = 0;
    char command_buffer[command_buffer_size] = {};
    int command_buffer_index = 0;
};

}  // namespace monopanel

#endif
