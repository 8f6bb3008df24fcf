#ifndef MONOPANEL_PANEL_PANEL_WINDOW_H
#define MONOPANEL_PANEL_PANEL_WINDOW_H

#include <cstdint>

#include "panel/panel_types.h"

namespace monopanel {

// The part of (x, y, w, h) that lies on a panel_width x panel_height panel,
// widened to whole bytes: x down to a multiple of 8, x + w up to one (the
// controllers address their RAM a byte of eight pixels at a time).
// panel_width must be a multiple of 8. Any arguments are safe: a window that
// misses the panel, or has no width or height, comes back empty (0, 0, 0, 0).
PanelWindow clip_to_bytes(int32_t x, int32_t y, int32_t w, int32_t h, int32_t panel_width,
                          int32_t panel_height);

// The smallest whole-byte window that holds every pixel in which two packed
// frames of width x height differ (width a multiple of 8), and the number of
// those pixels in changed_pixels (if not null). Empty when they are equal.
PanelWindow changed_window(const uint8_t* before, const uint8_t* after, int32_t width,
                           int32_t height, uint32_t* changed_pixels);

}  // namespace monopanel

#ifndef MONOPANEL_NO_GLOBAL_NAMES
using monopanel::changed_window;
using monopanel::clip_to_bytes;
#endif

#endif
