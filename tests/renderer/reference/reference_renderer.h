#ifndef MONOPANEL_TESTS_RENDERER_REFERENCE_RENDERER_H
#define MONOPANEL_TESTS_RENDERER_REFERENCE_RENDERER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fonts/font.h"

// The renderer drawn pixel by pixel, exactly as each primitive's rules read:
// every pixel through set_pixel, every straight edge through the Bresenham
// walk, every disc position tested. Tests and benchmarks hold the shipping
// renderer against it; it is never linked into the library. Where the rules'
// 32-bit sums would overflow at the edges of the argument limits, it forms
// them in 64 bits, which gives the same value wherever 32 bits suffice.
class ReferenceRenderer {
public:
    // The buffer must hold at least (width * height + 7) / 8 bytes and outlive
    // the renderer's use. The buffer is neither read nor written here.
    ReferenceRenderer(uint8_t* pixels, int columns, int rows);

    void set_font(const Font* new_font);
    void set_text_color(bool color);

    // The rectangle is stored as given (not normalised, not intersected with
    // the buffer). A zero or negative size lets no pixel through.
    void set_clip_rect(int x, int y, int clip_w, int clip_h);
    void reset_clip_rect();
    bool is_clipping_enabled() const;
    bool is_point_in_clip_rect(int x, int y);

    // Whole-byte operations over (width * height + 7) / 8 bytes; they ignore
    // the clip rectangle.
    void invert_buffer();
    void clear_buffer();

    void set_pixel(int x, int y, bool color);

    // Lines and rectangles.
    void draw_line(int x1, int y1, int x2, int y2, bool color);
    void draw_rectangle(int x, int y, int w, int h, bool color);
    void draw_filled_rectangle(int x, int y, int w, int h, bool color);
    // Complements every pixel of the rectangle once; empty for w or h <= 0.
    void invert_rectangle(int x, int y, int w, int h);

    // Circles, corner arcs and rounded rectangles. Quadrant codes of
    // draw_corner_arc: 0 lower right, 1 upper right, 2 upper left, 3 lower
    // left; any other code draws nothing.
    void draw_rounded_rectangle(int x, int y, int w, int h, int radius, bool color);
    // The outline drawn alone on a w x h image; then each row of it filled
    // from its first to its last outline pixel. For rectangles of up to
    // 2^24 pixels.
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

    // Wide strokes, every pixel of the buffer in the figure's bounding box
    // decided by its rule (stroke_rules.h).
    void draw_thick_line(int x1, int y1, int x2, int y2, int width, bool color);
    void draw_thick_rectangle(int x, int y, int w, int h, int thickness, bool color);
    void draw_ring(int cx, int cy, int outer_radius, int thickness, bool color);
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

    // Draws the set bits of a packed 1-bpp bitmap of w x h pixels (rows not
    // padded) in the text colour; with invert the clear bits are drawn
    // instead. Other pixels keep their values.
    void draw_bitmap(const uint8_t* bitmap, int x, int y, int w, int h, bool invert);

    // Text in the current font and text colour, UTF-8; (x, y) is the top-left
    // of the font's cell. The character operations return the width they
    // advanced over (0 when nothing is drawn); the string operations add
    // spacing after every character, including undrawn ones.
    int draw_char_vcol(int x, int y, char c);
    void draw_string(int x, int y, const std::string& text, int spacing);
    int draw_char_scaled(int x, int y, char c, int scale);
    void draw_string_scaled(int x, int y, const char* text, int scale, int spacing);

private:
    // The pixels of the circle walk of `radius` around (cx, cy) whose point
    // is among `points` (bit k: point k of the outline's eight) and whose
    // offset (dx, dy) from the centre `keep` accepts.
    template <typename Keep>
    void draw_walk_points(int cx, int cy, int radius, unsigned points, bool color, Keep keep);

    // Calls decide(px, py) for every pixel of the buffer within columns
    // left ... right and rows top ... bottom, and sets those it accepts.
    template <typename Decide>
    void draw_where(long long left, long long top, long long right, long long bottom, bool color,
                    Decide decide);
    int draw_glyph(int x, int y, const monopanel::Glyph* glyph, int scale);
    void draw_text(int x, int y, const char* text, size_t length, int scale, int spacing);

    uint8_t* buffer;
    int width;
    int height;
    const Font* current_font;
    bool clip_enabled;
    int clip_x;
    int clip_y;
    int clip_width;
    int clip_height;
    bool text_color_bit;
};

#endif
