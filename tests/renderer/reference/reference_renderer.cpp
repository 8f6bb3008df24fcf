#include "reference_renderer.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fonts/font.h"
#include "fonts/text_width.h"
#include "fonts/utf8.h"
#include "stroke_rules.h"

namespace {

// The last column or row of a run of `size` from `start`, formed without
// overflow; callers keep the result within int.
int last_of(int start, int size) {
    return static_cast<int>(static_cast<int64_t>(start) + size - 1);
}

}  // namespace

ReferenceRenderer::ReferenceRenderer(uint8_t* pixels, int columns, int rows)
    : buffer(pixels),
      width(columns),
      height(rows),
      current_font(nullptr),
      clip_enabled(false),
      clip_x(0),
      clip_y(0),
      clip_width(columns),
      clip_height(rows),
      text_color_bit(true) {}

void ReferenceRenderer::set_font(const monopanel::Font* new_font) { current_font = new_font; }

void ReferenceRenderer::set_text_color(bool color) { text_color_bit = color; }

void ReferenceRenderer::set_clip_rect(int x, int y, int clip_w, int clip_h) {
    clip_x = x;
    clip_y = y;
    clip_width = clip_w;
    clip_height = clip_h;
    clip_enabled = true;
}

void ReferenceRenderer::reset_clip_rect() {
    clip_enabled = false;
    clip_x = 0;
    clip_y = 0;
    clip_width = width;
    clip_height = height;
}

bool ReferenceRenderer::is_clipping_enabled() const { return clip_enabled; }

bool ReferenceRenderer::is_point_in_clip_rect(int x, int y) {
    if (!clip_enabled) return true;
    return x >= clip_x && static_cast<int64_t>(x) < static_cast<int64_t>(clip_x) + clip_width &&
           y >= clip_y && static_cast<int64_t>(y) < static_cast<int64_t>(clip_y) + clip_height;
}

void ReferenceRenderer::invert_buffer() {
    const int n = (width * height + 7) / 8;
    for (int i = 0; i < n; ++i) buffer[i] = static_cast<uint8_t>(~buffer[i]);
}

void ReferenceRenderer::clear_buffer() {
    const int n = (width * height + 7) / 8;
    for (int i = 0; i < n; ++i) buffer[i] = 0;
}

void ReferenceRenderer::set_pixel(int x, int y, bool color) {
    if (x < 0 || x >= width || y < 0 || y >= height) return;
    if (!is_point_in_clip_rect(x, y)) return;
    const int i = y * width + x;
    const uint8_t mask = static_cast<uint8_t>(0x80u >> (i % 8));
    if (color) {
        buffer[i / 8] |= mask;
    } else {
        buffer[i / 8] &= static_cast<uint8_t>(~mask);
    }
}

// ---------------------------------------------------------------------------
// Lines and rectangles

void ReferenceRenderer::draw_line(int x1, int y1, int x2, int y2, bool color) {
    // The rule's walk, its terms in 64 bits so that end points any distance
    // apart keep the exact 32-bit result wherever that has no overflow. It
    // visits every pixel between the end points: callers keep lines to a few
    // million steps.
    const int64_t dx = x2 > x1 ? int64_t{x2} - x1 : int64_t{x1} - x2;
    const int64_t dy = -(y2 > y1 ? int64_t{y2} - y1 : int64_t{y1} - y2);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int64_t err = dx + dy;
    int64_t px = x1;
    int64_t py = y1;
    for (;;) {
        if (px >= 0 && px < width && py >= 0 && py < height) {
            set_pixel(static_cast<int>(px), static_cast<int>(py), color);
        }
        if (px == x2 && py == y2) break;
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            px += sx;
        }
        if (e2 <= dx) {
            err += dx;
            py += sy;
        }
    }
}

void ReferenceRenderer::draw_rectangle(int x, int y, int w, int h, bool color) {
    if (w <= 0 || h <= 0) return;
    const int right = last_of(x, w);
    const int bottom = last_of(y, h);
    draw_line(x, y, right, y, color);
    draw_line(x, bottom, right, bottom, color);
    draw_line(x, y, x, bottom, color);
    draw_line(right, y, right, bottom, color);
}

void ReferenceRenderer::draw_filled_rectangle(int x, int y, int w, int h, bool color) {
    if (w <= 0) return;
    for (int i = 0; i < h; ++i) draw_line(x, y + i, last_of(x, w), y + i, color);
}

