#ifndef MONOPANEL_EMULATOR_DISPLAY_PROBE_H
#define MONOPANEL_EMULATOR_DISPLAY_PROBE_H

#include <string>

// Whether a window can be opened at all. The windowing library aborts the
// process when no display is reachable, so this is asked first; on false,
// reason says why in one line.
bool display_reachable(std::string& reason);

#endif
