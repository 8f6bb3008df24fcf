#ifndef MONOPANEL_TESTS_RENDERER_STROKE_RULES_H
#define MONOPANEL_TESTS_RENDERER_STROKE_RULES_H

// Whether one pixel belongs to a wide stroke, decided from the stroke's
// definition alone, in integers wide enough for any argument. The reference
// renderer draws the strokes with these, and tests compare the shipping
// renderer with them directly.
namespace stroke_rules {

// 4 * distance^2 <= width^2 from the pixel's centre to the segment (width >= 2).
bool in_thick_line(long long px, long long py, long long x1, long long y1, long long x2,
                   long long y2, long long width);

// dx^2 + dy^2 <= radius^2 for radius >= 0; nothing for a negative radius.
bool in_disc(long long dx, long long dy, long long radius);

// In the disc of outer_radius and not in that of outer_radius - thickness.
bool in_ring(long long dx, long long dy, long long outer_radius, long long thickness);

// The arcs' angle rule: the offset's angle (atan2 in double, made positive)
// lies in the range from start to end degrees, both reduced to 0 ... 359 and
// the range passing through 0 when start > end.
bool in_angle_range(long long dx, long long dy, int start_angle, int end_angle);

// In the rectangle and not in the rectangle inset by thickness on every side.
bool in_thick_rectangle(long long px, long long py, long long x, long long y, long long w,
                        long long h, long long thickness);

}  // namespace stroke_rules

#endif
