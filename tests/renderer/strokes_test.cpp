/*
 * Draws shapes with the shipping renderer on small canvases and compares them with images made
 * another way: pixel by pixel from stroke_rules, by a flood fill around an outline, from a simpler
 * drawing call, or from pictures typed in by hand. The rule images sweep many sizes, while the
 * pictures pin a few shapes that can be checked by eye. The integer helpers behind the shapes
 * (division, square root, angle comparison) are tested directly, without a canvas, against
 * built-in arithmetic or the double formula.
 */
#include <canvas.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "renderer/arc_range.h"
#include "renderer/raster.h"
#include "stroke_rules.h"

// The filled rounded rectangle, the wide strokes and the inverted rectangle,
// held against their definitions, and the empty rectangles of every
// rectangle-shaped call.
namespace renderer_test {
namespace {

using Decide = std::function<bool(int, int)>;

// A canvas whose pixels are those `decide` accepts: the expected side, built
// without the renderer.
Canvas by_rule(int w, int h, const Decide& decide) {
    // Goes through put() and not through the renderer's own set_pixel, so an error in the renderer
    // cannot appear on both sides of a comparison.
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.put(x, y, decide(x, y));
    return c;
}

TEST(EmptyRectangles, DrawNothingForEveryRectangleCall) {
    struct Call {
        const char* name;
        std::function<void(LowLevelRenderer&, int w, int h)> draw;
    };
    // The position (5, 4), and the radius and thickness of 2 where they apply, are fixed, so one
    // expected picture serves all six calls.
    const Call calls[] = {
        {"draw_rectangle",
         [](LowLevelRenderer& r, int w, int h) { r.draw_rectangle(5, 4, w, h, true); }},
        {"draw_filled_rectangle",
         [](LowLevelRenderer& r, int w, int h) { r.draw_filled_rectangle(5, 4, w, h, true); }},
        {"draw_rounded_rectangle",
         [](LowLevelRenderer& r, int w, int h) { r.draw_rounded_rectangle(5, 4, w, h, 2, true); }},
        {"draw_filled_rounded_rectangle",
         [](LowLevelRenderer& r, int w, int h) {
             r.draw_filled_rounded_rectangle(5, 4, w, h, 2, true);
         }},
        {"draw_thick_rectangle",
         [](LowLevelRenderer& r, int w, int h) { r.draw_thick_rectangle(5, 4, w, h, 2, true); }},
        {"invert_rectangle",
         [](LowLevelRenderer& r, int w, int h) { r.invert_rectangle(5, 4, w, h); }},
    };
    for (const auto& call : calls) {
        // Of the 25 pairs from -3 to 1 only 1 x 1 has an area. It shows that the call does draw,
        // so the empty results are not passed by a call that never draws.
        for (int w = -3; w <= 1; ++w)
            for (int h = -3; h <= 1; ++h) {
                SCOPED_TRACE(::testing::Message() << call.name << " w " << w << " h " << h);
                Canvas c(12, 9);
                call.draw(c.r, w, h);
                // Either side being empty is enough: -3 x 1 must draw nothing, just like 0 x 0.
                // Two negative sides must not multiply into a positive area either.
                if (w <= 0 || h <= 0) {
                    EXPECT_EQ(c.count(), 0);
                } else {
                    // 1 x 1: the corner pixel alone.
                    EXPECT_TRUE(c.shows_only(4, 3, {"...", ".#.", "..."}));
                }
            }
    }
}

TEST(FilledRoundedRectangles, FillExactlyTheOutlineAndWhatItEncloses) {
    struct Case {
        int x, y, w, h, radius;
    };
    // The radii include 0 and values far beyond the sides, such as 9 on 5 x 5 and 40 on 6 x 13,
    // and some shapes are a single row or column, where opposite corners meet.
    const Case cases[] = {{2, 2, 10, 6, 2},  {2, 2, 10, 6, 5},  {1, 1, 4, 4, 2},
                          {1, 1, 5, 5, 9},   {3, 1, 1, 7, 3},   {1, 3, 9, 1, 3},
                          {1, 1, 20, 14, 6}, {0, 0, 22, 16, 0}, {1, 1, 2, 2, 1},
                          {2, 1, 19, 13, 7}, {2, 1, 21, 16, 8}, {1, 1, 6, 13, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << ", " << c.w << ", " << c.h
                                          << ", radius " << c.radius);
        Canvas outline(24, 18), filled(24, 18);
        outline.r.draw_rounded_rectangle(c.x, c.y, c.w, c.h, c.radius, true);
        filled.r.draw_filled_rounded_rectangle(c.x, c.y, c.w, c.h, c.radius, true);
        // Checked apart from the image comparison below, so that a missing outline pixel is
        // reported as such.
        EXPECT_TRUE(subset(outline, filled)) << "the outline is not contained";
        // What the outline encloses: every pixel that the outside cannot reach
        // in steps to the four neighbours without crossing the outline. The
        // canvas is the area reached, from a frame one pixel wider all round.
        const int w = 26, h = 20;
        // Indexed by the widened frame: canvas pixel (x, y) is cell (y + 1) * 26 + x + 1, so pixel
        // (0, 0) is cell 27.
        std::vector<char> outside(static_cast<size_t>(w * h), 0);
        std::vector<int> todo;
        auto visit = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= w || y >= h) return;
            // Cells of the frame ask at() for positions just off the canvas, and the fill relies
            // on those reading as clear. Steps go only to the four neighbours, so outline pixels
            // that touch at a corner already stop the fill.
            if (outside[y * w + x] || outline.at(x - 1, y - 1)) return;
            // Marked when queued and not when taken out, so a cell enters the list at most once
            // and the loop ends.
            outside[y * w + x] = 1;
            todo.push_back(y * w + x);
        };
        // The top row is enough as a start, because the frame joins all four sides. It stays clear
        // even for the 22 x 16 case, which lies against the canvas's left and top edges.
        for (int x = 0; x < w; ++x) visit(x, 0);
        while (!todo.empty()) {
            const int i = todo.back();
            todo.pop_back();
            // From column 0 this asks for x = -1, which visit() turns away; without that check the
            // index would land in the row above.
            visit(i % w - 1, i / w);
            visit(i % w + 1, i / w);
            visit(i % w, i / w - 1);
            visit(i % w, i / w + 1);
        }
        const Canvas want =
            by_rule(24, 18, [&](int x, int y) { return !outside[(y + 1) * w + x + 1]; });
        EXPECT_TRUE(same_image(want, filled));
    }
}

