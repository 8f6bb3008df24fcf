#ifndef MONOPANEL_EMULATOR_PANEL_EMULATOR_H
#define MONOPANEL_EMULATOR_PANEL_EMULATOR_H

// The panel emulator as a library: give it a screen that draws a frame and it
// shows that frame in a window at every tick, the way the slow 1-bpp panel
// would, with the line typed in the terminal handed to the screen. The same
// program runs headless for golden-frame checks in CI.
//
//   int main(int argc, char** argv) {
//       PanelScreen screen;
//       screen.compose = [](LowLevelRenderer& r, const PanelTick& tick) { ... };
//       return run_panel_emulator(argc, argv, screen);
//   }

#include "emulator/run/panel_screen.h"

namespace monopanel {

struct PanelOptions;

// Runs the screen until the window is closed, --ticks ticks have passed or,
// headless without --ticks, the first tick after standard input ends.
// Returns 0, 1 when a frame differs from its reference under --check or an
// output cannot be written.
int run_panel_emulator(const PanelOptions& options, const PanelScreen& screen);

// Parses the command line and runs. A bad command line prints the message
// and a line that points at --help on standard error and returns 2 before
// the terminal is touched; --help prints the usage on standard output and
// returns 0.
int run_panel_emulator(int argc, char** argv, const PanelScreen& screen);

}  // namespace monopanel

#ifndef MONOPANEL_NO_GLOBAL_NAMES
using monopanel::panel_key_name;
using monopanel::PanelKey;
using monopanel::PanelPointer;
using monopanel::PanelScreen;
using monopanel::PanelTick;
using monopanel::run_panel_emulator;
#endif

#endif
