#include "renderer/low_level_render.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "fonts/font.h"
#include "renderer/raster.h"

namespace monopanel {

using raster::last_of;
using raster::max64;
using raster::min64;
using raster::to_int;

LowLevelRenderer::LowLevelRenderer(uint8_t* frame, int w, int h)
    : frame_bits(frame),
      frame_width(w),
      frame_height(h),
      current_font(nullptr),
      clip_enabled(false),
      clip_x(0),
      clip_y(0),
      clip_width(w),
      clip_height(h),
      text_color_bit(true) {}

void LowLevelRenderer::set_font(const Font* new_font) { current_font = new_font; }

void LowLevelRenderer::set_text_color(bool color) { text_color_bit = color; }

void LowLevelRenderer::set_clip_rect(int x, int y, int w, int h) {
    clip_x = x;
    clip_y = y;
    clip_width = w;
    clip_height = h;
    clip_enabled = true;
}

void LowLevelRenderer::reset_clip_rect() {
    clip_enabled = false;
    clip_x = 0;
    clip_y = 0;
    clip_width = frame_width;
    clip_height = frame_height;
}

bool LowLevelRenderer::is_clipping_enabled() const { return clip_enabled; }

void LowLevelRenderer::invert_buffer() {
    const int n = (frame_width * frame_height + 7) / 8;
    if (n <= 0) return;
    // Fixed-size blocks the compiler turns into vector operations, then the
    // last few bytes one by one.
    uint8_t* bytes = frame_bits;
    const size_t count = static_cast<size_t>(n);
    constexpr size_t block = 64;
    size_t i = 0;
    for (; i + block <= count; i += block) {
        for (size_t k = 0; k < block; ++k) bytes[i + k] = static_cast<uint8_t>(~bytes[i + k]);
    }
    for (; i < count; ++i) bytes[i] = static_cast<uint8_t>(~bytes[i]);
}

void LowLevelRenderer::clear_buffer() {
    const int n = (frame_width * frame_height + 7) / 8;
    if (n > 0) std::memset(frame_bits, 0, static_cast<size_t>(n));
}

LowLevelRenderer::Area LowLevelRenderer::drawable_area() const {
    Area area{0, 0, frame_width - 1, frame_height - 1};
    if (clip_enabled) {
        // The clip's far edges in 64 bits: a rectangle reaching past INT_MAX
        // still ends where it should, and a size of zero or less leaves the
        // area empty.
        area.left = to_int(max64(area.left, clip_x));
        area.top = to_int(max64(area.top, clip_y));
        area.right = to_int(min64(area.right, last_of(clip_x, clip_width)));
        area.bottom = to_int(min64(area.bottom, last_of(clip_y, clip_height)));
    }
    return area;
}

void LowLevelRenderer::fill_row(const Area& area, int64_t y, int64_t x_from, int64_t x_to,
                                bool color) {
    if (y < area.top || y > area.bottom) return;
    const int64_t from = max64(min64(x_from, x_to), area.left);
    const int64_t to = min64(max64(x_from, x_to), area.right);
    if (from > to) return;
    raster::fill_bits(
        frame_bits,
        static_cast<size_t>(y) * static_cast<size_t>(frame_width) + static_cast<size_t>(from),
        static_cast<size_t>(to - from + 1), color);
}

// ---------------------------------------------------------------------------
// Lines and rectangles

void LowLevelRenderer::draw_vertical_line(int x, int y_from, int y_to, bool color) {
    const Area area = drawable_area();
    if (x < area.left || x > area.right) return;
    const int top = y_from > area.top ? y_from : area.top;
    const int bottom = y_to < area.bottom ? y_to : area.bottom;
    if (top > bottom) return;
    // One row further is `width` pixels further; the bit within the byte
    // moves with it when the width is no multiple of 8.
    uint8_t* bytes = frame_bits;
    const size_t step = static_cast<size_t>(frame_width);
    size_t i = static_cast<size_t>(top) * step + static_cast<size_t>(x);
    for (int row = top; row <= bottom; ++row, i += step) {
        raster::apply(bytes[i >> 3], static_cast<uint8_t>(0x80u >> (i & 7)), color);
    }
}

void LowLevelRenderer::draw_line(int x1, int y1, int x2, int y2, bool color) {
    // The walk visits every pixel between the end points of a horizontal or
    // vertical line, whichever way it runs; those are written directly.
    if (y1 == y2) {
        fill_row(drawable_area(), y1, x1, x2, color);
        return;
    }
    if (x1 == x2) {
        draw_vertical_line(x1, y1 < y2 ? y1 : y2, y1 < y2 ? y2 : y1, color);
        return;
    }
    // The walk stays within the end points' bounding box: a line that misses
    // the area draws nothing.
    const Area area = drawable_area();
    if (area.left > area.right || area.top > area.bottom) return;
    if ((x1 < area.left && x2 < area.left) || (x1 > area.right && x2 > area.right) ||
        (y1 < area.top && y2 < area.top) || (y1 > area.bottom && y2 > area.bottom)) {
        return;
    }
    // Each visited pixel is tested against the area once: the same pixels as
    // set_pixel's bounds and clip tests.
    const uint32_t columns = static_cast<uint32_t>(area.right - area.left);
    const uint32_t rows = static_cast<uint32_t>(area.bottom - area.top);
    uint8_t* bytes = frame_bits;
    const int stride = frame_width;
    // The pixel index follows the walk, so a visible pixel costs no multiply.
    // It is only used while the point is inside the area, where it is exact.
    uint32_t index =
        static_cast<uint32_t>(y1) * static_cast<uint32_t>(stride) + static_cast<uint32_t>(x1);
    auto plot = [&](int px, int py) {
        if (static_cast<uint32_t>(px) - static_cast<uint32_t>(area.left) > columns) return;
        if (static_cast<uint32_t>(py) - static_cast<uint32_t>(area.top) > rows) return;
        raster::apply(bytes[index >> 3], static_cast<uint8_t>(0x80u >> (index & 7)), color);
    };
    const uint32_t step_x = static_cast<uint32_t>(x1 < x2 ? 1 : -1);
    const uint32_t step_y =
        y1 < y2 ? static_cast<uint32_t>(stride) : 0u - static_cast<uint32_t>(stride);
    const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
    const int sx = x1 < x2 ? 1 : -1;
    const int dy = -(y2 > y1 ? y2 - y1 : y1 - y2);
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int px = x1;
    int py = y1;
    for (;;) {
        plot(px, py);
        if (px == x2 && py == y2) break;
        // Both tests read the doubled error of this step, so a diagonal step
        // is decided before either update.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            px += sx;
            index += step_x;
        }
        if (e2 <= dx) {
            err += dx;
            py += sy;
            index += step_y;
        }
    }
}

