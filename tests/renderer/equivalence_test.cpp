// The shipping renderer writes spans and whole bytes; the reference writes
// every pixel on its own. For random arguments, clip rectangles, colours and
// buffer sizes both must leave the same bytes, spare bits and guard bytes
// around the buffer included.
#include "renderer/low_level_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "fonts/fonts.h"
#include "pixel_pattern.h"
#include "reference_renderer.h"

namespace {

constexpr size_t kGuard = 8;
constexpr uint8_t kGuardByte = 0x5A;

// Widths on and off multiples of 8, so rows start inside bytes.
constexpr int kWidths[] = {1, 3, 7, 8, 9, 13, 16, 21, 40, 63, 400};
constexpr int kHeights[] = {1, 2, 5, 11, 24};

class Random {
public:
    explicit Random(uint32_t seed) : engine(seed) {}

    int in(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); }
    bool chance(int percent) { return in(0, 99) < percent; }
    uint8_t byte() { return static_cast<uint8_t>(in(0, 255)); }

    // A coordinate: mostly around a buffer of `extent` pixels, sometimes far
    // outside it, sometimes within `reach` of INT_MIN or INT_MAX so that
    // `reach` more pixels either way stay within int.
    int coordinate(int extent, int reach) {
        const int kind = in(0, 9);
        if (kind < 6) return in(-extent - 8, 2 * extent + 8);
        if (kind < 8) return in(-1000000, 1000000);
        if (kind == 8) return in(INT_MIN + reach, INT_MIN + reach + 40);
        return in(INT_MAX - reach - 40, INT_MAX - reach);
    }

    // A size: mostly small, zero and negative included.
    int size(int extent, int most) {
        if (chance(85)) return in(-4, 2 * extent + 4);
        return in(-most, most);
    }

    std::mt19937 engine;
};

struct Clip {
    bool enabled = false;
    int x = 0, y = 0, w = 0, h = 0;
};

Clip random_clip(Random& rnd, int width, int height) {
    Clip c;
    switch (rnd.in(0, 6)) {
        case 0:
        case 1: return c;  // no clipping
        case 2:            // inside
            c.x = rnd.in(0, width - 1);
            c.y = rnd.in(0, height - 1);
            c.w = rnd.in(1, width - c.x);
            c.h = rnd.in(1, height - c.y);
            break;
        case 3:  // partly outside
            c.x = rnd.in(-width, width);
            c.y = rnd.in(-height, height);
            c.w = rnd.in(0, 3 * width);
            c.h = rnd.in(0, 3 * height);
            break;
        case 4:  // empty or negative
            c.x = rnd.in(-5, width);
            c.y = rnd.in(-5, height);
            c.w = rnd.in(-width, 1);
            c.h = rnd.in(-height, height);
            break;
        case 5:  // far ends reaching past INT_MAX or up from INT_MIN
            c.x = rnd.chance(50) ? rnd.in(INT_MIN, INT_MIN + 10) : rnd.in(-10, width);
            c.y = rnd.chance(50) ? rnd.in(INT_MIN, INT_MIN + 10) : rnd.in(-10, height);
            c.w = rnd.chance(50) ? INT_MAX - rnd.in(0, 10) : rnd.in(INT_MIN, INT_MIN + 10);
            c.h = rnd.chance(50) ? INT_MAX - rnd.in(0, 10) : rnd.in(-10, 3 * height);
            break;
        default:  // starting near INT_MAX
            c.x = rnd.chance(50) ? INT_MAX - rnd.in(0, 10) : rnd.in(-10, width);
            c.y = rnd.in(-10, height);
            c.w = rnd.chance(50) ? INT_MAX : rnd.in(INT_MIN, 5);
            c.h = rnd.in(-3, INT_MAX);
            break;
    }
    c.enabled = true;
    return c;
}