TEST(FilledRoundedRectangles, TenBySixRadiusTwo) {
    Canvas c(14, 10);
    // The top row runs from column 4 to 9, the radius of 2 taken off each end of columns 2 to 11;
    // the next row is one pixel wider at each end, and the two middle rows are full.
    c.r.draw_filled_rounded_rectangle(2, 2, 10, 6, 2, true);
    EXPECT_TRUE(c.shows_only(1, 1,
                             {"............", "...######...", "..########..", ".##########.",
                              ".##########.", "..########..", "...######...", "............"}));
}

TEST(ThickLines, FollowTheirRuleForWidthsSlopesAndEnds) {
    struct Segment {
        int x1, y1, x2, y2;
    };
    // Horizontal, vertical, both diagonals, shallow and steep slopes either
    // way, a point, and ends outside the canvas.
    const Segment segments[] = {
        {4, 10, 30, 10}, {17, 2, 17, 20},  {3, 3, 25, 19},   {28, 2, 6, 18},  {2, 14, 33, 9},
        {12, 1, 20, 21}, {16, 11, 16, 11}, {-9, 25, 44, -6}, {30, 20, 5, 17}, {9, 19, 11, 2}};
    for (const auto& s : segments) {
        for (int width = 1; width <= 12; ++width) {
            SCOPED_TRACE(::testing::Message() << "(" << s.x1 << ", " << s.y1 << ") to (" << s.x2
                                              << ", " << s.y2 << "), width " << width);
            Canvas got(36, 23);
            got.r.draw_thick_line(s.x1, s.y1, s.x2, s.y2, width, true);
            Canvas want(36, 23);
            // The distance rule is stated for widths from 2 up. A width of 1 has to give the same
            // pixels as the plain line, so draw_line supplies the expected image.
            if (width == 1) {
                want.r.draw_line(s.x1, s.y1, s.x2, s.y2, true);
            } else {
                want = by_rule(36, 23, [&](int x, int y) {
                    return stroke_rules::in_thick_line(x, y, s.x1, s.y1, s.x2, s.y2, width);
                });
            }
            EXPECT_TRUE(same_image(want, got));
        }
    }
}