void LowLevelRenderer::draw_rectangle(int x, int y, int w, int h, bool color) {
    const int right = to_int(last_of(x, w));
    const int bottom = to_int(last_of(y, h));
    draw_line(x, y, right, y, color);
    draw_line(x, bottom, right, bottom, color);
    draw_line(x, y, x, bottom, color);
    draw_line(right, y, right, bottom, color);
}

void LowLevelRenderer::draw_filled_rectangle(int x, int y, int w, int h, bool color) {
    if (h <= 0) return;
    // Each row runs from x to the last column, leftwards when w <= 0.
    const int64_t right = last_of(x, w);
    const Area area = drawable_area();
    const int64_t from = max64(min64(x, right), area.left);
    const int64_t to = min64(max64(x, right), area.right);
    const int64_t top = max64(y, area.top);
    const int64_t bottom = min64(last_of(y, h), area.bottom);
    if (from > to || top > bottom) return;
    const size_t stride = static_cast<size_t>(frame_width);
    const size_t run = static_cast<size_t>(to - from + 1);
    if (run == stride) {
        // Whole rows follow one another in the buffer: one span covers them.
        raster::fill_bits(frame_bits, static_cast<size_t>(top) * stride,
                          static_cast<size_t>(bottom - top + 1) * stride, color);
        return;
    }
    size_t first = static_cast<size_t>(top) * stride + static_cast<size_t>(from);
    for (int64_t row = top; row <= bottom; ++row, first += stride) {
        raster::fill_bits(frame_bits, first, run, color);
    }
}

// ---------------------------------------------------------------------------
// Circles

namespace {

// One octant of the circle from (radius, 0) to the diagonal. err starts at 0
// rather than 1 - radius, so the walk steps both ways after its first pair and
// small circles come out as diamonds; every pair stays within the disc.
template <typename Plot>
void walk_circle_octant(int radius, Plot plot) {
    int x = radius;
    int y = 0;
    int err = 0;
    while (x >= y) {
        plot(x, y);
        if (err <= 0) {
            y += 1;
            err += 2 * y + 1;
        }
        if (err > 0) {
            x -= 1;
            err -= 2 * x + 1;
        }
    }
}

}  // namespace

