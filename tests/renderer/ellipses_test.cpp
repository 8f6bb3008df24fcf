#include <canvas.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <random>
#include <sstream>
#include <vector>

namespace renderer_test {
namespace {

constexpr int canvas_size = 40;
constexpr int centre = 20;

struct Case {
    const char* name;
    int rx, ry;
    Art art;  // centred on the middle of the art
};

void expect_centred(void (LowLevelRenderer::*draw)(int, int, int, int, bool), const Case& c) {
    SCOPED_TRACE(c.name);
    Canvas canvas(canvas_size, canvas_size);
    (canvas.r.*draw)(centre, centre, c.rx, c.ry, true);
    const int half_w = static_cast<int>(c.art[0].size()) / 2;
    const int half_h = static_cast<int>(c.art.size()) / 2;
    EXPECT_TRUE(canvas.shows_only(centre - half_w, centre - half_h, c.art));
}

TEST(Ellipses, Outlines) {
    // The cases stay a table, one a line.
    // clang-format off
    const Case cases[] = {
        {"5 x 3, 24 pixels", 5, 3,
         {"...#####...", ".##.....##.", "#.........#", "#.........#", "#.........#",
          ".##.....##.", "...#####..."}},
        {"2 x 2 is not the radius-2 circle", 2, 2, {".###.", "#...#", "#...#", "#...#", ".###."}},
        {"3 x 2", 3, 2, {"..###..", "##...##", "#.....#", "##...##", "..###.."}},
        {"rx 0: ends and centre", 0, 3,
         {"...", ".#.", "...", "...", ".#.", "...", "...", ".#.", "..."}},
        {"ry 0: ends and centre", 3, 0, {".........", ".#..#..#.", "........."}},
        {"rx -3: only the walk over the top and bottom", -3, 2,
         {"..###..", ".#...#.", ".......", ".#...#.", "..###.."}},
        {"ry -2: only the walk over the sides", 3, -2,
         {".......", "#.....#", "#.....#", "#.....#", "......."}},
        {"both negative: nothing", -3, -2, {"..."}},
        {"both 0: returns with the centre only", 0, 0, {"...", ".#.", "..."}},
    };
    // clang-format on
    for (const auto& c : cases) expect_centred(&LowLevelRenderer::draw_ellipse, c);
}

TEST(Ellipses, FilledRowsAndDegenerateRadii) {
    // The cases stay a table, one a line.
    // clang-format off
    const Case cases[] = {
        {"5 x 3, 45 pixels", 5, 3,
         {".....#.....", "..#######..", ".#########.", "###########", ".#########.",
          "..#######..", ".....#....."}},
        {"rx 0: a vertical run", 0, 2, {".#.", ".#.", ".#.", ".#.", ".#."}},
        {"ry 0: the middle row", 3, 0, {".......", "#######", "......."}},
        {"ry negative: the middle row", 2, -4, {".....", "#####", "....."}},
        {"both 0: the centre", 0, 0, {"...", ".#.", "..."}},
    };
    // clang-format on
    for (const auto& c : cases) expect_centred(&LowLevelRenderer::draw_filled_ellipse, c);
}

TEST(Ellipses, FilledDoesNotCoverTheOutline) {
    Canvas outline(canvas_size, canvas_size), filled(canvas_size, canvas_size);
    outline.r.draw_ellipse(centre, centre, 5, 3, true);
    filled.r.draw_filled_ellipse(centre, centre, 5, 3, true);
    for (const auto& [x, y] : Points{{centre + 5, centre + 1}, {centre - 5, centre - 1}}) {
        EXPECT_TRUE(outline.at(x, y));
        EXPECT_FALSE(filled.at(x, y));
    }
}

TEST(Ellipses, FilledWithEqualRadiiIsTheFilledCircle) {
    for (int r = 0; r <= 40; ++r) {
        SCOPED_TRACE(::testing::Message() << "radius " << r);
        Canvas ellipse(90, 90), circle(90, 90);
        ellipse.r.draw_filled_ellipse(45, 45, r, r, true);
        circle.r.draw_filled_circle(45, 45, r, true);
        EXPECT_TRUE(same_image(circle, ellipse));
    }
}

// Each row's half-width is the largest x with x² ry² + y² rx² <= rx² ry²,
// whatever the shape: flat, tall, or with rows that shrink by many pixels.
TEST(Ellipses, FilledRowsHaveTheExactHalfWidth) {
    const Point radii[] = {{1, 1},  {1, 9},   {9, 1},   {2, 7},  {30, 3},
                           {3, 30}, {17, 11}, {60, 40}, {150, 2}};
    for (const auto& [rx, ry] : radii) {
        SCOPED_TRACE(::testing::Message() << rx << " x " << ry);
        Canvas want(310, 130), got(310, 130);
        const int cx = 155, cy = 65;
        got.r.draw_filled_ellipse(cx, cy, rx, ry, true);
        for (int y = -ry; y <= ry; ++y) {
            const long long rest = 1LL * rx * rx * ry * ry - 1LL * y * y * rx * rx;
            int half = 0;
            while (1LL * (half + 1) * (half + 1) * ry * ry <= rest) ++half;
            for (int x = -half; x <= half; ++x) want.put(cx + x, cy + y);
        }
        EXPECT_GT(want.count(), 0);
        EXPECT_TRUE(same_image(want, got));
    }
}

// The outline of any ellipse is symmetric about both axes through its centre
// and reaches its four extreme pixels.
TEST(Ellipses, OutlineIsSymmetricAndReachesItsExtremes) {
    for (int rx = 1; rx <= 25; rx += 3)
        for (int ry = 1; ry <= 25; ry += 4) {
            SCOPED_TRACE(::testing::Message() << rx << " x " << ry);
            Canvas c(60, 60);
            c.r.draw_ellipse(30, 30, rx, ry, true);
            for (const auto& [x, y] : c.lit()) {
                ASSERT_TRUE(c.at(60 - x, y) && c.at(x, 60 - y)) << x << ", " << y;
            }
            EXPECT_TRUE(c.at(30 + rx, 30) && c.at(30, 30 + ry) && c.at(30 - rx, 30) &&
                        c.at(30, 30 - ry));
        }
}

// A large outline seen through a small window: the decision terms of both
// walks outgrow 32 bits long before these radii, and any overflow shows as
// pixels off the curve. The window is the whole 64 x 64 buffer; the outline
// must cross it with one pixel per column (walk 1, flatter) or per row
// (walk 2, steeper), each within a pixel of the exact curve.
TEST(Ellipses, LargeOutlineFollowsTheCurveThroughASmallWindow) {
    constexpr int rx = 3000, ry = 2000, window = 64;
    struct Window {
        const char* name;
        int cx, cy;
        bool columns;  // one pixel per column, else one per row
    };
    const Window windows[] = {
        {"upper side, columns 1000 to 1063 right of the centre", -1000, 1894, true},
        {"right end, rows 0 to 63 below the centre", window - 4 - rx, 0, false},
    };
    for (const auto& t : windows) {
        SCOPED_TRACE(t.name);
        Canvas c(window, window);
        c.r.draw_ellipse(t.cx, t.cy, rx, ry, true);
        EXPECT_EQ(c.count(), window);
        int off_curve = 0;
        std::ostringstream first;
        for (const auto& [x, y] : c.lit()) {
            const double dx = x - t.cx, dy = t.cy - y;
            const double distance = t.columns
                                        ? std::abs(dy - ry * std::sqrt(1 - dx * dx / rx / rx))
                                        : std::abs(dx - rx * std::sqrt(1 - dy * dy / ry / ry));
            if (distance > 1.0 && off_curve++ < 4)
                first << " (" << x << ", " << y << ") by " << distance;
        }
        EXPECT_EQ(off_curve, 0) << "pixels more than 1 off the curve:" << first.str();
        for (int line = 0; line < window; ++line) {
            int lit = 0;
            for (int k = 0; k < window; ++k) lit += t.columns ? c.at(line, k) : c.at(k, line);
            if (lit != 1) {
                ADD_FAILURE() << lit << " pixels in " << (t.columns ? "column " : "row ") << line;
                break;
            }
        }
    }
}

// Radii whose row test leaves 32 bits, up to the limit (rx + 1) * (ry + 1)
// <= 46340: each row is the run |dx| <= rx with dx^2 ry^2 + dy^2 rx^2 <=
// rx^2 ry^2, seen around the centre and at the tips.
TEST(FilledEllipses, LargeRadiiFollowTheRowRule) {
    struct Radii {
        int rx, ry;
    };
    const Radii cases[] = {{214, 214}, {215, 213}, {300, 152}, {152, 300}, {1000, 45},
                           {45, 1000}, {4000, 10}, {10, 4000}, {23169, 1}, {1, 23169},
                           {46339, 0}, {0, 46339}, {2000, 22}, {9999, 3},  {3, 9999}};
    for (const auto& c : cases) {
        ASSERT_LE((c.rx + 1) * (c.ry + 1), 46340);
        const int w = 64, h = 48;
        // Centre in the canvas, the top tip and the right tip in it.
        const std::pair<long long, long long> centres[] = {
            {32, 24}, {20, c.ry + 5LL}, {50LL - c.rx, 30}};
        for (const auto& [cx, cy] : centres) {
            SCOPED_TRACE(::testing::Message()
                         << "rx " << c.rx << ", ry " << c.ry << " at (" << cx << ", " << cy << ")");
            Canvas got(w, h);
            got.r.draw_filled_ellipse(static_cast<int>(cx), static_cast<int>(cy), c.rx, c.ry, true);
            Canvas want(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const long long dx = std::llabs(x - cx), dy = std::llabs(y - cy);
                    const long long a = c.rx, b = c.ry;
                    want.put(
                        x, y,
                        dx <= a && dy <= b && dx * dx * b * b + dy * dy * a * a <= a * a * b * b);
                }
            EXPECT_TRUE(same_image(want, got));
        }
    }
}

// Radii past 46340, up to INT_MAX, where the row test's terms pass 64 bits:
// the same rule, worked out in 128 bits here, on the rows near the centre,
// the tips and the sides, with centres far outside the canvas.
TEST(FilledEllipses, HugeRadiiFollowTheRowRule) {
    struct Placed {
        int cx, cy, rx, ry;
    };
    const Placed cases[] = {
        {30, 20, 10, INT_MAX},                      // a column of rows 2^31 tall
        {20, 10, INT_MAX, 7},                       // a bar through the whole int range
        {20, 5 + INT_MAX / 2, 9, INT_MAX / 2},      // the top tip
        {40 - 3000000, 20, 3000000, 46341},         // the right side
        {-1000000000, 24, 1000000030, 1000000000},  // a side of a huge circle
        {30, INT_MIN + 20, 5, INT_MAX},             // rows from the far top
        {32, 24, INT_MAX, INT_MAX},                 // covers the canvas
        {60, -1000, 46341, 1016},                   // the bottom tip of a wide one
        // Points exactly on the curve, (3/5 rx, 4/5 ry), at the canvas centre.
        {32 - 30000000, 24 - 40000000, 50000000, 50000000},
        {32 - 60000, 24 - 160000, 100000, 200000},
    };
    std::vector<Placed> all(std::begin(cases), std::end(cases));
    // And random ones, the edge crossing the canvas at a random angle.
    std::mt19937 engine(7);
    auto in = [&](long long lo, long long hi) {
        return std::uniform_int_distribution<long long>(lo, hi)(engine);
    };
    for (int i = 0; i < 200; ++i) {
        const long long rx = in(0, 3) == 0 ? in(0, 100) : in(46341, INT_MAX);
        const long long ry = in(0, 3) == 0 ? in(1, 100) : in(46341, INT_MAX);
        const double angle = static_cast<double>(in(0, 3599)) * 3.141592653589793 / 1800.0;
        const long long cx = in(0, 63) - std::llround(static_cast<double>(rx) * std::cos(angle));
        const long long cy = in(0, 47) - std::llround(static_cast<double>(ry) * std::sin(angle));
        if (cx < INT_MIN || cx > INT_MAX || cy < INT_MIN || cy > INT_MAX) continue;
        all.push_back({static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(rx),
                       static_cast<int>(ry)});
    }
    const int w = 64, h = 48;
    int inked = 0;
    for (const auto& c : all) {
        SCOPED_TRACE(::testing::Message()
                     << "centre (" << c.cx << ", " << c.cy << "), rx " << c.rx << ", ry " << c.ry);
        Canvas got(w, h);
        got.r.draw_filled_ellipse(c.cx, c.cy, c.rx, c.ry, true);
        Canvas want(w, h);
        __extension__ typedef __int128 Big;
        const Big a = c.rx, b = c.ry;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Big dx = Big{x} - c.cx, dy = Big{y} - c.cy;
                if (dx < 0) dx = -dx;
                if (dy < 0) dy = -dy;
                want.put(x, y,
                         dx <= a && dy <= b && dx * dx * b * b + dy * dy * a * a <= a * a * b * b);
            }
        if (want.count() > 0) ++inked;
        EXPECT_TRUE(same_image(want, got));
    }
    // Most cases show a piece of the figure.
    EXPECT_GT(inked, static_cast<int>(all.size()) / 2);
}

}  // namespace
}  // namespace renderer_test
