/*
 * Holds the fixed table of themes, looks them up by name, and colours frames for the window. The
 * conversion takes its rows from FramePicture and only maps each index to a colour.
 */
#include "emulator/frames/panel_look.h"

#include <array>
#include <cstring>

#include "emulator/frames/frame_picture.h"

namespace monopanel {

namespace {

// The set colour comes before the clear one in each entry, the reverse of the index order. The
// first entry is the default that the list of names must start with.
constexpr std::array<PanelTheme, 4> themes{{
    classic_panel_theme,
    // The reflective panels: a set pixel is the dark one, ink on paper and a
    // segment on the LCD's green-grey glass.
    {"epaper", {0x26, 0x26, 0x2B}, {0xE8, 0xE6, 0xDF}},
    {"lcd", {0x2E, 0x36, 0x26}, {0xB7, 0xC2, 0xA5}},
    {"oled", {0x5A, 0xC8, 0xFF}, {0x00, 0x08, 0x14}},
}};

}  // namespace

// The match is exact, case included, and the pointer stays valid because the table is never
// destroyed before exit.
const PanelTheme* find_panel_theme(const std::string& name) {
    for (const PanelTheme& theme : themes) {
        if (name == theme.name) return &theme;
    }
    return nullptr;
}

const std::vector<std::string>& panel_theme_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const PanelTheme& theme : themes) all.emplace_back(theme.name);
        return all;
    }();
    return names;
}

void convert_to_rgba(const uint8_t* bits, int width, int height, const PanelLook& look,
                     uint8_t* rgba) {
    if (width <= 0 || height <= 0) return;
    // No grid is asked for, so each index is 0 or 1 and stays inside colors.
    const FramePicture picture(width, height, look.scale);
    const PanelColor colors[2] = {look.theme.clear, look.theme.set};
    std::vector<uint8_t> indices(static_cast<size_t>(picture.width()));
    uint8_t* out = rgba;
    for (int y = 0; y < picture.height(); ++y) {
        picture.row(bits, y, indices.data());
        for (const uint8_t index : indices) {
            const PanelColor c = colors[index];
            *out++ = c.r;
            *out++ = c.g;
            *out++ = c.b;
            *out++ = 0xFF;
        }
    }
}

}  // namespace monopanel