// ---------------------------------------------------------------------------
// Circles

namespace {

// The circle walk as its rule reads: x = radius, y = 0, err = 0; while
// x >= y, emit (x, y), then step y if err <= 0 and x if err is then > 0.
// err is x^2 + y^2 + 2y - radius^2 throughout, so a row y is entered from
// the end of row y - 1 (one x step at once if err is then positive) and
// left at its largest x with err <= 0. The reference asks of each pixel
// whether the walk emits the pair that mirrors onto it, instead of walking:
// that costs the buffer's size, whatever the radius.

// The largest x >= 0 with x^2 + y^2 + 2y <= r^2, or -1.
int64_t row_end(int64_t r, int64_t y) {
    const long double room = static_cast<long double>(r) * r - static_cast<long double>(y) * y -
                             2.0L * static_cast<long double>(y);
    if (room < 0) return -1;
    int64_t x = static_cast<int64_t>(std::sqrt(room));
    // Exact from the estimate, in integers wide enough for any radius.
    auto fits = [&](int64_t v) {
        const __int128 left = static_cast<__int128>(v) * v + static_cast<__int128>(y) * y + 2 * y;
        return left <= static_cast<__int128>(r) * r;
    };
    while (x > 0 && !fits(x)) --x;
    while (fits(x + 1)) ++x;
    return fits(x) ? x : -1;
}

// Whether the walk of `radius` emits the pair (x, y).
bool walk_emits(int radius, int64_t x, int64_t y) {
    if (radius < 0 || y < 0 || x < y) return false;
    if (y == 0) return x == radius;
    const int64_t end = row_end(radius, y);
    if (end < 0 || x < end) return false;
    const int64_t before = row_end(radius, y - 1);
    const int64_t first = end < before ? before - 1 : end;
    return x <= first;
}

// The pair whose point k (in the circle outline's order of eight) lands on
// the offset (dx, dy): point 0 is (x, y), 1 (y, x), 2 (-y, x), 3 (-x, y),
// 4 (-x, -y), 5 (-y, -x), 6 (y, -x), 7 (x, -y).
void pair_of_point(int k, int64_t dx, int64_t dy, int64_t& x, int64_t& y) {
    const int64_t xs[8] = {dx, dy, dy, -dx, -dx, -dy, -dy, dx};
    const int64_t ys[8] = {dy, dx, -dx, dy, -dy, -dx, dx, -dy};
    x = xs[k];
    y = ys[k];
}

bool point_on_walk(int k, int radius, int64_t dx, int64_t dy) {
    int64_t x = 0;
    int64_t y = 0;
    pair_of_point(k, dx, dy, x, y);
    return walk_emits(radius, x, y);
}

}  // namespace

// Every pixel of the buffer whose offset from the centre is one of the
// selected points of some pair of the walk.
template <typename Keep>
void ReferenceRenderer::draw_walk_points(int cx, int cy, int radius, unsigned points, bool color,
                                         Keep keep) {
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            const int64_t dx = int64_t{px} - cx;
            const int64_t dy = int64_t{py} - cy;
            for (int k = 0; k < 8; ++k) {
                if ((points >> k & 1u) && point_on_walk(k, radius, dx, dy) && keep(dx, dy)) {
                    set_pixel(px, py, color);
                    break;
                }
            }
        }
    }
}

void ReferenceRenderer::draw_circle(int cx, int cy, int radius, bool color) {
    draw_walk_points(cx, cy, radius, 0xFFu, color, [](int64_t, int64_t) { return true; });
}

void ReferenceRenderer::draw_corner_arc(int cx, int cy, int radius, int quadrant, bool color) {
    // Quadrant 0 draws the outline's points 1 and 2 (in the rule's order,
    // counted from 1), 1 its points 8 and 7, 2 its points 5 and 6, 3 its
    // points 4 and 3.
    const unsigned points[4] = {0x03u, 0xC0u, 0x30u, 0x0Cu};
    if (quadrant < 0 || quadrant > 3) return;
    draw_walk_points(cx, cy, radius, points[quadrant], color,
                     [](int64_t, int64_t) { return true; });
}

