/*
 * Draws arcs into small bit buffers and compares them with hand-listed pixels, with a second arc
 * whose bounds differ by whole turns, or with a complete circle. Angles are degrees from the
 * positive x axis and grow towards positive y, which is down on the canvas, so 90 at radius 3
 * around (10, 10) is (10, 13). Each check builds two canvases of equal size and hands them to
 * same_image(), with the expected one first where there is one.
 */
#include <canvas.h>

namespace renderer_test {
namespace {

// An empty pixel list expects a blank canvas. The order of the points has no effect.
struct Case {
    const char* name;
    int radius, start, end;
    Points pixels;  // centre (10, 10)
};

// A pixel belongs to the arc only if its own angle is in the range. Radius 3 has points at 0,
// about 26.6, 63.4 and 90 degrees in the first quarter, so 45..45 stays blank, while radius 4 has
// (2, 2) there. Bounds count modulo 360, so 0..360 is 0..0 and leaves one pixel. The lone point of
// radius 0 counts as angle 0.
TEST(Arcs, RangesRunClockwiseAndIncludeBothBounds) {
    const Points right_half = {{10, 7}, {11, 8}, {12, 9}, {13, 10}, {12, 11}, {11, 12}, {10, 13}};
    // The cases stay a table, one a line.
    // clang-format off
    const Case cases[] = {
        {"0..90", 3, 0, 90, {{13, 10}, {12, 11}, {11, 12}, {10, 13}}},
        {"-90..90 wraps through 0", 3, -90, 90, right_half},
        {"270..90 wraps through 0", 3, 270, 90, right_half},
        {"180..360 is the upper half and the 0 point", 3, 180, 360,
         {{7, 10}, {8, 9}, {9, 8}, {10, 7}, {11, 8}, {12, 9}, {13, 10}}},
        {"450..540 is 90..180", 3, 450, 540, {{10, 13}, {9, 12}, {8, 11}, {7, 10}}},
        {"0..359 keeps a small circle whole", 3, 0, 359,
         {{13, 10}, {12, 11}, {11, 12}, {10, 13}, {9, 12}, {8, 11}, {7, 10}, {8, 9}, {9, 8},
          {10, 7}, {11, 8}, {12, 9}}},
        {"radius 5, 0..45", 5, 0, 45, {{15, 10}, {14, 11}, {14, 12}, {13, 13}}},
        {"0..0", 3, 0, 0, {{13, 10}}},
        {"0..360", 3, 0, 360, {{13, 10}}},
        {"360..720", 3, 360, 720, {{13, 10}}},
        {"90..90", 3, 90, 90, {{10, 13}}},
        {"180..180", 3, 180, 180, {{7, 10}}},
        {"270..270", 3, 270, 270, {{10, 7}}},
        {"-90..-90", 3, -90, -90, {{10, 7}}},
        {"45..45, radius 4", 4, 45, 45, {{12, 12}}},
        {"45..45, radius 5", 5, 45, 45, {{13, 13}}},
        {"45..45, radius 3 has no diagonal point", 3, 45, 45, {}},
        {"135..135, radius 4", 4, 135, 135, {{8, 12}}},
        {"225..225, radius 4", 4, 225, 225, {{8, 8}}},
        {"315..315, radius 4", 4, 315, 315, {{12, 8}}},
        {"30..30, radius 3", 3, 30, 30, {}},
        {"30..30, radius 4", 4, 30, 30, {}},
        {"30..30, radius 5", 5, 30, 30, {}},
        {"radius 0, 0..90", 0, 0, 90, {{10, 10}}},
        {"radius 0, 350..10", 0, 350, 10, {{10, 10}}},
        {"radius 0, 10..20", 0, 10, 20, {}},
        {"radius 0, 90..90", 0, 90, 90, {}},
        {"negative radius", -3, 0, 359, {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas got(24, 24), want(24, 24);
        got.r.draw_arc(10, 10, c.radius, c.start, c.end, true);
        want.put_all(c.pixels);
        EXPECT_TRUE(same_image(want, got));
    }
}

TEST(Arcs, RangesThatReduceToTheSamePairDrawTheSame) {
    struct Pair {
        int a_start, a_end, b_start, b_end;
    };
    // For instance 725 - 2 * 360 = 5 and -725 + 3 * 360 = 355. The pair 100..80 passes through 0
    // and leaves out only the angles between 80 and 100.
    const Pair pairs[] = {{-90, 90, 270, 90}, {450, 540, 90, 180}, {-360, 45, 0, 45},
                          {-1, 1, 359, 1},    {725, -725, 5, 355}, {100, 80, 460, -280}};
    for (const auto& p : pairs)
        for (const int radius : {1, 6, 13, 40}) {
            SCOPED_TRACE(::testing::Message()
                         << "(" << p.a_start << ", " << p.a_end << ") vs (" << p.b_start << ", "
                         << p.b_end << ") radius " << radius);
            Canvas a(100, 100), b(100, 100);
            a.r.draw_arc(50, 50, radius, p.a_start, p.a_end, true);
            b.r.draw_arc(50, 50, radius, p.b_start, p.b_end, true);
            EXPECT_TRUE(same_image(a, b));
            // Two blank canvases would also compare equal.
            EXPECT_GT(a.count(), 0);
        }
}

// 0..359 leaves out angles above 359 degrees; radius 59 is the first circle
// with such a point, (cx + 58, cy - 1).
TEST(Arcs, AlmostFullRangeLosesAPixelFromRadius59) {
    for (int radius = 1; radius <= 59; ++radius) {
        SCOPED_TRACE(::testing::Message() << "radius " << radius);
        Canvas arc(130, 130), circle(130, 130);
        arc.r.draw_arc(65, 65, radius, 0, 359, true);
        circle.r.draw_circle(65, 65, radius, true);
        // The removed point lies atan(1 / 58), about 0.988 degrees, short of a full turn, so at
        // 359.012. At radius 58 the matching point (57, -1) is at 358.995 and still drawn.
        if (radius == 59) circle.put(65 + 58, 65 - 1, false);
        EXPECT_TRUE(same_image(circle, arc));
    }
}

}  // namespace
}  // namespace renderer_test
