// The filled rounded rectangle: every pixel on and inside the outline that
// draw_rounded_rectangle draws with the same arguments.

#include <cstdint>

#include "renderer/low_level_render.h"
#include "renderer/raster.h"

namespace monopanel {

using raster::last_of;

void LowLevelRenderer::draw_filled_rounded_rectangle(int x, int y, int w, int h, int radius,
                                                     bool color) {
    if (w <= 0 || h <= 0) return;
    // The outline's corner radius, reduced as the outline reduces it.
    const int m = w < h ? w : h;
    int r = radius;
    if (r > m / 2) r = m / 2;
    if (r < 0) r = 0;
    const Area area = drawable_area();
    const int64_t right = last_of(x, w);
    const int64_t bottom = last_of(y, h);
    if (r == 0) {
        paint_area(cut_to_area(x, y, w, h), color ? Paint::set : Paint::clear);
        return;
    }
    // Corner centres, as the outline places them.
    const int64_t left_cx = static_cast<int64_t>(x) + r;
    const int64_t right_cx = right - r;
    const int64_t top_cy = static_cast<int64_t>(y) + r;
    const int64_t bottom_cy = bottom - r;

    // Between the corner centres' rows the outline's side edges bound full
    // rows (none when the bottom centres lie above the top ones).
    if (bottom_cy - top_cy >= 2) {
        paint_area(cut_to_area(x, static_cast<int>(top_cy + 1), w,
                               static_cast<int>(bottom_cy - top_cy - 1)),
                   color ? Paint::set : Paint::clear);
    }
    // Each corner row reaches as far out as its outermost arc pixel: a pair
    // (px, py) of the circle walk puts pixels px out on the row py from the
    // centre's and py out on the row px from it. Rows come out nested, the
    // widest last or first, so drawing every pair's rows leaves the outermost.
    auto corner_rows = [&](int64_t d, int64_t reach) {
        fill_row(area, top_cy - d, left_cx - reach, right_cx + reach, color);
        fill_row(area, bottom_cy + d, left_cx - reach, right_cx + reach, color);
    };
    int px = r;
    int py = 0;
    int err = 0;
    while (px >= py) {
        corner_rows(py, px);
        corner_rows(px, py);
        if (err <= 0) {
            py += 1;
            err += 2 * py + 1;
        }
        if (err > 0) {
            px -= 1;
            err -= 2 * px + 1;
        }
    }
}

}  // namespace monopanel