// How the shipping renderer is set up: turned by a quarter turns, and drawing
// the whole panel or a strip of it. The reference always draws upright into
// the whole logical image, which the test then turns and cuts into the strip.
struct View {
    int quarter_turns = 0;
    bool strip = false;
    int strip_rows = 0;
    int first_row = 0;
};

// Mostly turned, now and then a strip; panel_height is that of the image
// turned by quarter_turns.
View random_view(Random& rnd, int width, int height) {
    View v;
    v.quarter_turns = rnd.in(0, 3);
    const int panel_height = v.quarter_turns % 2 == 1 ? width : height;
    if (rnd.chance(40)) {
        v.strip = true;
        v.strip_rows = rnd.in(1, panel_height + 2);
        v.first_row = rnd.in(-v.strip_rows - 1, panel_height + 1);
    }
    return v;
}

// The logical pixel that panel pixel (px, py) of a w x h panel shows when the
// panel is mounted turned clockwise by quarter turns.
std::pair<int, int> logical_of(int turns, int w, int h, int px, int py) {
    switch (turns) {
        case 1: return {h - 1 - py, px};
        case 2: return {w - 1 - px, h - 1 - py};
        case 3: return {py, w - 1 - px};
        default: return {px, py};
    }
}

bool bit_at(const uint8_t* bits, int w, int x, int y) {
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
    return (bits[i / 8] >> (7 - i % 8)) & 1;
}

void put_bit(uint8_t* bits, int w, int x, int y, bool on) {
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (i % 8));
    bits[i / 8] = static_cast<uint8_t>(on ? bits[i / 8] | mask : bits[i / 8] & ~mask);
}

// The strip buffer that shows a logical image: panel rows of the strip take
// the logical pixels they show; its other bits keep the values of `outside`.
void turn_into_strip(const uint8_t* logical, int lw, int lh, const View& v, uint8_t* strip,
                     const uint8_t* outside, size_t strip_bytes) {
    const bool sideways = v.quarter_turns % 2 == 1;
    const int pw = sideways ? lh : lw;
    const int ph = sideways ? lw : lh;
    std::copy(outside, outside + strip_bytes, strip);
    for (int row = 0; row < v.strip_rows; ++row) {
        const int py = v.first_row + row;
        if (py < 0 || py >= ph) continue;
        for (int px = 0; px < pw; ++px) {
            const auto [x, y] = logical_of(v.quarter_turns, pw, ph, px, py);
            put_bit(strip, pw, px, row, bit_at(logical, lw, x, y));
        }
    }
}

