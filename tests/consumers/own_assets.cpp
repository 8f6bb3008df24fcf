// What a program with its own font and picture does: both are compiled into
// it by monopanel_add_font and monopanel_add_bitmap, then drawn. Exits 0 when
// the buffer holds exactly the expected image.

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "arrow.h"  // arrow, arrow_width, arrow_height
#include "badge.h"  // font_badge, font_badge_obj
#include "fonts/text_width.h"
#include "renderer/low_level_render.h"

namespace {

constexpr int width = 20;
constexpr int height = 4;

// "AB" in the badge font with spacing 1, then the arrow right after it.
const char* const expected[height] = {
    ".#..##..............",
    "#.#.###....#........",
    "###.##....###.......",
    ".........#####......",
};

}  // namespace

int main() {
    static_assert(arrow_width == 5 && arrow_height == 3, "the picture's own size");
    static_assert(sizeof arrow == 2, "15 bits, packed");

    uint8_t bits[(width * height + 7) / 8] = {};
    LowLevelRenderer r(bits, width, height);
    r.set_font(&font_badge_obj);
    r.draw_string(0, 0, "AB", 1);
    const int after = text_width(font_badge_obj, "AB", 1, 1);
    r.draw_bitmap(arrow, after + 1, 1, arrow_width, arrow_height, false);

    int faults = 0;
    for (int y = 0; y < height; ++y) {
        char row[width + 1] = {};
        for (int x = 0; x < width; ++x) {
            const int i = y * width + x;
            row[x] = (bits[i / 8] >> (7 - i % 8)) & 1 ? '#' : '.';
        }
        const bool same = std::strcmp(row, expected[y]) == 0;
        if (!same) ++faults;
        std::fprintf(same ? stdout : stderr, "%s  %s%s\n", expected[y], row, same ? "" : "   <-");
    }
    if (faults != 0) {
        std::fprintf(stderr, "the own font or picture drew wrongly (expected left, drawn right)\n");
        return 1;
    }
    std::printf("own font and picture drawn as expected\n");
    return 0;
}
