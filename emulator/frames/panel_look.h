#ifndef MONOPANEL_EMULATOR_PANEL_LOOK_H
#define MONOPANEL_EMULATOR_PANEL_LOOK_H

#include <cstdint>
#include <string>
#include <vector>

#include "emulator/frames/panel_color.h"

namespace monopanel {

// How a frame looks on the desktop: the colours of set and clear pixels and
// the size of one panel pixel. The window, the PNG dumps and the GIF
// recording all take the same PanelLook, so a dumped frame is what the window
// showed.

struct PanelTheme {
    const char* name;
    PanelColor set;
    PanelColor clear;
};

// White on black, as the host has always shown the panel.
inline constexpr PanelTheme classic_panel_theme{"classic", {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}};

// The theme called `name`, or null when there is none.
const PanelTheme* find_panel_theme(const std::string& name);

// Every theme's name, the default first, for usage texts.
const std::vector<std::string>& panel_theme_names();

constexpr int panel_min_scale = 1;
constexpr int panel_max_scale = 16;

struct PanelLook {
    int scale = 1;  // each panel pixel is a scale x scale block
    PanelTheme theme = classic_panel_theme;
};

// Converts a packed 1-bpp width x height frame (rows not padded) into the
// window's opaque RGBA picture of it (FramePicture: scale and orientation),
// row-major, bytes red, green, blue, alpha. rgba must hold
// width * scale * height * scale * 4 bytes; every one of them is written.
void convert_to_rgba(const uint8_t* bits, int width, int height, const PanelLook& look,
                     uint8_t* rgba);

}  // namespace monopanel

#endif