// Draws one call with both renderers on copies of the same random buffer and
// compares every byte, guards included. With a turned or strip view the
// shipping renderer draws into the strip of the turned panel, and the
// reference's logical image is turned and cut to it for the comparison.
class Equivalence : public ::testing::Test {
protected:
    template <typename Draw>
    void check(Random& rnd, const std::string& call, Draw draw, bool any_view = true,
               int given_width = 0, int given_height = 0) {
        const int width = given_width > 0
                              ? given_width
                              : kWidths[rnd.in(0, static_cast<int>(std::size(kWidths)) - 1)];
        const int height = given_height > 0
                               ? given_height
                               : kHeights[rnd.in(0, static_cast<int>(std::size(kHeights)) - 1)];
        const size_t n = (static_cast<size_t>(width) * height + 7) / 8;
        std::vector<uint8_t> before(n + 2 * kGuard, kGuardByte);
        for (size_t i = 0; i < n; ++i) before[kGuard + i] = rnd.byte();
        std::vector<uint8_t> reference_bytes = before;
        ReferenceRenderer reference(reference_bytes.data() + kGuard, width, height);

        View view;
        if (any_view && rnd.chance(60)) view = random_view(rnd, width, height);
        const bool sideways = view.quarter_turns % 2 == 1;
        const int panel_w = sideways ? height : width;
        const int panel_h = sideways ? width : height;
        if (!view.strip) view.strip_rows = panel_h;
        const size_t strip_n = (static_cast<size_t>(panel_w) * view.strip_rows + 7) / 8;
        // Bits of the strip that show no pixel of the panel; upright and
        // whole, the spare bits of the last byte, which only the whole-buffer
        // operations change.
        const bool whole = view.quarter_turns == 0 && !view.strip;
        std::vector<uint8_t> outside(strip_n);
        for (auto& b : outside) b = rnd.byte();
        if (whole) std::copy(before.begin() + kGuard, before.end() - kGuard, outside.begin());
        std::vector<uint8_t> fast_bytes(strip_n + 2 * kGuard, kGuardByte);
        turn_into_strip(before.data() + kGuard, width, height, view, fast_bytes.data() + kGuard,
                        outside.data(), strip_n);
        LowLevelRenderer fast(fast_bytes.data() + kGuard, panel_w, panel_h, view.strip_rows);
        fast.set_strip(view.first_row);
        fast.set_rotation(view.quarter_turns * 90);
        EXPECT_EQ(fast.width(), width);
        EXPECT_EQ(fast.height(), height);

        const Clip clip = random_clip(rnd, width, height);
        if (clip.enabled) {
            fast.set_clip_rect(clip.x, clip.y, clip.w, clip.h);
            reference.set_clip_rect(clip.x, clip.y, clip.w, clip.h);
        }
        const bool text_color = rnd.chance(50);
        fast.set_text_color(text_color);
        reference.set_text_color(text_color);
        draw(fast);
        draw(reference);
        ++cases;

        std::vector<uint8_t> expected(strip_n + 2 * kGuard, kGuardByte);
        std::copy(reference_bytes.begin(), reference_bytes.begin() + kGuard, expected.begin());
        std::copy(reference_bytes.end() - kGuard, reference_bytes.end(), expected.end() - kGuard);
        if (whole)
            std::copy(reference_bytes.begin() + kGuard, reference_bytes.end() - kGuard,
                      outside.begin());
        turn_into_strip(reference_bytes.data() + kGuard, width, height, view,
                        expected.data() + kGuard, outside.data(), strip_n);
        if (fast_bytes == expected) return;
        std::ostringstream why;
        why << call << " on " << width << " x " << height;
        if (view.quarter_turns != 0) why << ", turned " << view.quarter_turns * 90;
        if (view.strip) why << ", strip of " << view.strip_rows << " rows from " << view.first_row;
        if (clip.enabled)
            why << ", clip (" << clip.x << ", " << clip.y << ", " << clip.w << ", " << clip.h
                << ")";
        why << ", text colour " << text_color << "\n";
        for (size_t i = 0; i < fast_bytes.size(); ++i) {
            if (fast_bytes[i] != expected[i]) {
                const long at = static_cast<long>(i) - static_cast<long>(kGuard);
                why << "first differing byte " << at
                    << (at < 0 || at >= static_cast<long>(strip_n) ? " (guard)" : "") << ": "
                    << int(fast_bytes[i]) << " instead of " << int(expected[i]) << "\n";
                break;
            }
        }
        // Expected is the reference, actual the shipping renderer, both as
        // the buffer holds them.
        why << pixel_pattern::same_pixels(expected.data() + kGuard, fast_bytes.data() + kGuard,
                                          panel_w, view.strip_rows)
                   .message();
        ADD_FAILURE() << why.str();
        ++failures;
    }

    // Stops a test after a few reported cases instead of thousands.
    bool keep_going() const { return failures < 5; }

    int cases = 0;
    int failures = 0;
};

constexpr int kCases = 1500;

std::string describe(const char* name, std::initializer_list<long long> args) {
    std::ostringstream s;
    s << name << '(';
    const char* sep = "";
    for (const long long a : args) {
        s << sep << a;
        sep = ", ";
    }
    s << ')';
    return s.str();
}

