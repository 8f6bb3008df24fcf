#include "renderer/low_level_render.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "fonts/font.h"
#include "renderer/arc_angle.h"
#include "renderer/arc_range.h"
#include "renderer/circle_walk.h"
#include "renderer/ellipse_walk.h"
#include "renderer/float_steps.h"
#include "renderer/raster.h"
#include "renderer/wide_math.h"

namespace monopanel {

using raster::distance;
using raster::divide_below;
using raster::floor_sqrt;
using raster::last_of;
using raster::max64;
using raster::min64;
using raster::to_int;

LowLevelRenderer::LowLevelRenderer(uint8_t* frame, int w, int h)
    : LowLevelRenderer(frame, w, h, h) {}

LowLevelRenderer::LowLevelRenderer(uint8_t* strip, int w, int h, int strip_height)
    : frame_bits(strip),
      frame_width(w),
      frame_height(h),
      strip_first_row(0),
      strip_rows(strip_height),
      quarter_turns(0),
      view_width(w),
      view_height(h),
      held{0, 0, -1, -1},
      held_columns(0),
      held_rows(0),
      bit_origin(0),
      bit_step_x(1),
      bit_step_y(0),
      current_font(nullptr),
      clip_enabled(false),
      clip_x(0),
      clip_y(0),
      clip_width(w),
      clip_height(h),
      text_color_bit(true),
      text_background(nullptr) {
    update_view();
}

void LowLevelRenderer::set_strip(int first_row) {
    strip_first_row = first_row;
    update_view();
}

bool LowLevelRenderer::set_rotation(int degrees) {
    if (degrees % 90 != 0) return false;
    int turns = (degrees / 90) % 4;
    if (turns < 0) turns += 4;
    quarter_turns = turns;
    update_view();
    if (!clip_enabled) reset_clip_rect();
    return true;
}

void LowLevelRenderer::update_view() {
    const bool sideways = quarter_turns % 2 == 1;
    view_width = sideways ? frame_height : frame_width;
    view_height = sideways ? frame_width : frame_height;

    // The panel rows the strip holds, then the same rows seen in the view.
    const int64_t first = max64(strip_first_row, 0);
    const int64_t last = min64(last_of(strip_first_row, strip_rows), frame_height - 1);
    const int64_t top_row = static_cast<int64_t>(frame_height) - 1 - last;
    const int64_t bottom_row = static_cast<int64_t>(frame_height) - 1 - first;
    Area area{0, 0, view_width - 1, view_height - 1};
    switch (quarter_turns) {
        case 0: area.top = to_int(first), area.bottom = to_int(last); break;
        case 1: area.left = to_int(top_row), area.right = to_int(bottom_row); break;
        case 2: area.top = to_int(top_row), area.bottom = to_int(bottom_row); break;
        default: area.left = to_int(first), area.right = to_int(last); break;
    }
    if (first > last || frame_width <= 0) area = Area{0, 0, -1, -1};
    held = area;
    held_columns = area.left <= area.right
                       ? static_cast<uint32_t>(area.right) - static_cast<uint32_t>(area.left) + 1u
                       : 0u;
    held_rows = area.top <= area.bottom
                    ? static_cast<uint32_t>(area.bottom) - static_cast<uint32_t>(area.top) + 1u
                    : 0u;

    // Buffer bit of view pixel (x, y): origin + x * step_x + y * step_y. A
    // panel turned clockwise by 90 degrees shows its column 0 as the view's
    // top row, read from the panel's last row to its first.
    const size_t w = static_cast<size_t>(frame_width);
    const size_t one = 1;
    const size_t top = static_cast<size_t>(strip_first_row) * w;
    const size_t last_row = static_cast<size_t>(frame_height - 1) * w;
    switch (quarter_turns) {
        case 0:  // (x, y)
            bit_origin = 0 - top, bit_step_x = one, bit_step_y = w;
            break;
        case 1:  // (y, H - 1 - x)
            bit_origin = last_row - top, bit_step_x = 0 - w, bit_step_y = one;
            break;
        case 2:  // (W - 1 - x, H - 1 - y)
            bit_origin = last_row + w - 1 - top, bit_step_x = 0 - one, bit_step_y = 0 - w;
            break;
        default:  // (W - 1 - y, x)
            bit_origin = w - 1 - top, bit_step_x = w, bit_step_y = 0 - one;
            break;
    }
}

void LowLevelRenderer::set_font(const monopanel::Font* new_font) { current_font = new_font; }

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
    clip_width = view_width;
    clip_height = view_height;
}

bool LowLevelRenderer::is_clipping_enabled() const { return clip_enabled; }

void LowLevelRenderer::held_bytes(size_t& first, size_t& end) const {
    // The bytes of the strip's rows that lie on the panel; all rows for a
    // whole frame. Rows before or after the panel are left alone.
    first = 0;
    end = 0;
    const int64_t top = max64(strip_first_row, 0);
    const int64_t last = min64(last_of(strip_first_row, strip_rows), frame_height - 1);
    if (top > last || frame_width <= 0) return;
    const size_t w = static_cast<size_t>(frame_width);
    first = static_cast<size_t>(top - strip_first_row) * w / 8;
    end = (static_cast<size_t>(last - strip_first_row + 1) * w + 7) / 8;
}

void LowLevelRenderer::invert_buffer() {
    // Fixed-size blocks the compiler turns into vector operations, then the
    // last few bytes one by one.
    size_t first = 0;
    size_t end = 0;
    held_bytes(first, end);
    uint8_t* bytes = frame_bits + first;
    const size_t count = end - first;
    constexpr size_t block = 64;
    size_t i = 0;
    for (; i + block <= count; i += block) {
        for (size_t k = 0; k < block; ++k) bytes[i + k] = static_cast<uint8_t>(~bytes[i + k]);
    }
    for (; i < count; ++i) bytes[i] = static_cast<uint8_t>(~bytes[i]);
}

void LowLevelRenderer::clear_buffer() {
    size_t first = 0;
    size_t end = 0;
    held_bytes(first, end);
    if (end > first) std::memset(frame_bits + first, 0, end - first);
}

// ---------------------------------------------------------------------------
// The lowest writes

void LowLevelRenderer::write_row(int y, int x_from, int x_to, bool color) {
    const size_t count = static_cast<size_t>(x_to - x_from) + 1;
    const size_t first = bit_of(x_from, y);
    if (bit_step_x == 1) {
        raster::fill_bits(frame_bits, first, count, color);
    } else if (bit_step_x == 0 - size_t{1}) {
        raster::fill_bits(frame_bits, first - (count - 1), count, color);
    } else {
        raster::fill_stride(frame_bits, first, bit_step_x, count, color);
    }
}

void LowLevelRenderer::write_column(int x, int y_from, int y_to, bool color) {
    const size_t count = static_cast<size_t>(y_to - y_from) + 1;
    const size_t first = bit_of(x, y_from);
    if (bit_step_y == 1) {
        raster::fill_bits(frame_bits, first, count, color);
    } else if (bit_step_y == 0 - size_t{1}) {
        raster::fill_bits(frame_bits, first - (count - 1), count, color);
    } else {
        raster::fill_stride(frame_bits, first, bit_step_y, count, color);
    }
}

void LowLevelRenderer::write_pattern(size_t first_bit, size_t step, uint64_t ink, unsigned count,
                                     bool color) {
    const size_t size = packed_frame_size(frame_width, strip_rows);
    if (step == 1) {
        raster::blend_pattern(frame_bits, size, first_bit, ink, count, color);
    } else if (step == 0 - size_t{1}) {
        // Backwards along a buffer row: the same pixels, mirrored.
        raster::blend_pattern(frame_bits, size, first_bit - (count - 1),
                              raster::reverse_pattern(ink, count), count, color);
    } else {
        for (size_t bit = first_bit; ink != 0; ink <<= 1, bit += step) {
            if (ink >> 63) write_bit(bit, color);
        }
    }
}

