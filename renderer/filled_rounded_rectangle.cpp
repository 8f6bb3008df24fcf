// The filled rounded rectangle: every pixel on and inside the outline that
// draw_rounded_rectangle draws with the same arguments.

#include <cstdint>

#include "renderer/circle_walk.h"
#include "renderer/low_level_render.h"
#include "renderer/raster.h"

namespace monopanel {

using raster::last_of;
using raster::max64;
using raster::min64;

namespace {

// The circle walk's pairs of rows first ... last, its decision value wide
// enough for the radius.
template <typename Pair>
void walk(int radius, int64_t first, int64_t last, Pair pair) {
    if (radius <= (1 << 29)) {
        circle_walk::walk_rows<int32_t>(radius, first, last, pair);
    } else {
        circle_walk::walk_rows<int64_t>(radius, first, last, pair);
    }
}

}  // namespace

void LowLevelRenderer::draw_filled_rounded_rectangle(int x, int y, int w, int h, int radius,
                                                     bool color) {
    if (w <= 0 || h <= 0) return;
    // The outline's corner radius.
    const int r = raster::corner_radius(w, h, radius);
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
    // Only the pairs whose rows can be seen are walked: the row offsets the
    // area holds above the top centres and below the bottom ones, reached
    // through a pair's y or through its x.
    const int64_t spans[2][2] = {
        {max64(0, top_cy - area.bottom), min64(r, top_cy - area.top)},
        {max64(0, area.top - bottom_cy), min64(r, area.bottom - bottom_cy)},
    };
    auto pair = [&](int px, int py) {
        corner_rows(py, px);
        corner_rows(px, py);
        return true;
    };
    for (const auto& span : spans) {
        if (span[0] > span[1]) continue;
        walk(r, span[0], span[1], pair);
        const circle_walk::Rows rows = circle_walk::rows_with_x(r, span[0], span[1]);
        walk(r, max64(rows.first, 0), rows.last, pair);
    }
}

}  // namespace monopanel