void ReferenceRenderer::draw_rounded_rectangle(int x, int y, int w, int h, int radius, bool color) {
    if (w <= 0 || h <= 0) return;
    const int m = w < h ? w : h;
    const int half = m / 2;
    // The upper bound first, so a negative size or radius always ends at 0.
    int r = radius;
    if (r > half) r = half;
    if (r < 0) r = 0;

    const int right = last_of(x, w);
    const int bottom = last_of(y, h);
    if (w > 2 * r) {
        draw_line(x + r, y, right - r, y, color);
        draw_line(x + r, bottom, right - r, bottom, color);
    }
    if (h > 2 * r) {
        draw_line(x, y + r, x, bottom - r, color);
        draw_line(right, y + r, right, bottom - r, color);
    }
    if (r >= 1) {
        draw_corner_arc(x + r, y + r, r, 2, color);
        draw_corner_arc(right - r, y + r, r, 1, color);
        draw_corner_arc(x + r, bottom - r, r, 3, color);
        draw_corner_arc(right - r, bottom - r, r, 0, color);
    }
}

void ReferenceRenderer::draw_filled_circle(int cx, int cy, int radius, bool color) {
    // A negative radius tests no position; its square could overflow.
    if (radius < 0) return;
    const int r2 = radius * radius;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (dx * dx + dy * dy <= r2) set_pixel(cx + dx, cy + dy, color);
        }
    }
}

// ---------------------------------------------------------------------------
// Ellipses

void ReferenceRenderer::draw_ellipse(int cx, int cy, int rx, int ry, bool color) {
    // With both radii 0 the walk tests compare 0 with 0 forever; the ellipse
    // is then its centre, as the filled ellipse and the circles draw it.
    if (rx == 0 && ry == 0) {
        set_pixel(cx, cy, color);
        return;
    }

    // Up to radius 2^19 every term fits 64 bits: the squares are below 2^38,
    // the products of the loop tests below 2^58, each step of sigma below
    // 2^60 and sigma itself, which stays within a few steps of 0, below 2^61.
    // Such an ellipse is a million pixels across; a larger one draws nothing.
    constexpr int limit = 1 << 19;
    if (rx > limit || rx < -limit || ry > limit || ry < -limit) return;
    const int64_t a2 = int64_t{rx} * rx;
    const int64_t b2 = int64_t{ry} * ry;
    const int64_t fa2 = 4 * a2;
    const int64_t fb2 = 4 * b2;

    // The sums in 64 bits: a point beyond the int range is off the buffer.
    auto plot = [&](int64_t px, int64_t py) {
        if (px < INT32_MIN || px > INT32_MAX || py < INT32_MIN || py > INT32_MAX) return;
        set_pixel(static_cast<int>(px), static_cast<int>(py), color);
    };
    auto plot4 = [&](int x, int y) {
        plot(int64_t{cx} + x, int64_t{cy} + y);
        plot(int64_t{cx} - x, int64_t{cy} + y);
        plot(int64_t{cx} + x, int64_t{cy} - y);
        plot(int64_t{cx} - x, int64_t{cy} - y);
    };

    // The flatter parts above and below the centre, one step per column.
    {
        int x = 0;
        int y = ry;
        int64_t sigma = 2 * b2 + a2 * static_cast<int64_t>(1 - 2 * ry);
        while (b2 * x <= a2 * y) {
            plot4(x, y);
            if (sigma >= 0) {
                sigma += fa2 * static_cast<int64_t>(1 - y);
                y -= 1;
            }
            sigma += b2 * static_cast<int64_t>(4 * x + 6);
            x += 1;
        }
    }

    // The steeper parts left and right of the centre, one step per row.
    {
        int x = rx;
        int y = 0;
        int64_t sigma = 2 * a2 + b2 * static_cast<int64_t>(1 - 2 * rx);
        while (a2 * y <= b2 * x) {
            plot4(x, y);
            if (sigma >= 0) {
                sigma += fb2 * static_cast<int64_t>(1 - x);
                x -= 1;
            }
            sigma += a2 * static_cast<int64_t>(4 * y + 6);
            y += 1;
        }
    }
}

void ReferenceRenderer::draw_filled_ellipse(int cx, int cy, int rx, int ry, bool color) {
    // The row test's products in 64 bits, which past radius 214 or so 32
    // bits cannot hold.
    const int64_t hh = static_cast<int64_t>(ry) * ry;
    const int64_t ww = static_cast<int64_t>(rx) * rx;
    const int64_t hhww = hh * ww;
    int hw = rx;
    int shrink = 0;

    draw_line(cx - rx, cy, cx + rx, cy, color);
    for (int y = 1; y <= ry; ++y) {
        // Rows shrink by about as much as the row before did, so searching down
        // from one more than that prediction needs only a few tests.
        int t = hw - (shrink - 1);
        while (t > 0) {
            if (int64_t{t} * t * hh + int64_t{y} * y * ww <= hhww) break;
            --t;
        }
        shrink = hw - t;
        hw = t;
        draw_line(cx - hw, cy - y, cx + hw, cy - y, color);
        draw_line(cx - hw, cy + y, cx + hw, cy + y, color);
    }
}

