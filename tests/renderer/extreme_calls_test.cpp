// Calls with arguments at the far ends of int, each drawn on a small buffer:
// every call returns at once however far its figure reaches (the limit here
// only catches a hang, it is no speed target), writes nothing outside the
// buffer, and sets exactly the pixels the figure has on a plane wide enough
// to hold it, as the pixel-by-pixel reference or the art below shows.
#include "renderer/low_level_render.h"

#include <canvas.h>
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "pixel_pattern.h"
#include "reference_renderer.h"

namespace {

using monopanel::LowLevelRenderer;
using pixel_pattern::Art;

constexpr int kWidth = 24;  // rows start inside bytes
constexpr int kHeight = 13;

// A generous bound for one call: a hang or a walk over 2^31 steps blows it,
// any bounded call stays far below it even under the sanitizers.
constexpr std::chrono::seconds kHangLimit{3};

// One call for either renderer.
struct Call {
    const char* name;
    std::function<void(LowLevelRenderer&)> fast;
    std::function<void(ReferenceRenderer&)> reference;
};

template <typename Draw>
Call call(const char* name, Draw draw) {
    return Call{name, draw, draw};
}

// Vertices up to 2^22 away: the reference walks each edge from its end.
const std::pair<int, int> kFarPolygon[] = {
    {-(1 << 22), -(1 << 21)}, {(1 << 22), 3}, {5, (1 << 22)}, {-7, 6}, {-(1 << 22), 1 << 20}};

// Radii and centres that put the outline across the buffer from far away.
const Call kCalls[] = {
    call("circle of radius INT_MAX, centre left of the buffer",
         [](auto& r) { r.draw_circle(10 - INT_MAX, 6, INT_MAX, true); }),
    call("circle of radius INT_MAX around a point in the buffer",
         [](auto& r) { r.draw_circle(12, 6, INT_MAX, true); }),
    call("circle of radius INT_MAX, centre far below and right",
         [](auto& r) { r.draw_circle(INT_MAX, INT_MAX, INT_MAX, true); }),
    call("circle of radius 2^30 through the corner at 45 degrees",
         [](auto& r) { r.draw_circle(-759250125, -759250125, 1 << 30, true); }),
    call("circle of radius 2^29 + 1, the largest err of 32 bits and beyond",
         [](auto& r) { r.draw_circle(5 - (1 << 29) - 1, 4, (1 << 29) + 1, false); }),
    call("corner arcs of radius INT_MAX",
         [](auto& r) {
             for (int q = 0; q < 4; ++q) r.draw_corner_arc(3 - INT_MAX, 2, INT_MAX, q, true);
             r.draw_corner_arc(20, INT_MAX, INT_MAX, 1, true);
         }),
    call("rounded rectangle over the whole int range",
         [](auto& r) { r.draw_rounded_rectangle(0, 0, INT_MAX, INT_MAX, INT_MAX, true); }),
    call("rounded rectangle from INT_MIN",
         [](auto& r) {
             r.draw_rounded_rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, true);
         }),
    call("arcs of radius INT_MAX around the buffer",
         [](auto& r) {
             r.draw_arc(12, 6, INT_MAX, 0, 90, true);
             r.draw_arc(10 - INT_MAX, 6, INT_MAX, 350, 10, true);
             r.draw_arc(10 - INT_MAX, 6, INT_MAX, 0, 0, true);
         }),
    call("arc of radius 2^30 next to its bound at 315 degrees",
         [](auto& r) { r.draw_arc(-759250113, 759250132, 1 << 30, 300, 315, true); }),
    call("arcs of radius 2^24 with bounds just either side of the buffer",
         [](auto& r) {
             r.draw_arc(12 - (1 << 24), 6, 1 << 24, 359, 1, true);
             r.draw_arc(12, 6 - (1 << 24), 1 << 24, 89, 90, false);
             r.draw_arc(12, 6 - (1 << 24), 1 << 24, 90, 91, true);
         }),
    call("ellipses past the 32-bit squares, their sides in the buffer",
         [](auto& r) {
             r.draw_ellipse(10 - 46341, 6, 46341, 10, true);
             r.draw_ellipse(12, 6 - 300000, 5000, 300000, true);
             r.draw_ellipse(20 - (1 << 19), 3, 1 << 19, 1 << 19, true);
             r.draw_ellipse(INT_MAX, INT_MIN, 1000, 1000, true);
         }),
    call("ellipses of huge radii centred far outside, a piece of each in the buffer",
         [](auto& r) {
             r.draw_ellipse(-454035, -149994, 1 << 19, 300000, true);
             r.draw_ellipse(-205998, 0, 400000, 7, true);
             r.draw_ellipse(10, 6 + 372678, 3, 500000, true);
         }),
    call("ellipse walks whose turn from columns to rows crosses the buffer",
         [](auto& r) {
             r.draw_ellipse(12 - 370727, 6 - 370727, 1 << 19, 1 << 19, true);
             r.draw_ellipse(-383010, -128552, 500000, 200000, true);
             r.draw_ellipse(-41030, -281902, 120000, 300000, false);
         }),
    call("ellipses with one negative radius keep one walk",
         [](auto& r) {
             r.draw_ellipse(-212120, 0, -300000, 9, true);
             r.draw_ellipse(-5, -224994, 20, -450000, true);
         }),
    call("ellipses beyond radius 2^19 draw nothing",
         [](auto& r) {
             r.draw_ellipse(12, 6, (1 << 19) + 1, 3, true);
             r.draw_ellipse(12, 6, 4, INT_MIN, true);
             r.draw_ellipse(10 - INT_MAX, 6, INT_MAX, INT_MAX, true);
         }),
    // The reference searches every row of these from the centre out.
    call("filled ellipses past radius 46340, tips and sides in the buffer",
         [](auto& r) {
             r.draw_filled_ellipse(12, 6 + 300000, 5, 300000, true);
             r.draw_filled_ellipse(12 - 100000, 6, 100000, 40, true);
             r.draw_filled_ellipse(20, -50, 60000, 56, false);
         }),
    call("filled ellipses with a negative rx climb from the centre",
         [](auto& r) {
             r.draw_filled_ellipse(12, 6 - 2000, -3000, 2000, true);
             r.draw_filled_ellipse(12, 6 + 60, -100000, 64, true);
             r.draw_filled_ellipse(-30, 2, -40, 9, false);
             r.draw_filled_ellipse(3, 20, -5, 300000, true);
         }),
    call("triangle outline with far vertices",
         [](auto& r) { r.draw_triangle(-(1 << 22), 0, (1 << 22), 12, 5, -3000000, true); }),
    call("polygon outline with far vertices",
         [](auto& r) {
             r.draw_polygon(
                 std::vector<std::pair<int, int>>(std::begin(kFarPolygon), std::end(kFarPolygon)),
                 true);
         }),
    // The reference draws every row, visible or not: narrow triangles.
    call("filled triangles from 2^20 rows above and below",
         [](auto& r) {
             r.draw_filled_triangle(0, -(1 << 20), 23, 12, 0, 12, true);
             r.draw_filled_triangle(5, 1 << 20, 23, 0, -3, 2, false);
             r.draw_filled_triangle(-30, 3, 30, 1 << 20, 20, 5, true);
         }),
    call("filled polygon with vertices 2^20 rows away",
         [](auto& r) {
             const std::vector<std::pair<int, int>> far = {
                 {0, -(1 << 20)}, {30, 4}, {12, 1 << 20}, {-7, 6}, {-20, -(1 << 19)}};
             r.draw_filled_polygon(far, true);
         }),
    call("lines 2^22 long crossing the buffer",
         [](auto& r) {
             r.draw_line(-(1 << 22), -(1 << 21), (1 << 22), (1 << 21) + 7, true);
             r.draw_line(7, -(1 << 22), 17, (1 << 22), true);
             r.draw_line(3000000, 12, -3000000, 0, false);
         }),
};

