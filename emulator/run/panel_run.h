#ifndef MONOPANEL_EMULATOR_PANEL_RUN_H
#define MONOPANEL_EMULATOR_PANEL_RUN_H

#include "emulator/frames/frame_outputs.h"
#include "emulator/panel_emulator.h"

// The two ways a screen runs once its options are known; each returns the
// exit status. The outputs are open and are closed by the caller.

// No window and no change to the terminal: every pass takes 10 ms of virtual
// time and standard input (unless it is a terminal) gives at most one byte a
// pass, waiting for it, so a run depends on its input and nothing else.
int run_headless(const PanelOptions& options, const PanelScreen& screen, FrameOutputs& outputs);

// The window, paced by real time and the terminal poll.
int run_in_window(const PanelOptions& options, const PanelScreen& screen, FrameOutputs& outputs);

// A headless pass's length of virtual time.
constexpr int headless_pass_ms = 10;

#endif