// ---------------------------------------------------------------------------
// Angular arcs

namespace {

constexpr double arc_pi = 3.141592653589793;
constexpr double arc_two_pi = 6.283185307179586;

double degrees_to_radians(int degrees) { return static_cast<double>(degrees) * arc_pi / 180.0; }

}  // namespace

void ReferenceRenderer::draw_arc(int cx, int cy, int radius, int start_angle, int end_angle,
                                 bool color) {
    int start = start_angle % 360;
    int end = end_angle % 360;
    if (start < 0) start += 360;
    if (end < 0) end += 360;
    const double lo = degrees_to_radians(start);
    const double hi = degrees_to_radians(end);
    // A point is drawn when the atan2 of its own offset, moved into 0 to 2 pi,
    // lies within the range; through 0 degrees, the two ranges from start up
    // to 2 pi and from 0 up to end.
    draw_walk_points(cx, cy, radius, 0xFFu, color, [&](int64_t dx, int64_t dy) {
        double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
        if (a < 0) a += arc_two_pi;
        if (start > end) return (lo <= a && a <= arc_two_pi) || (0.0 <= a && a <= hi);
        return lo <= a && a <= hi;
    });
}

// ---------------------------------------------------------------------------
// Triangles and polygons

void ReferenceRenderer::draw_triangle(int x1, int y1, int x2, int y2, int x3, int y3, bool color) {
    draw_line(x1, y1, x2, y2, color);
    draw_line(x2, y2, x3, y3, color);
    draw_line(x3, y3, x1, y1, color);
}

namespace {

void swap_vertices(int& xa, int& ya, int& xb, int& yb) {
    const int tx = xa;
    const int ty = ya;
    xa = xb;
    ya = yb;
    xb = tx;
    yb = ty;
}

}  // namespace

void ReferenceRenderer::draw_filled_triangle(int x1, int y1, int x2, int y2, int x3, int y3,
                                             bool color) {
    // Strict comparisons keep vertices on the same row in their given order.
    if (y1 > y2) swap_vertices(x1, y1, x2, y2);
    if (y1 > y3) swap_vertices(x1, y1, x3, y3);
    if (y2 > y3) swap_vertices(x2, y2, x3, y3);

    if (y2 == y3) {
        fill_bottom_flat_triangle(x1, y1, x2, y2, x3, y3, color);
    } else if (y1 == y2) {
        fill_top_flat_triangle(x1, y1, x2, y2, x3, y3, color);
    } else {
        const int x4 = x1 + ((y2 - y1) * (x3 - x1)) / (y3 - y1);
        const int y4 = y2;
        fill_bottom_flat_triangle(x1, y1, x2, y2, x4, y4, color);
        fill_top_flat_triangle(x2, y2, x4, y4, x3, y3, color);
    }
}

void ReferenceRenderer::fill_bottom_flat_triangle(int x1, int y1, int x2, int y2, int x3, int y3,
                                                  bool color) {
    // Edge positions advance by repeated single-precision addition; the
    // rounding of each step is part of which pixels a row covers. A zero
    // height (all three vertices on one row) draws only the apex, before any
    // slope applies, so its slope is left at 0 instead of dividing by zero.
    const float slope_a =
        y2 != y1 ? static_cast<float>(x2 - x1) / static_cast<float>(y2 - y1) : 0.0f;
    const float slope_b =
        y3 != y1 ? static_cast<float>(x3 - x1) / static_cast<float>(y3 - y1) : 0.0f;
    float pa = static_cast<float>(x1);
    float pb = static_cast<float>(x1);
    for (int y = y1; y <= y2; ++y) {
        draw_line(static_cast<int>(pa), y, static_cast<int>(pb), y, color);
        pa = pa + slope_a;
        pb = pb + slope_b;
    }
}

