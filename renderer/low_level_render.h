#ifndef MONOPANEL_RENDERER_LOW_LEVEL_RENDER_H
#define MONOPANEL_RENDERER_LOW_LEVEL_RENDER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "renderer/packed_frame.h"

namespace monopanel {

class Font;
struct Glyph;

// Drawing engine over a caller-owned packed 1-bpp buffer.
//
// Pixel (x, y) of a W-wide image is bit 7 - (i % 8) of byte i / 8, where
// i = y * W + x: most significant bit first, rows not padded. The renderer
// owns nothing and allocates nothing. set_pixel defines a pixel write: it
// drops pixels outside the buffer or the clip rectangle. Filled shapes, bitmaps
// and straight lines write whole spans and bytes instead, clipped once per row,
// and leave exactly the bits that pixel-by-pixel writes would; so no argument
// can make a primitive write outside the caller's buffer.
class LowLevelRenderer {
public:
    // frame is a w x h image; it must hold at least (w * h + 7) / 8 bytes and
    // outlive the renderer's use. It is neither read nor written here.
    LowLevelRenderer(uint8_t* frame, int w, int h);

    // The drawing's size: the frame's columns and rows as the reader sees
    // them.
    int width() const { return frame_width; }
    int height() const { return frame_height; }
    // The caller's buffer, as given to the constructor.
    uint8_t* buffer() const { return frame_bits; }

    void set_font(const Font* new_font);
    void set_text_color(bool color);

    // The rectangle is stored as given (not normalised, not intersected with
    // the buffer). A zero or negative size lets no pixel through.
    void set_clip_rect(int x, int y, int w, int h);
    void reset_clip_rect();
    bool is_clipping_enabled() const;
    bool is_point_in_clip_rect(int x, int y) {
        if (!clip_enabled) return true;
        // Differences taken unsigned cannot overflow, and a size of zero or
        // less lets nothing through, wherever the rectangle lies.
        return x >= clip_x && y >= clip_y && clip_width > 0 && clip_height > 0 &&
               static_cast<uint32_t>(x) - static_cast<uint32_t>(clip_x) <
                   static_cast<uint32_t>(clip_width) &&
               static_cast<uint32_t>(y) - static_cast<uint32_t>(clip_y) <
                   static_cast<uint32_t>(clip_height);
    }

    // Whole-byte operations over (width * height + 7) / 8 bytes; they ignore
    // the clip rectangle.
    void invert_buffer();
    void clear_buffer();

    // Defined here so that callers drawing pixel by pixel inline it.
    void set_pixel(int x, int y, bool color) {
        if (x < 0 || x >= frame_width || y < 0 || y >= frame_height) return;
        if (!is_point_in_clip_rect(x, y)) return;
        set_packed_pixel(frame_bits, frame_width, x, y, color);
    }

    // The pixel at (x, y), or false outside the buffer; the clip rectangle
    // does not hide pixels from reading.
    bool get_pixel(int x, int y) const {
        if (x < 0 || x >= frame_width || y < 0 || y >= frame_height) return false;
        return get_packed_pixel(frame_bits, frame_width, x, y);
    }

    // Lines and rectangles.
    void draw_line(int x1, int y1, int x2, int y2, bool color);
    void draw_rectangle(int x, int y, int w, int h, bool color);
    void draw_filled_rectangle(int x, int y, int w, int h, bool color);

    // Circles, corner arcs and rounded rectangles. Quadrant codes of
    // draw_corner_arc: 0 lower right, 1 upper right, 2 upper left, 3 lower
    // left; any other code draws nothing.
    void draw_rounded_rectangle(int x, int y, int w, int h, int radius, bool color);
    void draw_corner_arc(int cx, int cy, int radius, int quadrant, bool color);
    void draw_circle(int cx, int cy, int radius, bool color);
    void draw_filled_circle(int cx, int cy, int radius, bool color);

    // Axis-aligned ellipses with semi-axes rx and ry.
    void draw_ellipse(int cx, int cy, int rx, int ry, bool color);
    void draw_filled_ellipse(int cx, int cy, int rx, int ry, bool color);

    // Part of a circle outline from start_angle clockwise on screen to
    // end_angle, in whole degrees from the positive x axis, both included.
    void draw_arc(int cx, int cy, int radius, int start_angle, int end_angle, bool color);