TEST(ThickLines, WidthThreeHasRoundEnds) {
    Canvas c(10, 5);
    c.r.draw_thick_line(2, 2, 7, 2, 3, true);
    // Within 1.5 of the segment: one pixel beyond each end, and the ends'
    // diagonal neighbours too (distance^2 = 2 <= 2.25).
    EXPECT_TRUE(
        c.shows_only(0, 0, {"..........", ".########.", ".########.", ".########.", ".........."}));
    Canvas d(10, 7);
    d.r.draw_thick_line(2, 3, 7, 3, 4, true);
    // Width 4: distance up to 2; (0, 2) from an end is in, (1, 2) is not.
    EXPECT_TRUE(d.shows_only(0, 0,
                             {"..........", "..######..", ".########.", "##########", ".########.",
                              "..######..", ".........."}));
    // Both calls share one canvas, so a single count of 0 covers the zero and the negative width.
    Canvas e(6, 6);
    e.r.draw_thick_line(2, 2, 2, 2, 0, true);
    e.r.draw_thick_line(2, 2, 4, 4, -3, true);
    EXPECT_EQ(e.count(), 0) << "widths of 0 and less draw nothing";
}

TEST(ThickRectangles, AreTheRectangleLessItsInset) {
    struct Case {
        int x, y, w, h;
    };
    const Case cases[] = {
        {2, 2, 12, 9}, {1, 1, 7, 7}, {3, 2, 5, 11}, {0, 3, 16, 4}, {-3, -2, 22, 17}};
    // The thickness goes past the point where the hole closes: 16 x 4 is solid from thickness 2.
    // The last case hangs over every side, its left edge at column -3, so that band enters the
    // canvas only from thickness 4.
    for (const auto& c : cases)
        for (int t = 1; t <= 7; ++t) {
            SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << ", " << c.w << ", " << c.h
                                              << ", thickness " << t);
            Canvas got(18, 14);
            got.r.draw_thick_rectangle(c.x, c.y, c.w, c.h, t, true);
            const Canvas want = by_rule(18, 14, [&](int x, int y) {
                return stroke_rules::in_thick_rectangle(x, y, c.x, c.y, c.w, c.h, t);
            });
            EXPECT_TRUE(same_image(want, got));
        }
    Canvas one(8, 6);
    one.r.draw_thick_rectangle(1, 1, 6, 4, 1, true);
    Canvas outline(8, 6);
    outline.r.draw_rectangle(1, 1, 6, 4, true);
    EXPECT_TRUE(same_image(outline, one)) << "thickness 1 is the outline";
}

TEST(Rings, AreTheDiscLessTheInnerDisc) {
    // With the centre at 16, the largest radius of 14 spans 2 to 30 and stays inside the 33
    // pixels, so no part of a ring is lost at an edge. A thickness above the radius, such as 40,
    // must give the full disc.
    for (int radius = 0; radius <= 14; ++radius)
        for (const int t : {1, 2, 3, 5, 8, 12, 15, 40}) {
            SCOPED_TRACE(::testing::Message() << "radius " << radius << ", thickness " << t);
            Canvas got(33, 33);
            got.r.draw_ring(16, 16, radius, t, true);
            const Canvas want = by_rule(33, 33, [&](int x, int y) {
                return stroke_rules::in_ring(x - 16, y - 16, radius, t);
            });
            EXPECT_TRUE(same_image(want, got));
        }
    Canvas c(9, 9);
    // Radius 3, thickness 1 keeps squared distances above 4 and up to 9: the offset (2, 1) gives 5
    // and is drawn, (2, 0) gives 4 and is not.
    c.r.draw_ring(4, 4, 3, 1, true);
    EXPECT_TRUE(c.shows_only(0, 0,
                             {".........", "....#....", "..##.##..", "..#...#..", ".#.....#.",
                              "..#...#..", "..##.##..", "....#....", "........."}));
}