void ReferenceRenderer::fill_top_flat_triangle(int x1, int y1, int x2, int y2, int x3, int y3,
                                               bool color) {
    // Zero heights only come from callers that break the flat-top shape; they
    // get a vertical slope instead of a division by zero.
    const float slope_a =
        y3 != y1 ? static_cast<float>(x3 - x1) / static_cast<float>(y3 - y1) : 0.0f;
    const float slope_b =
        y3 != y2 ? static_cast<float>(x3 - x2) / static_cast<float>(y3 - y2) : 0.0f;
    float pa = static_cast<float>(x3);
    float pb = static_cast<float>(x3);
    // Stops above the top edge's row: in a split triangle that row belongs to
    // the bottom-flat half, which has drawn it already.
    for (int y = y3; y > y1; --y) {
        draw_line(static_cast<int>(pa), y, static_cast<int>(pb), y, color);
        pa = pa - slope_a;
        pb = pb - slope_b;
    }
}

void ReferenceRenderer::draw_polygon(const std::vector<std::pair<int, int>>& points, bool color) {
    const size_t n = points.size();
    if (n < 3) return;
    for (size_t i = 0; i < n; ++i) {
        const auto& a = points[i];
        const auto& b = points[(i + 1) % n];
        draw_line(a.first, a.second, b.first, b.second, color);
    }
}

void ReferenceRenderer::draw_filled_polygon(const std::vector<std::pair<int, int>>& points,
                                            bool color) {
    const size_t n = points.size();
    if (n < 3) return;
    const auto& p0 = points[0];
    for (size_t i = 1; i + 1 < n; ++i) {
        draw_filled_triangle(p0.first, p0.second, points[i].first, points[i].second,
                             points[i + 1].first, points[i + 1].second, color);
    }
}

// ---------------------------------------------------------------------------
// Bitmaps

void ReferenceRenderer::draw_bitmap(const uint8_t* bitmap, int x, int y, int w, int h,
                                    bool invert) {
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const int k = row * w + col;
            int bit = (bitmap[k / 8] >> (7 - k % 8)) & 1;
            if (invert) bit = 1 - bit;
            if (bit) set_pixel(x + col, y + row, text_color_bit);
        }
    }
}

// ---------------------------------------------------------------------------
// Text

// One glyph pixel by pixel, read through the font's own pixel test: a
// scale x scale square for every ink pixel of the cell.
int ReferenceRenderer::draw_glyph(int x, int y, const monopanel::Glyph* glyph, int scale) {
    if (glyph == nullptr) return 0;
    if (scale < 1) scale = 1;
    const int64_t advance = int64_t{glyph->advance} * scale;
    for (int row = 0; row < current_font->cell_height(); ++row) {
        for (int column = 0; column < glyph->left + glyph->width; ++column) {
            if (!current_font->glyph_pixel(*glyph, column, row)) continue;
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    const int64_t px = int64_t{x} + int64_t{column} * scale + dx;
                    const int64_t py = int64_t{y} + int64_t{row} * scale + dy;
                    if (px < 0 || px >= width || py < 0 || py >= height) continue;
                    set_pixel(static_cast<int>(px), static_cast<int>(py), text_color_bit);
                }
            }
        }
    }
    return advance > INT_MAX ? INT_MAX : static_cast<int>(advance);
}

int ReferenceRenderer::draw_char_vcol(int x, int y, char c) { return draw_char_scaled(x, y, c, 1); }

int ReferenceRenderer::draw_char_scaled(int x, int y, char c, int scale) {
    if (current_font == nullptr) return 0;
    const char* p = &c;
    return draw_glyph(
        x, y, monopanel::resolve_glyph(*current_font, monopanel::next_code_point(p, &c + 1)),
        scale);
}

// The strings read one UTF-8 character after another; every character moves
// the cursor by its glyph's advance and the spacing, drawn or not.
void ReferenceRenderer::draw_text(int x, int y, const char* text, size_t length, int scale,
                                  int spacing) {
    if (current_font == nullptr) return;
    int cursor = x;
    const char* p = text;
    while (p < text + length) {
        const monopanel::Glyph* glyph =
            monopanel::resolve_glyph(*current_font, monopanel::next_code_point(p, text + length));
        cursor += draw_glyph(cursor, y, glyph, scale) + spacing * scale;
    }
}

void ReferenceRenderer::draw_string(int x, int y, const std::string& text, int spacing) {
    draw_text(x, y, text.data(), text.size(), 1, spacing);
}

