/*
 * Compares the renderer with simple models and with itself over many generated cases. Each test
 * loops over new_buffer, which picks a size and a clip, then picks arguments and hands a drawing
 * lambda to drawn or plain. drawn renders it three times to check colour and clip before returning
 * the pixels set; plain renders once and serves for the figures a result is compared with. The
 * expected image is either built pixel by pixel on a second Canvas or put together from other
 * primitives with united and subset. The fixture's size and clip are shared state, so new_buffer
 * has to come first in each round.
 */
#include <canvas.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>

#include "renderer/packed_frame.h"

// Every primitive with random arguments, coordinates far outside included, on
// small buffers of odd widths with guard bytes on both sides. Each call is
// drawn with colour true on a clear buffer, with colour false on a set one and
// with a random clip rectangle; then the relations that hold between
// primitives are checked on the same buffer.
namespace renderer_test {
namespace {

using Polygon = std::vector<std::pair<int, int>>;
using Draw = std::function<void(LowLevelRenderer&, bool color)>;

// Rounds per loop; the test of pixels and lines has two loops and so runs twice as many.
constexpr int cases_per_primitive = 400;

// The test's own model of a clip, half open like the renderer's. With w or h at zero or below, no
// point satisfies both bounds, so an empty clip needs no special case. The plain int sums hold
// because new_buffer picks small values.
struct Clip {
    int x, y, w, h;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Draws on a width x height canvas that starts filled with `fill`, checking
// that nothing outside the image changes.
Canvas render(int width, int height, uint8_t fill, const Clip* clip,
              const std::function<void(LowLevelRenderer&)>& draw) {
    Canvas canvas(width, height, fill);
    // Without a clip the renderer is left as constructed, so the unclipped path is what gets
    // tested, not a clip that happens to cover the buffer.
    if (clip) canvas.r.set_clip_rect(clip->x, clip->y, clip->w, clip->h);
    draw(canvas.r);
    EXPECT_TRUE(canvas.untouched_outside());
    return canvas;
}

// GoogleTest builds a new fixture object for each test, so the generator starts from the same seed
// each time and a test's cases do not depend on which other tests ran. Adding or removing a pick
// shifts the cases that follow it within that test.
class RandomCases : public ::testing::Test {
protected:
    std::mt19937 rng{20240611};

    // Both ends are included, and lo must not exceed hi.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    // Mostly around the buffer, sometimes far outside it.
    int coord(int extent) {
        if (chance(10)) return pick(-100000, 100000);
        // For an extent of 40 this gives -30 to 70, so many figures straddle an edge of the buffer
        // instead of lying wholly inside or outside.
        return pick(-extent / 2 - 10, extent + extent / 2 + 10);
    }

    void new_buffer() {
        width = pick(1, 70);
        height = pick(1, 50);
        // Origins may lie outside the buffer and sizes may be zero or negative, so empty clips
        // turn up among the ordinary ones. The braces evaluate the picks from left to right, which
        // keeps their order fixed.
        clip = {pick(-10, width + 5), pick(-10, height + 5), pick(-4, width + 10),
                pick(-4, height + 10)};
    }

    // The buffer starts as the opposite of the colour, so the pixels drawn are those that differ
    // from the fill.
    Canvas plain(const Draw& draw, bool color = true) {
        return render(width, height, color ? 0x00 : 0xFF, nullptr,
                      [&](LowLevelRenderer& r) { draw(r, color); });
    }

    // The pixels a call sets, after checking that colour false clears exactly
    // those and that a clip rectangle keeps exactly its part of them.
    Canvas drawn(const Draw& draw) {
        // The lambda runs three times and must draw the same figure each time. Pick random values
        // before building it, never inside it, or the three images would not match.
        const Canvas on = plain(draw, true);
        const Canvas off = plain(draw, false);
        Canvas cleared(width, height);
        // Turns the cleared pixels of the set buffer into set pixels on a clear one, so that both
        // colours can be compared as the same kind of image.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) cleared.put(x, y, !off.at(x, y));
        EXPECT_TRUE(same_image(on, cleared)) << "colour false must clear what colour true sets";

        const Canvas clipped =
            render(width, height, 0x00, &clip, [&](LowLevelRenderer& r) { draw(r, true); });
        // The expected clipped image is the full figure with the pixels outside the clip removed.
        // A primitive that shortens its work to the clip must therefore not shift a line's steps
        // or change its rounding.
        Canvas masked(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) masked.put(x, y, on.at(x, y) && clip.contains(x, y));
        EXPECT_TRUE(same_image(masked, clipped))
            << "clip (" << clip.x << ", " << clip.y << ", " << clip.w << ", " << clip.h << ")";
        return on;
    }

