#ifndef MONOPANEL_TESTS_APP_X_PIXELS_H
#define MONOPANEL_TESTS_APP_X_PIXELS_H

#include <cstdint>
#include <string>
#include <vector>

// A window's exact colours, 3 bytes a pixel row by row; empty while it cannot
// be read. Kept apart from the renderer's headers because Xlib claims the
// name Font for itself.
std::vector<uint8_t> capture_rgb(const std::string& display_name, unsigned long window, int width,
                                 int height);

#endif