// The rows of these lie as far above or below as int reaches: the edges'
// steps over them are taken at once.
TEST(ExtremeCalls, FilledTrianglesFromTheEndsOfIntReturnAtOnce) {
    renderer_test::Canvas canvas(kWidth, kHeight);
    const auto start = std::chrono::steady_clock::now();
    canvas.r.draw_filled_triangle(0, INT_MIN, 399, 299, 0, 299, true);
    canvas.r.draw_filled_triangle(INT_MIN, INT_MAX, INT_MAX, 3, 12, INT_MIN, true);
    canvas.r.draw_filled_triangle(5, INT_MAX, 23, INT_MAX, 0, INT_MIN, false);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kHangLimit);
    EXPECT_TRUE(canvas.untouched_outside());
}

TEST(ExtremeCalls, ReturnAtOnceWithTheReferencePixels) {
    for (const Call& c : kCalls) {
        SCOPED_TRACE(c.name);
        renderer_test::Canvas fast(kWidth, kHeight);
        renderer_test::Canvas expected(kWidth, kHeight);
        ReferenceRenderer reference(expected.bits(), kWidth, kHeight);
        c.reference(reference);
        const auto start = std::chrono::steady_clock::now();
        c.fast(fast.r);
        EXPECT_LT(std::chrono::steady_clock::now() - start, kHangLimit);
        EXPECT_TRUE(renderer_test::same_image(expected, fast));
        EXPECT_TRUE(fast.untouched_outside());
    }
}