TEST(ThickArcs, AreTheRingCutByTheArcAngles) {
    struct Range {
        int start, end;
    };
    // Bounds outside 0 to 359 are reduced first: -90 to 90 becomes 270 to 90 and passes through 0,
    // and 720 to 810 is 0 to 90. Equal bounds leave a single ray.
    const Range ranges[] = {{0, 90},   {90, 180},  {45, 135}, {-90, 90},  {270, 90}, {350, 10},
                            {10, 20},  {0, 359},   {0, 0},    {180, 180}, {30, 300}, {200, 250},
                            {-30, 30}, {720, 810}, {315, 45}, {359, 1}};
    for (const auto& a : ranges)
        for (const int radius : {0, 1, 3, 7, 12})
            for (const int t : {1, 3, 6, 20}) {
                SCOPED_TRACE(::testing::Message() << a.start << " to " << a.end << ", radius "
                                                  << radius << ", thickness " << t);
                Canvas got(27, 27);
                got.r.draw_thick_arc(13, 13, radius, t, a.start, a.end, true);
                const Canvas want = by_rule(27, 27, [&](int x, int y) {
                    // The centre counts as 0 degrees, so radius 0 draws its one pixel for 350 to
                    // 10 but nothing for 90 to 180.
                    return stroke_rules::in_ring(x - 13, y - 13, radius, t) &&
                           stroke_rules::in_angle_range(x - 13, y - 13, a.start, a.end);
                });
                EXPECT_TRUE(same_image(want, got));
            }
    // 0 to 90 degrees: the lower right quarter, both axes included.
    Canvas c(9, 9);
    // Rows grow downwards, so 90 degrees points down the screen. The inner disc has radius 1,
    // which removes (1, 0) but keeps (1, 1), whose squared distance is 2.
    c.r.draw_thick_arc(4, 4, 3, 2, 0, 90, true);
    EXPECT_TRUE(c.shows_only(4, 4, {"..##.", ".##..", "###..", "#....", "....."}));
}

// The thick line's division on a 32-bit core, checked here against the host's.
TEST(ThickLines, DivisionByShiftsIsExact) {
    const uint64_t values[] = {0,
                               1,
                               2,
                               3,
                               7,
                               8,
                               255,
                               1000,
                               65535,
                               65536,
                               123456789,
                               (uint64_t{1} << 40) + 12345,
                               (uint64_t{1} << 61) - 1,
                               uint64_t{1} << 61};
    for (const uint64_t n : values)
        for (const uint64_t d : values) {
            // The list serves as both dividends and divisors, so 0 is tried as a dividend only.
            // Pairs with n < d must give 0, and equal pairs 1.
            if (d == 0) continue;
            EXPECT_EQ(monopanel::raster::divide_by_shifts(n, d), n / d) << n << " / " << d;
        }
    // C++ division drops the fraction towards zero, giving -3 for -7 / 2, so the floor needs a
    // correction there. The exact -8 / 2 must not receive one.
    EXPECT_EQ(monopanel::raster::floor_div(-7, 2), -4);
    EXPECT_EQ(monopanel::raster::floor_div(-8, 2), -4);
    EXPECT_EQ(monopanel::raster::ceil_div(7, 2), 4);
    EXPECT_EQ(monopanel::raster::ceil_div(-7, 2), -3);
}