void LowLevelRenderer::draw_circle(int cx, int cy, int radius, bool color) {
    walk_circle_octant(radius, [&](int x, int y) {
        set_pixel(cx + x, cy + y, color);
        set_pixel(cx + y, cy + x, color);
        set_pixel(cx - y, cy + x, color);
        set_pixel(cx - x, cy + y, color);
        set_pixel(cx - x, cy - y, color);
        set_pixel(cx - y, cy - x, color);
        set_pixel(cx + y, cy - x, color);
        set_pixel(cx + x, cy - y, color);
    });
}

void LowLevelRenderer::draw_corner_arc(int cx, int cy, int radius, int quadrant, bool color) {
    walk_circle_octant(radius, [&](int x, int y) {
        switch (quadrant) {
            case 0:
                set_pixel(cx + x, cy + y, color);
                set_pixel(cx + y, cy + x, color);
                break;
            case 1:
                set_pixel(cx + x, cy - y, color);
                set_pixel(cx + y, cy - x, color);
                break;
            case 2:
                set_pixel(cx - x, cy - y, color);
                set_pixel(cx - y, cy - x, color);
                break;
            case 3:
                set_pixel(cx - x, cy + y, color);
                set_pixel(cx - y, cy + x, color);
                break;
            default: break;
        }
    });
}