// Lines whose end points lie up to 2^32 apart: too long for the reference's
// walk, but their pixels follow from their slopes.
struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    Art expected;  // on a 12 x 6 buffer
    // The line as the one visible edge of a triangle and of polygons whose
    // other edges run along x = INT_MIN, x = INT_MAX, y = INT_MIN and y = INT_MAX.
    bool as_outline = false;
};

const LineCase kLines[] = {
    {"the diagonal from INT_MIN to INT_MAX",
     INT_MIN,
     INT_MIN,
     INT_MAX,
     INT_MAX,
     {"#...........", ".#..........", "..#.........", "...#........", "....#.......",
      ".....#......"}},
    {"slope exactly 1/2 over 2^30 columns",
     3,
     0,
     3 + (1 << 30),
     1 << 29,
     // Offsets across are (t + 1) / 2 rounded down: halves go down a row.
     {"...#........", "....##......", "......##....", "........##..", "..........##",
      "............"}},
    {"the same line drawn back from its far end",
     3 + (1 << 30),
     1 << 29,
     3,
     0,
     // From the far end the halves fall the other way.
     {"...##.......", ".....##.....", ".......##...", ".........##.", "...........#",
      "............"}},
    {"steep, 2^32 rows for 2 columns, half way across at row 0",
     5,
     INT_MIN,
     7,
     INT_MAX,
     {"......#.....", "......#.....", "......#.....", "......#.....", "......#.....",
      "......#....."}},
    {"triangle outline with vertices at the corners of the int range",
     INT_MIN,
     INT_MIN,
     INT_MAX,
     INT_MAX,
     {"#...........", ".#..........", "..#.........", "...#........", "....#.......",
      ".....#......"}},
    {"horizontal over the whole int range",
     INT_MIN,
     2,
     INT_MAX,
     2,
     {"............", "............", "############", "............", "............",
      "............"}},
};

TEST(ExtremeCalls, LinesAcrossTheWholeIntRange) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.name);
        renderer_test::Canvas canvas(12, 6);
        const auto start = std::chrono::steady_clock::now();
        if (c.as_outline) {
            canvas.r.draw_triangle(c.x1, c.y1, c.x2, c.y2, INT_MIN, INT_MAX, true);
            const std::pair<int, int> square[] = {
                {c.x1, c.y1}, {INT_MAX, INT_MIN}, {c.x2, c.y2}, {INT_MIN, INT_MAX}};
            canvas.r.draw_polygon(square, 4, false);
            canvas.r.draw_polygon(square, 3, true);
        } else {
            canvas.r.draw_line(c.x1, c.y1, c.x2, c.y2, true);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, kHangLimit);
        EXPECT_TRUE(canvas.shows(0, 0, c.expected));
        EXPECT_TRUE(canvas.untouched_outside());
    }
}

}  // namespace
