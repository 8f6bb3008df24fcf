#ifndef MONOPANEL_EMULATOR_FRAMES_PANEL_COLOR_H
#define MONOPANEL_EMULATOR_FRAMES_PANEL_COLOR_H

#include <cstdint>

namespace monopanel {

// The one colour type of every picture the host makes: window, PNG, GIF and
// difference images.
struct PanelColor {
    uint8_t r, g, b;
};

constexpr bool operator==(PanelColor a, PanelColor b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
constexpr bool operator!=(PanelColor a, PanelColor b) { return !(a == b); }

}  // namespace monopanel

#endif