void LowLevelRenderer::write_row_pattern(int x, int y, uint64_t ink, unsigned count, bool color) {
    write_pattern(bit_of(x, y), bit_step_x, ink, count, color);
}

void LowLevelRenderer::write_row_word(int x, int y, uint32_t ink, unsigned count, bool color) {
    const size_t bit = bit_of(x, y);
    if (bit_step_x == 1) {
        raster::blend_word(frame_bits + (bit >> 3), static_cast<unsigned>(bit & 7), ink, count,
                           color);
    } else {
        write_pattern(bit, bit_step_x, static_cast<uint64_t>(ink) << 32, count, color);
    }
}

void LowLevelRenderer::write_column_pattern(int x, int y, uint64_t ink, unsigned count,
                                            bool color) {
    write_pattern(bit_of(x, y), bit_step_y, ink, count, color);
}

void LowLevelRenderer::paint_area(const Area& rect, Paint paint) {
    if (rect.left > rect.right || rect.top > rect.bottom) return;
    // Along the buffer's rows: the view's rows at 0 and 180 degrees, its
    // columns at 90 and 270.
    const bool by_rows = bit_step_x == 1 || bit_step_x == 0 - size_t{1};
    const int lines = by_rows ? rect.bottom - rect.top : rect.right - rect.left;
    const size_t run = by_rows ? static_cast<size_t>(rect.right - rect.left) + 1
                               : static_cast<size_t>(rect.bottom - rect.top) + 1;
    const size_t along = by_rows ? bit_step_x : bit_step_y;
    const size_t across = by_rows ? bit_step_y : bit_step_x;
    // The run's lowest bit in the buffer.
    size_t first = bit_of(rect.left, rect.top);
    if (along != 1) first -= run - 1;
    auto span = [&](size_t from, size_t count) {
        if (paint == Paint::toggle) {
            raster::toggle_bits(frame_bits, from, count);
        } else {
            raster::fill_bits(frame_bits, from, count, paint == Paint::set);
        }
    };
    const size_t stride = static_cast<size_t>(frame_width);
    if (run == stride && (across == stride || across == 0 - stride)) {
        // Whole buffer rows follow one another: one span covers them.
        const size_t rows = static_cast<size_t>(lines) + 1;
        if (across != stride) first -= (rows - 1) * stride;
        span(first, rows * stride);
        return;
    }
    for (int i = 0; i <= lines; ++i, first += across) {
        span(first, run);
    }
}

void LowLevelRenderer::fill_row(const Area& area, int64_t y, int64_t x_from, int64_t x_to,
                                bool color) {
    if (y < area.top || y > area.bottom) return;
    const int64_t from = max64(min64(x_from, x_to), area.left);
    const int64_t to = min64(max64(x_from, x_to), area.right);
    if (from > to) return;
    write_row(static_cast<int>(y), static_cast<int>(from), static_cast<int>(to), color);
}

void LowLevelRenderer::fill_span(const Area& area, int y, int x_from, int x_to, bool color) {
    if (y < area.top || y > area.bottom) return;
    int from = x_from < x_to ? x_from : x_to;
    int to = x_from < x_to ? x_to : x_from;
    if (from < area.left) from = area.left;
    if (to > area.right) to = area.right;
    if (from > to) return;
    write_row(y, from, to, color);
}

// ---------------------------------------------------------------------------
// Lines and rectangles

void LowLevelRenderer::fill_column(const Area& area, int64_t x, int64_t y_from, int64_t y_to,
                                   bool color) {
    if (x < area.left || x > area.right) return;
    const int64_t from = max64(min64(y_from, y_to), area.top);
    const int64_t to = min64(max64(y_from, y_to), area.bottom);
    if (from > to) return;
    write_column(static_cast<int>(x), static_cast<int>(from), static_cast<int>(to), color);
}

void LowLevelRenderer::draw_vertical_line(int x, int y_from, int y_to, bool color) {
    const Area area = drawable_area();
    if (x < area.left || x > area.right) return;
    const int top = y_from > area.top ? y_from : area.top;
    const int bottom = y_to < area.bottom ? y_to : area.bottom;
    if (top > bottom) return;
    write_column(x, top, bottom, color);
}

namespace {

// The offset across a long line at step t along it. The walk of a line with
// `major` steps along its longer axis and `minor` across (minor <= major)
// is at floor((2 * minor * t + major) / (2 * major)) across after t steps:
// the nearest row (or column) to the exact line, halves rounded up. With
// minor * t < major * 2^32, the 32-bit quotient and remainder of
// minor * t / major give it without a 64-bit division routine.
uint32_t across_at(uint32_t t, uint32_t major, uint32_t minor) {
    const uint64_t product = static_cast<uint64_t>(minor) * t;
    const uint32_t q = divide_below(product, major);
    const uint64_t r = product - static_cast<uint64_t>(q) * major;
    return q + (2 * r >= major ? 1u : 0u);
}

// The steps t in [0, steps] at which a coordinate start + sign * t lies in
// [low, high]; empty when first > last.
void steps_within(int start, bool negative, int low, int high, int64_t steps, int64_t& first,
                  int64_t& last) {
    first = negative ? int64_t{start} - high : int64_t{low} - start;
    last = negative ? int64_t{start} - low : int64_t{high} - start;
    if (first < 0) first = 0;
    if (last > steps) last = steps;
}

}  // namespace

