// Strokes wider than one pixel: thick lines with round ends, thick rectangle
// outlines, rings and thick arcs. Each row of a stroke is worked out exactly
// in integers and drawn as a few spans.

#include <cstdint>

#include "renderer/arc_range.h"
#include "renderer/low_level_render.h"
#include "renderer/raster.h"

namespace monopanel {

using raster::ceil_div;
using raster::floor_div;
using raster::floor_sqrt;
using raster::max64;
using raster::min64;

void LowLevelRenderer::draw_thick_line(int x1, int y1, int x2, int y2, int width, bool color) {
    if (width <= 1) {
        if (width == 1) draw_line(x1, y1, x2, y2, color);
        return;
    }
    // The pixels whose centres lie within width / 2 of the segment: the two
    // end discs, 4 * |p - end|^2 <= width^2, and the band between them, the
    // points strictly between the ends' perpendiculars (0 < t < L) whose
    // distance from the line is within width / 2: (2 * cross)^2 <= width^2 * L,
    // that is 2 * |cross| <= floor_sqrt(width^2 * L), cross and t being linear
    // in the column on each row.
    const Area area = drawable_area();
    if (area.left > area.right || area.top > area.bottom) return;
    const int64_t dx = static_cast<int64_t>(x2) - x1;
    const int64_t dy = static_cast<int64_t>(y2) - y1;
    // Past these the products below would leave 64 bits: nothing is drawn.
    if (width >= max_thick_line_width || dx <= -max_thick_line_span || dx >= max_thick_line_span ||
        dy <= -max_thick_line_span || dy >= max_thick_line_span) {
        return;
    }
    const int64_t w = width;
    const int64_t w2 = w * w;
    const int64_t length2 = dx * dx + dy * dy;
    const int64_t band = floor_sqrt(w2 * length2);
    const int64_t reach = w / 2;
    const int64_t top = max64(min64(y1, y2) - reach, area.top);
    const int64_t bottom = min64(max64(y1, y2) + reach, area.bottom);

    auto end_disc = [&](int64_t y, int64_t ex, int64_t ey) {
        const int64_t d = y - ey;
        if (d > reach || d < -reach) return;
        const int64_t room = w2 - 4 * d * d;
        if (room < 0) return;
        const int64_t half = floor_sqrt(room >> 2);
        fill_row(area, y, ex - half, ex + half, color);
    };
    for (int64_t y = top; y <= bottom; ++y) {
        end_disc(y, x1, y1);
        end_disc(y, x2, y2);
        if (length2 == 0) continue;
        // X = x - x1 and Y = y - y1. The band: -band <= 2 * (X * dy - Y * dx)
        // <= band; between the ends: 1 <= X * dx + Y * dy <= L - 1.
        const int64_t yy = y - y1;
        int64_t from = static_cast<int64_t>(area.left) - x1;
        int64_t to = static_cast<int64_t>(area.right) - x1;
        const int64_t lo_cross = 2 * yy * dx - band;
        const int64_t hi_cross = 2 * yy * dx + band;
        if (dy > 0) {
            from = max64(from, ceil_div(lo_cross, 2 * dy));
            to = min64(to, floor_div(hi_cross, 2 * dy));
        } else if (dy < 0) {
            from = max64(from, ceil_div(-hi_cross, -2 * dy));
            to = min64(to, floor_div(-lo_cross, -2 * dy));
        } else if (lo_cross > 0 || hi_cross < 0) {
            continue;
        }
        const int64_t lo_t = 1 - yy * dy;
        const int64_t hi_t = length2 - 1 - yy * dy;
        if (dx > 0) {
            from = max64(from, ceil_div(lo_t, dx));
            to = min64(to, floor_div(hi_t, dx));
        } else if (dx < 0) {
            from = max64(from, ceil_div(-hi_t, -dx));
            to = min64(to, floor_div(-lo_t, -dx));
        } else if (lo_t > 0 || hi_t < 0) {
            continue;
        }
        if (from <= to) fill_row(area, y, x1 + from, x1 + to, color);
    }
}

void LowLevelRenderer::draw_thick_rectangle(int x, int y, int w, int h, int thickness, bool color) {
    if (w <= 0 || h <= 0 || thickness <= 0) return;
    const Paint paint = color ? Paint::set : Paint::clear;
    // A thickness that reaches the middle leaves no inner rectangle.
    const int64_t t = thickness;
    if (2 * t >= w || 2 * t >= h) {
        paint_area(cut_to_area(x, y, w, h), paint);
        return;
    }
    const int inner_h = static_cast<int>(h - 2 * t);
    const int inner_top = static_cast<int>(y + t);
    paint_area(cut_to_area(x, y, w, thickness), paint);
    paint_area(cut_to_area(x, static_cast<int>(static_cast<int64_t>(y) + h - t), w, thickness),
               paint);
    paint_area(cut_to_area(x, inner_top, thickness, inner_h), paint);
    paint_area(cut_to_area(static_cast<int>(static_cast<int64_t>(x) + w - t), inner_top, thickness,
                           inner_h),
               paint);
}

void LowLevelRenderer::draw_ring(int cx, int cy, int outer_radius, int thickness, bool color) {
    // The outer disc less the inner one, row by row: the whole row where the
    // inner disc has none, else the two runs beside it.
    if (outer_radius < 0 || thickness <= 0) return;
    const Area area = drawable_area();
    const int64_t r = outer_radius;
    const int64_t inner = r - thickness;
    const int64_t first = max64(-r, static_cast<int64_t>(area.top) - cy);
    const int64_t last = min64(r, static_cast<int64_t>(area.bottom) - cy);
    raster::DiscRows outer_rows(r);
    raster::DiscRows inner_rows(inner >= 0 ? inner : 0);
    for (int64_t dy = first; dy <= last; ++dy) {
        const int64_t ho = outer_rows.half(dy);
        const int64_t hi = inner >= 0 ? inner_rows.half(dy) : -1;
        if (hi < 0) {
            fill_row(area, cy + dy, cx - ho, cx + ho, color);
        } else if (hi < ho) {
            fill_row(area, cy + dy, cx - ho, cx - hi - 1, color);
            fill_row(area, cy + dy, cx + hi + 1, cx + ho, color);
        }
    }
}

namespace {

// The first n in [a, b] for which pred holds, pred being false and then true
// along the range; b + 1 when it never holds.
template <typename Pred>
int64_t first_where(int64_t a, int64_t b, Pred pred) {
    // Most runs lie wholly on one side: the ends tell, before any bisection.
    if (pred(a)) return a;
    if (!pred(b)) return b + 1;
    int64_t lo = a + 1;
    int64_t hi = b;
    while (lo < hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (pred(mid)) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

}  // namespace

void LowLevelRenderer::draw_thick_arc(int cx, int cy, int radius, int thickness, int start_angle,
                                      int end_angle, bool color) {
    // The ring's runs, each cut to the pixels whose angle is in the range.
    // Along a row the angle only grows (above the centre) or only shrinks
    // (below it), so the pixels in the range are one or two runs, found by
    // bisection with the arcs' angle test, in integers.
    if (radius < 0 || thickness <= 0) return;
    const arc_range::Range range = arc_range::Range::of_degrees(start_angle, end_angle);
    const Area area = drawable_area();
    if (area.left > area.right) return;
    const int64_t r = radius;
    const int64_t inner = r - thickness;
    const int64_t first = max64(-r, static_cast<int64_t>(area.top) - cy);
    const int64_t last = min64(r, static_cast<int64_t>(area.bottom) - cy);
    const int64_t left = static_cast<int64_t>(area.left) - cx;
    const int64_t right = static_cast<int64_t>(area.right) - cx;
    raster::DiscRows outer_rows(r);
    raster::DiscRows inner_rows(inner >= 0 ? inner : 0);

    // Offsets a ... b of row dy, on one side of the centre or through it.
    auto run = [&](int64_t dy, int64_t a, int64_t b) {
        a = max64(a, left);
        b = min64(b, right);
        if (a > b) return;
        auto fill = [&](int64_t from, int64_t to) {
            if (from <= to) fill_row(area, cy + dy, cx + from, cx + to, color);
        };
        if (dy == 0) {
            // Left of the centre every angle is 180 degrees; from it rightwards 0.
            if (a < 0 && range.contains(-1, 0)) fill(a, min64(b, -1));
            if (b >= 0 && range.contains(0, 0)) fill(max64(a, 0), b);
            return;
        }
        const bool growing = dy < 0;
        auto at_least_lo = [&](int64_t dx) { return range.at_least_start(dx, dy); };
        auto at_most_hi = [&](int64_t dx) { return range.at_most_end(dx, dy); };
        // Where along a ... b each bound starts or stops holding.
        int64_t lo_from = a, lo_to = b, hi_from = a, hi_to = b;
        if (growing) {
            lo_from = first_where(a, b, at_least_lo);
            hi_to = first_where(a, b, [&](int64_t dx) { return !at_most_hi(dx); }) - 1;
        } else {
            lo_to = first_where(a, b, [&](int64_t dx) { return !at_least_lo(dx); }) - 1;
            hi_from = first_where(a, b, at_most_hi);
        }
        if (range.wraps) {
            fill(lo_from, lo_to);
            fill(hi_from, hi_to);
        } else {
            fill(max64(lo_from, hi_from), min64(lo_to, hi_to));
        }
    };

    for (int64_t dy = first; dy <= last; ++dy) {
        const int64_t ho = outer_rows.half(dy);
        const int64_t hi = inner >= 0 ? inner_rows.half(dy) : -1;
        if (hi < 0) {
            run(dy, -ho, ho);
        } else if (hi < ho) {
            run(dy, -ho, -hi - 1);
            run(dy, hi + 1, ho);
        }
    }
}

}  // namespace monopanel