    // Triangles and polygons.
    void draw_triangle(int x1, int y1, int x2, int y2, int x3, int y3, bool color);
    void draw_filled_triangle(int x1, int y1, int x2, int y2, int x3, int y3, bool color);
    // Vertex 1 is the apex; vertices 2 and 3 share its bottom row (y2 == y3, y1 <= y2).
    void fill_bottom_flat_triangle(int x1, int y1, int x2, int y2, int x3, int y3, bool color);
    // Vertices 1 and 2 share the top row (y1 == y2); vertex 3 is the apex below.
    // The top row itself is not drawn.
    void fill_top_flat_triangle(int x1, int y1, int x2, int y2, int x3, int y3, bool color);
    void draw_polygon(const std::vector<std::pair<int, int>>& points, bool color);
    void draw_filled_polygon(const std::vector<std::pair<int, int>>& points, bool color);
    // The same from count points in an array, for callers without a heap.
    void draw_polygon(const std::pair<int, int>* points, size_t count, bool color);
    void draw_filled_polygon(const std::pair<int, int>* points, size_t count, bool color);

    // Draws the set bits of a packed 1-bpp bitmap of w x h pixels (rows not
    // padded) in the text colour; with invert the clear bits are drawn
    // instead. Other pixels keep their values.
    void draw_bitmap(const uint8_t* bitmap, int x, int y, int w, int h, bool invert);

    // Text in the current font and text colour; (x, y) is the top-left of the
    // font's cell. Text is UTF-8: a code point the font lacks draws the
    // font's fallback glyph, and so does each malformed sequence; control
    // characters without a glyph draw nothing. The character operations
    // return the width they advanced over (the glyph's advance times the
    // scale; 0 when nothing is drawn); the string operations add spacing
    // after every character, including undrawn ones. text_width() and
    // char_width() in fonts/text_width.h measure by the same rule.
    int draw_char_vcol(int x, int y, char c);
    int draw_char_scaled(int x, int y, char c, int scale);
    int draw_char_scaled(int x, int y, char32_t code_point, int scale);
    // A standard string is drawn over its whole stored length (a NUL byte is
    // one undrawn character); a character pointer up to its first NUL.
    // A null pointer draws nothing.
    void draw_string(int x, int y, const std::string& text, int spacing);
    void draw_string(int x, int y, const char* text, int spacing);
    void draw_string_scaled(int x, int y, const char* text, int scale, int spacing);

private:
    // The pixels a primitive may write: the buffer, narrowed to the clip
    // rectangle while clipping is enabled. Bounds are inclusive; the area is
    // empty when left > right or top > bottom.
    struct Area {
        int left;
        int top;
        int right;
        int bottom;
    };
    // Inline: every primitive starts with it.
    Area drawable_area() const {
        Area area{0, 0, frame_width - 1, frame_height - 1};
        if (!clip_enabled) return area;
        // A size of zero or less lets nothing through. Otherwise the clip's
        // last column is clip_x + (clip_width - 1), which passes INT_MAX
        // exactly when clip_x > INT_MAX - (clip_width - 1); the buffer's
        // last column then bounds the area anyway. All of it in 32 bits.
        if (clip_width <= 0 || clip_height <= 0) return Area{0, 0, -1, -1};
        if (clip_x > area.left) area.left = clip_x;
        if (clip_y > area.top) area.top = clip_y;
        if (clip_x <= area.right - (clip_width - 1)) area.right = clip_x + (clip_width - 1);
        if (clip_y <= area.bottom - (clip_height - 1)) area.bottom = clip_y + (clip_height - 1);
        return area;
    }
    // Row y between columns x_from and x_to, in either order, cut to the area.
    // Wide arguments so that a caller's end points never overflow.
    void fill_row(const Area& area, int64_t y, int64_t x_from, int64_t x_to, bool color);
    // The same for end points that are ints, in 32-bit arithmetic.
    void fill_span(const Area& area, int y, int x_from, int x_to, bool color);
    void draw_vertical_line(int x, int y_from, int y_to, bool color);

    // Draws a glyph of the current font with its cell at (x, y) and returns
    // its advance times the scale; a null glyph draws nothing.
    int draw_glyph(int x, int y, const Glyph* glyph, int scale);
    // The one string loop behind the string operations.
    void draw_text(int x, int y, const char* text, size_t length, int scale, int spacing);

    uint8_t* frame_bits;
    int frame_width;
    int frame_height;
    const Font* current_font;
    bool clip_enabled;
    int clip_x;
    int clip_y;
    int clip_width;
    int clip_height;
    bool text_color_bit;
};

}  // namespace monopanel

#ifndef MONOPANEL_NO_GLOBAL_NAMES
using monopanel::LowLevelRenderer;
#endif

#endif
