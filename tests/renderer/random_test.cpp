#include "canvas.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>

// Every primitive with random arguments, coordinates far outside included, on
// small buffers of odd widths with guard bytes on both sides. Each call is
// drawn with colour true on a clear buffer, with colour false on a set one and
// with a random clip rectangle; then the relations that hold between
// primitives are checked on the same buffer.
namespace renderer_test {
namespace {

using Polygon = std::vector<std::pair<int, int>>;
using Draw = std::function<void(LowLevelRenderer&, bool color)>;

constexpr size_t kGuard = 16;
constexpr uint8_t kGuardByte = 0xA5;
constexpr int kCasesPerPrimitive = 400;

struct Clip {
    int x, y, w, h;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// One pixel value per byte, row by row.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> px;
    Image(int w, int h) : width(w), height(h), px(static_cast<size_t>(w) * h, 0) {}
    bool inside(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    bool at(int x, int y) const { return inside(x, y) && px[static_cast<size_t>(y) * width + x]; }
    void set(int x, int y, bool on = true) {
        if (inside(x, y)) px[static_cast<size_t>(y) * width + x] = on;
    }
    int count() const { return static_cast<int>(std::count(px.begin(), px.end(), 1)); }
};

Image united(const Image& a, const Image& b) {
    Image out = a;
    for (size_t i = 0; i < out.px.size(); ++i) out.px[i] |= b.px[i];
    return out;
}

bool subset(const Image& a, const Image& b) {
    for (size_t i = 0; i < a.px.size(); ++i)
        if (a.px[i] && !b.px[i]) return false;
    return true;
}

::testing::AssertionResult same(const Image& want, const Image& got) {
    if (want.px == got.px) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    int shown = 0;
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x)
            if (want.at(x, y) != got.at(x, y) && shown++ < 8)
                failure << " (" << x << ", " << y << ") expected " << want.at(x, y) << ';';
    if (want.width <= 80) {
        failure << "\nexpected / actual\n";
        for (int y = 0; y < want.height; ++y) {
            for (int x = 0; x < want.width; ++x) failure << (want.at(x, y) ? '#' : '.');
            failure << "  ";
            for (int x = 0; x < want.width; ++x) failure << (got.at(x, y) ? '#' : '.');
            failure << '\n';
        }
    }
    return failure;
}

// Draws on a width x height buffer that starts filled with `fill`, checking
// that nothing outside the image changes: neither the guard bytes nor the
// spare bits after the last pixel.
Image render(int width, int height, uint8_t fill, const Clip* clip,
             const std::function<void(LowLevelRenderer&)>& draw) {
    const size_t pixels = static_cast<size_t>(width) * height;
    const size_t n = (pixels + 7) / 8;
    std::vector<uint8_t> memory(kGuard + n + kGuard, kGuardByte);
    std::fill(memory.begin() + kGuard, memory.begin() + kGuard + n, fill);
    uint8_t* image = memory.data() + kGuard;
    LowLevelRenderer r(image, width, height);
    if (clip) r.set_clip_rect(clip->x, clip->y, clip->w, clip->h);
    draw(r);
    for (size_t i = 0; i < kGuard; ++i) {
        EXPECT_EQ(memory[i], kGuardByte) << "guard byte before the buffer, " << kGuard - i;
        EXPECT_EQ(memory[kGuard + n + i], kGuardByte) << "guard byte after the buffer, " << i;
    }
    const int spare = static_cast<int>(n * 8 - pixels);
    const uint8_t spare_mask = static_cast<uint8_t>((1u << spare) - 1);
    EXPECT_EQ(image[n - 1] & spare_mask, fill & spare_mask) << "spare bits of the last byte";
    Image out(width, height);
    for (size_t i = 0; i < pixels; ++i) out.px[i] = (image[i / 8] >> (7 - i % 8)) & 1;
    return out;
}

class RandomCases : public ::testing::Test {
protected:
    std::mt19937 rng{20240611};

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    // Mostly around the buffer, sometimes far outside it.
    int coord(int extent) {
        if (chance(10)) return pick(-100000, 100000);
        return pick(-extent / 2 - 10, extent + extent / 2 + 10);
    }

