#ifndef MONOPANEL_EMULATOR_WINDOW_PANEL_WINDOW_H
#define MONOPANEL_EMULATOR_WINDOW_PANEL_WINDOW_H

#include "emulator/run/frame_outputs.h"
#include "emulator/run/panel_options.h"
#include "emulator/run/panel_run.h"
#include "emulator/run/panel_screen.h"

namespace monopanel {

// Runs the screen in a window, paced by real time and the terminal poll;
// returns the exit status. The outputs are open and are closed by the caller.
int run_in_window(const PanelOptions& options, const PanelScreen& screen, FrameOutputs& outputs,
                  RunInput& input);

}  // namespace monopanel

#endif