TEST_F(Equivalence, PixelsLinesAndRectangles) {
    Random rnd(11);
    for (int i = 0; i < kCases && keep_going(); ++i) {
        const int x = rnd.coordinate(64, 3000);
        const int y = rnd.coordinate(24, 3000);
        const bool color = rnd.chance(50);
        check(rnd, describe("set_pixel", {x, y, color}),
              [&](auto& r) { r.set_pixel(x, y, color); });

        // Lines: horizontal, vertical and any other, far ends included; the
        // walk's length stays short enough for the reference.
        const int kind = rnd.in(0, 2);
        const int x2 = kind == 1 ? x : x + rnd.in(-3000, 3000) / (rnd.chance(70) ? 30 : 1);
        const int y2 = kind == 0 ? y : y + rnd.in(-3000, 3000) / (rnd.chance(70) ? 30 : 1);
        check(rnd, describe("draw_line", {x, y, x2, y2, color}),
              [&](auto& r) { r.draw_line(x, y, x2, y2, color); });

        // Rectangles, now and then ending exactly at INT_MAX.
        int w = rnd.size(64, 3000);
        int h = rnd.size(24, 3000);
        // The filled form's reference cost is |w| per row.
        if (w != 0 && static_cast<long long>(w) * h > 20000) h = 20000 / (w < 0 ? -w : w);
        int rx = x;
        int ry = y;
        if (rnd.chance(10)) rx = w >= 1 ? INT_MAX - (w - 1) : INT_MAX;
        if (rnd.chance(10)) ry = h >= 1 ? INT_MAX - (h - 1) : INT_MAX;
        check(rnd, describe("draw_rectangle", {rx, ry, w, h, color}),
              [&](auto& r) { r.draw_rectangle(rx, ry, w, h, color); });
        check(rnd, describe("draw_filled_rectangle", {rx, ry, w, h, color}),
              [&](auto& r) { r.draw_filled_rectangle(rx, ry, w, h, color); });
        const int radius = rnd.chance(10) ? (rnd.chance(50) ? INT_MIN : INT_MAX) : rnd.in(-3, 40);
        check(rnd, describe("draw_rounded_rectangle", {rx, ry, w, h, radius, color}),
              [&](auto& r) { r.draw_rounded_rectangle(rx, ry, w, h, radius, color); });
        check(rnd, describe("invert_rectangle", {rx, ry, w, h}),
              [&](auto& r) { r.invert_rectangle(rx, ry, w, h); });
        const int thickness =
            rnd.chance(10) ? (rnd.chance(50) ? INT_MIN : INT_MAX) : rnd.in(-2, 30);
        check(rnd, describe("draw_thick_rectangle", {rx, ry, w, h, thickness, color}),
              [&](auto& r) { r.draw_thick_rectangle(rx, ry, w, h, thickness, color); });
        // The reference fills from an outline drawn on a w x h image of its own.
        if (static_cast<long long>(w) * h <= 40000) {
            check(rnd, describe("draw_filled_rounded_rectangle", {rx, ry, w, h, radius, color}),
                  [&](auto& r) { r.draw_filled_rounded_rectangle(rx, ry, w, h, radius, color); });
        }
    }
    EXPECT_GT(cases, 0);
}

