#include "emulator/frames/panel_look.h"

#include <array>
#include <cstring>

#include "emulator/frames/pbm_format.h"

namespace {

constexpr std::array<PanelTheme, 4> themes{{
    classic_panel_theme,
    // The reflective panels: a set pixel is the dark one, ink on paper and a
    // segment on the LCD's green-grey glass.
    {"epaper", {0x26, 0x26, 0x2B}, {0xE8, 0xE6, 0xDF}},
    {"lcd", {0x2E, 0x36, 0x26}, {0xB7, 0xC2, 0xA5}},
    {"oled", {0x5A, 0xC8, 0xFF}, {0x00, 0x08, 0x14}},
}};

struct Pixel {
    uint8_t bytes[4];
};

Pixel opaque(PanelColor c) { return Pixel{{c.r, c.g, c.b, 0xFF}}; }

// The 32 RGBA bytes of the eight pixels that one frame byte holds, for every
// byte value: whole-byte rows then cost one copy per byte instead of eight
// bit tests. Built per call because the colours come with the look; that is
// 8 KiB of stores, small beside a frame.
struct EightPixels {
    uint8_t bytes[32];
};

void fill_table(std::array<EightPixels, 256>& table, const Pixel& on, const Pixel& off) {
    for (int value = 0; value < 256; ++value) {
        for (int pixel = 0; pixel < 8; ++pixel) {
            const Pixel& p = ((value >> (7 - pixel)) & 1) ? on : off;
            std::memcpy(table[value].bytes + 4 * pixel, p.bytes, 4);
        }
    }
}

}  // namespace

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
    const int scale = look.scale < 1 ? 1 : look.scale;
    const Pixel on = opaque(look.theme.set);
    const Pixel off = opaque(look.theme.clear);
    const size_t out_row = static_cast<size_t>(width) * scale * 4;

    // Rows that are whole bytes (the 400-wide panel's always are) at scale 1
    // go through the table; this is the window's path at every tick.
    if (scale == 1 && width % 8 == 0) {
        std::array<EightPixels, 256> table;
        fill_table(table, on, off);
        const long bytes = static_cast<long>(width) / 8 * height;
        for (long byte = 0; byte < bytes; ++byte)
            std::memcpy(rgba + 32 * byte, table[bits[byte]].bytes, 32);
        return;
    }

    for (int y = 0; y < height; ++y) {
        uint8_t* row = rgba + out_row * scale * y;
        uint8_t* out = row;
        const long first = static_cast<long>(y) * width;
        for (int x = 0; x < width; ++x) {
            const Pixel& p = packed_bit(bits, first + x) ? on : off;
            for (int copy = 0; copy < scale; ++copy, out += 4) std::memcpy(out, p.bytes, 4);
        }
        // The other rows of the blocks repeat the first.
        for (int copy = 1; copy < scale; ++copy) std::memcpy(row + out_row * copy, row, out_row);
    }
}
