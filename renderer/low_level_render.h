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

// Where text goes about a point. Horizontally the ink is placed: left puts
// its first column on x, right its last, center centres it on x (the left
// margin one pixel less than the right where the ink is odd). Vertically the
// font's cell is placed, so that a changing string does not move: top puts
// the cell's first row on y, bottom its last, middle centres the cell on y,
// and baseline puts the last row above the baseline (row ascent - 1) on y.
enum class HorizontalAlign : uint8_t { left, center, right };
enum class VerticalAlign : uint8_t { top, baseline, middle, bottom };

// What a text box does with text that does not fit its height: cut it at the
// box (the next line shows as far as the box reaches), or end the last line
// that fits with an ellipsis ("…" where the font has it, else "...").
enum class TextOverflow : uint8_t { cut, ellipsis };

struct TextBoxStyle {
    HorizontalAlign align = HorizontalAlign::left;  // of each line in the box
    int scale = 1;
    int spacing = 1;       // after each character, times the scale
    int line_spacing = 0;  // pixels added to the font's line height times the scale
    TextOverflow overflow = TextOverflow::ellipsis;
};

// What draw_text_box did: the lines it drew (a line cut by the box counts),
// and whether all of the text is shown.
struct TextBoxResult {
    int lines;
    bool fitted;
};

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
    // A w x h panel drawn a strip at a time: strip holds strip_rows whole rows
    // of it, at least (w * strip_rows + 7) / 8 bytes, and stands for the
    // panel's rows from 0 on until set_strip moves it. Pixels of the panel
    // outside the strip are dropped, so the same drawing done once per strip
    // leaves, strip after strip, exactly the rows of the whole frame.
    LowLevelRenderer(uint8_t* strip, int w, int h, int strip_rows);

    // The strip now holds the panel's rows first_row ... first_row +
    // strip_height() - 1 (rows of the panel as its memory is laid out, before
    // any rotation). Rows past the panel's last one are never drawn.
    void set_strip(int first_row);
    int strip_top() const { return strip_first_row; }
    int strip_height() const { return strip_rows; }

    // How the panel is turned when mounted, clockwise: 0, 90, 180 or 270
    // degrees (other multiples of 90 count modulo 360). Every call then takes
    // coordinates as the reader sees the mounted panel, (0, 0) at the top
    // left, and text stays upright. Returns false and keeps the rotation for
    // an angle that is no multiple of 90. The clip rectangle is kept as given,
    // in the new coordinates; without clipping it follows the new size.
    bool set_rotation(int degrees);
    int rotation() const { return quarter_turns * 90; }

    // The drawing's size as the reader sees it: the panel's width and height,
    // exchanged at 90 and 270 degrees; the whole panel also in a strip.
    int width() const { return view_width; }
    int height() const { return view_height; }
    // The caller's buffer (frame or strip), as given to the constructor.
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

    // Whole-byte operations over the buffer's pixels on the panel, (width *
    // height + 7) / 8 bytes for a whole frame; they ignore the clip rectangle.
    void invert_buffer();
    void clear_buffer();

    // Defined here so that callers drawing pixel by pixel inline it.
    void set_pixel(int x, int y, bool color) {
        if (!in_buffer(x, y)) return;
        if (!is_point_in_clip_rect(x, y)) return;
        write_bit(bit_of(x, y), color);
    }

    // The pixel at (x, y), or false outside the buffer (or the strip); the
    // clip rectangle does not hide pixels from reading.
    bool get_pixel(int x, int y) const {
        if (!in_buffer(x, y)) return false;
        const size_t bit = bit_of(x, y);
        return (frame_bits[packed_byte_index(bit)] & packed_bit_mask(bit)) != 0;
    }

    // Lines and rectangles.
    void draw_line(int x1, int y1, int x2, int y2, bool color);
    void draw_rectangle(int x, int y, int w, int h, bool color);
    void draw_filled_rectangle(int x, int y, int w, int h, bool color);
    // Complements every pixel of the rectangle once.
    void invert_rectangle(int x, int y, int w, int h);

    // Circles, corner arcs and rounded rectangles. Quadrant codes of
    // draw_corner_arc: 0 lower right, 1 upper right, 2 upper left, 3 lower
    // left; any other code draws nothing.
    void draw_rounded_rectangle(int x, int y, int w, int h, int radius, bool color);
    // Every pixel on and inside draw_rounded_rectangle's outline.
    void draw_filled_rounded_rectangle(int x, int y, int w, int h, int radius, bool color);
    void draw_corner_arc(int cx, int cy, int radius, int quadrant, bool color);
    void draw_circle(int cx, int cy, int radius, bool color);
    void draw_filled_circle(int cx, int cy, int radius, bool color);

    // Axis-aligned ellipses with semi-axes rx and ry.
    void draw_ellipse(int cx, int cy, int rx, int ry, bool color);
    void draw_filled_ellipse(int cx, int cy, int rx, int ry, bool color);

    // Part of a circle outline from start_angle clockwise on screen to
    // end_angle, in whole degrees from the positive x axis, both included.
    void draw_arc(int cx, int cy, int radius, int start_angle, int end_angle, bool color);

    // Strokes wider than a pixel. A thick line of width 1 is draw_line's;
    // from 2 on it is the pixels whose centres lie within width / 2 of the
    // segment, ends rounded (4 * distance^2 <= width^2), for |x2 - x1| and
    // |y2 - y1| below max_thick_line_span and widths below
    // max_thick_line_width; past those, and for widths of 0 or less, nothing
    // is drawn.
    static constexpr int max_thick_line_span = 65536;
    static constexpr int max_thick_line_width = 16384;
    void draw_thick_line(int x1, int y1, int x2, int y2, int width, bool color);
    // The rectangle's pixels outside the rectangle inset by thickness on
    // every side; a thickness that reaches the middle fills it.
    void draw_thick_rectangle(int x, int y, int w, int h, int thickness, bool color);
    // draw_filled_circle's pixels of outer_radius less those of outer_radius
    // - thickness.
    void draw_ring(int cx, int cy, int outer_radius, int thickness, bool color);
    // The ring's pixels whose angle lies in the range, by draw_arc's rule.
    void draw_thick_arc(int cx, int cy, int radius, int thickness, int start_angle, int end_angle,
                        bool color);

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

    // With an opaque background every text call first fills the text's
    // advance box (its advance wide, the cell's height tall, scaled) in the
    // other colour, then draws the glyphs. Off by default.
    void set_text_background(bool opaque);

    // A string placed about (x, y) by the alignments above; returns where its
    // ink went, left and top on the frame.
    struct InkBox {
        int left;
        int top;
        int width;
        int height;
    };
    InkBox draw_text_aligned(int x, int y, const char* text, HorizontalAlign horizontal,
                             VerticalAlign vertical, int scale, int spacing);
    InkBox draw_text_aligned(int x, int y, const std::string& text, HorizontalAlign horizontal,
                             VerticalAlign vertical, int scale, int spacing);

    // Text set into the box (x, y, w, h): lines wrapped at spaces to the
    // box's width (a word wider than the box breaks between characters), a
    // new line at each '\n', each line aligned on its own, one line below the
    // other from the box's top by the font's line height plus the line
    // spacing. Nothing is drawn outside the box.
    TextBoxResult draw_text_box(int x, int y, int w, int h, const char* text,
                                const TextBoxStyle& style);
    TextBoxResult draw_text_box(int x, int y, int w, int h, const std::string& text,
                                const TextBoxStyle& style);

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
        Area area = held;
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
    // Column x between rows y_from and y_to, in either order, cut to the area.
    void fill_column(const Area& area, int64_t x, int64_t y_from, int64_t y_to, bool color);
    void draw_vertical_line(int x, int y_from, int y_to, bool color);
    // A sloped line more than 2^14 steps long, from where it enters the area.
    void draw_long_line(int x1, int y1, int x2, int y2, bool color);
    // Every pixel of a rectangle inside the area, set, cleared or toggled, a
    // run along the buffer's rows at a time whichever way the view is turned.
    enum class Paint { clear, set, toggle };
    void paint_area(const Area& rect, Paint paint);
    // The pixels of the rectangle (x, y, w, h) that the area holds; empty for
    // w or h <= 0.
    Area cut_to_area(int x, int y, int w, int h) const;

    // The lowest writes, for pixels already cut to the drawable area. A row
    // or a column of the view is a run along a row or a column of the buffer,
    // forwards or backwards, depending on the rotation.
    void write_row(int y, int x_from, int x_to, bool color);     // x_from <= x_to
    void write_column(int x, int y_from, int y_to, bool color);  // y_from <= y_to
    // The count (1 to 57) pixels from (x, y) rightwards, or downwards, whose
    // bits in ink are set, the first pixel in the most significant bit.
    void write_row_pattern(int x, int y, uint64_t ink, unsigned count, bool color);
    void write_column_pattern(int x, int y, uint64_t ink, unsigned count, bool color);
    void write_pattern(size_t first_bit, size_t step, uint64_t ink, unsigned count, bool color);
    // The same for count (1 to 32) pixels in a word, touching upright only
    // the bytes that hold them.
    void write_row_word(int x, int y, uint32_t ink, unsigned count, bool color);
    // The bytes first ... end - 1 of the buffer hold the panel's pixels.
    void held_bytes(size_t& first, size_t& end) const;

    // Draws a glyph of the current font with its cell at (x, y) and returns
    // its advance times the scale; a null glyph draws nothing.
    int draw_glyph(int x, int y, const Glyph* glyph, int scale, const Area& area);
    // The one string loop behind the string operations; the opaque
    // background is filled here.
    void draw_text(int x, int y, const char* text, size_t length, int scale, int spacing);
    // Fills the advance box of a string, or with a glyph of that glyph.
    void fill_text_background(int x, int y, const char* text, size_t length, const Glyph* glyph,
                              int scale, int spacing);
    // The string loop without the background.
    void draw_glyphs(int x, int y, const char* text, size_t length, int scale, int spacing);
    InkBox draw_aligned(int x, int y, const char* text, size_t length, HorizontalAlign horizontal,
                        VerticalAlign vertical, int scale, int spacing);
    TextBoxResult draw_box(int x, int y, int w, int h, const char* text, size_t length,
                           const TextBoxStyle& style);

    // Whether (x, y) lies in the panel and in the strip.
    bool in_buffer(int x, int y) const {
        return static_cast<uint32_t>(x) - static_cast<uint32_t>(held.left) < held_columns &&
               static_cast<uint32_t>(y) - static_cast<uint32_t>(held.top) < held_rows;
    }
    // The buffer's bit of (x, y), for a point in the buffer: the rotation and
    // the strip are one linear map, taken modulo the size type's range so
    // that negative steps need no signs.
    size_t bit_of(int x, int y) const {
        return bit_origin + static_cast<size_t>(x) * bit_step_x +
               static_cast<size_t>(y) * bit_step_y;
    }
    void write_bit(size_t bit, bool color) {
        uint8_t& byte = frame_bits[packed_byte_index(bit)];
        const uint8_t mask = packed_bit_mask(bit);
        byte = static_cast<uint8_t>(color ? byte | mask : byte & ~mask);
    }
    // Recomputes the view size, the held area and the bit map after a change
    // of rotation or strip.
    void update_view();

    uint8_t* frame_bits;
    int frame_width;   // the panel's columns as its memory is laid out
    int frame_height;  // the panel's rows, all of them also for a strip
    int strip_first_row;
    int strip_rows;
    int quarter_turns;
    int view_width;
    int view_height;
    Area held;  // the view's pixels that the buffer holds
    uint32_t held_columns;
    uint32_t held_rows;
    size_t bit_origin;
    size_t bit_step_x;
    size_t bit_step_y;
    const Font* current_font;
    bool clip_enabled;
    int clip_x;
    int clip_y;
    int clip_width;
    int clip_height;
    bool text_color_bit;
    // The background fill of opaque text, or null.
    void (LowLevelRenderer::*text_background)(int x, int y, const char* text, size_t length,
                                              const Glyph* glyph, int scale, int spacing);
};

}  // namespace monopanel

#ifndef MONOPANEL_NO_GLOBAL_NAMES
using monopanel::LowLevelRenderer;
#endif

#endif