TEST_F(Equivalence, CirclesEllipsesAndArcs) {
    Random rnd(12);
    for (int i = 0; i < kCases && keep_going(); ++i) {
        const int radius = rnd.chance(80) ? rnd.in(-3, 40) : rnd.in(-100, 150);
        const int cx = rnd.coordinate(64, 200);
        const int cy = rnd.coordinate(24, 200);
        const bool color = rnd.chance(50);
        check(rnd, describe("draw_circle", {cx, cy, radius, color}),
              [&](auto& r) { r.draw_circle(cx, cy, radius, color); });
        const int quadrant = rnd.in(-1, 4);
        check(rnd, describe("draw_corner_arc", {cx, cy, radius, quadrant, color}),
              [&](auto& r) { r.draw_corner_arc(cx, cy, radius, quadrant, color); });
        const int disc = rnd.chance(5) ? rnd.in(INT_MIN, -46341) : radius;
        check(rnd, describe("draw_filled_circle", {cx, cy, disc, color}),
              [&](auto& r) { r.draw_filled_circle(cx, cy, disc, color); });
        const int rx = rnd.in(-10, 120);
        const int ry = rnd.chance(50) ? rnd.in(-10, 40) : rnd.in(-3, 3);
        if (rx != 0 || ry != 0) {
            check(rnd, describe("draw_ellipse", {cx, cy, rx, ry, color}),
                  [&](auto& r) { r.draw_ellipse(cx, cy, rx, ry, color); });
        }
        check(rnd, describe("draw_filled_ellipse", {cx, cy, rx, ry, color}),
              [&](auto& r) { r.draw_filled_ellipse(cx, cy, rx, ry, color); });
        const int start = rnd.chance(10) ? INT_MIN + rnd.in(0, 400) : rnd.in(-800, 800);
        const int end = rnd.chance(10) ? INT_MAX - rnd.in(0, 400) : rnd.in(-800, 800);
        check(rnd, describe("draw_arc", {cx, cy, radius, start, end, color}),
              [&](auto& r) { r.draw_arc(cx, cy, radius, start, end, color); });
    }
    EXPECT_GT(cases, 0);
}

// Ellipses far larger than the buffer, placed so that a piece of the
// outline (or an edge of the filled figure) crosses it: the shipping
// renderer starts its walks and rows near the buffer, the reference walks
// from the axes. Negative radii included, whose filled rows climb from the
// centre before they meet the ellipse.
TEST_F(Equivalence, EllipsesFromFarAway) {
    Random rnd(21);
    for (int i = 0; i < kCases && keep_going(); ++i) {
        // Now and then radii up to the outline's limit of 2^19, where the
        // search that starts a walk compares terms past 64 bits.
        const int big = i % 25 == 0 ? (1 << 19) : (rnd.chance(50) ? 3000 : 400);
        int rx = rnd.in(-big, big);
        int ry = rnd.in(-big, big);
        if (rnd.chance(20)) ry = rnd.in(-4, 4);
        if (rnd.chance(20)) rx = rnd.in(-4, 4);
        // A point of the curve near the buffer, at a random angle.
        const double angle = rnd.in(0, 3599) * 3.141592653589793 / 1800.0;
        const int bx = rnd.in(-10, 70);
        const int by = rnd.in(-10, 30);
        const int cx = bx - static_cast<int>(std::lround(std::abs(rx) * std::cos(angle)));
        const int cy = by - static_cast<int>(std::lround(std::abs(ry) * std::sin(angle)));
        const bool color = rnd.chance(50);
        if (rx != 0 || ry != 0) {
            check(rnd, describe("draw_ellipse", {cx, cy, rx, ry, color}),
                  [&](auto& r) { r.draw_ellipse(cx, cy, rx, ry, color); });
        }
        // The reference draws each filled row in full, visible or not.
        if (std::abs(static_cast<long long>(rx) * ry) <= 300000) {
            check(rnd, describe("draw_filled_ellipse", {cx, cy, rx, ry, color}),
                  [&](auto& r) { r.draw_filled_ellipse(cx, cy, rx, ry, color); });
        }
    }
    EXPECT_GT(cases, 0);
}

// Arcs of a few degrees start and stop their walk near their bounds, and a
// clipped one walks only its own octants' rows: short spans from just
// before, at and after every octant's edge, through 0 degrees too, each
// centred so that the middle of the arc falls on the small buffers.
TEST_F(Equivalence, ShortArcsInEveryOctantAndAcrossItsEdges) {
    Random rnd(21);
    const int offsets[] = {-3, -1, 0, 1, 2, 17, 44};
    const int spans[] = {0, 1, 2, 5, 10, 44, 46, 91};
    for (int edge = 0; edge < 360 && keep_going(); edge += 45) {
        for (const int offset : offsets) {
            for (const int span : spans) {
                for (int repeat = 0; repeat < 3; ++repeat) {
                    const int radius = rnd.chance(70) ? rnd.in(1, 70) : rnd.in(70, 400);
                    const double middle = (edge + offset + span / 2.0) * 3.141592653589793 / 180;
                    const int cx =
                        rnd.in(-2, 40) - static_cast<int>(std::lround(radius * std::cos(middle)));
                    const int cy =
                        rnd.in(-2, 24) - static_cast<int>(std::lround(radius * std::sin(middle)));
                    const bool color = rnd.chance(50);
                    const int start = edge + offset;
                    const int end = start + span;
                    check(rnd, describe("draw_arc", {cx, cy, radius, start, end, color}),
                          [&](auto& r) { r.draw_arc(cx, cy, radius, start, end, color); });
                }
            }
        }
    }
    EXPECT_GT(cases, 0);
}

