// Calls at the far ends of what the arguments may be: clip rectangles and
// rectangles whose far edge is INT_MAX or whose size reaches past it, and
// radii whose square does not fit in an int. Run under the undefined
// behaviour sanitizer, these show that no sum overflows; the pictures show
// that the pixels are still the ones the same figure has on a wide enough
// plane.
#include "renderer/low_level_render.h"

#include <canvas.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 12;  // rows start inside bytes
constexpr int kHeight = 6;

using pixel_pattern::Art;

// A picture is one string per row, kHeight strings of kWidth characters, with '#' for a set pixel
// and '.' for a clear one. Changing kWidth or kHeight means redrawing every picture below.
const Art kBlank = {
    "............", "............", "............", "............", "............", "............",
};

const Art kFull = {
    "############", "############", "############", "############", "############", "############",
};

// One row of the table: draw runs against a new canvas, and expected is what the whole buffer must
// then hold. The draw function may also make its own checks.
struct Case {
    const char* name;
    std::function<void(LowLevelRenderer&)> draw;
    Art expected;
};

void fill(LowLevelRenderer& r) { r.draw_filled_rectangle(0, 0, kWidth, kHeight, true); }

// Fills the whole buffer through the given clip rectangle.
std::function<void(LowLevelRenderer&)> fill_through(int x, int y, int w, int h) {
    // Captures by value, since the lambda runs long after the arguments of fill_through are gone.
    // The far edge is start plus size, exclusive: x = INT_MIN + 3 with w = INT_MAX gives 2, so
    // columns 0 and 1 are let through.
    return [=](LowLevelRenderer& r) {
        r.set_clip_rect(x, y, w, h);
        fill(r);
    };
}

