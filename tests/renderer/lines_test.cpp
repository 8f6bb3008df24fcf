/*
 * Checks lines and axis-parallel rectangles, first against drawn art and then by rules that hold
 * for any line. The table tests share Figure, whose four numbers are passed straight to the
 * drawing call under test, and use shows_only, which also fails when a pixel outside the art
 * changed. The exhaustive line test needs no art: it rebuilds the walk from the lit pixels and
 * checks its length, its ends and its direction.
 */
#include <canvas.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace renderer_test {
namespace {

struct Figure {
    const char* name;
    int a, b, c, d;  // end points, or x, y, w, h
    int x0, y0;      // top-left of the art
    Art art;
};

// A line and its reverse need not cover the same pixels, since a tie is resolved in the direction
// of the walk. From (0,0) to (2,1) the middle column already lies on row 1; drawn back from (2,1)
// it lies on row 0. Swapping end points inside draw_line would therefore break these cases.
TEST(Lines, KnownWalksAndTheirDirection) {
    const Figure cases[] = {
        {"(0,0)->(5,2)", 0, 0, 5, 2, 0, 0, {"##....", "..##..", "....##"}},
        {"(0,0)->(2,5)", 0, 0, 2, 5, 0, 0, {"#..", "#..", ".#.", ".#.", "..#", "..#"}},
        {"(0,0)->(2,1)", 0, 0, 2, 1, 0, 0, {"#..", ".##"}},
        {"(2,1)->(0,0)", 2, 1, 0, 0, 0, 0, {"##.", "..#"}},
        {"(0,0)->(1,2): a tie steps in x", 0, 0, 1, 2, 0, 0, {"#.", ".#", ".#"}},
        {"(1,2)->(0,0)", 1, 2, 0, 0, 0, 0, {"#.", "#.", ".#"}},
        {"(0,0)->(4,2)", 0, 0, 4, 2, 0, 0, {"#....", ".##..", "...##"}},
        {"(4,2)->(0,0)", 4, 2, 0, 0, 0, 0, {"##...", "..##.", "....#"}},
        {"point", 3, 2, 3, 2, 2, 1, {"...", ".#.", "..."}},
        {"right to left", 5, 1, 1, 1, 0, 0, {".......", ".#####.", "......."}},
        {"bottom to top", 1, 4, 1, 1, 0, 0, {"...", ".#.", ".#.", ".#.", ".#.", "..."}},
        {"45 degrees", 4, 0, 0, 4, 0, 0, {"....#", "...#.", "..#..", ".#...", "#...."}},
    };
    for (const auto& f : cases) {
        SCOPED_TRACE(f.name);
        Canvas c(12, 8);
        c.r.draw_line(f.a, f.b, f.c, f.d, true);
        EXPECT_TRUE(c.shows_only(f.x0, f.y0, f.art));
    }
}

// Every line between two points of a 7 x 7 grid, in both directions: one
// pixel per step of the major axis, the minor axis moving by at most one and
// never backwards, and both end points drawn.
TEST(Lines, EveryShortLineIsAConnectedWalkBetweenItsEndPoints) {
    for (int x1 = 0; x1 < 7; ++x1)
        for (int y1 = 0; y1 < 7; ++y1)
            for (int x2 = 0; x2 < 7; ++x2)
                for (int y2 = 0; y2 < 7; ++y2) {
                    SCOPED_TRACE(::testing::Message()
                                 << "(" << x1 << ", " << y1 << ") -> (" << x2 << ", " << y2 << ")");
                    Canvas c(7, 7);
                    c.r.draw_line(x1, y1, x2, y2, true);
                    // At exactly 45 degrees x counts as the major axis. Either choice would do
                    // there, because both coordinates move at each step.
                    const bool x_major = std::abs(x2 - x1) >= std::abs(y2 - y1);
                    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
                    // A walk of n steps lights n + 1 pixels; a single point has no steps and
                    // lights one. Being an ASSERT, this also keeps the map below from being empty
                    // when its first entry is read.
                    ASSERT_EQ(c.count(), steps + 1);
                    ASSERT_TRUE(c.at(x1, y1));
                    ASSERT_TRUE(c.at(x2, y2));
                    // Minor coordinate per major step, in order along the major axis.
                    std::map<int, int> minor_at;
                    // The map sorts by major coordinate, so the order in which lit() lists the
                    // pixels and the direction of drawing do not matter afterwards.
                    for (const auto& [x, y] : c.lit()) {
                        const int major = x_major ? x : y;
                        ASSERT_EQ(minor_at.count(major), 0u) << "two pixels on one major step";
                        minor_at[major] = x_major ? y : x;
                    }
                    // Starting from the first entry's own minor coordinate makes the first
                    // comparison a difference of zero, neither a rise nor a fall.
                    int rises = 0, falls = 0, previous = minor_at.begin()->second;
                    for (const auto& [major, minor] : minor_at) {
                        ASSERT_LE(std::abs(minor - previous), 1) << "gap at " << major;
                        rises += minor > previous;
                        falls += minor < previous;
                        previous = minor;
                    }
                    EXPECT_FALSE(rises && falls) << "minor axis turns back";
                }
}

// A rectangle covers columns x to x + w - 1, so the 4 x 3 one at (2, 2) ends at (5, 4). When a
// side is one pixel long its two opposite edges fall together and must still draw that line.
TEST(Rectangles, Outlines) {
    // The cases stay a table, one a line.
    // clang-format off
    const Figure cases[] = {
        {"4x3", 2, 2, 4, 3, 1, 1, {"......", ".####.", ".#..#.", ".####.", "......"}},
        {"1x1", 3, 2, 1, 1, 2, 1, {"...", ".#.", "..."}},
        {"1x4 is a vertical line", 2, 1, 1, 4, 1, 0, {"...", ".#.", ".#.", ".#.", ".#.", "..."}},
        {"4x1 is a horizontal line", 1, 1, 4, 1, 0, 0, {"......", ".####.", "......"}},
    };
    // clang-format on
    for (const auto& f : cases) {
        SCOPED_TRACE(f.name);
        Canvas c(12, 8);
        c.r.draw_rectangle(f.a, f.b, f.c, f.d, true);
        EXPECT_TRUE(c.shows_only(f.x0, f.y0, f.art));
    }
}

TEST(Rectangles, Filled) {
    // The cases stay a table, one a line.
    // clang-format off
    const Figure cases[] = {
        {"3x2", 1, 1, 3, 2, 0, 0, {".....", ".###.", ".###.", "....."}},
        {"1x1", 0, 0, 1, 1, 0, 0, {"#.", ".."}},
    };
    // clang-format on
    for (const auto& f : cases) {
        SCOPED_TRACE(f.name);
        Canvas c(12, 8);
        c.r.draw_filled_rectangle(f.a, f.b, f.c, f.d, true);
        EXPECT_TRUE(c.shows_only(f.x0, f.y0, f.art));
    }
}

TEST(Rectangles, FilledCoversTheFullDisplay) {
    Canvas c(400, 300);
    // 400 x 300 pixels fill 15000 bytes with no spare bits, so full coverage means that each byte
    // is 0xFF. The second rectangle overhangs by 10 pixels on all four sides and must be cut to
    // the buffer.
    c.r.draw_filled_rectangle(0, 0, 400, 300, true);
    EXPECT_EQ(c.bytes(), std::vector<uint8_t>(c.byte_count(), 0xFF));
    c.r.draw_filled_rectangle(-10, -10, 420, 320, false);
    EXPECT_EQ(c.bytes(), std::vector<uint8_t>(c.byte_count(), 0));
}

}  // namespace
}  // namespace renderer_test
