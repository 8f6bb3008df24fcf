#ifndef MONOPANEL_EMULATOR_RUN_WINDOW_LOOP_H
#define MONOPANEL_EMULATOR_RUN_WINDOW_LOOP_H

#include <cstdint>
#include <cstdio>
#include <vector>

#include <memory>

#include "emulator/run/frame_outputs.h"
#include "emulator/run/glass_panel.h"
#include "emulator/run/panel_loop.h"
#include "emulator/run/panel_options.h"
#include "emulator/run/panel_screen.h"

namespace monopanel {

// What the window does after one pass of its loop.
struct WindowPass {
    bool new_frame = false;  // upload frame(): a tick composed one unlike the last shown
    bool redraw = false;     // clear the window, draw the frame and present it
    bool close = false;      // the run is over
};

// The window's loop as plain code: the tick, the frame outputs, when to
// redraw and when to stop, all decided without a window, so tests drive it
// pass by pass. The window only turns the answer into calls.
//
// The window is redrawn only when there is something new to show: the first
// pass (the theme's clear colour until the first tick), a tick whose frame
// differs from the one shown, an exposure or resize, or while an animation
// asks for it. Passes in between only take input, at the terminal poll's
// pace; the frame outputs still get every tick.
class WindowLoop {
public:
    WindowLoop(const PanelOptions& options, const PanelScreen& screen, FrameOutputs& outputs,
               std::FILE* out);

    // One pass of elapsed_ms with the terminal's byte (or PanelLoop::no_input);
    // exposed says the window has been uncovered or resized since the last.
    WindowPass pass(int elapsed_ms, int input, bool exposed);

    // Asks for a redraw at the next pass, for a panel animation in progress.
    void request_redraw() { redraw_requested = true; }

    // The frame as the window shows it: the view upright, or with a
    // controller's glass the glass at this moment (the flash while it
    // refreshes).
    const uint8_t* frame() const { return glass ? glass_bits.data() : loop.upright_frame(); }
    // With a glass, each pixel's darkness (0 paper, 255 ink, ghosts between),
    // for a window that shows shades; empty otherwise.
    const std::vector<uint8_t>& glass_shades() const { return shades; }
    const GlassPanel* glass_panel() const { return glass.get(); }
    int cycle() const { return loop.cycle(); }
    long redraws() const { return redraw_count; }
    // 0, or 1 once a frame output has failed.
    int status() const { return failed ? 1 : 0; }

    PanelLoop& panel_loop() { return loop; }

private:
    PanelLoop loop;
    FrameOutputs& outputs;
    const long ticks;
    const int period_ms;
    bool first_pass = true;
    bool redraw_requested = false;
    bool failed = false;
    bool last_tick_shown = false;
    long since_last_tick_ms = 0;
    long redraw_count = 0;
    std::vector<uint8_t> shown;  // the frame on the window; empty before the first

    // The glass of --panel: the loop's clock is held while the panel is busy,
    // and the refresh in progress is shown as it goes.
    bool show_glass(bool ticked, bool was_held);
    std::unique_ptr<GlassPanel> glass;
    uint32_t now_ms = 0, held_ms = 0, last_tick_ms = 0;
    bool have_event = false;
    RefreshEvent event;
    std::vector<uint8_t> shades, glass_bits;
    std::string program;
};

}  // namespace monopanel

#endif