TEST_F(Equivalence, ThickStrokes) {
    Random rnd(16);
    for (int i = 0; i < kCases && keep_going(); ++i) {
        const bool color = rnd.chance(50);
        // Lines: ends near the buffer or far out, within the stated limits;
        // the reference tests every pixel of the bounding box.
        const int x1 = rnd.chance(90) ? rnd.in(-40, 100) : rnd.coordinate(64, 70000);
        const int y1 = rnd.chance(90) ? rnd.in(-30, 50) : rnd.coordinate(24, 70000);
        const int span = rnd.chance(80) ? 60 : 300;
        const int x2 = rnd.chance(10) ? x1 : x1 + rnd.in(-span, span);
        const int y2 = rnd.chance(10) ? y1 : y1 + rnd.in(-span, span);
        const int width = rnd.chance(90) ? rnd.in(-1, 14) : rnd.in(15, 60);
        check(rnd, describe("draw_thick_line", {x1, y1, x2, y2, width, color}),
              [&](auto& r) { r.draw_thick_line(x1, y1, x2, y2, width, color); });

        const int cx = rnd.chance(90) ? rnd.in(-40, 100) : rnd.coordinate(64, 300);
        const int cy = rnd.chance(90) ? rnd.in(-30, 50) : rnd.coordinate(24, 300);
        const int radius = rnd.chance(90) ? rnd.in(-2, 45) : rnd.in(46, 150);
        const int thickness = rnd.chance(90) ? rnd.in(-1, 20) : rnd.in(INT_MIN, INT_MAX);
        check(rnd, describe("draw_ring", {cx, cy, radius, thickness, color}),
              [&](auto& r) { r.draw_ring(cx, cy, radius, thickness, color); });
        const int start = rnd.chance(10) ? INT_MIN + rnd.in(0, 400) : rnd.in(-800, 800);
        const int end = rnd.chance(10) ? INT_MAX - rnd.in(0, 400) : rnd.in(-800, 800);
        check(rnd, describe("draw_thick_arc", {cx, cy, radius, thickness, start, end, color}),
              [&](auto& r) { r.draw_thick_arc(cx, cy, radius, thickness, start, end, color); });
    }
    EXPECT_GT(cases, 0);
}

