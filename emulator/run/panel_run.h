#ifndef MONOPANEL_EMULATOR_PANEL_RUN_H
#define MONOPANEL_EMULATOR_PANEL_RUN_H

#include "emulator/run/frame_outputs.h"
#include "emulator/run/input_script.h"
#include "emulator/run/panel_options.h"
#include "emulator/run/panel_screen.h"

namespace monopanel {

// A screen run without a window once its options are known (the window is
// the other way, emulator/window/panel_window.h); returns the exit status.
// The outputs are open and are closed by the caller.

// Where a run's input comes from: the descriptor of the terminal line (-1
// for none; standard input, or the --input file) and the --keys script.
struct RunInput {
    int line_fd = -1;
    bool line_is_file = false;  // --input: read even in a window, the terminal left alone
    monopanel::InputScript script;
};

// No window and no change to the terminal: every pass takes 10 ms of virtual
// time and the line's input (unless it is a terminal) gives at most one byte
// a pass, waiting for it, so a run depends on its input and nothing else.
int run_headless(const PanelOptions& options, const PanelScreen& screen, FrameOutputs& outputs,
                 RunInput& input);

// A headless pass's length of virtual time.
constexpr int headless_pass_ms = 10;

}  // namespace monopanel

#endif