void LowLevelRenderer::draw_long_line(int x1, int y1, int x2, int y2, bool color) {
    // The pixels the walk would set, found from where the line enters the
    // area instead of walking up to it: the steps along the longer axis that
    // land inside the area's extent on that axis, narrowed to those whose
    // offset across (non-decreasing in t) lands inside the other extent.
    const Area area = drawable_area();
    if (area.left > area.right || area.top > area.bottom) return;
    const uint32_t dx = distance(x1, x2);
    const uint32_t dy = distance(y1, y2);
    const bool x_major = dx >= dy;
    const uint32_t major = x_major ? dx : dy;
    const uint32_t minor = x_major ? dy : dx;
    const bool major_negative = x_major ? x2 < x1 : y2 < y1;
    const bool minor_negative = x_major ? y2 < y1 : x2 < x1;
    int64_t t_first = 0;
    int64_t t_last = 0;
    int64_t m_first = 0;
    int64_t m_last = 0;
    steps_within(x_major ? x1 : y1, major_negative, x_major ? area.left : area.top,
                 x_major ? area.right : area.bottom, major, t_first, t_last);
    steps_within(x_major ? y1 : x1, minor_negative, x_major ? area.top : area.left,
                 x_major ? area.bottom : area.right, minor, m_first, m_last);
    if (t_first > t_last || m_first > m_last) return;
    auto across = [&](int64_t t) {
        return int64_t{across_at(static_cast<uint32_t>(t), major, minor)};
    };
    // The first step whose offset across reaches m_first, and the last whose
    // offset stays within m_last, by bisection.
    if (across(t_last) < m_first || across(t_first) > m_last) return;
    int64_t low = t_first;
    int64_t high = t_last;
    while (low < high) {
        const int64_t mid = low + (high - low) / 2;
        if (across(mid) >= m_first) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    const int64_t begin = low;
    high = t_last;
    while (low < high) {
        const int64_t mid = low + (high - low + 1) / 2;
        if (across(mid) <= m_last) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    const int64_t end = low;
    // From there the walk's own steps: rest = 2 * minor * t + major -
    // 2 * major * m stays in [0, 2 * major), below 2^33.
    int64_t m = across(begin);
    const uint64_t two_major = 2 * static_cast<uint64_t>(major);
    uint64_t rest = 2 * (static_cast<uint64_t>(minor) * static_cast<uint64_t>(begin)) + major -
                    two_major * static_cast<uint64_t>(m);
    for (int64_t t = begin; t <= end; ++t) {
        const int64_t a = major_negative ? -t : t;
        const int64_t b = minor_negative ? -m : m;
        const int64_t px = x_major ? x1 + a : x1 + b;
        const int64_t py = x_major ? y1 + b : y1 + a;
        if (px >= area.left && px <= area.right && py >= area.top && py <= area.bottom) {
            write_bit(bit_of(static_cast<int>(px), static_cast<int>(py)), color);
        }
        rest += 2 * static_cast<uint64_t>(minor);
        if (rest >= two_major) {
            rest -= two_major;
            ++m;
        }
    }
}

void LowLevelRenderer::draw_line(int x1, int y1, int x2, int y2, bool color) {
    // The walk visits every pixel between the end points of a horizontal or
    // vertical line, whichever way it runs; those are written directly.
    if (y1 == y2) {
        fill_span(drawable_area(), y1, x1, x2, color);
        return;
    }
    if (x1 == x2) {
        draw_vertical_line(x1, y1 < y2 ? y1 : y2, y1 < y2 ? y2 : y1, color);
        return;
    }
    // Beyond 2^14 steps either way the walk's doubled error would need more
    // than 32 bits and could take long to reach the area: such lines start
    // where they enter it.
    if (distance(x1, x2) > (1u << 14) || distance(y1, y2) > (1u << 14)) {
        draw_long_line(x1, y1, x2, y2, color);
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
    // The pixel index follows the walk, so a visible pixel costs no multiply.
    // It is only used while the point is inside the area, where it is exact.
    size_t index = bit_of(x1, y1);
    auto plot = [&](int px, int py) {
        if (static_cast<uint32_t>(px) - static_cast<uint32_t>(area.left) > columns) return;
        if (static_cast<uint32_t>(py) - static_cast<uint32_t>(area.top) > rows) return;
        raster::apply(bytes[index >> 3], static_cast<uint8_t>(0x80u >> (index & 7)), color);
    };
    const size_t step_x = x1 < x2 ? bit_step_x : 0 - bit_step_x;
    const size_t step_y = y1 < y2 ? bit_step_y : 0 - bit_step_y;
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
    // An empty rectangle has no outline.
    if (w <= 0 || h <= 0) return;
    const int right = to_int(last_of(x, w));
    const int bottom = to_int(last_of(y, h));
    draw_line(x, y, right, y, color);
    draw_line(x, bottom, right, bottom, color);
    draw_line(x, y, x, bottom, color);
    draw_line(right, y, right, bottom, color);
}

LowLevelRenderer::Area LowLevelRenderer::cut_to_area(int x, int y, int w, int h) const {
    if (w <= 0 || h <= 0) return Area{0, 0, -1, -1};
    const Area area = drawable_area();
    return Area{to_int(max64(x, area.left)), to_int(max64(y, area.top)),
                to_int(min64(last_of(x, w), area.right)),
                to_int(min64(last_of(y, h), area.bottom))};
}

void LowLevelRenderer::draw_filled_rectangle(int x, int y, int w, int h, bool color) {
    paint_area(cut_to_area(x, y, w, h), color ? Paint::set : Paint::clear);
}

void LowLevelRenderer::invert_rectangle(int x, int y, int w, int h) {
    paint_area(cut_to_area(x, y, w, h), Paint::toggle);
}

// ---------------------------------------------------------------------------
// Circles

namespace {

// The eight mirror points of a walk pair (x, y), in the order of the circle
// outline and as the bits of an octant mask: 0 (x, y), 1 (y, x), 2 (-y, x),
// 3 (-x, y), 4 (-x, -y), 5 (-y, -x), 6 (y, -x), 7 (x, -y). The walk
// (circle_walk.h) keeps every pair within the disc of its radius.
constexpr unsigned all_octants = 0xFFu;

// Where the outline may write, and with which value.
struct Target {
    uint8_t* bits;
    // Bit of view pixel (x, y): origin + x * step_x + y * step_y, modulo the
    // size type's range (the renderer's rotation and strip).
    size_t origin;
    size_t step_x;
    size_t step_y;
    int left;
    int top;
    int right;
    int bottom;
    bool color;
};

// Writes one bit without a branch on the colour: clear is 0xFF to clear
// bits and 0 to set them.
MONOPANEL_ALWAYS_INLINE void put_bit(uint8_t* bits, size_t bit, uint8_t clear) {
    uint8_t& byte = bits[packed_byte_index(bit)];
    const uint8_t mask = packed_bit_mask(bit);
    byte = static_cast<uint8_t>((byte | mask) ^ (mask & clear));
}

// Circles and corner arcs draw the same octants at every pair.
struct FixedOctants {
    unsigned octants;
    int64_t first_row(int) const { return 0; }
    circle_walk::Rows rows_of(int k, int radius) const {
        return (octants >> k) & 1u ? circle_walk::Rows{0, radius} : circle_walk::Rows{1, 0};
    }
    void restart() {}
    unsigned at(int, int) const { return octants; }
    bool finished() const { return false; }
};

// Point k of a pair: whether its column comes from the walk's y (and its
// row from x) and whether either is mirrored.
constexpr bool swapped(int k) { return k == 1 || k == 2 || k == 5 || k == 6; }
constexpr bool column_negated(int k) { return k >= 2 && k <= 5; }
constexpr bool row_negated(int k) { return k >= 4; }

// The rows of the walk at which point k can land inside the target: its
// row's range and, through rows_with_x(), its column's, both as rows.
circle_walk::Rows visible_rows(int k, int radius, int cx, int cy, const Target& t) {
    const int64_t col_low = column_negated(k) ? int64_t{cx} - t.right : int64_t{t.left} - cx;
    const int64_t col_high = column_negated(k) ? int64_t{cx} - t.left : int64_t{t.right} - cx;
    const int64_t row_low = row_negated(k) ? int64_t{cy} - t.bottom : int64_t{t.top} - cy;
    const int64_t row_high = row_negated(k) ? int64_t{cy} - t.top : int64_t{t.bottom} - cy;
    const bool swap = swapped(k);
    circle_walk::Rows rows =
        circle_walk::rows_with_x(radius, swap ? row_low : col_low, swap ? row_high : col_high);
    const int64_t y_low = swap ? col_low : row_low;
    const int64_t y_high = swap ? col_high : row_high;
    if (y_low > rows.first) rows.first = y_low;
    if (y_high < rows.last) rows.last = y_high;
    return rows;
}

template <typename Octants>
void walk_inside(const Target& t, int cx, int cy, int radius, Octants& octants) {
    // The whole square of the circle lies in the target, so every point is
    // a bit of the buffer; offsets are added modulo the size_t range, which
    // ends on that bit. radius <= 2^29, so err fits 32 bits.
    const size_t centre =
        t.origin + static_cast<size_t>(cx) * t.step_x + static_cast<size_t>(cy) * t.step_y;
    uint8_t* bits = t.bits;
    const uint8_t clear = t.color ? 0x00 : 0xFF;
    circle_walk::walk_rows<int32_t>(radius, octants.first_row(radius), radius, [&](int x, int y) {
        const unsigned m = octants.at(x, y);
        const size_t sx = static_cast<size_t>(x);
        const size_t sy = static_cast<size_t>(y);
        // x and y along the view's rows (a) and down its columns (d).
        const size_t xa = sx * t.step_x;
        const size_t xd = sx * t.step_y;
        const size_t ya = sy * t.step_x;
        const size_t yd = sy * t.step_y;
        if (m & 0x01u) put_bit(bits, centre + xa + yd, clear);
        if (m & 0x02u) put_bit(bits, centre + ya + xd, clear);
        if (m & 0x04u) put_bit(bits, centre - ya + xd, clear);
        if (m & 0x08u) put_bit(bits, centre - xa + yd, clear);
        if (m & 0x10u) put_bit(bits, centre - xa - yd, clear);
        if (m & 0x20u) put_bit(bits, centre - ya - xd, clear);
        if (m & 0x40u) put_bit(bits, centre + ya - xd, clear);
        if (m & 0x80u) put_bit(bits, centre + xa - yd, clear);
        return !octants.finished();
    });
}

template <typename Octants>
void walk_clipped(const Target& t, int cx, int cy, int radius, Octants& octants) {
    // Each point's visible rows are one range of the walk: each point walks
    // its own range, started at its first row, so the cost is bounded by
    // the rows that can be seen. err takes 64 bits for any radius.
    const uint8_t clear = t.color ? 0x00 : 0xFF;
    for (int k = 0; k < 8; ++k) {
        const unsigned bit = 1u << k;
        circle_walk::Rows rows = visible_rows(k, radius, cx, cy, t);
        const circle_walk::Rows drawn = octants.rows_of(k, radius);
        if (drawn.first > rows.first) rows.first = drawn.first;
        if (drawn.last < rows.last) rows.last = drawn.last;
        if (rows.first > rows.last) continue;
        const bool swap = swapped(k);
        const bool column_minus = column_negated(k);
        const bool row_minus = row_negated(k);
        octants.restart();
        circle_walk::walk_rows<int64_t>(radius, rows.first, rows.last, [&](int x, int y) {
            if (octants.at(x, y) & bit) {
                const int64_t across = swap ? y : x;
                const int64_t down = swap ? x : y;
                const int64_t px = column_minus ? int64_t{cx} - across : int64_t{cx} + across;
                const int64_t py = row_minus ? int64_t{cy} - down : int64_t{cy} + down;
                if (px >= t.left && px <= t.right && py >= t.top && py <= t.bottom) {
                    put_bit(t.bits,
                            t.origin + static_cast<size_t>(px) * t.step_x +
                                static_cast<size_t>(py) * t.step_y,
                            clear);
                }
            }
            return !octants.finished();
        });
    }
}

// Draws the points of the walk of `radius` around (cx, cy) that `octants`
// selects, with the walk's cost bounded by the rows that can be seen.
template <typename Octants>
void draw_octants(const Target& t, int cx, int cy, int radius, Octants& octants) {
    if (radius < 0 || t.left > t.right || t.top > t.bottom) return;
    const int64_t r = radius;
    const int64_t x0 = cx - r;
    const int64_t x1 = cx + r;
    const int64_t y0 = cy - r;
    const int64_t y1 = cy + r;
    if (x1 < t.left || x0 > t.right || y1 < t.top || y0 > t.bottom) return;
    if (x0 >= t.left && x1 <= t.right && y0 >= t.top && y1 <= t.bottom && radius <= (1 << 29)) {
        walk_inside(t, cx, cy, radius, octants);
    } else {
        walk_clipped(t, cx, cy, radius, octants);
    }
}

}  // namespace

void LowLevelRenderer::draw_circle(int cx, int cy, int radius, bool color) {
    const Area a = drawable_area();
    FixedOctants octants{all_octants};
    draw_octants(Target{frame_bits, bit_origin, bit_step_x, bit_step_y, a.left, a.top, a.right,
                        a.bottom, color},
                 cx, cy, radius, octants);
}

void LowLevelRenderer::draw_corner_arc(int cx, int cy, int radius, int quadrant, bool color) {
    // Each quadrant is two octants of the circle outline.
    static constexpr uint8_t quadrant_octants[4] = {0x03u, 0xC0u, 0x30u, 0x0Cu};
    if (quadrant < 0 || quadrant > 3) return;
    const Area a = drawable_area();
    FixedOctants octants{quadrant_octants[quadrant]};
    draw_octants(Target{frame_bits, bit_origin, bit_step_x, bit_step_y, a.left, a.top, a.right,
                        a.bottom, color},
                 cx, cy, radius, octants);
}

void LowLevelRenderer::draw_rounded_rectangle(int x, int y, int w, int h, int radius, bool color) {
    // An empty rectangle has no outline.
    if (w <= 0 || h <= 0) return;
    const int r = raster::corner_radius(w, h, radius);

    // The far sides from the last column and row, which callers keep within
    // int even where x + w is not.
    const int right = to_int(last_of(x, w));
    const int bottom = to_int(last_of(y, h));
    // Likewise the near corners' centres: past INT_MAX they and all that
    // follows them lie beyond every buffer.
    const int inner_left = to_int(int64_t{x} + r);
    const int inner_top = to_int(int64_t{y} + r);
    if (w > 2 * r) {
        draw_line(inner_left, y, right - r, y, color);
        draw_line(inner_left, bottom, right - r, bottom, color);
    }
    if (h > 2 * r) {
        draw_line(x, inner_top, x, bottom - r, color);
        draw_line(right, inner_top, right, bottom - r, color);
    }
    if (r >= 1) {
        draw_corner_arc(inner_left, inner_top, r, 2, color);
        draw_corner_arc(right - r, inner_top, r, 1, color);
        draw_corner_arc(inner_left, bottom - r, r, 3, color);
        draw_corner_arc(right - r, bottom - r, r, 0, color);
    }
}

void LowLevelRenderer::draw_filled_circle(int cx, int cy, int radius, bool color) {
    // A position (dx, dy) of the square belongs to the disc when
    // dx * dx + dy * dy <= radius * radius; in each row those positions are
    // the run from -h to h, h the largest with h * h <= radius^2 - dy^2.
    if (radius < 0) return;
    const Area area = drawable_area();
    const int64_t r = radius;
    const int64_t r2 = r * r;
    // Turned sideways the view's columns run along the buffer's rows; the
    // disc is the same by columns, so it is drawn by them.
    const bool by_columns = bit_step_y == 1 || bit_step_y == 0 - size_t{1};
    const int64_t near =
        by_columns ? static_cast<int64_t>(area.left) - cx : static_cast<int64_t>(area.top) - cy;
    const int64_t far =
        by_columns ? static_cast<int64_t>(area.right) - cx : static_cast<int64_t>(area.bottom) - cy;
    // Only the lines inside the area; off them the disc draws nothing.
    const int64_t first = max64(-r, near);
    const int64_t last = min64(r, far);
    if (first > last) return;
    int64_t h = floor_sqrt(r2 - first * first);
    for (int64_t d = first; d <= last; ++d) {
        // h grows towards the middle line and shrinks after it, a step or a
        // few at a time.
        const int64_t room = r2 - d * d;
        while ((h + 1) * (h + 1) <= room) ++h;
        while (h * h > room) --h;
        if (by_columns) {
            fill_column(area, cx + d, cy - h, cy + h, color);
        } else {
            fill_row(area, cy + d, cx - h, cx + h, color);
        }
    }
}

// ---------------------------------------------------------------------------
// Ellipses

namespace {

// A pixel whose position was summed in 64 bits: beyond the int range it is
// off the buffer.
MONOPANEL_ALWAYS_INLINE void set_wide_pixel(LowLevelRenderer& r, int64_t x, int64_t y, bool color) {
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return;
    r.set_pixel(static_cast<int>(x), static_cast<int>(y), color);
}

// Pair (x, y) of a walk in all four quadrants around (cx, cy).
MONOPANEL_ALWAYS_INLINE void set_wide_pixels4(LowLevelRenderer& r, int cx, int cy, int64_t x,
                                              int64_t y, bool color) {
    set_wide_pixel(r, cx + x, cy + y, color);
    set_wide_pixel(r, cx - x, cy + y, color);
    set_wide_pixel(r, cx + x, cy - y, color);
    set_wide_pixel(r, cx - x, cy - y, color);
}

// Both walks step by step from the axes, for an ellipse wholly inside the
// drawable area, where every sum fits an int. The flatter parts above and
// below the centre take one step per column, the steeper parts left and
// right of it one step per row. a2 = rx^2 and b2 = ry^2.
void walk_whole_ellipse(LowLevelRenderer& r, int cx, int cy, int rx, int ry, int64_t a2, int64_t b2,
                        bool color) {
    auto plot4 = [&](int x, int y) {
        r.set_pixel(cx + x, cy + y, color);
        r.set_pixel(cx - x, cy + y, color);
        r.set_pixel(cx + x, cy - y, color);
        r.set_pixel(cx - x, cy - y, color);
    };
    const int64_t fa2 = 4 * a2;
    const int64_t fb2 = 4 * b2;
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

// The pairs of one ellipse walk (radii p, q >= 1) that can be seen: those
// from column `from` to `until` and row `low` to `high`, the walk started at
// the first of them. Exchanged, the walk's columns are the ellipse's rows.
void walk_seen_pairs(LowLevelRenderer& r, int cx, int cy, bool color, int p, int q, int64_t from,
                     int64_t until, int64_t low, int64_t high, bool exchanged) {
    ellipse_walk::Walk walk(p, q);
    walk.skip_to(from, high);
    while (walk.going() && walk.x <= until && walk.y >= low) {
        if (exchanged) {
            set_wide_pixels4(r, cx, cy, walk.y, walk.x, color);
        } else {
            set_wide_pixels4(r, cx, cy, walk.x, walk.y, color);
        }
        walk.step();
    }
}

}  // namespace

void LowLevelRenderer::draw_ellipse(int cx, int cy, int rx, int ry, bool color) {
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

    const Area area = drawable_area();
    if (area.left > area.right || area.top > area.bottom) return;
    const int64_t p = rx < 0 ? -int64_t{rx} : rx;
    const int64_t q = ry < 0 ? -int64_t{ry} : ry;
    if (cx - p >= area.left && cx + p <= area.right && cy - q >= area.top &&
        cy + q <= area.bottom) {
        walk_whole_ellipse(*this, cx, cy, rx, ry, a2, b2, color);
        return;
    }

    // Otherwise each walk starts at the first pair that can be seen, with the
    // state the steps would have reached there, and stops past the last. A
    // pair (x, y) can show only with x_near <= x <= x_far and
    // y_near <= y <= y_far.
    auto near = [](int64_t c, int64_t low, int64_t high) {
        return c < low ? low - c : (c > high ? c - high : 0);
    };
    auto far = [](int64_t c, int64_t low, int64_t high) { return max64(c - low, high - c); };
    const int64_t x_near = near(cx, area.left, area.right);
    const int64_t x_far = far(cx, area.left, area.right);
    const int64_t y_near = near(cy, area.top, area.bottom);
    const int64_t y_far = far(cy, area.top, area.bottom);

    // The flatter parts. Past column |rx| + ry the walk has ended. Without a
    // radius to walk it has one pair at most: with rx = 0 its first, (0, ry),
    // with ry = 0 the centre, and with ry < 0 none.
    if (rx != 0 && ry > 0) {
        if (x_near <= p + ry + 2) {
            walk_seen_pairs(*this, cx, cy, color, static_cast<int>(p), ry, x_near, x_far, y_near,
                            y_far, false);
        }
    } else if (rx == 0) {
        set_wide_pixels4(*this, cx, cy, 0, ry, color);
    } else if (ry == 0) {
        set_wide_pixels4(*this, cx, cy, 0, 0, color);
    }
    // The steeper parts, the same walk with the axes exchanged; alone it has
    // (rx, 0) with ry = 0, the centre with rx = 0, and none with rx < 0.
    if (ry != 0 && rx > 0) {
        if (y_near <= q + rx + 2) {
            walk_seen_pairs(*this, cx, cy, color, static_cast<int>(q), rx, y_near, y_far, x_near,
                            x_far, true);
        }
    } else if (ry == 0) {
        set_wide_pixels4(*this, cx, cy, rx, 0, color);
    } else if (rx == 0) {
        set_wide_pixels4(*this, cx, cy, 0, 0, color);
    }
}

namespace {

// The rows of a filled ellipse with semi-axes a and b (their sizes): row y
// (0 <= y <= b) reaches out to the largest x >= 0 with
// x^2 * b^2 + y^2 * a^2 <= a^2 * b^2, its half-width H(y).
class EllipseRows {
public:
    EllipseRows(uint32_t horizontal, uint32_t vertical)
        : a(horizontal),
          narrow(horizontal <= 46340 && vertical <= 46340),
          aa(uint64_t{horizontal} * horizontal),
          bb(uint64_t{vertical} * vertical) {}

    // Whether (x, y) is inside, x up to a + 1: the terms reach 2^124 and are
    // compared in 128 bits.
    bool inside(uint32_t x, uint32_t y) const {
        using namespace wide_math;
        const Wide left =
            wide_sum(wide_product(uint64_t{x} * x, bb), wide_product(uint64_t{y} * y, aa));
        return !wide_less(wide_product(aa, bb), left);
    }

    // H(y), searched within 0 to top (top >= H(y)); 0 for y beyond b.
    uint32_t half_width(uint32_t y, uint32_t top) const {
        uint32_t lo = 0;
        uint32_t hi = top < a ? top : a;
        while (lo < hi) {
            const uint32_t mid = hi - (hi - lo) / 2;
            if (inside(mid, y)) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        return lo;
    }
    uint32_t half_width(uint32_t y) const { return half_width(y, a); }

    // H(y) for a start at or above it: a few steps down, as a row usually
    // needs, then a search.
    uint32_t half_width_below(uint32_t y, uint32_t start) const {
        for (int tries = 0; tries < 3; ++tries) {
            if (start == 0 || inside(start, y)) return start;
            --start;
        }
        return half_width(y, start);
    }

    const uint32_t a;
    // Both radii up to 46340, where the rows are searched in signed 64 bits.
    const bool narrow;

private:
    const uint64_t aa;
    const uint64_t bb;
};

}  // namespace

void LowLevelRenderer::draw_filled_ellipse(int cx, int cy, int rx, int ry, bool color) {
    const Area area = drawable_area();
    if (area.left > area.right || area.top > area.bottom) return;
    const int64_t x0 = cx;
    fill_row(area, cy, x0 - rx, x0 + rx, color);
    if (ry < 1) return;

    // Rows y = 1 to ry lie at cy - y and cy + y; only those reaching the
    // drawable rows are drawn, so the time follows what can be seen.
    const int64_t near =
        cy < area.top ? int64_t{area.top} - cy : (cy > area.bottom ? int64_t{cy} - area.bottom : 0);
    const int64_t far = max64(int64_t{cy} - area.top, int64_t{area.bottom} - cy);
    const int64_t first = max64(1, near);
    const int64_t last = min64(ry, far);
    if (first > last) return;

    // Each row searches down from the last half-width, lowered by the last
    // shrink, plus one, and stops at the first width inside the ellipse. The
    // half-width of a row never exceeds H(y), and once a search starts at or
    // above H(y) every later one does too (H falls by at most one more per
    // row than it fell the row before). Before that, every row takes its
    // start value: those follow D(y) = rx + y(y + 1) / 2, from hw = rx and
    // shrink 0. So row y has D(y) before the first row where D(y) > H(y),
    // and H(y) from there on. For rx >= 0 that first row is row 1; a
    // negative rx starts below zero and climbs to the ellipse.
    const uint32_t a = rx < 0 ? 0u - static_cast<uint32_t>(rx) : static_cast<uint32_t>(rx);
    const EllipseRows rows(a, static_cast<uint32_t>(ry));
    auto drift = [&](int64_t y) { return int64_t{rx} + y * (y + 1) / 2; };
    int64_t settled = 1;
    if (rx < 0) {
        // D - H grows with y; D passes a, and so H, before y(y + 1) / 2 > 2a.
        int64_t lo = 1, hi = 1;
        while (hi * (hi + 1) / 2 <= 2 * int64_t{a}) hi *= 2;
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (drift(mid) > rows.half_width(static_cast<uint32_t>(mid))) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        settled = lo;
    }

    int64_t y = first;
    for (; y <= last && y < settled; ++y) {
        const int64_t w = drift(y);
        fill_row(area, cy - y, x0 - w, x0 + w, color);
        fill_row(area, cy + y, x0 - w, x0 + w, color);
    }
    if (y > last) return;

    // The two rows before the first one drawn here, for its prediction.
    uint32_t before = y >= 2 ? rows.half_width(static_cast<uint32_t>(y - 2)) : a;
    uint32_t hw = y >= 2 ? rows.half_width(static_cast<uint32_t>(y - 1)) : a;
    if (rows.narrow) {
        // Up to radius 46340 in signed 64 bits, the search a plain step
        // down: over a run of rows its steps add up to the run's length
        // plus the half-width's fall, at most a.
        const int64_t hh = int64_t{ry} * ry;
        const int64_t ww = int64_t{a} * a;
        const int64_t hhww = hh * ww;
        int32_t last_hw = static_cast<int32_t>(hw);
        int32_t last_shrink = static_cast<int32_t>(before - hw);
        for (; y <= last; ++y) {
            const int64_t row_term = y * y * ww;
            int32_t t = last_hw - (last_shrink - 1);
            while (t > 0 && int64_t{t} * t * hh + row_term > hhww) --t;
            last_shrink = last_hw - t;
            last_hw = t;
            fill_row(area, cy - y, x0 - t, x0 + t, color);
            fill_row(area, cy + y, x0 - t, x0 + t, color);
        }
        return;
    }
    for (; y <= last; ++y) {
        // At most a + 1, which fits 32 bits.
        const uint32_t shrink = before - hw;
        const uint32_t start = hw + 1 > shrink ? hw + 1 - shrink : 0;
        before = hw;
        hw = rows.half_width_below(static_cast<uint32_t>(y), start);
        const int64_t w = static_cast<int64_t>(hw);
        fill_row(area, cy - y, x0 - w, x0 + w, color);
        fill_row(area, cy + y, x0 - w, x0 + w, color);
    }
}

// ---------------------------------------------------------------------------
// Angular arcs

namespace {

// The octants an arc draws at each pair of the walk. Along the walk the
// angle atan(y / x) of a pair above its octant's first axis only grows, so
// each octant is switched on and off at whole-degree thresholds of that
// angle; the thresholds are kept in the order the walk meets them and
// tested against the integers of each pair (arc_angle.h). Each threshold
// also has a row before which no pair can reach it, so the walk tests a
// threshold only in the few rows before it is crossed, starts at the first
// switch on, and each octant of a clipped arc walks only its own rows.
class ArcOctants {
public:
    // start and end reduced to 0 to 359.
    ArcOctants(int radius, int start, int end) : walk_radius(radius) {
        if (start > end) {
            // Through 0 degrees: from start up to the full turn, and from 0.
            add_range(start, 360);
            add_range(0, end);
        } else {
            add_range(start, end);
        }
        last_on = -1;
        for (int i = 0; i < count; ++i) {
            if (events[i].on) last_on = i;
        }
    }

    void restart() {
        next = 0;
        mask = 0;
        drawn = 0;
        recheck_row = INT_MIN;
        done = false;
    }

    // No octant is drawn before the first switch on; its angle is the
    // smallest of all (sorted), so the walk may start near it.
    int64_t first_row(int) const { return count > 0 ? events[0].guard : int64_t{walk_radius} + 1; }

    // The rows at which octant k can be switched on: from the row of its
    // first switch on to a row at or after its last switch off.
    circle_walk::Rows rows_of(int k, int) const {
        circle_walk::Rows rows{1, 0};
        bool first = true;
        for (int i = 0; i < count; ++i) {
            const Event& e = events[i];
            if (e.octant != k) continue;
            if (e.on) {
                if (first) rows.first = e.guard;
                first = false;
                rows.last = walk_radius;
            } else {
                rows.last = arc_angle::last_row_at(walk_radius, e.degrees);
            }
        }
        return rows;
    }

    // Between switches the octants stay the same, so most pairs take only
    // the comparison with the row of the next possible switch.
    unsigned at(int x, int y) {
        if (y < recheck_row) return drawn;
        return update(x, y);
    }

    // Nothing is drawn any more and nothing will be switched on.
    bool finished() const { return done; }

private:
    // Octant `octant` is switched on from the first pair whose angle in the
    // octant is at least `degrees`, or off from the first whose angle is
    // above it; no pair before row `guard` does either.
    struct Event {
        int guard;
        uint8_t degrees;
        uint8_t octant;
        bool on;
    };

    MONOPANEL_NOINLINE unsigned update(int x, int y) {
        while (next < count && y >= events[next].guard && reached(events[next], x, y)) {
            const unsigned bit = 1u << events[next].octant;
            mask = events[next].on ? mask | bit : mask & ~bit;
            ++next;
        }
        done = mask == 0 && next > last_on;
        recheck_row = next < count ? events[next].guard : INT_MAX;
        // Point 7 at y = 0 is point 0's pixel, whose angle is 0, not 360;
        // row 1 is then looked at again.
        if (y == 0) {
            drawn = mask & 0x7Fu;
            recheck_row = 1;
        } else {
            drawn = mask;
        }
        return drawn;
    }

    static bool reached(const Event& e, int x, int y) {
        if (e.degrees == 0) return e.on || y > 0;
        if (e.degrees == 45) return x == y;  // only switched on there
        const arc_angle::Side side =
            arc_angle::side_of(static_cast<uint32_t>(x), static_cast<uint32_t>(y), e.degrees);
        return side == arc_angle::Side::above || side == arc_angle::Side::near_above;
    }

    void add(int degrees, int octant, bool on) {
        // Sorted by angle, a switch on before a switch off at the same one.
        // The diagonal pair is past 44 degrees, a switch off at 0 is at row
        // 1, and a row of the walk is at most radius, so the guard fits an
        // int.
        int guard = 0;
        if (degrees == 0) {
            guard = on ? 0 : 1;
        } else {
            guard =
                static_cast<int>(arc_angle::first_row_at(walk_radius, degrees < 45 ? degrees : 44));
        }
        const Event e{guard, static_cast<uint8_t>(degrees), static_cast<uint8_t>(octant), on};
        int i = count++;
        for (; i > 0; --i) {
            const Event& p = events[i - 1];
            if (p.degrees < e.degrees || (p.degrees == e.degrees && (p.on || !e.on))) break;
            events[i] = p;
        }
        events[i] = e;
    }

    // The angles from first to last degrees (0 <= first <= last <= 360).
    // Octant k covers 45k to 45k + 45 degrees; in even octants the angle
    // grows along the walk, in odd ones it falls.
    void add_range(int first, int last) {
        for (int k = 0; k < 8; ++k) {
            const int low = first > 45 * k ? first : 45 * k;
            const int high = last < 45 * k + 45 ? last : 45 * k + 45;
            if (low > high) continue;
            const int from = k % 2 == 0 ? low - 45 * k : 45 * k + 45 - high;
            const int to = k % 2 == 0 ? high - 45 * k : 45 * k + 45 - low;
            add(from, k, true);
            if (to < 45) add(to, k, false);
        }
    }

    int walk_radius;
    // Two ranges of at most eight octants with two switches each; only the
    // first `count` are ever read.
    Event events[32];
    int count = 0;
    int next = 0;
    int last_on = -1;
    unsigned mask = 0;
    // What at() answers until row recheck_row.
    unsigned drawn = 0;
    int recheck_row = INT_MIN;
    bool done = false;
};

}  // namespace

void LowLevelRenderer::draw_arc(int cx, int cy, int radius, int start_angle, int end_angle,
                                bool color) {
    if (radius < 0) return;
    const arc_range::Range range = arc_range::Range::of_degrees(start_angle, end_angle);
    if (radius == 0) {
        // All eight points are the centre, at the angle 0.
        if (range.start == 0 || range.wraps) set_pixel(cx, cy, color);
        return;
    }
    const Area a = drawable_area();
    ArcOctants octants(radius, range.start, range.end);
    draw_octants(Target{frame_bits, bit_origin, bit_step_x, bit_step_y, a.left, a.top, a.right,
                        a.bottom, color},
                 cx, cy, radius, octants);
}

// ---------------------------------------------------------------------------
// Triangles and polygons

void LowLevelRenderer::draw_triangle(int x1, int y1, int x2, int y2, int x3, int y3, bool color) {
    draw_line(x1, y1, x2, y2, color);
    draw_line(x2, y2, x3, y3, color);
    draw_line(x3, y3, x1, y1, color);
}

namespace {

// The column where the edge from (x1, y1) to (x3, y3) crosses row y2, for
// y1 < y2 < y3: x1 + ((y2 - y1) * (x3 - x1)) / (y3 - y1) with the division
// truncating toward zero. The rise and height are below 2^32 and the rise
// is below the height, so |quotient| < |x3 - x1| < 2^32: the product is
// formed exactly from 32-bit magnitudes, and the sum saturates only for an
// edge far outside the buffer.
int split_column(int x1, int y1, int y2, int x3, int y3) {
    const uint32_t rise = distance(y1, y2);
    const uint32_t height = distance(y1, y3);
    const uint32_t run = distance(x1, x3);
    const uint32_t shift = divide_below(static_cast<uint64_t>(rise) * run, height);
    return to_int(x3 >= x1 ? int64_t{x1} + shift : int64_t{x1} - shift);
}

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
        const int x4 = split_column(x1, y1, y2, x3, y3);
        const int y4 = y2;
        fill_bottom_flat_triangle(x1, y1, x2, y2, x4, y4, color);
        fill_top_flat_triangle(x2, y2, x4, y4, x3, y3, color);
    }
}

namespace {

// fl(b - a): the exact difference rounded to single precision once, through
// its magnitude (rounding to nearest is symmetric), so without a 64-bit
// integer conversion.
float difference(int a, int b) {
    const float magnitude = static_cast<float>(distance(a, b));
    return b >= a ? magnitude : -magnitude;
}

// fl(b - a) / fl(d - c).
float edge_slope(int a, int b, int c, int d) { return difference(a, b) / difference(c, d); }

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
    // Rows above the area still take their steps, all at once; rows below it
    // are never reached.
    const int64_t last = min64(y2, area.bottom);
    int64_t first = y1;
    if (first < area.top) {
        if (area.top > last) return;
        const uint64_t skipped = static_cast<uint64_t>(area.top - first);
        pa = float_steps::step_many(pa, slope_a, skipped);
        pb = float_steps::step_many(pb, slope_b, skipped);
        first = area.top;
    }
    for (int64_t y = first; y <= last; ++y) {
        fill_row(area, y, truncate(pa), truncate(pb), color);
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
    // take their steps, all at once; rows above it are never reached.
    const int64_t last = max64(static_cast<int64_t>(y1) + 1, area.top);
    int64_t first = y3;
    if (first > area.bottom) {
        if (area.bottom < last) return;
        const uint64_t skipped = static_cast<uint64_t>(first - area.bottom);
        pa = float_steps::step_many(pa, -slope_a, skipped);
        pb = float_steps::step_many(pb, -slope_b, skipped);
        first = area.bottom;
    }
    for (int64_t y = first; y >= last; --y) {
        fill_row(area, y, truncate(pa), truncate(pb), color);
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

namespace {

// One flat half of a fan triangle: rows first..last, both edges starting at
// the apex column and moving by their slopes one row at a time, downward
// from an apex on row first or upward from an apex on row last, exactly as
// the filled triangle's halves step them.
struct FanHalf {
    int64_t first;
    int64_t last;
    bool upward;
    float start;
    float slope_a;
    float slope_b;
};

// The halves draw_filled_triangle fills for these vertices: none, one or two.
int fan_halves(int x1, int y1, int x2, int y2, int x3, int y3, FanHalf* out) {
    if (y1 > y2) swap_vertices(x1, y1, x2, y2);
    if (y1 > y3) swap_vertices(x1, y1, x3, y3);
    if (y2 > y3) swap_vertices(x2, y2, x3, y3);
    // Bottom-flat: apex (x1, y1), the other two on row yb.
    const auto bottom_flat = [](int xa, int ya, int xb, int yb, int xc) {
        return FanHalf{ya,
                       yb,
                       false,
                       static_cast<float>(xa),
                       yb != ya ? edge_slope(xa, xb, ya, yb) : 0.0f,
                       yb != ya ? edge_slope(xa, xc, ya, yb) : 0.0f};
    };
    // Top-flat: two on row yt, apex (xr, yr); the row yt itself is not filled.
    const auto top_flat = [](int xp, int yt, int xq, int xr, int yr) {
        return FanHalf{int64_t{yt} + 1,
                       yr,
                       true,
                       static_cast<float>(xr),
                       yr != yt ? edge_slope(xp, xr, yt, yr) : 0.0f,
                       yr != yt ? edge_slope(xq, xr, yt, yr) : 0.0f};
    };
    if (y2 == y3) {
        out[0] = bottom_flat(x1, y1, x2, y2, x3);
        return 1;
    }
    if (y1 == y2) {
        out[0] = top_flat(x1, y1, x2, x3, y3);
        return 1;
    }
    const int x4 = split_column(x1, y1, y2, x3, y3);
    out[0] = bottom_flat(x1, y1, x2, y2, x4);
    out[1] = top_flat(x2, y2, x4, x3, y3);
    return 2;
}

}  // namespace

void LowLevelRenderer::draw_filled_polygon(const std::pair<int, int>* points, size_t count,
                                           bool color) {
    // The pixels are those of a fan of filled triangles around the first
    // point, but each row is written once per run of touching spans: the
    // fan's spans are gathered for a band of rows at a time, merging each
    // into the row's open run, and a run is written when a span that does
    // not touch it arrives or the band ends.
    if (points == nullptr || count < 3) return;
    const Area area = drawable_area();
    if (area.left > area.right || area.top > area.bottom) return;
    int low = points[0].second;
    int high = low;
    for (size_t i = 1; i < count; ++i) {
        if (points[i].second < low) low = points[i].second;
        if (points[i].second > high) high = points[i].second;
    }
    const int64_t top = max64(low, area.top);
    const int64_t bottom = min64(high, area.bottom);
    constexpr int kBand = 32;
    struct Run {
        int64_t from;
        int64_t to;
    };
    Run runs[kBand];
    const auto& p0 = points[0];
    for (int64_t band = top; band <= bottom; band += kBand) {
        const int64_t band_last = min64(band + (kBand - 1), bottom);
        for (auto& run : runs) run = Run{1, 0};
        const auto add = [&](int64_t y, float pa, float pb) {
            const int64_t a = truncate(pa);
            const int64_t b = truncate(pb);
            const int64_t from = max64(min64(a, b), area.left);
            const int64_t to = min64(max64(a, b), area.right);
            if (from > to) return;
            Run& run = runs[y - band];
            if (run.from > run.to) {
                run = Run{from, to};
            } else if (from <= run.to + 1 && to + 1 >= run.from) {
                run = Run{min64(from, run.from), max64(to, run.to)};
            } else {
                fill_row(area, y, run.from, run.to, color);
                run = Run{from, to};
            }
        };
        for (size_t i = 1; i + 1 < count; ++i) {
            const auto& p1 = points[i];
            const auto& p2 = points[i + 1];
            const int64_t y_min = min64(p0.second, min64(p1.second, p2.second));
            const int64_t y_max = max64(p0.second, max64(p1.second, p2.second));
            if (y_max < band || y_min > band_last) continue;
            FanHalf halves[2];
            const int n =
                fan_halves(p0.first, p0.second, p1.first, p1.second, p2.first, p2.second, halves);
            for (int h = 0; h < n; ++h) {
                const FanHalf& f = halves[h];
                const int64_t from = max64(f.first, band);
                const int64_t to = min64(f.last, band_last);
                if (from > to) continue;
                if (!f.upward) {
                    const uint64_t skipped = static_cast<uint64_t>(from - f.first);
                    float pa = float_steps::step_many(f.start, f.slope_a, skipped);
                    float pb = float_steps::step_many(f.start, f.slope_b, skipped);
                    for (int64_t y = from; y <= to; ++y) {
                        add(y, pa, pb);
                        pa = pa + f.slope_a;
                        pb = pb + f.slope_b;
                    }
                } else {
                    const uint64_t skipped = static_cast<uint64_t>(f.last - to);
                    float pa = float_steps::step_many(f.start, -f.slope_a, skipped);
                    float pb = float_steps::step_many(f.start, -f.slope_b, skipped);
                    for (int64_t y = to; y >= from; --y) {
                        add(y, pa, pb);
                        pa = pa - f.slope_a;
                        pb = pb - f.slope_b;
                    }
                }
            }
        }
        for (int64_t y = band; y <= band_last; ++y) {
            const Run& run = runs[y - band];
            if (run.from <= run.to) fill_row(area, y, run.from, run.to, color);
        }
    }
}

// ---------------------------------------------------------------------------
// Bitmaps

void LowLevelRenderer::draw_bitmap(const uint8_t* bitmap, int x, int y, int w, int h, bool invert) {
    if (w <= 0 || h <= 0) return;
    // The rows and columns of the bitmap that land in the area, found once.
    const Area area = drawable_area();
    const int64_t col_first = max64(0, static_cast<int64_t>(area.left) - x);
    const int64_t col_last = min64(w - 1, static_cast<int64_t>(area.right) - x);
    const int64_t row_first = max64(0, static_cast<int64_t>(area.top) - y);
    const int64_t row_last = min64(h - 1, static_cast<int64_t>(area.bottom) - y);
    if (col_first > col_last || row_first > row_last) return;
    const size_t bitmap_size = packed_frame_size(w, h);
    const size_t stride = static_cast<size_t>(w);
    const bool color = text_color_bit;

    if (bit_step_x == 1) {
        // Upright: each bitmap row is a run of a buffer row, blended a
        // destination byte at a time.
        const size_t count = static_cast<size_t>(col_last - col_first + 1);
        const size_t size = packed_frame_size(frame_width, strip_rows);
        size_t from = static_cast<size_t>(row_first) * stride + static_cast<size_t>(col_first);
        if (count == stride && bit_step_y == count && count == static_cast<size_t>(frame_width)) {
            // Whole rows on both sides follow one another: one run covers them.
            raster::blend_bits(
                frame_bits, size, bit_of(0, static_cast<int>(y + row_first)), bitmap, bitmap_size,
                from, count * static_cast<size_t>(row_last - row_first + 1), invert, color);
            return;
        }
        for (int64_t row = row_first; row <= row_last; ++row, from += stride) {
            const int vx = static_cast<int>(x + col_first);
            const int vy = static_cast<int>(y + row);
            raster::blend_bits(frame_bits, size, bit_of(vx, vy), bitmap, bitmap_size, from, count,
                               invert, color);
        }
        return;
    }
    if (bit_step_x == 0 - size_t{1}) {
        // Upside down: the same rows, mirrored a few bytes at a time.
        for (int64_t row = row_first; row <= row_last; ++row) {
            for (int64_t col = col_first; col <= col_last; col += 56) {
                const unsigned n = static_cast<unsigned>(min64(56, col_last - col + 1));
                const size_t from = static_cast<size_t>(row) * stride + static_cast<size_t>(col);
                uint64_t ink = raster::read_pattern(bitmap, bitmap_size, from, n);
                if (invert) ink = ~ink & (~uint64_t{0} << (64 - n));
                write_row_pattern(static_cast<int>(x + col), static_cast<int>(y + row), ink, n,
                                  color);
            }
        }
        return;
    }
    // Sideways: each bitmap column is a run of a buffer row. Eight columns
    // at a time, eight rows of them are read as bytes and turned into eight
    // column bytes at once; 56 rows of each column are then blended along a
    // buffer row a few bytes at a time.
    for (int64_t col = col_first; col <= col_last; col += 8) {
        const int cols = static_cast<int>(min64(8, col_last - col + 1));
        for (int64_t row = row_first; row <= row_last; row += 56) {
            const unsigned n = static_cast<unsigned>(min64(56, row_last - row + 1));
            uint64_t ink[8] = {};
            for (unsigned i = 0; i < n; i += 8) {
                const unsigned m = n - i < 8 ? n - i : 8;
                uint64_t block = 0;  // row t of the eight in byte t, the first highest
                size_t k = static_cast<size_t>(row + i) * stride + static_cast<size_t>(col);
                for (unsigned t = 0; t < m; ++t, k += stride) {
                    block |= static_cast<uint64_t>(
                                 raster::read_byte_at(bitmap, k, static_cast<unsigned>(cols)))
                             << (56 - 8 * t);
                }
                block = raster::transpose_8x8(block);
                for (int j = 0; j < cols; ++j) {
                    ink[j] |= ((block >> (56 - 8 * j)) & 0xFFu) << (56 - i);
                }
            }
            const uint64_t keep = ~uint64_t{0} << (64 - n);
            for (int j = 0; j < cols; ++j) {
                const uint64_t column = (invert ? ~ink[j] : ink[j]) & keep;
                if (column == 0) continue;
                write_column_pattern(static_cast<int>(x + col + j), static_cast<int>(y + row),
                                     column, n, color);
            }
        }
    }
}

}  // namespace monopanel