TEST_F(Equivalence, TrianglesAndPolygons) {
    Random rnd(13);
    for (int i = 0; i < kCases && keep_going(); ++i) {
        // Vertices around one base point, which may lie far out; within
        // single precision's exact integers so both sides step alike, and
        // within the outline walk's length limit.
        const int reach = rnd.chance(70) ? 40 : 300;
        const int bx = rnd.chance(80) ? rnd.in(-30, 70) : rnd.in(-(1 << 22), 1 << 22);
        const int by = rnd.chance(80) ? rnd.in(-20, 30) : rnd.in(-(1 << 22), 1 << 22);
        int v[6];
        for (int k = 0; k < 6; ++k) v[k] = (k % 2 ? by : bx) + rnd.in(-reach, reach);
        if (rnd.chance(20)) v[3] = v[5];  // flat bottom or top
        if (rnd.chance(10)) v[1] = v[3];
        if (rnd.chance(5)) v[1] = v[3] = v[5];  // one row
        const bool color = rnd.chance(50);
        const std::string args = describe("", {v[0], v[1], v[2], v[3], v[4], v[5], color});
        check(rnd, "draw_triangle" + args,
              [&](auto& r) { r.draw_triangle(v[0], v[1], v[2], v[3], v[4], v[5], color); });
        check(rnd, "draw_filled_triangle" + args,
              [&](auto& r) { r.draw_filled_triangle(v[0], v[1], v[2], v[3], v[4], v[5], color); });
        check(rnd, "fill_bottom_flat_triangle" + args, [&](auto& r) {
            r.fill_bottom_flat_triangle(v[0], v[1], v[2], v[3], v[4], v[3], color);
        });
        check(rnd, "fill_top_flat_triangle" + args, [&](auto& r) {
            r.fill_top_flat_triangle(v[0], v[1], v[2], v[1], v[4], v[5], color);
        });

        std::vector<std::pair<int, int>> points(static_cast<size_t>(rnd.in(0, 8)));
        for (auto& p : points) p = {bx + rnd.in(-reach, reach), by + rnd.in(-reach, reach)};
        if (!points.empty() && rnd.chance(20)) points.push_back(points.front());
        std::ostringstream poly;
        for (const auto& p : points) poly << " (" << p.first << ", " << p.second << ")";
        check(rnd, "draw_polygon" + poly.str(), [&](auto& r) { r.draw_polygon(points, color); });
        check(rnd, "draw_filled_polygon" + poly.str(),
              [&](auto& r) { r.draw_filled_polygon(points, color); });
    }
    EXPECT_GT(cases, 0);
}

// Filled polygons on taller buffers, so that a shape spans many rows: many
// vertices, stars and combs whose rows cross the outline again and again,
// self-crossing scatters, repeated and collinear points, far vertices.
TEST_F(Equivalence, FilledPolygonsOverManyRows) {
    Random rnd(21);
    const std::pair<int, int> sizes[] = {{40, 100}, {63, 77}, {21, 130}, {9, 200}};
    for (int i = 0; i < kCases && keep_going(); ++i) {
        const auto [width, height] = sizes[rnd.in(0, static_cast<int>(std::size(sizes)) - 1)];
        const int cx = rnd.chance(85) ? rnd.in(-10, width + 10) : rnd.in(-(1 << 22), 1 << 22);
        const int cy = rnd.chance(85) ? rnd.in(-10, height + 10) : rnd.in(-(1 << 22), 1 << 22);
        const int reach = rnd.chance(70) ? height : 4 * height;
        const int kind = rnd.in(0, 4);
        const int count = rnd.chance(50) ? rnd.in(3, 12) : rnd.in(13, 60);
        std::vector<std::pair<int, int>> points;
        for (int k = 0; k < count; ++k) {
            int x = 0, y = 0;
            if (kind == 0) {  // scatter: crosses itself
                x = cx + rnd.in(-reach, reach);
                y = cy + rnd.in(-reach, reach);
            } else if (kind == 1 || kind == 2) {  // star around the centre, or a round shape
                const double angle = 6.283185307179586 * k / count;
                const int r = kind == 1 && k % 2 ? rnd.in(0, reach / 4) : reach / 2;
                x = cx + static_cast<int>(r * std::cos(angle));
                y = cy + static_cast<int>(r * std::sin(angle));
            } else if (kind == 3) {  // comb: teeth down from a bar
                x = cx - reach / 2 + k * reach / count;
                y = k % 2 ? cy + rnd.in(0, reach) : cy - reach / 4;
            } else {  // few distinct points, repeated, often on one row or column
                const auto& from =
                    points.empty() ? std::make_pair(cx, cy) : points[rnd.in(0, k - 1)];
                x = rnd.chance(50) ? from.first : cx + rnd.in(-reach, reach);
                y = rnd.chance(50) ? from.second : cy + rnd.in(-reach, reach);
            }
            points.emplace_back(x, y);
        }
        const bool color = rnd.chance(50);
        std::ostringstream poly;
        for (const auto& p : points) poly << " (" << p.first << ", " << p.second << ")";
        check(
            rnd, "draw_filled_polygon" + poly.str(),
            [&](auto& r) { r.draw_filled_polygon(points, color); }, true, width, height);
    }
    EXPECT_GT(cases, 0);
}

