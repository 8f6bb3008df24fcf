#include <iterator>
#include <utility>

#include "bell.h"
#include "fonts/fonts.h"
#include "renderer/low_level_render.h"
#include "screens.h"

namespace {

// Left column: lines in every octant, rectangles and rounded rectangles.
void draw_lines_and_boxes(LowLevelRenderer& r) {
    const int cx = 45, cy = 45;
    const int ends[][2] = {{40, 7},  {40, -9},  {-38, 11}, {-40, -5}, {6, 38},
                           {-9, 40}, {11, -37}, {-4, -40}, {29, 29},  {-30, 30}};
    for (const auto& end : ends) r.draw_line(cx, cy, cx + end[0], cy + end[1], true);

    r.draw_rectangle(5, 95, 40, 25, true);
    r.draw_filled_rectangle(50, 95, 35, 25, true);
    r.draw_filled_rectangle(55, 100, 10, 10, false);
    r.draw_rounded_rectangle(5, 125, 80, 30, 8, true);
    r.draw_rounded_rectangle(12, 131, 30, 18, 20, true);  // radius larger than the box
    for (int quadrant = 0; quadrant < 4; ++quadrant)
        r.draw_corner_arc(62, 140, 4 + 3 * quadrant, quadrant, true);
}

// Middle: circles, discs, ellipses and arcs, whose ends come from atan2.
void draw_curves(LowLevelRenderer& r) {
    r.draw_circle(130, 40, 30, true);
    r.draw_circle(130, 40, 1, true);
    r.draw_filled_circle(130, 40, 12, true);
    r.draw_filled_circle(130, 40, 5, false);
    r.draw_ellipse(220, 40, 45, 20, true);
    r.draw_ellipse(220, 40, 7, 30, true);
    r.draw_filled_ellipse(220, 40, 25, 9, true);

    // Arcs from many start and end angles, wrapping through 0 degrees and
    // given as negative or over a full turn, at radii where many points lie
    // close to the ends.
    const int arcs[][4] = {{60, 0, 90},   {55, 45, 135},  {50, 100, 260}, {45, 300, 30},
                           {40, -45, 45}, {35, 370, 460}, {30, 10, 350},  {25, 180, 180},
                           {20, 0, 359},  {15, 271, 89}};
    for (const auto& arc : arcs) r.draw_arc(130, 130, arc[0], arc[1], arc[2], true);
    for (int angle = 0; angle < 360; angle += 30) r.draw_arc(230, 130, 40, angle, angle + 13, true);
}

// Right column: triangles stepped in single precision, and polygons.
void draw_triangles_and_polygons(LowLevelRenderer& r) {
    r.draw_triangle(290, 10, 395, 30, 310, 70, true);
    r.draw_filled_triangle(300, 80, 397, 95, 285, 150, true);
    r.draw_filled_triangle(330, 100, 350, 101, 341, 140, false);
    r.draw_filled_triangle(290, 160, 290, 160, 330, 160, true);  // flat
    r.fill_bottom_flat_triangle(360, 155, 335, 190, 396, 190, true);
    r.fill_top_flat_triangle(285, 195, 333, 195, 301, 233, true);

    // Plain arrays: the firmware has no heap for a vector.
    static const std::pair<int, int> star[] = {{360, 200}, {368, 222}, {392, 222}, {373, 236},
                                               {380, 258}, {360, 245}, {340, 258}, {347, 236},
                                               {328, 222}, {352, 222}};
    r.draw_filled_polygon(star, std::size(star), true);
    r.draw_polygon(star, std::size(star), false);
    static const std::pair<int, int> zigzag[] = {{290, 245}, {300, 290}, {310, 250},
                                                 {320, 290}, {330, 255}, {335, 292}};
    r.draw_polygon(zigzag, std::size(zigzag), true);
}

// Bottom: text in several fonts, scales and spacings, a bitmap both ways
// round, and drawing through a clip rectangle.
void draw_text_and_bitmaps(LowLevelRenderer& r) {
    r.set_font(&font_acme_5_outlines_obj);
    r.draw_string_scaled(5, 170, "Drawing Demo", 2, 1);
    r.set_font(&font_SUPERDIG_obj);
    r.draw_string(5, 190, "SUPERDIG 0123", 1);
    r.draw_string(90, 190, "456789", 1);
    r.set_font(&font_pzim3x5_obj);
    r.draw_string_scaled(5, 202, "pzim3x5 x3", 3, 2);
    r.set_font(&font_Blokus_obj);
    int x = 5;
    for (char c = 'A'; c <= 'M'; ++c) x += r.draw_char_vcol(x, 230, c) + 1;
    r.set_font(&font_m38_obj);
    r.draw_char_scaled(x + 4, 226, 'Q', 4);

    // Dark text on a light band.
    r.draw_filled_rectangle(5, 262, 180, 12, true);
    r.set_text_color(false);
    r.set_font(&font_zxpix_obj);
    r.draw_string_scaled(8, 264, "zxpix, cleared bits", 1, 1);
    r.set_text_color(true);

    r.draw_bitmap(bell, 200, 175, bell_width, bell_height, false);
    r.draw_bitmap(bell, 230, 175, bell_width, bell_height, true);
    r.draw_bitmap(bell, 261, 176, bell_width, bell_height, false);  // rows start inside a byte

    // Shapes through a clip rectangle that cuts them on every side.
    r.set_clip_rect(200, 205, 70, 60);
    r.draw_filled_circle(235, 235, 40, true);
    r.draw_circle(235, 235, 25, false);
    r.set_font(&font_HUNTER_obj);
    r.set_text_color(false);
    r.draw_string_scaled(190, 228, "CLIPPED", 2, 0);
    r.set_text_color(true);
    r.reset_clip_rect();
    r.draw_rectangle(199, 204, 72, 62, true);

    for (int i = 0; i < 40; ++i) r.set_pixel(5 + i * 7 % 190, 280 + i * 3 % 17, true);
}

// Lower right: wide strokes, a filled rounded box and an inverted band.
void draw_wide_strokes(LowLevelRenderer& r) {
    r.draw_thick_rectangle(345, 175, 52, 120, 3, true);
    r.draw_ring(371, 205, 22, 5, true);
    r.draw_thick_arc(371, 205, 14, 4, 135, 45, true);
    r.draw_thick_line(352, 240, 390, 262, 5, true);
    r.draw_filled_rounded_rectangle(352, 266, 38, 22, 6, true);
    r.invert_rectangle(348, 272, 46, 10);
}

}  // namespace

void draw_test_screen(LowLevelRenderer& renderer) {
    renderer.clear_buffer();
    draw_lines_and_boxes(renderer);
    draw_curves(renderer);
    draw_triangles_and_polygons(renderer);
    // Inverting twice round the text checks both whole-buffer operations
    // without leaving the screen dark.
    renderer.invert_buffer();
    renderer.invert_buffer();
    draw_text_and_bitmaps(renderer);
    draw_wide_strokes(renderer);
}
