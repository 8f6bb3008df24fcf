#ifndef MONOPANEL_RENDERER_ARC_RANGE_H
#define MONOPANEL_RENDERER_ARC_RANGE_H

// Whether a pixel's angle lies in an arc's range of whole degrees, for the
// renderer's sources, by the arcs' rule (angles from the positive x axis
// towards the positive y axis, clockwise on screen, in [0, 360); both bounds
// included; a range whose reduced start lies after its end passes through 0)
// and in integers only: the offset is folded into one octant and compared
// with the bound there by arc_angle::side_of.

#include <cstdint>

#include "renderer/arc_angle.h"

namespace monopanel {
namespace arc_range {

// Degrees reduced to 0 ... 359, a remainder that keeps its sign first.
inline int reduce_degrees(int degrees) {
    const int reduced = degrees % 360;
    return reduced < 0 ? reduced + 360 : reduced;
}

// The sign of the angle of offset (dx, dy) less `bound` degrees (0 to 359):
// -1, 0 or 1. Offsets are below 2^31 in size; (0, 0) has the angle 0.
inline int compare(int64_t dx, int64_t dy, int bound) {
    if (dx == 0 && dy == 0) return bound == 0 ? 0 : -1;
    // Octant k covers 45k to 45k + 45 degrees; (x, y) with 0 <= y <= x is
    // the offset folded into the first octant, phi = atan(y / x) its angle
    // there; the angle is 45k + phi in even octants, 45k + 45 - phi in odd.
    int k = 0;
    int64_t x = 0;
    int64_t y = 0;
    const int64_t ax = dx < 0 ? -dx : dx;
    const int64_t ay = dy < 0 ? -dy : dy;
    if (dy >= 0 && dx > 0) {
        k = ay <= ax ? 0 : 1;
    } else if (dy > 0) {  // dx <= 0
        k = ax <= ay ? 2 : 3;
    } else if (dx < 0) {  // dy <= 0
        k = ay <= ax ? 4 : 5;
    } else {  // dy < 0, dx >= 0
        k = ax <= ay ? 6 : 7;
    }
    const bool steep = k == 1 || k == 2 || k == 5 || k == 6;
    x = steep ? ay : ax;
    y = steep ? ax : ay;
    const int low = 45 * k;
    if (bound < low) return 1;
    if (bound > low + 45) return -1;
    // phi against the bound's angle within the octant, psi.
    const bool even = k % 2 == 0;
    const int psi = even ? bound - low : low + 45 - bound;
    int phi_vs_psi = 0;
    if (psi == 0) {
        phi_vs_psi = y == 0 ? 0 : 1;
    } else if (psi == 45) {
        phi_vs_psi = x == y ? 0 : -1;
    } else {
        const arc_angle::Side side =
            arc_angle::side_of(static_cast<uint32_t>(x), static_cast<uint32_t>(y), psi);
        phi_vs_psi = side == arc_angle::Side::above || side == arc_angle::Side::near_above ? 1 : -1;
    }
    return even ? phi_vs_psi : -phi_vs_psi;
}

struct Range {
    int start;   // 0 ... 359
    int end;     // 0 ... 359
    bool wraps;  // through 0: the angles from start up, and those up to end

    static Range of_degrees(int start_angle, int end_angle) {
        const int start = reduce_degrees(start_angle);
        const int end = reduce_degrees(end_angle);
        return Range{start, end, start > end};
    }
    bool at_least_start(int64_t dx, int64_t dy) const { return compare(dx, dy, start) >= 0; }
    bool at_most_end(int64_t dx, int64_t dy) const { return compare(dx, dy, end) <= 0; }
    bool contains(int64_t dx, int64_t dy) const {
        return wraps ? (at_least_start(dx, dy) || at_most_end(dx, dy))
                     : (at_least_start(dx, dy) && at_most_end(dx, dy));
    }
};

}  // namespace arc_range
}  // namespace monopanel

#endif