    std::string where() const {
        std::ostringstream out;
        out << width << "x" << height << " buffer: ";
        return out.str();
    }

    int width = 1, height = 1;
    Clip clip{};
};

// The argument is a chain of << operands pasted behind where(), so it is written without
// parentheses around it. The trace lasts until the end of the enclosing block, which is why it
// belongs inside the loop body, after new_buffer has set the size.
#define CASE(text) SCOPED_TRACE(::testing::Message() << where() << text)

TEST_F(RandomCases, PixelsAndLines) {
    for (int i = 0; i < cases_per_primitive; ++i) {
        new_buffer();
        std::vector<Point> points;
        for (int k = pick(1, 8); k > 0; --k) {
            // One point in five takes a column at the very end of int with a row in or near the
            // buffer, where an index computed before the bounds check would overflow or land in
            // another row.
            if (chance(20))
                points.emplace_back(chance(50) ? INT_MIN : INT_MAX, pick(-5, height + 5));
            else
                points.emplace_back(coord(width), coord(height));
        }
        CASE(points.size() << " set_pixel calls");
        const Canvas got = drawn([&](LowLevelRenderer& r, bool c) {
            for (const auto& [x, y] : points) r.set_pixel(x, y, c);
        });
        Canvas want(width, height);
        // Points outside the image are handed to put as well, so this model counts on put ignoring
        // them.
        for (const auto& [x, y] : points) want.put(x, y);
        EXPECT_TRUE(same_image(want, got));
    }
    for (int i = 0; i < cases_per_primitive; ++i) {
        new_buffer();
        const int x1 = coord(width), y1 = coord(height);
        // The second end stays within 300 pixels of the first on each axis, so a line that starts
        // near the buffer has a fair chance of crossing it; a few replace it with a point that may
        // be far away.
        int x2 = x1 + pick(-300, 300), y2 = y1 + pick(-300, 300);
        if (chance(3)) x2 = pick(-100000, 100000), y2 = pick(-100000, 100000);
        CASE("draw_line(" << x1 << ", " << y1 << ", " << x2 << ", " << y2 << ")");
        const Canvas got =
            drawn([&](LowLevelRenderer& r, bool c) { r.draw_line(x1, y1, x2, y2, c); });
        // An upper bound only, since the part of the line outside the buffer leaves no pixels. For
        // the same reason an end point has to be lit exactly when it lies inside.
        EXPECT_LE(got.count(), std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1);
        EXPECT_EQ(got.at(x1, y1), got.inside(x1, y1));
        EXPECT_EQ(got.at(x2, y2), got.inside(x2, y2));
    }
}

TEST_F(RandomCases, Rectangles) {
    for (int i = 0; i < cases_per_primitive; ++i) {
        new_buffer();
        const int x = coord(width), y = coord(height), w = pick(-20, 90), h = pick(-20, 70);
        CASE("rectangle " << x << ", " << y << ", " << w << ", " << h);
        // Columns x ... x + w - 1 and rows y ... y + h - 1; nothing when
        // either size is zero or negative.
        const int xa = x, xb = x + w - 1, ya = y, yb = y + h - 1;
        Canvas outline(width, height), filled(width, height);
        // With w = 0, xb is x - 1 and the loop body never runs, so empty and negative sizes expect
        // an untouched image without a separate check.
        for (int py = ya; py <= yb; ++py)
            for (int px = xa; px <= xb; ++px) {
                outline.put(px, py, px == xa || px == xb || py == ya || py == yb);
                filled.put(px, py);
            }
        EXPECT_TRUE(same_image(
            outline, drawn([&](LowLevelRenderer& r, bool c) { r.draw_rectangle(x, y, w, h, c); })));
        EXPECT_TRUE(same_image(filled, drawn([&](LowLevelRenderer& r, bool c) {
                                   r.draw_filled_rectangle(x, y, w, h, c);
                               })));
    }
}

TEST_F(RandomCases, CirclesAndCornerArcs) {
    for (int i = 0; i < cases_per_primitive; ++i) {
        new_buffer();
        const int cx = coord(width), cy = coord(height), radius = pick(-3, 80);
        // Quadrants 0 to 3 exist; the values on either side are picked to check that they draw
        // nothing.
        const int quadrant = pick(-2, 6);
        CASE("circle " << cx << ", " << cy << ", radius " << radius << ", quadrant " << quadrant);
        const Canvas circle =
            drawn([&](LowLevelRenderer& r, bool c) { r.draw_circle(cx, cy, radius, c); });
        const Canvas disc =
            drawn([&](LowLevelRenderer& r, bool c) { r.draw_filled_circle(cx, cy, radius, c); });
        const Canvas arc = drawn(
            [&](LowLevelRenderer& r, bool c) { r.draw_corner_arc(cx, cy, radius, quadrant, c); });

        Canvas want_disc(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Centres can lie 100000 away, and the square of that, 10^10, no longer fits in 32
                // bits.
                const long long dx = x - cx, dy = y - cy;
                // The disc holds the pixels whose centre distance is at most the radius. The sign
                // needs its own test because squaring hides it: a radius of -3 would otherwise
                // fill a disc of radius 3.
                want_disc.put(x, y, dx * dx + dy * dy <= 1LL * radius * radius && radius >= 0);
            }
        EXPECT_TRUE(same_image(want_disc, disc));
        EXPECT_TRUE(subset(circle, disc)) << "outline leaves its disc";

        // The four arcs go onto one canvas and must add up to the circle exactly, so neither call
        // may light a pixel that the other leaves out.
        const Canvas quarters = plain([&](LowLevelRenderer& r, bool c) {
            for (int q = 0; q < 4; ++q) r.draw_corner_arc(cx, cy, radius, q, c);
        });
        EXPECT_TRUE(same_image(circle, quarters)) << "four corner arcs";
        if (quadrant < 0 || quadrant > 3)
            EXPECT_EQ(arc.count(), 0);
        else
            EXPECT_TRUE(subset(arc, circle));
    }
}

TEST_F(RandomCases, RoundedRectangles) {
    for (int i = 0; i < cases_per_primitive; ++i) {
        new_buffer();
        const int x = coord(width), y = coord(height), w = pick(-10, 90), h = pick(-10, 70);
        const int radius = pick(-5, 50);
        CASE("draw_rounded_rectangle(" << x << ", " << y << ", " << w << ", " << h << ", " << radius
                                       << ")");
        const Canvas got = drawn(
            [&](LowLevelRenderer& r, bool c) { r.draw_rounded_rectangle(x, y, w, h, radius, c); });
        if (w < 1 || h < 1) {
            EXPECT_EQ(got.count(), 0) << "an empty rectangle";
            continue;
        }
        // The curve of the corners is not modelled here; the check is that no pixel leaves the
        // rectangle's bounds.
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < width; ++px)
                if (got.at(px, py)) {
                    ASSERT_TRUE(px >= x && px < x + w && py >= y && py < y + h) << px << ", " << py;
                }
        // With no radius, or with a side of one pixel that leaves no room for a curve, the result
        // must equal draw_rectangle pixel for pixel.
        if (radius <= 0 || std::min(w, h) < 2) {
            const Canvas plain_rect =
                plain([&](LowLevelRenderer& r, bool c) { r.draw_rectangle(x, y, w, h, c); });
            EXPECT_TRUE(same_image(plain_rect, got)) << "radius ends at 0";
        }
    }
}

TEST_F(RandomCases, Ellipses) {
    for (int i = 0; i < cases_per_primitive; ++i) {
        new_buffer();
        const int cx = coord(width), cy = coord(height);
        const int rx = pick(-10, 100), ry = pick(-10, 100);
        CASE("ellipse " << cx << ", " << cy << ", " << rx << ", " << ry);
        const Canvas outline =
            drawn([&](LowLevelRenderer& r, bool c) { r.draw_ellipse(cx, cy, rx, ry, c); });
        const Canvas filled =
            drawn([&](LowLevelRenderer& r, bool c) { r.draw_filled_ellipse(cx, cy, rx, ry, c); });

        // A negative radius leaves one of the two walks of the positive one.
        if (rx < 0 && ry < 0) {
            EXPECT_EQ(outline.count(), 0);
        } else if (rx < 0 || ry < 0) {
            const Canvas positive = plain([&](LowLevelRenderer& r, bool c) {
                r.draw_ellipse(cx, cy, std::abs(rx), std::abs(ry), c);
            });
            EXPECT_TRUE(subset(outline, positive));
        }

        // The model below covers rx of zero and up. Filled ellipses with a negative rx have by now
        // passed the colour, clip and guard checks in drawn.
        if (rx < 0) continue;
        Canvas want(width, height);
        // With ry at zero or below the figure is a single row of 2 * rx + 1 pixels through the
        // centre, whatever the size of ry.
        if (ry <= 0) {
            for (int x = -rx; x <= rx; ++x) want.put(cx + x, cy);
        } else {
            for (int y = -ry; y <= ry; ++y) {
                // A pixel belongs to the ellipse when x² ry² + y² rx² <= rx² ry²; rest is what row
                // y leaves for x² ry². For rx = 5, ry = 3 and y = 2 it is 225 - 100 = 125, and
                // half stops at 3, since 9 * 9 = 81 fits and 16 * 9 = 144 does not. Whole numbers
                // keep rounding out of the model.
                const long long rest = 1LL * rx * rx * ry * ry - 1LL * y * y * rx * rx;
                int half = 0;
                while (1LL * (half + 1) * (half + 1) * ry * ry <= rest) ++half;
                for (int x = -half; x <= half; ++x) want.put(cx + x, cy + y);
            }
        }
        EXPECT_TRUE(same_image(want, filled));
        // This compares two primitives with each other rather than with the model. Equal radii are
        // rarely picked by chance, so a fifth of the other cases use rx for both.
        if (rx == ry || chance(20)) {
            const Canvas disc =
                plain([&](LowLevelRenderer& r, bool c) { r.draw_filled_circle(cx, cy, rx, c); });
            const Canvas round = plain(
                [&](LowLevelRenderer& r, bool c) { r.draw_filled_ellipse(cx, cy, rx, rx, c); });
            EXPECT_TRUE(same_image(disc, round)) << "filled ellipse with equal radii";
        }
    }
}

TEST_F(RandomCases, Arcs) {
    for (int i = 0; i < cases_per_primitive; ++i) {
        new_buffer();
        const int cx = coord(width), cy = coord(height), radius = pick(-3, 80);
        const int a = pick(-1000, 1000), b = pick(-1000, 1000);
        CASE("arc " << cx << ", " << cy << ", radius " << radius << ", " << a << ".." << b);
        const Canvas forward =
            drawn([&](LowLevelRenderer& r, bool c) { r.draw_arc(cx, cy, radius, a, b, c); });
        const Canvas backward =
            plain([&](LowLevelRenderer& r, bool c) { r.draw_arc(cx, cy, radius, b, a, c); });
        const Canvas circle =
            plain([&](LowLevelRenderer& r, bool c) { r.draw_circle(cx, cy, radius, c); });
        EXPECT_TRUE(subset(forward, circle));
        // The turns are added to one angle and taken from the other, so an implementation that
        // reduced only their difference would fail.
        const int turns = 360 * pick(-2, 2);
        const Canvas turned = plain([&](LowLevelRenderer& r, bool c) {
            r.draw_arc(cx, cy, radius, a + turns, b - turns, c);
        });
        EXPECT_TRUE(same_image(forward, turned)) << "whole turns added to the angles";
        // (a, b) and (b, a) together go all the way round.
        const auto reduce = [](int angle) { return (angle % 360 + 360) % 360; };
        // The remainder keeps the sign of the dividend, hence the added 360: -450 % 360 is -90,
        // which becomes 270. When both angles reduce to the same value the two calls describe the
        // same arc, and their union says nothing about the full circle.
        if (reduce(a) != reduce(b)) {
            EXPECT_TRUE(same_image(circle, united(forward, backward))) << "(a, b) with (b, a)";
        }
    }
}

struct Tri {
    Point v[3];
};

TEST_F(RandomCases, Triangles) {
    for (int i = 0; i < cases_per_primitive; ++i) {
        new_buffer();
        const int bx = coord(width), by = coord(height);
        Tri t;
        // Small triangles bring out the rounding at narrow tips, large ones the edges that enter
        // the buffer from far outside.
        const int extent = chance(50) ? 12 : 120;
        for (auto& v : t.v) v = {bx + pick(-extent, extent), by + pick(-extent, extent)};
        if (chance(15)) t.v[1].second = t.v[0].second;  // a horizontal edge
        // Together with the line above this sometimes puts all three vertices on one row, the
        // special case handled further down.
        if (chance(5)) t.v[2].second = t.v[0].second;
        // Plain names rather than structured bindings, which lambdas can
        // capture only from C++20 on.
        const int x1 = t.v[0].first, y1 = t.v[0].second;
        const int x2 = t.v[1].first, y2 = t.v[1].second;
        const int x3 = t.v[2].first, y3 = t.v[2].second;
        CASE("triangle (" << x1 << ", " << y1 << ") (" << x2 << ", " << y2 << ") (" << x3 << ", "
                          << y3 << ")");

        const Canvas outline =
            drawn([&](LowLevelRenderer& r, bool c) { r.draw_triangle(x1, y1, x2, y2, x3, y3, c); });
        const Canvas outline_polygon = plain([&](LowLevelRenderer& r, bool c) {
            r.draw_polygon({t.v[0], t.v[1], t.v[2]}, c);
        });
        EXPECT_TRUE(same_image(outline, outline_polygon)) << "draw_polygon with three points";
        // Each vertex must be lit when it lies inside the image; outside it, both sides of the
        // comparison are false.
        for (const auto& [x, y] : t.v) EXPECT_EQ(outline.at(x, y), outline.inside(x, y));

        const Canvas filled = drawn([&](LowLevelRenderer& r, bool c) {
            r.draw_filled_triangle(x1, y1, x2, y2, x3, y3, c);
        });
        const Canvas filled_polygon = plain([&](LowLevelRenderer& r, bool c) {
            r.draw_filled_polygon({t.v[0], t.v[1], t.v[2]}, c);
        });
        EXPECT_TRUE(same_image(filled, filled_polygon)) << "draw_filled_polygon with three points";

        // A triangle flattened onto one row draws just its first vertex. The result then depends
        // on the order of the vertices, so the permutation check has to be skipped.
        if (y1 == y2 && y2 == y3) {
            Canvas first(width, height);
            first.put(x1, y1);
            EXPECT_TRUE(same_image(first, filled)) << "one row: the first vertex";
            continue;
        }
        int order[3] = {0, 1, 2};
        // The order given is already drawn as filled, and next_permutation moves on before the
        // body first runs, so the loop visits the other five orders.
        while (std::next_permutation(order, order + 3)) {
            const Point& a = t.v[order[0]];
            const Point& b = t.v[order[1]];
            const Point& c3 = t.v[order[2]];
            const Canvas permuted = plain([&](LowLevelRenderer& r, bool c) {
                r.draw_filled_triangle(a.first, a.second, b.first, b.second, c3.first, c3.second,
                                       c);
            });
            EXPECT_TRUE(same_image(filled, permuted))
                << "vertex order " << order[0] << order[1] << order[2];
        }
    }
}

TEST_F(RandomCases, Polygons) {
    for (int i = 0; i < cases_per_primitive; ++i) {
        new_buffer();
        const int bx = coord(width), by = coord(height);
        Polygon points(pick(0, 7));
        for (auto& p : points) p = {bx + pick(-60, 60), by + pick(-60, 60)};
        // Repeating the first point at the end makes the closing edge a single point and one
        // triangle of the fan degenerate; neither may disturb the result.
        if (points.size() > 3 && chance(20)) points.back() = points.front();
        CASE(points.size() << "-point polygon around (" << bx << ", " << by << ")");

        const Canvas outline =
            drawn([&](LowLevelRenderer& r, bool c) { r.draw_polygon(points, c); });
        const Canvas filled =
            drawn([&](LowLevelRenderer& r, bool c) { r.draw_filled_polygon(points, c); });
        // Fewer than three points draw nothing at all, not even a dot or a line. The empty list is
        // among the cases.
        if (points.size() < 3) {
            EXPECT_EQ(outline.count(), 0);
            EXPECT_EQ(filled.count(), 0);
            continue;
        }
        Canvas edges(width, height), fan(width, height);
        for (size_t k = 0; k < points.size(); ++k) {
            const int xa = points[k].first, ya = points[k].second;
            // The modulo joins the last point back to the first, since callers do not repeat it to
            // close the outline.
            const int xb = points[(k + 1) % points.size()].first;
            const int yb = points[(k + 1) % points.size()].second;
            edges = united(
                edges, plain([&](LowLevelRenderer& r, bool c) { r.draw_line(xa, ya, xb, yb, c); }));
            // Point 0 is joined to each later pair of neighbours: five points give k = 1, 2 and 3,
            // so three triangles. The expected fill is the union of this fan, also for concave or
            // self-crossing polygons, where it can cover more than the inside of the outline.
            if (k >= 1 && k + 1 < points.size()) {
                const int x0 = points[0].first, y0 = points[0].second;
                fan = united(fan, plain([&](LowLevelRenderer& r, bool c) {
                                 r.draw_filled_triangle(x0, y0, xa, ya, xb, yb, c);
                             }));
            }
        }
        EXPECT_TRUE(same_image(edges, outline)) << "closed chain of lines";
        EXPECT_TRUE(same_image(fan, filled)) << "fan of triangles around the first point";
    }
}

TEST_F(RandomCases, Bitmaps) {
    for (int i = 0; i < cases_per_primitive; ++i) {
        new_buffer();
        const int x = coord(width), y = coord(height), w = pick(-3, 60), h = pick(-3, 40);
        const bool invert = chance(50);
        // Exactly as many bytes as the bits need, so reading past them is caught.
        std::vector<uint8_t> bits(w > 0 && h > 0 ? (w * h + 7) / 8 : 0);
        for (auto& b : bits) b = static_cast<uint8_t>(pick(0, 255));
        // An empty bitmap passes a null pointer, so the renderer has to check the sizes before it
        // reads any data.
        const uint8_t* data = bits.empty() ? nullptr : bits.data();
        CASE("draw_bitmap at (" << x << ", " << y << ") " << w << "x" << h << " invert " << invert);
        const Canvas got = drawn([&](LowLevelRenderer& r, bool c) {
            // A bitmap takes its colour from the text colour instead of an argument, so it is set
            // inside the lambda, on whichever renderer is being drawn on.
            r.set_text_color(c);
            r.draw_bitmap(data, x, y, w, h, invert);
        });
        Canvas want(width, height);
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                // Bits run on from row to row without padding: 13 x 5 is 65 bits in 9 bytes.
                // Pixels whose bit differs from invert are drawn and the others stay as they were;
                // the run with colour false on a set buffer would show a background being painted.
                want.put(x + col, y + row,
                         monopanel::get_packed_pixel(bits.data(), w, col, row) != invert);
            }
        EXPECT_TRUE(same_image(want, got));
    }
}

TEST_F(RandomCases, ClearAndInvert) {
    for (int i = 0; i < cases_per_primitive; ++i) {
        new_buffer();
        CASE("clear and invert");
        const uint8_t fill = static_cast<uint8_t>(pick(0, 255));
        // Both touch whole bytes, the spare bits of the last one included, so
        // this checks the bytes themselves between guards.
        constexpr size_t guard = 16;
        constexpr uint8_t guard_byte = 0xA5;
        // The byte count is rounded up: a 3 x 3 image has 9 pixels and takes 2 bytes.
        const size_t n = (static_cast<size_t>(width) * height + 7) / 8;
        std::vector<uint8_t> memory(guard + n + guard, guard_byte);
        std::fill(memory.begin() + guard, memory.begin() + guard + n, fill);
        LowLevelRenderer r(memory.data() + guard, width, height);
        // Half the cases set a clip, often one that covers just part of the buffer, and the
        // expected bytes are the same with it or without.
        if (chance(50)) r.set_clip_rect(clip.x, clip.y, clip.w, clip.h);
        // The copy includes the guards on both sides, so each comparison below checks them along
        // with the image bytes.
        std::vector<uint8_t> want = memory;
        r.invert_buffer();
        for (size_t k = 0; k < n; ++k) want[guard + k] = static_cast<uint8_t>(~fill);
        EXPECT_EQ(memory, want);
        r.clear_buffer();
        for (size_t k = 0; k < n; ++k) want[guard + k] = 0;
        EXPECT_EQ(memory, want);
    }
}

}  // namespace
}  // namespace renderer_test
