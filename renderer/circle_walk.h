#ifndef MONOPANEL_RENDERER_CIRCLE_WALK_H
#define MONOPANEL_RENDERER_CIRCLE_WALK_H

// The circle walk behind outlines, corner arcs and angular arcs, and what is
// needed to start it at any row; not part of the library's interface.
//
// The walk goes over one octant from (radius, 0) to the diagonal with
// x = radius, y = 0, err = 0 and, after each pair: if err <= 0, y += 1 and
// err += 2y + 1; then, if err > 0, x -= 1 and err -= 2x + 1. So err is
// always E(x, y) = x^2 + y^2 + 2y - radius^2, and each row y ends on its
// largest x with E(x, y) <= 0, floor(sqrt(radius^2 - y^2 - 2y)); rows are
// entered from the end of the row before. The walk can therefore be started
// at any row with exactly the pairs it would have reached there.

#include <cstdint>

#include "renderer/raster.h"

namespace monopanel {
namespace circle_walk {

using raster::floor_sqrt;

// The walk's pairs from row first_row to last_row (both >= 0), in order;
// pair(x, y) returns false to end the walk early. Err holds the decision
// value: |err| stays within 2 * radius + 3 and so does 2y + 1, so int32_t
// serves for radii up to 2^29 and int64_t beyond.
template <typename Err, typename Pair>
void walk_rows(int radius, int64_t first_row, int64_t last_row, Pair pair) {
    if (radius < 0 || first_row > last_row || first_row > radius) return;
    int x = radius;
    int y = 0;
    Err err = 0;
    if (first_row > 0) {
        // The end of row first_row - 1, then the step into row first_row.
        const int64_t r = radius;
        const int64_t before = first_row - 1;
        const int64_t room = r * r - before * before - 2 * before;
        if (room < 0) return;
        const int64_t end = floor_sqrt(room);
        if (end < before) return;  // the walk ended before that row
        x = static_cast<int>(end);
        y = static_cast<int>(before);
        err = static_cast<Err>(end * end - room);
        y += 1;
        err += static_cast<Err>(2) * y + 1;
        if (err > 0) {
            x -= 1;
            err -= static_cast<Err>(2) * x + 1;
        }
    }
    while (x >= y && y <= last_row) {
        if (!pair(x, y)) return;
        if (err <= 0) {
            y += 1;
            err += static_cast<Err>(2) * y + 1;
        }
        if (err > 0) {
            x -= 1;
            err -= static_cast<Err>(2) * x + 1;
        }
    }
}

// Rows of the walk, both ends included; empty when first > last.
struct Rows {
    int64_t first;
    int64_t last;
};

// The rows at which some pair has x_low <= x <= x_high, as a range that
// may hold a row or so more at either end (the walk has x >= 0, and each
// row's x runs from about the end of the row before down to its own end).
inline Rows rows_with_x(int64_t radius, int64_t x_low, int64_t x_high) {
    const int64_t r2 = radius * radius;
    Rows rows{0, radius};
    if (x_high < 0 || x_low > radius || x_low > x_high) return Rows{1, 0};
    // A row ends on x <= x_high once E(x_high + 1, y) > 0, that is once
    // (y + 1)^2 > r^2 + 1 - (x_high + 1)^2.
    if (x_high < radius) {
        const int64_t q = r2 + 1 - (x_high + 1) * (x_high + 1);
        rows.first = floor_sqrt(q) - 1;
        if (rows.first < 0) rows.first = 0;
    }
    // A row starts at most at the end of the row before, which is >= x_low
    // while E(x_low, y - 1) <= 0, that is while y^2 <= r^2 + 1 - x_low^2.
    if (x_low > 0) rows.last = floor_sqrt(r2 + 1 - x_low * x_low) + 1;
    return rows;
}

}  // namespace circle_walk
}  // namespace monopanel

#endif