TEST_F(Equivalence, BitmapsAndWholeBuffer) {
    Random rnd(14);
    for (int i = 0; i < kCases && keep_going(); ++i) {
        const int w = rnd.chance(90) ? rnd.in(-2, 70) : rnd.in(-300, 300);
        const int h = rnd.chance(90) ? rnd.in(-2, 30) : rnd.in(-10, 10);
        // Exactly the bytes the bitmap needs, so reading past them is caught
        // by the address sanitizer.
        std::vector<uint8_t> bitmap(w > 0 && h > 0 ? (static_cast<size_t>(w) * h + 7) / 8 : 0);
        const int fill = rnd.in(0, 3);
        for (auto& b : bitmap) b = fill == 0 ? 0x00 : fill == 1 ? 0xFF : rnd.byte();
        const int reach = w > 0 ? w : 1;
        // Mostly overlapping the small buffers, so that turned and strip
        // views see the bitmap's rows and columns too.
        const int x = rnd.chance(60) ? rnd.in(-reach, 40) : rnd.coordinate(64, reach);
        const int y =
            rnd.chance(60) ? rnd.in(-(h > 0 ? h : 1), 24) : rnd.coordinate(24, h > 0 ? h : 1);
        const bool invert = rnd.chance(50);
        check(rnd, describe("draw_bitmap", {x, y, w, h, invert}), [&](auto& r) {
            r.draw_bitmap(bitmap.empty() ? nullptr : bitmap.data(), x, y, w, h, invert);
        });
    }
    for (int i = 0; i < 50; ++i) {
        // Whole bytes, spare bits included: upright and without a strip.
        check(
            rnd, "clear_buffer", [](auto& r) { r.clear_buffer(); }, false);
        check(
            rnd, "invert_buffer", [](auto& r) { r.invert_buffer(); }, false);
    }
}

TEST_F(Equivalence, Text) {
    Random rnd(15);
    for (int i = 0; i < kCases / 2 && keep_going(); ++i) {
        const BuiltinFont& builtin = builtin_fonts[rnd.in(0, builtin_font_count - 1)];
        const Font* font = builtin.font;
        std::string text(static_cast<size_t>(rnd.in(0, 6)), ' ');
        for (auto& ch : text)
            ch = static_cast<char>(rnd.chance(90) ? rnd.in(32, 127) : rnd.in(-128, 31));
        const int x = rnd.in(-40, 70);
        const int y = rnd.in(-20, 30);
        const int scale = rnd.in(-1, 6);
        const int spacing = rnd.in(-3, 3);
        std::ostringstream args;
        args << "(" << x << ", " << y << ", \"" << text << "\", scale " << scale << ", spacing "
             << spacing << ") in " << builtin.name;
        check(rnd, "draw_string_scaled" + args.str(), [&](auto& r) {
            r.set_font(font);
            r.draw_string_scaled(x, y, text.c_str(), scale, spacing);
        });
        check(rnd, "draw_string" + args.str(), [&](auto& r) {
            r.set_font(font);
            r.draw_string(x, y, text, spacing);
        });
        // The returned widths must agree too.
        const char c = text.empty() ? 'A' : text[0];
        int widths[2] = {-1, -2};
        check(rnd, "draw_char_scaled" + args.str(), [&](auto& r) {
            r.set_font(font);
            widths[std::is_same_v<std::decay_t<decltype(r)>, LowLevelRenderer> ? 0 : 1] =
                r.draw_char_scaled(x, y, c, scale);
        });
        EXPECT_EQ(widths[0], widths[1]) << "draw_char_scaled" << args.str();
    }
    EXPECT_GT(cases, 0);
}

}  // namespace
