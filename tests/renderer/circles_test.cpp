/*
 * Pins the pixels of circles, discs, corner arcs and rounded rectangles on small canvases. The
 * outlines rest on one octant walk, given as (x, y) pairs and mirrored into the other octants.
 * Later tests tie the figures to each other: four corner arcs make a circle, an outline stays
 * within its disc, and a rounded rectangle can turn into a circle or a plain rectangle. Negative
 * radii, unknown quadrant codes and radii too large for the rectangle are covered as well.
 */
#include <canvas.h>

#include <climits>

namespace renderer_test {
namespace {

// Around the centre at 20, figures up to radius 19 fit completely, so nothing is lost at the edges
// for the radii drawn here.
constexpr int canvas_size = 40;
constexpr int centre = 20;  // centre used on the canvas_size x canvas_size canvas

// The pairs are offsets from the centre, from the x axis to the diagonal, with x >= y >= 0.
struct Walk {
    int radius;
    Points pairs;
};

// The octant walk for small radii; err starts at 0, so the small circles come
// out as diamonds.
const Walk walks[] = {
    {0, {{0, 0}}},
    {1, {{1, 0}}},
    {2, {{2, 0}, {1, 1}}},
    {3, {{3, 0}, {2, 1}}},
    {4, {{4, 0}, {3, 1}, {2, 2}}},
    {5, {{5, 0}, {4, 1}, {4, 2}, {3, 3}}},
    {8, {{8, 0}, {7, 1}, {7, 2}, {7, 3}, {6, 4}, {5, 5}}},
};

TEST(Circles, OutlineAndCornerArcFollowTheOctantWalk) {
    for (const auto& w : walks) {
        SCOPED_TRACE(::testing::Message() << "radius " << w.radius);
        Canvas circle(canvas_size, canvas_size), want_circle(canvas_size, canvas_size);
        Canvas arc(canvas_size, canvas_size), want_arc(canvas_size, canvas_size);
        circle.r.draw_circle(centre, centre, w.radius, true);
        arc.r.draw_corner_arc(centre, centre, w.radius, 0, true);
        // A pair on the axis or the diagonal yields only four different points, and setting a
        // pixel twice changes nothing. Radius 5 thus has 4 + 8 + 8 + 4 = 24 pixels. Quadrant 0 is
        // the quarter where both offsets are zero or positive, the lower right, so it needs only
        // (x, y) and (y, x).
        for (const auto& [x, y] : w.pairs) {
            want_circle.put_all(
                around(centre, centre,
                       {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}}));
            want_arc.put_all(around(centre, centre, {{x, y}, {y, x}}));
        }
        EXPECT_TRUE(same_image(want_circle, circle));
        EXPECT_TRUE(same_image(want_arc, arc));
    }
}

TEST(Circles, SmallOutlinesAreDiamonds) {
    struct Case {
        int radius;
        Art art;  // centred on the middle of the art
    };
    const Case cases[] = {
        {0, {"...", ".#.", "..."}},
        {1, {".#.", "#.#", ".#."}},
        {2, {"..#..", ".#.#.", "#...#", ".#.#.", "..#.."}},
        {3, {"...#...", "..#.#..", ".#...#.", "#.....#", ".#...#.", "..#.#..", "...#..."}},
        {5,
         {".....#.....", "...##.##...", "..#.....#..", ".#.......#.", ".#.......#.", "#.........#",
          ".#.......#.", ".#.......#.", "..#.....#..", "...##.##...", ".....#....."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "radius " << c.radius);
        Canvas canvas(canvas_size, canvas_size);
        canvas.r.draw_circle(centre, centre, c.radius, true);
        // The art has an odd number of rows, so half is the distance from its corner to its
        // middle. For radius 5, 11 / 2 = 5 puts the corner at (15, 15).
        const int half = static_cast<int>(c.art.size()) / 2;
        EXPECT_TRUE(canvas.shows_only(centre - half, centre - half, c.art));
    }
}

// The discs hold the points with x * x + y * y <= radius * radius. At radius 3 this takes in (2,
// 2), as 8 <= 9, but not (3, 1), as 10 > 9, so the rows next to the middle are five pixels wide
// and not seven.
TEST(Circles, FilledDiscsIncludeTheirBoundary) {
    struct Case {
        int radius;
        Art art;
    };
    const Case cases[] = {
        {0, {"...", ".#.", "..."}},
        {1, {".#.", "###", ".#."}},
        {2, {"..#..", ".###.", "#####", ".###.", "..#.."}},
        {3, {"...#...", ".#####.", ".#####.", "#######", ".#####.", ".#####.", "...#..."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "radius " << c.radius);
        Canvas canvas(canvas_size, canvas_size);
        canvas.r.draw_filled_circle(centre, centre, c.radius, true);
        const int half = static_cast<int>(c.art.size()) / 2;
        EXPECT_TRUE(canvas.shows_only(centre - half, centre - half, c.art));
    }
}

// All calls for a radius share one canvas, so a single stray pixel from any of them fails the
// count.
TEST(Circles, NegativeRadiusDrawsNothing) {
    for (const int radius : {-1, -2, -7, -30000}) {
        SCOPED_TRACE(radius);
        Canvas c(canvas_size, canvas_size);
        c.r.draw_circle(centre, centre, radius, true);
        c.r.draw_filled_circle(centre, centre, radius, true);
        for (int q = 0; q < 4; ++q) c.r.draw_corner_arc(centre, centre, radius, q, true);
        EXPECT_EQ(c.count(), 0);
    }
}

TEST(Circles, OutlineStaysInsideTheDiscButDoesNotFillIt) {
    for (int radius = 0; radius <= 30; ++radius) {
        SCOPED_TRACE(::testing::Message() << "radius " << radius);
        Canvas outline(70, 70), disc(70, 70);
        outline.r.draw_circle(35, 35, radius, true);
        disc.r.draw_filled_circle(35, 35, radius, true);
        for (const auto& [x, y] : outline.lit()) ASSERT_TRUE(disc.at(x, y)) << x << ", " << y;
    }
    Canvas outline(canvas_size, canvas_size);
    outline.r.draw_circle(centre, centre, 3, true);
    // The disc of radius 3 contains (2, 2), but the outline goes from (2, 1) to (1, 2) and passes
    // inside it. The disc is therefore not just the outline with its interior filled.
    EXPECT_FALSE(outline.at(centre + 2, centre + 2));
}

// On the screen the quadrants run counterclockwise from the lower right: 0 lower right, 1 upper
// right, 2 upper left, 3 lower left. Each includes both of its end points on the axes, so
// neighbours share a pixel.
TEST(CornerArcs, QuadrantsPickTheirQuarter) {
    struct Case {
        int quadrant;
        Art art;  // radius 3, centre in the middle
    };
    const Case cases[] = {
        {0, {".......", ".......", ".......", "......#", ".....#.", "....#..", "...#..."}},
        {1, {"...#...", "....#..", ".....#.", "......#", ".......", ".......", "......."}},
        {2, {"...#...", "..#....", ".#.....", "#......", ".......", ".......", "......."}},
        {3, {".......", ".......", ".......", "#......", ".#.....", "..#....", "...#..."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "quadrant " << c.quadrant);
        Canvas canvas(canvas_size, canvas_size);
        canvas.r.draw_corner_arc(centre, centre, 3, c.quadrant, true);
        EXPECT_TRUE(canvas.shows_only(centre - 3, centre - 3, c.art));
    }
}

TEST(CornerArcs, FourQuadrantsMakeTheCircleAndOtherCodesNothing) {
    for (int radius = 0; radius <= 25; ++radius) {
        SCOPED_TRACE(::testing::Message() << "radius " << radius);
        Canvas circle(60, 60), arcs(60, 60), others(60, 60);
        circle.r.draw_circle(30, 30, radius, true);
        for (int q = 0; q < 4; ++q) arcs.r.draw_corner_arc(30, 30, radius, q, true);
        EXPECT_TRUE(same_image(circle, arcs));
        // Codes outside 0 to 3 must not be folded back into the range. Keeping only the low two
        // bits would turn 4 into 0 and -1 into 3.
        for (const int q : {4, -1, 5, 100, INT_MIN, INT_MAX})
            others.r.draw_corner_arc(30, 30, radius, q, true);
        EXPECT_EQ(others.count(), 0);
    }
}

// x0 and y0 are the canvas position of the art's top left character, one pixel outside the
// rectangle in these cases, so that the art shows a blank border.
struct Rounded {
    const char* name;
    int x, y, w, h, radius;
    int x0, y0;
    Art art;
};

// The radius is limited to half the shorter side, rounded down: 5 becomes 6 / 2 = 3 for 10x6, and
// 9 becomes 2 for 4x4. At radius 3 the upper corners are centred on row 5 and the lower ones on
// row 4. The arcs cross there, which gives the two neighbouring pixels at each side.
TEST(RoundedRectangles, CornersAndReducedRadius) {
    // The cases stay a table, one a line.
    // clang-format off
    const Rounded cases[] = {
        {"10x6, radius 2", 2, 2, 10, 6, 2, 1, 1,
         {"............", "...######...", "..#......#..", ".#........#.", ".#........#.",
          "..#......#..", "...######...", "............"}},
        {"radius 5 reduced to 3, no side edges", 2, 2, 10, 6, 5, 1, 1,
         {"............", "....####....", "...#....#...", ".##......##.", ".##......##.",
          "...#....#...", "....####....", "............"}},
        {"4x4 radius 2", 1, 1, 4, 4, 2, 0, 0,
         {"......", "..##..", ".####.", ".####.", "..##..", "......"}},
        {"4x4 radius 9 reduced to 2", 1, 1, 4, 4, 9, 0, 0,
         {"......", "..##..", ".####.", ".####.", "..##..", "......"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(16, 12);
        canvas.r.draw_rounded_rectangle(c.x, c.y, c.w, c.h, c.radius, true);
        EXPECT_TRUE(canvas.shows_only(c.x0, c.y0, c.art));
    }
}

// Radii 3 and 50 both drop to 5 / 2 = 2. Because the side is odd, all four corner centres meet in
// (4 + 2, 5 + 2) = (6, 7), the centre of the circle.
TEST(RoundedRectangles, FiveByFiveIsTheRadiusTwoCircle) {
    for (const int radius : {2, 3, 50}) {
        SCOPED_TRACE(radius);
        Canvas rounded(16, 16), circle(16, 16);
        rounded.r.draw_rounded_rectangle(4, 5, 5, 5, radius, true);
        circle.r.draw_circle(6, 7, 2, true);
        EXPECT_TRUE(same_image(circle, rounded));
    }
}

TEST(RoundedRectangles, RadiusThatEndsAtZeroGivesThePlainRectangle) {
    struct Case {
        int x, y, w, h, radius;
    };
    // Zero and negative radii count as 0, and a side of one pixel gives 1 / 2 = 0 whatever radius
    // is asked for.
    const Case cases[] = {{2, 2, 7, 5, 0}, {2, 2, 7, 5, -4}, {2, 2, 1, 6, 3},
                          {2, 2, 6, 1, 3}, {3, 1, 1, 1, 1},  {1, 1, 9, 9, INT_MIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << ", " << c.w << ", " << c.h
                                          << ", radius " << c.radius);
        Canvas rounded(12, 12), plain(12, 12);
        rounded.r.draw_rounded_rectangle(c.x, c.y, c.w, c.h, c.radius, true);
        plain.r.draw_rectangle(c.x, c.y, c.w, c.h, true);
        EXPECT_TRUE(same_image(plain, rounded));
    }
}

// Any rectangle of at least one pixel each way: the figure stays within its
// columns and rows and touches all four of them.
TEST(RoundedRectangles, StaysInsideItsRectangleAndTouchesEverySide) {
    for (int w = 1; w <= 12; ++w)
        for (int h = 1; h <= 12; ++h)
            for (int radius = -1; radius <= 7; ++radius) {
                SCOPED_TRACE(::testing::Message() << w << "x" << h << " radius " << radius);
                // The largest rectangle covers columns 3 to 14 and rows 4 to 15, which leaves room
                // on every side for a stray pixel to show up.
                Canvas c(20, 20);
                c.r.draw_rounded_rectangle(3, 4, w, h, radius, true);
                // These count the lit pixels on each border line. In a rectangle one pixel wide,
                // the same pixel counts for both left and right.
                int left = 0, right = 0, top = 0, bottom = 0;
                for (const auto& [x, y] : c.lit()) {
                    ASSERT_TRUE(x >= 3 && x < 3 + w && y >= 4 && y < 4 + h) << x << ", " << y;
                    left += x == 3;
                    right += x == 3 + w - 1;
                    top += y == 4;
                    bottom += y == 4 + h - 1;
                }
                EXPECT_TRUE(left && right && top && bottom);
            }
}

}  // namespace
}  // namespace renderer_test
