// A program that keeps the library's names in its namespace
// (MONOPANEL_NO_GLOBAL_NAMES) and includes the headers by their prefixed
// paths. Its own Font and LowLevelRenderer must not clash with the library's.

#include <monopanel/fonts/fonts.h>
#include <monopanel/fonts/text_width.h>
#include <monopanel/renderer/low_level_render.h>

#include <cstdint>
#include <cstdio>

struct Font {
    int size = 0;
};
class LowLevelRenderer {};

int main() {
    uint8_t bits[monopanel::packed_frame_size(16, 8)] = {};
    monopanel::LowLevelRenderer r(bits, 16, 8);
    r.set_font(&monopanel::font_5x5_obj);
    r.draw_string(0, 0, "H", 1);
    const Font mine;
    const LowLevelRenderer also_mine;
    (void)also_mine;
    if (!r.get_pixel(0, 2) || mine.size != 0 ||
        monopanel::text_width(monopanel::font_5x5_obj, "H", 1, 1) <= 0) {
        std::fprintf(stderr, "the namespaced program drew nothing\n");
        return 1;
    }
    std::printf("namespaced program drawn as expected\n");
    return 0;
}