    void new_buffer() {
        width = pick(1, 70);
        height = pick(1, 50);
        clip = {pick(-10, width + 5), pick(-10, height + 5), pick(-4, width + 10),
                pick(-4, height + 10)};
    }

    Image plain(const Draw& draw, bool color = true) {
        return render(width, height, color ? 0x00 : 0xFF, nullptr,
                      [&](LowLevelRenderer& r) { draw(r, color); });
    }

    // The pixels a call sets, after checking that colour false clears exactly
    // those and that a clip rectangle keeps exactly its part of them.
    Image drawn(const Draw& draw) {
        const Image on = plain(draw, true);
        const Image off = plain(draw, false);
        Image cleared(width, height);
        for (size_t i = 0; i < on.px.size(); ++i) cleared.px[i] = !off.px[i];
        EXPECT_TRUE(same(on, cleared)) << "colour false must clear what colour true sets";

        const Image clipped = render(width, height, 0x00, &clip,
                                     [&](LowLevelRenderer& r) { draw(r, true); });
        Image masked(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) masked.set(x, y, on.at(x, y) && clip.contains(x, y));
        EXPECT_TRUE(same(masked, clipped)) << "clip (" << clip.x << ", " << clip.y << ", "
                                           << clip.w << ", " << clip.h << ")";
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

#define CASE(text) SCOPED_TRACE(::testing::Message() << where() << text)

TEST_F(RandomCases, PixelsAndLines) {
    for (int i = 0; i < kCasesPerPrimitive; ++i) {
        new_buffer();
        std::vector<Point> points;
        for (int k = pick(1, 8); k > 0; --k) {
            if (chance(20))
                points.emplace_back(chance(50) ? INT_MIN : INT_MAX, pick(-5, height + 5));
            else
                points.emplace_back(coord(width), coord(height));
        }
        CASE(points.size() << " set_pixel calls");
        const Image got = drawn([&](LowLevelRenderer& r, bool c) {
            for (const auto& [x, y] : points) r.set_pixel(x, y, c);
        });
        Image want(width, height);
        for (const auto& [x, y] : points) want.set(x, y);
        EXPECT_TRUE(same(want, got));
    }
    for (int i = 0; i < kCasesPerPrimitive; ++i) {
        new_buffer();
        const int x1 = coord(width), y1 = coord(height);
        int x2 = x1 + pick(-300, 300), y2 = y1 + pick(-300, 300);
        if (chance(3)) x2 = pick(-100000, 100000), y2 = pick(-100000, 100000);
        CASE("draw_line(" << x1 << ", " << y1 << ", " << x2 << ", " << y2 << ")");
        const Image got = drawn([&](LowLevelRenderer& r, bool c) { r.draw_line(x1, y1, x2, y2, c); });
        EXPECT_LE(got.count(), std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1);
        EXPECT_EQ(got.at(x1, y1), got.inside(x1, y1));
        EXPECT_EQ(got.at(x2, y2), got.inside(x2, y2));
    }
}

TEST_F(RandomCases, Rectangles) {
    for (int i = 0; i < kCasesPerPrimitive; ++i) {
        new_buffer();
        const int x = coord(width), y = coord(height), w = pick(-20, 90), h = pick(-20, 70);
        CASE("rectangle " << x << ", " << y << ", " << w << ", " << h);
        // Both drawings span from the given corner to x + w - 1 and y + h - 1,
        // whichever way round those lie.
        const int xa = std::min(x, x + w - 1), xb = std::max(x, x + w - 1);
        const int ya = std::min(y, y + h - 1), yb = std::max(y, y + h - 1);
        Image outline(width, height), filled(width, height);
        for (int py = ya; py <= yb; ++py)
            for (int px = xa; px <= xb; ++px) {
                outline.set(px, py, px == xa || px == xb || py == ya || py == yb);
                filled.set(px, py, h >= 1);
            }
        EXPECT_TRUE(same(outline, drawn([&](LowLevelRenderer& r, bool c) { r.draw_rectangle(x, y, w, h, c); })));
        EXPECT_TRUE(same(filled, drawn([&](LowLevelRenderer& r, bool c) { r.draw_filled_rectangle(x, y, w, h, c); })));
    }
}

TEST_F(RandomCases, CirclesAndCornerArcs) {
    for (int i = 0; i < kCasesPerPrimitive; ++i) {
        new_buffer();
        const int cx = coord(width), cy = coord(height), radius = pick(-3, 80);
        const int quadrant = pick(-2, 6);
        CASE("circle " << cx << ", " << cy << ", radius " << radius << ", quadrant " << quadrant);
        const Image circle = drawn([&](LowLevelRenderer& r, bool c) { r.draw_circle(cx, cy, radius, c); });
        const Image disc = drawn([&](LowLevelRenderer& r, bool c) { r.draw_filled_circle(cx, cy, radius, c); });
        const Image arc = drawn([&](LowLevelRenderer& r, bool c) { r.draw_corner_arc(cx, cy, radius, quadrant, c); });

        Image want_disc(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const long long dx = x - cx, dy = y - cy;
                want_disc.set(x, y, dx * dx + dy * dy <= 1LL * radius * radius && radius >= 0);
            }
        EXPECT_TRUE(same(want_disc, disc));
        EXPECT_TRUE(subset(circle, disc)) << "outline leaves its disc";

        const Image quarters = plain([&](LowLevelRenderer& r, bool c) {
            for (int q = 0; q < 4; ++q) r.draw_corner_arc(cx, cy, radius, q, c);
        });
        EXPECT_TRUE(same(circle, quarters)) << "four corner arcs";
        if (quadrant < 0 || quadrant > 3)
            EXPECT_EQ(arc.count(), 0);
        else
            EXPECT_TRUE(subset(arc, circle));
    }
}

TEST_F(RandomCases, RoundedRectangles) {
    for (int i = 0; i < kCasesPerPrimitive; ++i) {
        new_buffer();
        const int x = coord(width), y = coord(height), w = pick(-10, 90), h = pick(-10, 70);
        const int radius = pick(-5, 50);
        CASE("draw_rounded_rectangle(" << x << ", " << y << ", " << w << ", " << h << ", " << radius << ")");
        const Image got = drawn([&](LowLevelRenderer& r, bool c) { r.draw_rounded_rectangle(x, y, w, h, radius, c); });
        if (w < 1 || h < 1) continue;
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < width; ++px)
                if (got.at(px, py)) {
                    ASSERT_TRUE(px >= x && px < x + w && py >= y && py < y + h) << px << ", " << py;
                }
        if (radius <= 0 || std::min(w, h) < 2) {
            const Image plain_rect = plain([&](LowLevelRenderer& r, bool c) { r.draw_rectangle(x, y, w, h, c); });
            EXPECT_TRUE(same(plain_rect, got)) << "radius ends at 0";
        }
    }
}

TEST_F(RandomCases, Ellipses) {
    for (int i = 0; i < kCasesPerPrimitive; ++i) {
        new_buffer();
        const int cx = coord(width), cy = coord(height);
        const int rx = pick(-10, 100), ry = pick(-10, 100);
        CASE("ellipse " << cx << ", " << cy << ", " << rx << ", " << ry);
        const Image outline = drawn([&](LowLevelRenderer& r, bool c) { r.draw_ellipse(cx, cy, rx, ry, c); });
        const Image filled = drawn([&](LowLevelRenderer& r, bool c) { r.draw_filled_ellipse(cx, cy, rx, ry, c); });

        // A negative radius leaves one of the two walks of the positive one.
        if (rx < 0 && ry < 0) {
            EXPECT_EQ(outline.count(), 0);
        } else if (rx < 0 || ry < 0) {
            const Image positive = plain([&](LowLevelRenderer& r, bool c) {
                r.draw_ellipse(cx, cy, std::abs(rx), std::abs(ry), c);
            });
            EXPECT_TRUE(subset(outline, positive));
        }

        if (rx < 0) continue;
        Image want(width, height);
        if (ry <= 0) {
            for (int x = -rx; x <= rx; ++x) want.set(cx + x, cy);
        } else {
            for (int y = -ry; y <= ry; ++y) {
                const long long rest = 1LL * rx * rx * ry * ry - 1LL * y * y * rx * rx;
                int half = 0;
                while (1LL * (half + 1) * (half + 1) * ry * ry <= rest) ++half;
                for (int x = -half; x <= half; ++x) want.set(cx + x, cy + y);
            }
        }
        EXPECT_TRUE(same(want, filled));
        if (rx == ry || chance(20)) {
            const Image disc = plain([&](LowLevelRenderer& r, bool c) { r.draw_filled_circle(cx, cy, rx, c); });
            const Image round = plain([&](LowLevelRenderer& r, bool c) { r.draw_filled_ellipse(cx, cy, rx, rx, c); });
            EXPECT_TRUE(same(disc, round)) << "filled ellipse with equal radii";
        }
    }
}

TEST_F(RandomCases, Arcs) {
    for (int i = 0; i < kCasesPerPrimitive; ++i) {
        new_buffer();
        const int cx = coord(width), cy = coord(height), radius = pick(-3, 80);
        const int a = pick(-1000, 1000), b = pick(-1000, 1000);
        CASE("arc " << cx << ", " << cy << ", radius " << radius << ", " << a << ".." << b);
        const Image forward = drawn([&](LowLevelRenderer& r, bool c) { r.draw_arc(cx, cy, radius, a, b, c); });
        const Image backward = plain([&](LowLevelRenderer& r, bool c) { r.draw_arc(cx, cy, radius, b, a, c); });
        const Image circle = plain([&](LowLevelRenderer& r, bool c) { r.draw_circle(cx, cy, radius, c); });
        EXPECT_TRUE(subset(forward, circle));
        const int turns = 360 * pick(-2, 2);
        const Image turned = plain([&](LowLevelRenderer& r, bool c) {
            r.draw_arc(cx, cy, radius, a + turns, b - turns, c);
        });
        EXPECT_TRUE(same(forward, turned)) << "whole turns added to the angles";
        // (a, b) and (b, a) together go all the way round.
        const auto reduce = [](int angle) { return (angle % 360 + 360) % 360; };
        if (reduce(a) != reduce(b)) {
            EXPECT_TRUE(same(circle, united(forward, backward))) << "(a, b) with (b, a)";
        }
    }
}

struct Tri {
    Point v[3];
};

TEST_F(RandomCases, Triangles) {
    for (int i = 0; i < kCasesPerPrimitive; ++i) {
        new_buffer();
        const int bx = coord(width), by = coord(height);
        Tri t;
        const int extent = chance(50) ? 12 : 120;
        for (auto& v : t.v) v = {bx + pick(-extent, extent), by + pick(-extent, extent)};
        if (chance(15)) t.v[1].second = t.v[0].second;  // a horizontal edge
        if (chance(5)) t.v[2].second = t.v[0].second;
        const auto& [x1, y1] = t.v[0];
        const auto& [x2, y2] = t.v[1];
        const auto& [x3, y3] = t.v[2];
        CASE("triangle (" << x1 << ", " << y1 << ") (" << x2 << ", " << y2 << ") (" << x3 << ", " << y3 << ")");

        const Image outline = drawn([&](LowLevelRenderer& r, bool c) { r.draw_triangle(x1, y1, x2, y2, x3, y3, c); });
        const Image outline_polygon = plain([&](LowLevelRenderer& r, bool c) { r.draw_polygon({t.v[0], t.v[1], t.v[2]}, c); });
        EXPECT_TRUE(same(outline, outline_polygon)) << "draw_polygon with three points";
        for (const auto& [x, y] : t.v) EXPECT_EQ(outline.at(x, y), outline.inside(x, y));

        const Image filled = drawn([&](LowLevelRenderer& r, bool c) { r.draw_filled_triangle(x1, y1, x2, y2, x3, y3, c); });
        const Image filled_polygon = plain([&](LowLevelRenderer& r, bool c) { r.draw_filled_polygon({t.v[0], t.v[1], t.v[2]}, c); });
        EXPECT_TRUE(same(filled, filled_polygon)) << "draw_filled_polygon with three points";

        if (y1 == y2 && y2 == y3) {
            Image first(width, height);
            first.set(x1, y1);
            EXPECT_TRUE(same(first, filled)) << "one row: the first vertex";
            continue;
        }
        int order[3] = {0, 1, 2};
        while (std::next_permutation(order, order + 3)) {
            const Point& a = t.v[order[0]];
            const Point& b = t.v[order[1]];
            const Point& c3 = t.v[order[2]];
            const Image permuted = plain([&](LowLevelRenderer& r, bool c) {
                r.draw_filled_triangle(a.first, a.second, b.first, b.second, c3.first, c3.second, c);
            });
            EXPECT_TRUE(same(filled, permuted))
                << "vertex order " << order[0] << order[1] << order[2];
        }
    }
}

TEST_F(RandomCases, Polygons) {
    for (int i = 0; i < kCasesPerPrimitive; ++i) {
        new_buffer();
        const int bx = coord(width), by = coord(height);
        Polygon points(pick(0, 7));
        for (auto& p : points) p = {bx + pick(-60, 60), by + pick(-60, 60)};
        if (points.size() > 3 && chance(20)) points.back() = points.front();
        CASE(points.size() << "-point polygon around (" << bx << ", " << by << ")");

        const Image outline = drawn([&](LowLevelRenderer& r, bool c) { r.draw_polygon(points, c); });
        const Image filled = drawn([&](LowLevelRenderer& r, bool c) { r.draw_filled_polygon(points, c); });
        if (points.size() < 3) {
            EXPECT_EQ(outline.count(), 0);
            EXPECT_EQ(filled.count(), 0);
            continue;
        }
        Image edges(width, height), fan(width, height);
        for (size_t k = 0; k < points.size(); ++k) {
            const auto& [xa, ya] = points[k];
            const auto& [xb, yb] = points[(k + 1) % points.size()];
            edges = united(edges, plain([&](LowLevelRenderer& r, bool c) { r.draw_line(xa, ya, xb, yb, c); }));
            if (k >= 1 && k + 1 < points.size()) {
                const auto& [x0, y0] = points[0];
                fan = united(fan, plain([&](LowLevelRenderer& r, bool c) { r.draw_filled_triangle(x0, y0, xa, ya, xb, yb, c); }));
            }
        }
        EXPECT_TRUE(same(edges, outline)) << "closed chain of lines";
        EXPECT_TRUE(same(fan, filled)) << "fan of triangles around the first point";
    }
}

TEST_F(RandomCases, Bitmaps) {
    for (int i = 0; i < kCasesPerPrimitive; ++i) {
        new_buffer();
        const int x = coord(width), y = coord(height), w = pick(-3, 60), h = pick(-3, 40);
        const bool invert = chance(50);
        // Exactly as many bytes as the bits need, so reading past them is caught.
        std::vector<uint8_t> bits(w > 0 && h > 0 ? (w * h + 7) / 8 : 0);
        for (auto& b : bits) b = static_cast<uint8_t>(pick(0, 255));
        const uint8_t* data = bits.empty() ? nullptr : bits.data();
        CASE("draw_bitmap at (" << x << ", " << y << ") " << w << "x" << h << " invert " << invert);
        const Image got = drawn([&](LowLevelRenderer& r, bool c) {
            r.set_text_color(c);
            r.draw_bitmap(data, x, y, w, h, invert);
        });
        Image want(width, height);
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                const int k = row * w + col;
                want.set(x + col, y + row, (((bits[k / 8] >> (7 - k % 8)) & 1) != 0) != invert);
            }
        EXPECT_TRUE(same(want, got));
    }
}

TEST_F(RandomCases, ClearAndInvert) {
    for (int i = 0; i < kCasesPerPrimitive; ++i) {
        new_buffer();
        CASE("clear and invert");
        const uint8_t fill = static_cast<uint8_t>(pick(0, 255));
        const size_t n = (static_cast<size_t>(width) * height + 7) / 8;
        std::vector<uint8_t> memory(kGuard + n + kGuard, kGuardByte);
        std::fill(memory.begin() + kGuard, memory.begin() + kGuard + n, fill);
        LowLevelRenderer r(memory.data() + kGuard, width, height);
        if (chance(50)) r.set_clip_rect(clip.x, clip.y, clip.w, clip.h);
        std::vector<uint8_t> want = memory;
        r.invert_buffer();
        for (size_t k = 0; k < n; ++k) want[kGuard + k] = static_cast<uint8_t>(~fill);
        EXPECT_EQ(memory, want);
        r.clear_buffer();
        for (size_t k = 0; k < n; ++k) want[kGuard + k] = 0;
        EXPECT_EQ(memory, want);
    }
}

}  // namespace
}  // namespace renderer_test