void LowLevelRenderer::draw_rounded_rectangle(int x, int y, int w, int h, int radius, bool color) {
    const int m = w < h ? w : h;
    const int half = m / 2;
    // The upper bound first, so a negative size or radius always ends at 0.
    int r = radius;
    if (r > half) r = half;
    if (r < 0) r = 0;

    // The far sides from the last column and row, which callers keep within
    // int even where x + w is not.
    const int right = to_int(last_of(x, w));
    const int bottom = to_int(last_of(y, h));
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

namespace {

// The largest h >= 0 with h * h <= n, for n >= 0, digit by digit in base 4:
// exact, and without floating point.
int64_t floor_sqrt(int64_t n) {
    uint64_t rest = static_cast<uint64_t>(n);
    uint64_t root = 0;
    uint64_t bit = uint64_t{1} << 62;
    while (bit > rest) bit >>= 2;
    for (; bit != 0; bit >>= 2) {
        if (rest >= root + bit) {
            rest -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    return static_cast<int64_t>(root);
}

}  // namespace

void LowLevelRenderer::draw_filled_circle(int cx, int cy, int radius, bool color) {
    // A position (dx, dy) of the square belongs to the disc when
    // dx * dx + dy * dy <= radius * radius; in each row those positions are
    // the run from -h to h, h the largest with h * h <= radius^2 - dy^2.
    if (radius < 0) return;
    const Area area = drawable_area();
    const int64_t r = radius;
    const int64_t r2 = r * r;
    // Only the rows inside the area; off them the disc draws nothing.
    const int64_t first = max64(-r, static_cast<int64_t>(area.top) - cy);
    const int64_t last = min64(r, static_cast<int64_t>(area.bottom) - cy);
    if (first > last) return;
    int64_t h = floor_sqrt(r2 - first * first);
    for (int64_t dy = first; dy <= last; ++dy) {
        // h grows towards the middle row and shrinks after it, a step or a
        // few at a time.
        const int64_t room = r2 - dy * dy;
        while ((h + 1) * (h + 1) <= room) ++h;
        while (h * h > room) --h;
        fill_row(area, cy + dy, cx - h, cx + h, color);
    }
}

// ---------------------------------------------------------------------------
// Ellipses

void LowLevelRenderer::draw_ellipse(int cx, int cy, int rx, int ry, bool color) {
    // With both radii 0 the walk tests compare 0 with 0 forever; the ellipse
    // is then its centre, as the filled ellipse and the circles draw it.
    if (rx == 0 && ry == 0) {
        set_pixel(cx, cy, color);
        return;
    }

    // The squares fit 32 bits within the supported radii; the decision term
    // and every product need 64.
    const int64_t a2 = rx * rx;
    const int64_t b2 = ry * ry;
    const int64_t fa2 = 4 * a2;
    const int64_t fb2 = 4 * b2;

    auto plot4 = [&](int x, int y) {
        set_pixel(cx + x, cy + y, color);
        set_pixel(cx - x, cy + y, color);
        set_pixel(cx + x, cy - y, color);
        set_pixel(cx - x, cy - y, color);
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

void LowLevelRenderer::draw_filled_ellipse(int cx, int cy, int rx, int ry, bool color) {
    const int hh = ry * ry;
    const int ww = rx * rx;
    const int hhww = hh * ww;
    int hw = rx;
    int shrink = 0;

    const Area area = drawable_area();
    const int64_t x0 = cx;
    fill_row(area, cy, x0 - rx, x0 + rx, color);
    for (int y = 1; y <= ry; ++y) {
        // Rows shrink by about as much as the row before did, so searching down
        // from one more than that prediction needs only a few tests.
        int t = hw - (shrink - 1);
        while (t > 0) {
            if (t * t * hh + y * y * ww <= hhww) break;
            --t;
        }
        shrink = hw - t;
        hw = t;
        fill_row(area, static_cast<int64_t>(cy) - y, x0 - hw, x0 + hw, color);
        fill_row(area, static_cast<int64_t>(cy) + y, x0 - hw, x0 + hw, color);
    }
}

// ---------------------------------------------------------------------------
// Angular arcs

namespace {

constexpr double arc_pi = 3.141592653589793;
constexpr double arc_two_pi = 6.283185307179586;

double degrees_to_radians(int degrees) { return static_cast<double>(degrees) * arc_pi / 180.0; }

}  // namespace

void LowLevelRenderer::draw_arc(int cx, int cy, int radius, int start_angle, int end_angle,
                                bool color) {
    int start = start_angle % 360;
    int end = end_angle % 360;
    if (start < 0) start += 360;
    if (end < 0) end += 360;

    // A range through 0 degrees is two ranges: from start up to a full turn,
    // then from 0 up to end.
    auto draw_range = [&](double lo, double hi) {
        walk_circle_octant(radius, [&](int x, int y) {
            const int offsets[8][2] = {{x, y},   {y, x},   {-y, x}, {-x, y},
                                       {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
            for (const auto& offset : offsets) {
                double a =
                    std::atan2(static_cast<double>(offset[1]), static_cast<double>(offset[0]));
                if (a < 0) a += arc_two_pi;
                if (lo <= a && a <= hi) set_pixel(cx + offset[0], cy + offset[1], color);
            }
        });
    };

    if (start > end) {
        draw_range(degrees_to_radians(start), arc_two_pi);
        draw_range(0.0, degrees_to_radians(end));
    } else {
        draw_range(degrees_to_radians(start), degrees_to_radians(end));
    }
}

// ---------------------------------------------------------------------------
// Triangles and polygons

void LowLevelRenderer::draw_triangle(int x1, int y1, int x2, int y2, int x3, int y3, bool color) {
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

void LowLevelRenderer::draw_filled_triangle(int x1, int y1, int x2, int y2, int x3, int y3,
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
        // In 64 bits so that far-apart vertices cannot overflow; the same
        // quotient wherever 32 bits hold it.
        const int64_t rise = static_cast<int64_t>(y2) - y1;
        const int64_t run = static_cast<int64_t>(x3) - x1;
        const int x4 = to_int(x1 + (rise * run) / (static_cast<int64_t>(y3) - y1));
        const int y4 = y2;
        fill_bottom_flat_triangle(x1, y1, x2, y2, x4, y4, color);
        fill_top_flat_triangle(x2, y2, x4, y4, x3, y3, color);
    }
}

namespace {

// fl(b - a) / fl(d - c), with the differences exact in 64 bits.
float edge_slope(int a, int b, int c, int d) {
    return static_cast<float>(static_cast<int64_t>(b) - a) /
           static_cast<float>(static_cast<int64_t>(d) - c);
}

// Drops the fraction like a plain conversion, and saturates where that would
// leave the int range (an edge far outside the buffer).
int truncate(float v) {
    if (!(v < 2147483648.0f)) return v != v ? 0 : INT32_MAX;
    if (v < -2147483648.0f) return INT32_MIN;
    return static_cast<int>(v);
}

}  // namespace

void LowLevelRenderer::fill_bottom_flat_triangle(int x1, int y1, int x2, int y2, int x3, int y3,
                                                 bool color) {
    // Edge positions advance by repeated single-precision addition; the
    // rounding of each step is part of which pixels a row covers. A zero
    // height (all three vertices on one row) draws only the apex, before any
    // slope applies, so its slope is left at 0 instead of dividing by zero.
    const float slope_a = y2 != y1 ? edge_slope(x1, x2, y1, y2) : 0.0f;
    const float slope_b = y3 != y1 ? edge_slope(x1, x3, y1, y3) : 0.0f;
    float pa = static_cast<float>(x1);
    float pb = static_cast<float>(x1);
    const Area area = drawable_area();
    // Rows above the area still take their steps; rows below it are never
    // reached.
    const int64_t last = min64(y2, area.bottom);
    for (int64_t y = y1; y <= last; ++y) {
        if (y >= area.top) {
            fill_row(area, y, truncate(pa), truncate(pb), color);
        }
        pa = pa + slope_a;
        pb = pb + slope_b;
    }
}

void LowLevelRenderer::fill_top_flat_triangle(int x1, int y1, int x2, int y2, int x3, int y3,
                                              bool color) {
    // Zero heights only come from callers that break the flat-top shape; they
    // get a vertical slope instead of a division by zero.
    const float slope_a = y3 != y1 ? edge_slope(x1, x3, y1, y3) : 0.0f;
    const float slope_b = y3 != y2 ? edge_slope(x2, x3, y2, y3) : 0.0f;
    float pa = static_cast<float>(x3);
    float pb = static_cast<float>(x3);
    const Area area = drawable_area();
    // Stops above the top edge's row: in a split triangle that row belongs to
    // the bottom-flat half, which has drawn it already. Rows below the area
    // take their steps; rows above it are never reached.
    const int64_t last = max64(static_cast<int64_t>(y1) + 1, area.top);
    for (int64_t y = y3; y >= last; --y) {
        if (y <= area.bottom) {
            fill_row(area, y, truncate(pa), truncate(pb), color);
        }
        pa = pa - slope_a;
        pb = pb - slope_b;
    }
}

void LowLevelRenderer::draw_polygon(const std::vector<std::pair<int, int>>& points, bool color) {
    draw_polygon(points.data(), points.size(), color);
}

void LowLevelRenderer::draw_filled_polygon(const std::vector<std::pair<int, int>>& points,
                                           bool color) {
    draw_filled_polygon(points.data(), points.size(), color);
}

void LowLevelRenderer::draw_polygon(const std::pair<int, int>* points, size_t count, bool color) {
    if (points == nullptr || count < 3) return;
    for (size_t i = 0; i < count; ++i) {
        const auto& a = points[i];
        const auto& b = points[(i + 1) % count];
        draw_line(a.first, a.second, b.first, b.second, color);
    }
}

void LowLevelRenderer::draw_filled_polygon(const std::pair<int, int>* points, size_t count,
                                           bool color) {
    if (points == nullptr || count < 3) return;
    const auto& p0 = points[0];
    for (size_t i = 1; i + 1 < count; ++i) {
        draw_filled_triangle(p0.first, p0.second, points[i].first, points[i].second,
                             points[i + 1].first, points[i + 1].second, color);
    }
}

// ---------------------------------------------------------------------------
// Bitmaps

void LowLevelRenderer::draw_bitmap(const uint8_t* bitmap, int x, int y, int w, int h, bool invert) {
    if (w <= 0 || h <= 0) return;
    // The rows and columns of the bitmap that land in the area, found once;
    // each row is then blended a destination byte at a time.
    const Area area = drawable_area();
    const int64_t col_first = max64(0, static_cast<int64_t>(area.left) - x);
    const int64_t col_last = min64(w - 1, static_cast<int64_t>(area.right) - x);
    const int64_t row_first = max64(0, static_cast<int64_t>(area.top) - y);
    const int64_t row_last = min64(h - 1, static_cast<int64_t>(area.bottom) - y);
    if (col_first > col_last || row_first > row_last) return;
    const size_t count = static_cast<size_t>(col_last - col_first + 1);
    const size_t stride = static_cast<size_t>(frame_width);
    size_t from =
        static_cast<size_t>(row_first) * static_cast<size_t>(w) + static_cast<size_t>(col_first);
    size_t to = static_cast<size_t>(y + row_first) * stride + static_cast<size_t>(x + col_first);
    const size_t buffer_size =
        (static_cast<size_t>(frame_width) * static_cast<size_t>(frame_height) + 7) / 8;
    const size_t bitmap_size = (static_cast<size_t>(w) * static_cast<size_t>(h) + 7) / 8;
    for (int64_t row = row_first; row <= row_last; ++row) {
        raster::blend_bits(frame_bits, buffer_size, to, bitmap, bitmap_size, from, count, invert,
                           text_color_bit);
        from += static_cast<size_t>(w);
        to += stride;
    }
}

}  // namespace monopanel
