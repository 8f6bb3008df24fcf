#ifndef MONOPANEL_RENDERER_ARC_RANGE_H
#define MONOPANEL_RENDERER_ARC_RANGE_H

// The double-precision angle rule of the arcs, for the renderer's sources: a pixel's angle is
// atan2 of its offset from the centre in double precision, measured from the
// positive x axis towards the positive y axis (clockwise on screen), in
// [0, 2 pi); a range of whole degrees includes both bounds and passes through
// 0 when its reduced start lies after its reduced end.

#include <cmath>

namespace monopanel {
namespace arc_range {

constexpr double pi = 3.141592653589793;
constexpr double two_pi = 6.283185307179586;

inline double degrees_to_radians(int degrees) { return static_cast<double>(degrees) * pi / 180.0; }

// Degrees reduced to 0 ... 359, a remainder that keeps its sign first.
inline int reduce_degrees(int degrees) {
    const int reduced = degrees % 360;
    return reduced < 0 ? reduced + 360 : reduced;
}

inline double of_offset(double dx, double dy) {
    const double a = std::atan2(dy, dx);
    return a < 0 ? a + two_pi : a;
}

struct Range {
    double lo;
    double hi;
    bool wraps;  // through 0: the angles from lo up, and those up to hi

    static Range of_degrees(int start_angle, int end_angle) {
        const int start = reduce_degrees(start_angle);
        const int end = reduce_degrees(end_angle);
        return Range{degrees_to_radians(start), degrees_to_radians(end), start > end};
    }
    bool contains(double a) const { return wraps ? (a >= lo || a <= hi) : (lo <= a && a <= hi); }
};

}  // namespace arc_range
}  // namespace monopanel

#endif
