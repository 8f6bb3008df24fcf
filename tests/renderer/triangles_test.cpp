/*
 * Compares the renderer's triangle and polygon drawing with pictures written as text, in which '#'
 * is a set pixel and '.' a clear one. A table of filled triangles serves three tests: through the
 * general fill in each vertex order, through the two flat-sided fills, and as three-point
 * polygons. The other tests hold their own cases for outlines, vertices on one row and polygons
 * with too few points. The tests draw on fresh canvases, so a picture describes the result of the
 * calls made on that canvas.
 */
#include <canvas.h>

#include <algorithm>
#include <array>
#include <vector>

namespace renderer_test {
namespace {

using Polygon = std::vector<std::pair<int, int>>;

// Vertices may lie left of the canvas, as in the case with x = -7; the art then shows the part
// that remains visible.
struct Triangle {
    const char* name;
    std::array<Point, 3> v;
    Art art;  // at (0, 0)
};

// FlatHalvesCalledDirectly picks entries 1 and 2 by index, so add new cases after those. Two
// entries separate truncation from rounding down. With (1,0), (-7,4), (-1,4) the right edge is at
// -0.5 on row 3; truncated to 0 it lights column 0, rounded down to -1 it would light nothing.
// With (10,0), (0,1), (0,3) the long edge has moved -10/3 by row 1; cut to -3 that gives column 7,
// the last '#' of the row, where rounding down would give 6.
const Triangle filled_triangles[] = {
    {"split at the middle vertex",
     {{{0, 0}, {8, 4}, {2, 8}}},
     {"#........", "###......", "#####....", "#######..", ".########", ".######..", ".#####...",
      ".###.....", "..#......", "........."}},
    {"flat top: top row missing, single-precision steps",
     {{{0, 0}, {8, 0}, {4, 6}}},
     {".........", "########.", ".######..", ".#####...", "..####...", "...##....", "....#....",
      "........."}},
    {"flat bottom: bottom row present",
     {{{5, 0}, {0, 9}, {9, 9}}},
     {".....#....", "....##....", "...###....", "...####...", "..#####...", "..######..",
      ".#######..", ".########.", "#########.", "##########", ".........."}},
    {"bottom row misses a vertex by single-precision rounding",
     {{{2, 0}, {0, 3}, {3, 3}}},
     {"..#.", ".##.", "###.", "###.", "...."}},
    // The right edge steps by 5/3 in single precision and reaches 5.9999995 on
    // the bottom row, so the span stops one short of the vertex (6, 3);
    // steps of a double slope would reach 6.
    {"bottom row stops short of a vertex after single-precision steps",
     {{{1, 0}, {0, 3}, {6, 3}}},
     {".#.....", "###....", "#####..", "######.", "......."}},
    {"edge positions truncate toward zero",
     {{{1, 0}, {-7, 4}, {-1, 4}}},
     {".#.", "#..", "#..", "#..", "..."}},
    {"split point truncates toward zero",
     {{{10, 0}, {0, 1}, {0, 3}}},
     {"..........#", "########...", "####.......", "#..........", "..........."}},
};

TEST(Triangles, FilledSpansInEveryVertexOrder) {
    for (const auto& t : filled_triangles) {
        // next_permutation returns false after the last ordering, so starting from the sorted one
        // visits all six.
        std::array<int, 3> order = {0, 1, 2};
        do {
            SCOPED_TRACE(::testing::Message()
                         << t.name << ", order " << order[0] << order[1] << order[2]);
            const Point& a = t.v[order[0]];
            const Point& b = t.v[order[1]];
            const Point& c = t.v[order[2]];
            // A new canvas for each order: pixels left from an earlier order would hide ones that
            // this order fails to draw. 16 x 12 holds the largest art, 11 columns or 11 rows, and
            // shows_only() needs the art to fit.
            Canvas canvas(16, 12);
            canvas.r.draw_filled_triangle(a.first, a.second, b.first, b.second, c.first, c.second,
                                          true);
            EXPECT_TRUE(canvas.shows_only(0, 0, t.art));
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

// Three vertices on one row draw the first vertex given, not the row.
TEST(Triangles, FilledOnOneRowIsTheFirstVertex) {
    // The first vertex is in turn the leftmost, the rightmost and the middle one, so a fill that
    // picked its pixel by position instead of argument order would fail. The last case has no
    // extent at all.
    const std::array<Point, 3> orders[] = {{{{0, 5}, {10, 5}, {20, 5}}},
                                           {{{20, 5}, {0, 5}, {10, 5}}},
                                           {{{10, 5}, {20, 5}, {0, 5}}},
                                           {{{7, 3}, {7, 3}, {7, 3}}}};
    for (const auto& v : orders) {
        SCOPED_TRACE(::testing::Message()
                     << "first vertex (" << v[0].first << ", " << v[0].second << ")");
        Canvas got(24, 8), want(24, 8);
        got.r.draw_filled_triangle(v[0].first, v[0].second, v[1].first, v[1].second, v[2].first,
                                   v[2].second, true);
        // put() writes the bit without the renderer, so the expected image does not depend on the
        // code being tested.
        want.put(v[0].first, v[0].second);
        EXPECT_TRUE(same_image(want, got));
    }
}

// The argument order matters here: the flat-top fill gets its level edge first and the apex last,
// the flat-bottom fill the apex first.
TEST(Triangles, FlatHalvesCalledDirectly) {
    Canvas top(16, 12), bottom(16, 12);
    top.r.fill_top_flat_triangle(0, 0, 8, 0, 4, 6, true);
    EXPECT_TRUE(top.shows_only(0, 0, filled_triangles[1].art));  // flat top
    bottom.r.fill_bottom_flat_triangle(5, 0, 0, 9, 9, 9, true);
    EXPECT_TRUE(bottom.shows_only(0, 0, filled_triangles[2].art));  // flat bottom
}

// Edges run v1->v2, v2->v3, v3->v1, and a line's pixels depend on its
// direction, so the diagonal differs between these two orders.
TEST(Triangles, OutlinesFollowTheVertexOrder) {
    // The slanted edge shows the direction: from (4,0) to (0,3) it has column 2 on row 2, from
    // (0,3) to (4,0) on row 1. The other two edges are level or upright and look the same both
    // ways.
    const Triangle cases[] = {
        {"(0,0) (4,0) (0,3)", {{{0, 0}, {4, 0}, {0, 3}}}, {"#####", "#..#.", "###..", "#...."}},
        {"(0,0) (0,3) (4,0)", {{{0, 0}, {0, 3}, {4, 0}}}, {"#####", "#.##.", "##...", "#...."}},
        {"three equal vertices", {{{2, 2}, {2, 2}, {2, 2}}}, {"...", "...", "..#"}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Canvas triangle(8, 6), polygon(8, 6);
        triangle.r.draw_triangle(t.v[0].first, t.v[0].second, t.v[1].first, t.v[1].second,
                                 t.v[2].first, t.v[2].second, true);
        EXPECT_TRUE(triangle.shows_only(0, 0, t.art));
        // The triangle has just been checked against the art, so equality also ties the polygon's
        // edge order and direction to it.
        polygon.r.draw_polygon({t.v[0], t.v[1], t.v[2]}, true);
        EXPECT_TRUE(same_image(triangle, polygon)) << "draw_polygon with the same three points";
    }
}

TEST(Polygons, FewerThanThreePointsDrawNothing) {
    // The points lie inside the 8 x 8 canvas, so an empty result cannot come from clipping. One
    // point gives no dot and two give no line.
    const Polygon cases[] = {{}, {{3, 3}}, {{1, 1}, {6, 4}}, {{2, 2}, {2, 2}}};
    for (const auto& points : cases) {
        SCOPED_TRACE(::testing::Message() << points.size() << " points");
        Canvas c(8, 8);
        c.r.draw_polygon(points, true);
        c.r.draw_filled_polygon(points, true);
        EXPECT_EQ(c.count(), 0);
    }
}

TEST(Polygons, OutlinesAreClosed) {
    struct Case {
        const char* name;
        Polygon points;
        Art art;
    };
    // In the rectangle, the '#' in column 0 of row 1 comes from the closing edge (0,4 columns
    // apart from the right side), drawn from (0,2) back to (0,0). When the last point repeats the
    // first, the closing edge shrinks to a pixel that is already set.
    const Case cases[] = {
        {"rectangle", {{0, 0}, {4, 0}, {4, 2}, {0, 2}}, {"#####", "#...#", "#####"}},
        {"last point repeats the first",
         {{0, 0}, {4, 0}, {0, 3}, {0, 0}},
         {"#####", "#..#.", "###..", "#...."}},
        {"arrow, not convex",
         {{0, 0}, {6, 2}, {0, 4}, {2, 2}},
         {"##.....", ".####..", "..#..##", ".####..", "##....."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(10, 8);
        canvas.r.draw_polygon(c.points, true);
        EXPECT_TRUE(canvas.shows_only(0, 0, c.art));
    }
}

// A fan around the first point: the flat-top first triangle leaves row 0 to
// the second one, whose apex is the only pixel there.
TEST(Polygons, FilledIsAFanOfTrianglesAroundTheFirstPoint) {
    const Art rectangle = {"#......", "#######", "#######", "#######", "#######", "......."};
    // Repeating the first point adds a third triangle, (0,0), (0,4), (0,0). It has no width and
    // lies on column 0, which is already filled, so both cases share one picture.
    const Polygon cases[] = {{{0, 0}, {6, 0}, {6, 4}, {0, 4}},
                             {{0, 0}, {6, 0}, {6, 4}, {0, 4}, {0, 0}}};
    for (const auto& points : cases) {
        SCOPED_TRACE(::testing::Message() << points.size() << " points");
        Canvas c(10, 8);
        c.r.draw_filled_polygon(points, true);
        EXPECT_TRUE(c.shows_only(0, 0, rectangle));
    }
}

// With three points the fan is a single triangle, so the table's art applies unchanged.
TEST(Polygons, FilledWithThreePointsIsTheFilledTriangle) {
    for (const auto& t : filled_triangles) {
        SCOPED_TRACE(t.name);
        Canvas c(16, 12);
        c.r.draw_filled_polygon({t.v[0], t.v[1], t.v[2]}, true);
        EXPECT_TRUE(c.shows_only(0, 0, t.art));
    }
}

}  // namespace
}  // namespace renderer_test
