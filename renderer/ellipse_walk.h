#ifndef MONOPANEL_RENDERER_ELLIPSE_WALK_H
#define MONOPANEL_RENDERER_ELLIPSE_WALK_H

// One of the two midpoint walks behind ellipse outlines, and what is needed
// to start it at any column; not part of the library's interface.
//
// The walk runs over the flatter part of the quadrant of an ellipse with
// horizontal radius p and vertical radius q (a2 = p^2, b2 = q^2): from
// x = 0, y = q, one step per column while b2 * x <= a2 * y; after each pair
// y falls by one when sigma >= 0, then x rises by one. Its decision value is
// always sigma = F(x + 1, y) with
//     F(X, y) = 2 * b2 * X^2 + a2 * (2y^2 - 2y + 1) - 2 * a2 * b2,
// so for y >= 1 the row y is kept at column X exactly while F(X, y) < 0.
// Let T(X) be the largest such y (0 when none). The walk's y never lies
// below T(X), and it never rises; it equals T(X) as long as T fell by at
// most one per column, which holds at every column up to any X with
// b2 * X <= a2 * (T(X) - 1) (the curve is no steeper than 1 there). Both
// facts let the walk start at a far column with exactly the state the
// steps would have reached.

#include <cstdint>

#include "renderer/wide_math.h"

namespace monopanel {
namespace ellipse_walk {

using wide_math::Wide;
using wide_math::wide_less;
using wide_math::wide_product;
using wide_math::wide_sum;

// The walk of radii p >= 1, q >= 1, both at most 2^19.
class Walk {
public:
    Walk(int horizontal, int vertical)
        : a2(int64_t{horizontal} * horizontal),
          b2(int64_t{vertical} * vertical),
          p(horizontal),
          q(vertical),
          x(0),
          y(vertical),
          sigma(value(1, vertical)) {}

    // The walk still has a pair to plot.
    bool going() const { return b2 * x <= a2 * y; }

    void step() {
        if (sigma >= 0) {
            sigma += 4 * a2 * static_cast<int64_t>(1 - y);
            y -= 1;
        }
        sigma += b2 * static_cast<int64_t>(4 * x + 6);
        x += 1;
    }

    // Moves to the first pair with x >= column and y <= top (column <= p + 1),
    // or past the end when the walk has none; only steps no earlier than
    // that pair may draw anything inside those limits.
    void skip_to(int64_t column, int64_t top) {
        // y never lies below T, so no pair is at or below top before the
        // first column whose T is.
        if (top < q) {
            int64_t lo = 0, hi = p + 1;  // T(p + 1) = 0
            while (lo < hi) {
                const int64_t mid = lo + (hi - lo) / 2;
                if (!kept(mid, top + 1)) {
                    hi = mid;
                } else {
                    lo = mid + 1;
                }
            }
            if (lo > column) column = lo;
        }
        if (column <= x) return;
        // The last column up to the target where y is known to be T.
        int64_t lo = 0, hi = column;
        while (lo < hi) {
            const int64_t mid = hi - (hi - lo) / 2;
            if (b2 * mid <= a2 * (row_at(mid) - 1)) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        if (lo > 0) jump(lo, row_at(lo));
        // From there on, y stays on its row up to the last column that keeps
        // the row (y is never below T and never rises), so the walk moves a
        // row at a time: to the end of its row, or to the target column.
        while (x < column && going()) {
            int64_t end = x;
            if (kept(column, y)) {
                end = column;
            } else {
                int64_t low = x, high = column - 1;
                while (low < high) {
                    const int64_t mid = high - (high - low) / 2;
                    if (kept(mid, y)) {
                        low = mid;
                    } else {
                        high = mid - 1;
                    }
                }
                end = low;
            }
            if (end > x) {
                if (b2 * end > a2 * y) {
                    // The walk ends on this row before that column.
                    x = static_cast<int>(end);
                    return;
                }
                jump(end, y);
            }
            if (x < column) step();
        }
    }

    const int64_t a2;
    const int64_t b2;
    const int p;
    const int q;
    int x;
    int y;
    int64_t sigma;

private:
    // F(column, row) < 0, for 1 <= row.
    bool kept(int64_t column, int64_t row) const {
        const uint64_t c = static_cast<uint64_t>(column);
        const uint64_t r = static_cast<uint64_t>(row);
        const Wide left = wide_sum(wide_product(static_cast<uint64_t>(b2), 2 * c * c),
                                   wide_product(static_cast<uint64_t>(a2), 2 * r * r - 2 * r + 1));
        return wide_less(left,
                         wide_product(static_cast<uint64_t>(a2), 2 * static_cast<uint64_t>(b2)));
    }

    // T(column): the last row from 1 to q that column keeps, or 0.
    int64_t row_at(int64_t column) const {
        int64_t lo = 0, hi = q;
        while (lo < hi) {
            const int64_t mid = hi - (hi - lo) / 2;
            if (kept(column, mid)) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        return lo;
    }

    // F(column, row): small at every pair of the walk, so its value modulo
    // 2^64 is its value.
    int64_t value(int64_t column, int64_t row) const {
        const uint64_t c = static_cast<uint64_t>(column);
        const uint64_t r = static_cast<uint64_t>(row);
        const uint64_t v = static_cast<uint64_t>(b2) * 2 * c * c +
                           static_cast<uint64_t>(a2) * (2 * r * r - 2 * r + 1) -
                           static_cast<uint64_t>(a2) * 2 * static_cast<uint64_t>(b2);
        return static_cast<int64_t>(v);
    }

    void jump(int64_t column, int64_t row) {
        x = static_cast<int>(column);
        y = static_cast<int>(row);
        sigma = value(column + 1, row);
    }
};

}  // namespace ellipse_walk
}  // namespace monopanel

#endif