// Each entry holds its own copy of its picture, so kBlank and kFull must stay above this table:
// objects in one source file are initialised in order of definition.
const Case kCases[] = {
    // Clip rectangles: a negative or zero size lets nothing through wherever
    // the rectangle starts; one reaching past INT_MAX ends at INT_MAX.
    {"clip at INT_MIN with size -1", fill_through(INT_MIN, INT_MIN, -1, -1), kBlank},
    {"clip at INT_MIN with size INT_MIN",
     [](LowLevelRenderer& r) {
         r.set_clip_rect(INT_MIN, INT_MIN, INT_MIN, INT_MIN);
         fill(r);
         // A pixel and a line go through the same empty clip, as they need not share the filled
         // rectangle's clipping path.
         r.set_pixel(0, 0, true);
         r.draw_line(0, 0, 11, 5, true);
     },
     kBlank},
    {"clip from INT_MIN ending at -1", fill_through(INT_MIN, INT_MIN, INT_MAX, INT_MAX), kBlank},
    {"clip at INT_MAX", fill_through(INT_MAX, INT_MAX, INT_MAX, INT_MAX), kBlank},
    {"clip from inside reaching past INT_MAX",
     fill_through(3, 2, INT_MAX, INT_MAX),
     {
         "............",
         "............",
         "...#########",
         "...#########",
         "...#########",
         "...#########",
     }},
    {"clip from near INT_MIN ending just inside",
     fill_through(INT_MIN + 3, INT_MIN + 2, INT_MAX, INT_MAX),
     {
         "##..........",
         "............",
         "............",
         "............",
         "............",
         "............",
     }},
    {"clip with a negative width and a huge height",
     [](LowLevelRenderer& r) {
         // Only the width is negative. The huge height spans all the rows, so a test on height
         // alone would let pixels through.
         r.set_clip_rect(-5, -5, INT_MIN, INT_MAX);
         fill(r);
         r.draw_filled_circle(5, 3, 4, true);
         // The 16 bytes are more than 12 by 6 pixels need at one bit each, even with every row
         // padded to 2 bytes. The temporary vector lives until the call returns.
         r.draw_bitmap(std::vector<uint8_t>(16, 0xFF).data(), 0, 0, kWidth, kHeight, false);
     },
     kBlank},
    {"clip test at INT_MAX",
     [](LowLevelRenderer& r) {
         // Of the five columns and rows asked for, only INT_MAX - 1 and INT_MAX exist. A wrapped
         // far edge would be negative and make the first two checks fail.
         r.set_clip_rect(INT_MAX - 1, INT_MAX - 1, 5, 5);
         EXPECT_TRUE(r.is_point_in_clip_rect(INT_MAX, INT_MAX));
         EXPECT_TRUE(r.is_point_in_clip_rect(INT_MAX - 1, INT_MAX));
         EXPECT_FALSE(r.is_point_in_clip_rect(INT_MAX - 2, INT_MAX));
         EXPECT_FALSE(r.is_point_in_clip_rect(INT_MIN, INT_MAX));
         // With width -1 the far edge would lie below INT_MIN. If it wrapped round to INT_MAX, the
         // clip would seem to hold nearly every column.
         r.set_clip_rect(INT_MIN, 0, -1, 1);
         EXPECT_FALSE(r.is_point_in_clip_rect(INT_MIN, 0));
         EXPECT_FALSE(r.is_point_in_clip_rect(INT_MAX, 0));
         fill(r);
     },
     kBlank},
    {"clip over the whole plane",
     [](LowLevelRenderer& r) {
         // This first clip ends before column 0, so the full picture also shows that the second
         // call replaces it and does not intersect with it.
         r.set_clip_rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
         r.set_clip_rect(0, 0, INT_MAX, INT_MAX);
         fill(r);
     },
     kFull},

    // Rectangles whose last column or row is exactly INT_MAX.
    {"rectangle ending at INT_MAX",
     [](LowLevelRenderer& r) { r.draw_rectangle(1, 1, INT_MAX, 4, true); },
     {
         "............",
         ".###########",
         ".#..........",
         ".#..........",
         ".###########",
         "............",
     }},
    {"rectangle ending at INT_MAX both ways",
     [](LowLevelRenderer& r) { r.draw_rectangle(2, 3, INT_MAX - 1, INT_MAX - 2, true); },
     {
         "............",
         "............",
         "............",
         "..##########",
         "..#.........",
         "..#.........",
     }},
    {"rectangle lying at INT_MAX",
     [](LowLevelRenderer& r) { r.draw_rectangle(INT_MAX - 3, INT_MAX - 2, 4, 3, true); }, kBlank},
    {"filled rectangle ending at INT_MAX",
     [](LowLevelRenderer& r) {
         // The last column is 9 + (INT_MAX - 8) - 1 = INT_MAX, which fits, while x + w is one too
         // many. The next call does the same with rows, starting at row 4.
         r.draw_filled_rectangle(9, 1, INT_MAX - 8, 2, true);
         r.draw_filled_rectangle(0, 4, 2, INT_MAX - 3, true);
     },
     {
         "............",
         ".........###",
         ".........###",
         "............",
         "##..........",
         "##..........",
     }},
    {"filled rectangle ending at INT_MAX from INT_MAX",
     [](LowLevelRenderer& r) { r.draw_filled_rectangle(INT_MAX, INT_MAX, 1, 1, true); }, kBlank},
    {"rounded rectangle ending at INT_MAX",
     [](LowLevelRenderer& r) { r.draw_rounded_rectangle(1, 1, INT_MAX, 4, 1, true); },
     {
         "............",
         "..##########",
         ".#..........",
         ".#..........",
         "..##########",
         "............",
     }},
    // Its near corners' centres lie past INT_MAX.
    {"rounded rectangle reaching past INT_MAX from far right and below",
     [](LowLevelRenderer& r) {
         // One axis is enough to keep each figure out: this one starts inside the rows but far to
         // the right, the next inside the columns but far below.
         r.draw_rounded_rectangle(INT_MAX - 100, 2, INT_MAX, INT_MAX, INT_MAX, true);
         r.draw_rounded_rectangle(3, INT_MAX - 7, INT_MAX, INT_MAX, INT_MAX, true);
     },
     kBlank},
    {"rounded rectangle from near INT_MIN with radius INT_MIN",
     [](LowLevelRenderer& r) {
         // The right edge is at INT_MIN + 20 + INT_MAX - 1 = 18, past the buffer, and the left
         // edge is far before it. Only the top and bottom edges, rows 2 and 4, cross the picture.
         r.draw_rounded_rectangle(INT_MIN + 20, 2, INT_MAX, 3, INT_MIN, true);
     },
     {
         "............",
         "............",
         "############",
         "............",
         "############",
         "............",
     }},

    // Radii whose square overflows an int draw nothing.
    {"filled circles with radii below -46340",
     [](LowLevelRenderer& r) {
         // 46341 squared is 2147488281, just above INT_MAX, while 46340 squared still fits.
         // INT_MIN in the next call has no positive counterpart in an int, so it cannot simply be
         // negated.
         r.draw_filled_circle(5, 3, -46341, true);
         r.draw_filled_circle(5, 3, INT_MIN, true);
         r.draw_filled_circle(INT_MAX, INT_MIN, INT_MIN + 1, true);
     },
     kBlank},

    // Edges whose end points lie far apart: the edge positions saturate
    // instead of leaving the int range.
    {"filled triangles down to the last row",
     [](LowLevelRenderer& r) {
         // Lies wholly below the buffer and adds nothing to the picture. Its last row is INT_MAX,
         // where a row counter stepped once more would overflow.
         r.draw_filled_triangle(0, INT_MAX - 2, 5, INT_MAX, 9, INT_MAX, true);
         // The long edge is the diagonal from (0, 0), so row y is filled from column 0 to column
         // y.
         r.draw_filled_triangle(0, 0, 0, INT_MAX, INT_MAX, INT_MAX, true);
     },
     {
         "#...........",
         "##..........",
         "###.........",
         "####........",
         "#####.......",
         "######......",
     }},
    {"filled triangle with far-apart vertices",
     [](LowLevelRenderer& r) { r.draw_filled_triangle(0, 0, INT_MAX, 4, INT_MIN, 4, true); },
     {
         "#...........",
         "############",
         "############",
         "############",
         "############",
         "............",
     }},

    // The wide strokes and the filled rounded rectangle at the far ends.
    {"thick rectangle reaching past INT_MAX",
     [](LowLevelRenderer& r) { r.draw_thick_rectangle(-2, -2, INT_MAX, INT_MAX, 3, true); },
     {
         "############",
         "#...........",
         "#...........",
         "#...........",
         "#...........",
         "#...........",
     }},
    {"thick rectangle with thickness INT_MAX fills it",
     [](LowLevelRenderer& r) {
         r.draw_thick_rectangle(3, 1, 4, 3, INT_MAX, true);
         // A thickness of INT_MIN must draw nothing. This rectangle covers the whole buffer, so
         // any stroke from it would show.
         r.draw_thick_rectangle(0, 0, 12, 6, INT_MIN, true);
     },
     {
         "............",
         "...####.....",
         "...####.....",
         "...####.....",
         "............",
         "............",
     }},
    {"rings and thick arcs with thickness INT_MAX or INT_MIN",
     [](LowLevelRenderer& r) {
         // A thickness beyond the radius fills the ring to its centre, giving the disc of radius 2
         // in the picture.
         r.draw_ring(5, 3, 2, INT_MAX, true);
         // Radius 4 would reach columns 1 and 9, which stay clear, so this ring and the arc after
         // it are seen to draw nothing.
         r.draw_ring(5, 3, 4, INT_MIN, true);
         r.draw_thick_arc(5, 3, 4, INT_MIN, 0, 359, true);
         // The circle reaches down to row INT_MIN + INT_MAX = -1 at most, one row above the
         // buffer.
         r.draw_thick_arc(INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MAX, true);
     },
     {
         "............",
         ".....#......",
         "....###.....",
         "...#####....",
         "....###.....",
         ".....#......",
     }},
    {"thick line with far ends",
     [](LowLevelRenderer& r) { r.draw_thick_line(-30000, 3, 30000, 3, 3, true); },
     {
         "............",
         "............",
         "############",
         "############",
         "############",
         "............",
     }},
    {"thick lines past their limits draw nothing",
     [](LowLevelRenderer& r) {
         // Same row and width as the case before, which draws with ends 60000 apart. Here they are
         // 80000 apart.
         r.draw_thick_line(-40000, 3, 40000, 3, 3, true);
         // The difference of these two ends does not fit in an int.
         r.draw_thick_line(5, INT_MIN, 5, INT_MAX, 3, true);
         r.draw_thick_line(5, 3, 6, 3, INT_MAX, true);
         // A width equal to the constant is expected to draw nothing, not just one above it.
         r.draw_thick_line(5, 3, 6, 3, LowLevelRenderer::max_thick_line_width, true);
     },
     kBlank},
    {"inverted rectangles reaching past INT_MAX or ending before the buffer",
     [](LowLevelRenderer& r) {
         // Inverting turns the clear pixels of rows 2 and 3 on. The second call ends at column and
         // row -2; had it reached the buffer, it would have flipped these rows back.
         r.invert_rectangle(-5, 2, INT_MAX, 2);
         r.invert_rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
     },
     {
         "............",
         "............",
         "############",
         "############",
         "............",
         "............",
     }},
    {"filled rounded rectangle with the largest radius",
     [](LowLevelRenderer& r) {
         // With corners this large, the buffer lies wholly in the cut-off part outside the curve.
         // Square corners would have filled it.
         r.draw_filled_rounded_rectangle(-1, -1, INT_MAX, INT_MAX, INT_MAX, true);
     },
     kBlank},
    {"filled ellipses past radius 214, up to the limit",
     [](LowLevelRenderer& r) {
         // With a vertical radius of 0 the ellipse is the single row 3, running past both sides of
         // the buffer.
         r.draw_filled_ellipse(5, 3, 46339, 0, true);
         // The top is at 23171 - 23169 = row 2. Near the tip the half width is far below one
         // pixel, so only column 5 is set.
         r.draw_filled_ellipse(5, 23171, 1, 23169, true);
     },
     {
         "............",
         "............",
         ".....#......",
         "############",
         ".....#......",
         ".....#......",
     }},
};

TEST(ExtremeArguments, DrawTheirPixelsWithoutOverflow) {
    for (const Case& c : kCases) {
        // Names the case in any failure, including those from checks made inside draw.
        SCOPED_TRACE(c.name);
        // A new canvas for every case keeps clip rectangles and pixels from carrying over to the
        // next.
        renderer_test::Canvas canvas(kWidth, kHeight);
        c.draw(canvas.r);
        EXPECT_TRUE(canvas.shows(0, 0, c.expected));
        EXPECT_TRUE(canvas.untouched_outside());
    }
}

}  // namespace
