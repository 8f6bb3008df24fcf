#ifndef MONOPANEL_EMULATOR_PANEL_VIEW_STREAM_VIEW_H
#define MONOPANEL_EMULATOR_PANEL_VIEW_STREAM_VIEW_H

#include <string>

#include "emulator/run/panel_options.h"

namespace monopanel {

// panel_view --panel ssd1683|uc8176 --stream PATH: replays a recorded panel
// stream (a file, a FIFO or - for standard input) through the controller's
// model and shows its glass. Headless, each tick plays the stream up to and
// including its next refresh (the first tick the first); once the stream
// ends, ticks repeat the glass. In the window, each tick plays what has
// arrived. Warnings go to standard error and, with --dump, refresh.log.
// Returns the exit status.
int run_stream_view(PanelOptions options, const std::string& path);

}  // namespace monopanel

#endif
