/*
 * Judges one pixel per call and keeps no state between calls. Distances are compared as squares in
 * 128-bit integers, so no root, division or rounding enters; only the angle test works in double.
 * A ring is one disc less a smaller one, and a thick arc is the ring test combined with the angle
 * test.
 */
#include "stroke_rules.h"

#include <cmath>

namespace stroke_rules {

// Products of two 64-bit values and their sums, exactly.
__extension__ typedef __int128 Wide;

bool in_thick_line(long long px, long long py, long long x1, long long y1, long long x2,
                   long long y2, long long width) {
    const Wide dx = x2 - x1, dy = y2 - y1;
    const Wide vx = px - x1, vy = py - y1;
    const Wide length2 = dx * dx + dy * dy;
    const Wide t = vx * dx + vy * dy;
    const Wide w2 = Wide{width} * width;
    // Nearest to the first end. A segment of a single point has t = 0 and is settled here, as a
    // disc.
    if (t <= 0) return 4 * (vx * vx + vy * vy) <= w2;
    if (t >= length2) {
        const Wide ex = px - x2, ey = py - y2;
        return 4 * (ex * ex + ey * ey) <= w2;
    }
    // distance^2 = cross^2 / length^2, compared without dividing.
    const Wide cross = vx * dy - vy * dx;
    return 4 * cross * cross <= w2 * length2;
}

bool in_disc(long long dx, long long dy, long long radius) {
    // Squaring loses the sign: without the first test, radius -2 would accept what radius 2 does.
    return radius >= 0 && Wide{dx} * dx + Wide{dy} * dy <= Wide{radius} * radius;
}

bool in_ring(long long dx, long long dy, long long outer_radius, long long thickness) {
    // Radius 3 with thickness 3 still loses its centre to a disc of radius 0; thickness 4 leaves
    // no hole.
    return in_disc(dx, dy, outer_radius) && !in_disc(dx, dy, outer_radius - thickness);
}

bool in_angle_range(long long dx, long long dy, int start_angle, int end_angle) {
    const double pi = 3.141592653589793;
    const double two_pi = 6.283185307179586;
    int start = start_angle % 360;
    int end = end_angle % 360;
    if (start < 0) start += 360;
    if (end < 0) end += 360;
    const double lo = static_cast<double>(start) * pi / 180.0;
    const double hi = static_cast<double>(end) * pi / 180.0;
    double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    if (a < 0) a += two_pi;
    // 350 to 10 needs two spans, one on each side of 0. The centre has atan2(0, 0) = 0, so it
    // counts as 0 degrees.
    if (start > end) return (lo <= a && a <= two_pi) || (0.0 <= a && a <= hi);
    return lo <= a && a <= hi;
}

bool in_thick_rectangle(long long px, long long py, long long x, long long y, long long w,
                        long long h, long long thickness) {
    auto inside = [&](long long left, long long top, long long cols, long long rows) {
        return cols > 0 && rows > 0 && px >= left && px < left + cols && py >= top &&
               py < top + rows;
    };
    // An inset without columns or rows holds nothing: 5 x 11 at thickness 3 has inset width -1 and
    // is filled whole.
    return inside(x, y, w, h) &&
           !inside(x + thickness, y + thickness, w - 2 * thickness, h - 2 * thickness);
}

}  // namespace stroke_rules