// The root takes 32-bit words below 2^32 and 64-bit ones above: on either
// side of every square, across that edge and up to the largest inputs.
TEST(RoundShapes, FloorSquareRootIsExactOnBothSidesOfEverySquare) {
    std::vector<int64_t> roots;
    for (int64_t k = 0; k <= 70000; ++k) roots.push_back(k);
    // 3037000499 is the largest root whose square fits in int64_t; the next one would overflow in
    // k * k.
    for (int64_t k = 3037000000; k <= 3037000499; ++k) roots.push_back(k);  // up to 2^63
    for (const int64_t k : roots) {
        const int64_t square = k * k;
        ASSERT_EQ(monopanel::raster::floor_sqrt(square), k) << k << " squared";
        // For k = 0 the square less 1 would be negative, which has no root.
        if (k > 0) {
            ASSERT_EQ(monopanel::raster::floor_sqrt(square - 1), k - 1) << k << " squared less 1";
        }
        // Still below the next square, which is 2k + 1 away: for k = 3, 12 lies between 9 and 16.
        ASSERT_EQ(monopanel::raster::floor_sqrt(square + k), k) << k << " squared plus " << k;
    }
    EXPECT_EQ(monopanel::raster::floor_sqrt(0xFFFFFFFFll), 65535);
    EXPECT_EQ(monopanel::raster::floor_sqrt(0x100000000ll), 65536);
    EXPECT_EQ(monopanel::raster::floor_sqrt(INT64_MAX), 3037000499);
}

// The thick arc's integer angle test against the arcs' double-precision
// rule, for every whole-degree bound and every offset of a square around the
// centre, the axes and diagonals among them.
TEST(ThickArcs, IntegerAngleTestIsTheDoubleRule) {
    const double pi = 3.141592653589793;
    const double two_pi = 6.283185307179586;
    int wrong = 0;
    // The outer condition stops the sweep once five mismatches are counted, and the check inside
    // keeps a badly wrong bound from printing thousands of messages.
    for (int bound = 0; bound < 360 && wrong < 5; ++bound) {
        const double b = static_cast<double>(bound) * pi / 180.0;
        for (int dy = -60; dy <= 60; ++dy)
            for (int dx = -60; dx <= 60; ++dx) {
                double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
                if (a < 0) a += two_pi;
                // 0 means that the two doubles are identical, so the integer test must also agree
                // on which offsets lie exactly on a bound. The centre has angle 0: equal to bound
                // 0 and below every other.
                const int want = a < b ? -1 : a > b ? 1 : 0;
                const int got = monopanel::arc_range::compare(dx, dy, bound);
                if (got != want && ++wrong <= 5)
                    ADD_FAILURE() << "(" << dx << ", " << dy << ") against " << bound
                                  << " degrees: " << got << " instead of " << want;
            }
    }
}

TEST(InvertRectangle, TogglesEachPixelOnceAndKeepsToTheClip) {
    Canvas c(12, 5);
    c.put(3, 1);
    c.put(4, 2);
    c.put(10, 2);
    c.remember();
    // The clip ends at column 8 while the rectangle runs to column 10, so the set pixel at (10, 2)
    // must survive. Those at (3, 1) and (4, 2) lie within both and are cleared.
    c.r.set_clip_rect(0, 0, 9, 5);
    c.r.invert_rectangle(2, 1, 9, 3);
    EXPECT_TRUE(c.shows_only(
        0, 0, {"............", "..#.#####...", "..##.####.#.", "..#######...", "............"}));
    c.r.reset_clip_rect();
    // With the clip lifted, the rectangle covers the whole canvas and reaches far beyond it. The
    // second call undoes the first, so the picture expected is the one from before.
    c.r.invert_rectangle(-5, -5, INT_MAX, INT_MAX);
    c.r.invert_rectangle(-5, -5, INT_MAX, INT_MAX);
    EXPECT_TRUE(c.shows_only(
        0, 0, {"............", "..#.#####...", "..##.####.#.", "..#######...", "............"}));
}

}  // namespace
}  // namespace renderer_test
