// What a program that takes the library from outside this tree does: draw a
// known figure with both libraries and read a few pixels straight out of the
// packed buffer. Exits 0 when every pixel is where it belongs.

#include <cstdint>
#include <cstdio>

#include "fonts/fonts.h"
#include "fonts/text_metrics.h"
#include "renderer/low_level_render.h"

namespace {

constexpr int width = 20;  // not a multiple of 8, so rows share bytes
constexpr int height = 10;

bool bit_at(const uint8_t* bits, int x, int y) {
    const int i = y * width + x;
    return (bits[i / 8] >> (7 - i % 8)) & 1;
}

}  // namespace

int main() {
    uint8_t bits[(width * height + 7) / 8] = {};
    LowLevelRenderer r(bits, width, height);
    r.draw_rectangle(0, 0, width, height, true);
    r.set_font(&font_5x5_obj);
    r.draw_string(2, 1, "H", 1);

    struct Probe {
        int x, y;
        bool on;
    };
    // Frame corners, the two stems and the bar of the H, and the holes beside it.
    const Probe probes[] = {
        {0, 0, true},  {19, 0, true}, {0, 9, true},  {19, 9, true},  {1, 1, false}, {18, 8, false},
        {2, 3, true},  {2, 7, true},  {6, 3, true},  {6, 7, true},   {4, 5, true},  {4, 4, false},
        {4, 6, false}, {7, 5, false}, {2, 2, false}, {10, 5, false},
    };
    int faults = 0;
    for (const Probe& p : probes) {
        if (bit_at(bits, p.x, p.y) != p.on) {
            std::fprintf(stderr, "pixel (%d, %d) should be %s\n", p.x, p.y, p.on ? "on" : "off");
            ++faults;
        }
    }

    // The frame has 2 * 20 + 2 * 8 pixels and the H 13.
    int count = 0;
    for (uint8_t byte : bits) {
        for (int b = 0; b < 8; ++b) count += (byte >> b) & 1;
    }
    if (count != 56 + 13) {
        std::fprintf(stderr, "%d pixels are on, 69 expected\n", count);
        ++faults;
    }
    // The H's ink as the probes find it: columns 2 to 6, rows 3 to 7.
    const monopanel::TextBounds ink = monopanel::text_bounds(font_5x5_obj, "H", 1, 1);
    if (ink.left != 0 || ink.top != 2 || ink.width != 5 || ink.height != 5) {
        std::fprintf(stderr, "the H's ink is %d, %d, %d x %d; 0, 2, 5 x 5 expected\n", ink.left,
                     ink.top, ink.width, ink.height);
        ++faults;
    }
    // At least the 28 of today; a font added to fonts/glyphs/ comes along.
    if (builtin_font_count < 28) {
        std::fprintf(stderr, "%d built-in fonts, at least 28 expected\n", builtin_font_count);
        ++faults;
    }

    if (faults != 0) return 1;
    std::printf("figure drawn as expected\n");
    return 0;
}
