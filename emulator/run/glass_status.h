#ifndef MONOPANEL_EMULATOR_RUN_GLASS_STATUS_H
#define MONOPANEL_EMULATOR_RUN_GLASS_STATUS_H

#include <cstdint>
#include <string>

#include "emulator/run/glass_panel.h"

namespace monopanel {

// The status strip that --status shows below a controller's glass: the
// last refresh (kind, window, busy time), the partial refreshes since the
// last full one, and the latest warning, in two lines of text.
constexpr int glass_status_width = 400;
constexpr int glass_status_height = 20;

// The strip's two lines as text.
std::string glass_status_line(const GlassStatus& status);

// Draws the strip into bits, a packed glass_status_width x
// glass_status_height frame (a set bit is ink).
void draw_glass_status(const GlassStatus& status, uint8_t* bits);

}  // namespace monopanel

#endif