void ReferenceRenderer::draw_string_scaled(int x, int y, const char* text, int scale, int spacing) {
    draw_text(x, y, text, std::strlen(text), scale, spacing);
}

// ---------------------------------------------------------------------------
// Inverted rectangles, filled rounded rectangles and wide strokes

template <typename Decide>
void ReferenceRenderer::draw_where(long long left, long long top, long long right, long long bottom,
                                   bool color, Decide decide) {
    const long long x0 = left > 0 ? left : 0;
    const long long y0 = top > 0 ? top : 0;
    const long long x1 = right < width - 1 ? right : width - 1;
    const long long y1 = bottom < height - 1 ? bottom : height - 1;
    for (long long py = y0; py <= y1; ++py)
        for (long long px = x0; px <= x1; ++px)
            if (decide(px, py)) set_pixel(static_cast<int>(px), static_cast<int>(py), color);
}

void ReferenceRenderer::invert_rectangle(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const long long right = static_cast<long long>(x) + w - 1;
    const long long bottom = static_cast<long long>(y) + h - 1;
    for (long long py = y > 0 ? y : 0; py <= bottom && py < height; ++py)
        for (long long px = x > 0 ? x : 0; px <= right && px < width; ++px) {
            const int i = static_cast<int>(py) * width + static_cast<int>(px);
            const bool on = (buffer[i / 8] >> (7 - i % 8)) & 1;
            set_pixel(static_cast<int>(px), static_cast<int>(py), !on);
        }
}

void ReferenceRenderer::draw_filled_rounded_rectangle(int x, int y, int w, int h, int radius,
                                                      bool color) {
    if (w <= 0 || h <= 0) return;
    std::vector<uint8_t> outline((static_cast<size_t>(w) * static_cast<size_t>(h) + 7) / 8, 0);
    ReferenceRenderer alone(outline.data(), w, h);
    alone.draw_rounded_rectangle(0, 0, w, h, radius, true);
    auto at = [&](int col, int row) {
        const size_t i = static_cast<size_t>(row) * static_cast<size_t>(w) + col;
        return (outline[i / 8] >> (7 - i % 8)) & 1;
    };
    for (int row = 0; row < h; ++row) {
        int first = -1, last = -1;
        for (int col = 0; col < w; ++col)
            if (at(col, row)) {
                if (first < 0) first = col;
                last = col;
            }
        if (first < 0) continue;
        const long long py = static_cast<long long>(y) + row;
        draw_where(static_cast<long long>(x) + first, py, static_cast<long long>(x) + last, py,
                   color, [](long long, long long) { return true; });
    }
}

void ReferenceRenderer::draw_thick_line(int x1, int y1, int x2, int y2, int width_, bool color) {
    if (width_ <= 1) {
        if (width_ == 1) draw_line(x1, y1, x2, y2, color);
        return;
    }
    const long long reach = width_ / 2 + 1;
    draw_where((x1 < x2 ? x1 : x2) - reach, (y1 < y2 ? y1 : y2) - reach,
               static_cast<long long>(x1 > x2 ? x1 : x2) + reach,
               static_cast<long long>(y1 > y2 ? y1 : y2) + reach, color,
               [&](long long px, long long py) {
                   return stroke_rules::in_thick_line(px, py, x1, y1, x2, y2, width_);
               });
}

void ReferenceRenderer::draw_thick_rectangle(int x, int y, int w, int h, int thickness,
                                             bool color) {
    draw_where(x, y, static_cast<long long>(x) + w - 1, static_cast<long long>(y) + h - 1, color,
               [&](long long px, long long py) {
                   return stroke_rules::in_thick_rectangle(px, py, x, y, w, h, thickness);
               });
}

void ReferenceRenderer::draw_ring(int cx, int cy, int outer_radius, int thickness, bool color) {
    const long long r = outer_radius;
    draw_where(cx - r, cy - r, cx + r, cy + r, color, [&](long long px, long long py) {
        return stroke_rules::in_ring(px - cx, py - cy, outer_radius, thickness);
    });
}

void ReferenceRenderer::draw_thick_arc(int cx, int cy, int radius, int thickness, int start_angle,
                                       int end_angle, bool color) {
    const long long r = radius;
    draw_where(cx - r, cy - r, cx + r, cy + r, color, [&](long long px, long long py) {
        return stroke_rules::in_ring(px - cx, py - cy, radius, thickness) &&
               stroke_rules::in_angle_range(px - cx, py - cy, start_angle, end_angle);
    });
}
