// Draws one labelled panel for every drawing operation of LowLevelRenderer,
// with the library itself, and writes the sheet as a PNG at an integer zoom
// with a faint grid, so that single pixels can be counted.
//
//   gallery OUTPUT.png [ZOOM]
//
// Each panel's figure is drawn into a buffer of its own, with local
// coordinates, and laid onto the sheet with draw_bitmap: the panel's buffer
// bounds keep every figure inside its frame.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "emulator/frames/frame_picture.h"
#include "emulator/frames/png_writer.h"
#include "fonts/font.h"
#include "fonts/fonts.h"
#include "fonts/text_width.h"
#include "renderer/low_level_render.h"

using namespace monopanel;

namespace {

// A table pairs each operation's name and parameter text with a function that draws its figure,
// and main walks that table to fill a grid five panels wide. For each entry it writes the two
// label lines on the sheet, hands the function a renderer over a fresh box_w x box_h buffer, then
// frames that buffer and copies it onto the sheet. The finished sheet goes to the PNG writer row
// by row. The functions share small helpers for notes, marks, shapes and bitmaps, and these leave
// their font set on the renderer they are given, so the order of font changes matters inside a
// panel.
constexpr int box_w = 132;
constexpr int box_h = 86;
constexpr int columns = 5;
constexpr int margin = 10;
constexpr int gap_x = 24;
constexpr int label_h = 21;  // name, parameters, one blank row, then the frame
constexpr int gap_y = 12;
// Room above the first row of panels: main puts the title at row 10 and the sentence below it at
// row 31, so both must end before row 44.
constexpr int header_h = 44;

// Used by main for the panel names; note_font serves the parameter lines and the remarks inside
// the figures.
const Font& label_font = font_crackers_obj;
const Font& note_font = font_tama_mini02_obj;

using Points = std::vector<std::pair<int, int>>;

constexpr double pi = 3.141592653589793;

// A packed 1-bpp bitmap made from rows of '#' (ink) and '.' (background),
// so the pictures below stay editable as pictures.
struct Bitmap {
    int w = 0;
    int h = 0;
    // The packed bits carry no size of their own, so they can be read only together with the w and
    // h they were packed with.
    std::vector<uint8_t> bits;
};

// The first row sets the width for the whole picture, so the list must not be empty and no later
// row may be shorter than the first.
Bitmap pack(const std::vector<const char*>& rows) {
    Bitmap b;
    b.h = static_cast<int>(rows.size());
    b.w = static_cast<int>(std::string(rows[0]).size());
    // Starting from zero bits means that only ink has to be written; a character other than '#'
    // simply stays background.
    b.bits.assign(packed_frame_size(b.w, b.h), 0);
    for (int y = 0; y < b.h; ++y) {
        for (int x = 0; x < b.w; ++x) {
            if (rows[y][x] == '#') set_packed_pixel(b.bits.data(), b.w, x, y, true);
        }
    }
    return b;
}

// The picture is packed on the first call and kept until the program ends, so the reference and
// its bits pointer stay valid between calls and both bitmap panels share one copy.
const Bitmap& smiley() {
    static const Bitmap b = pack({
        ".....#####.....",
        "...##.....##...",
        "..#.........#..",
        ".#...........#.",
        ".#...##.##...#.",
        "#....##.##....#",
        "#.............#",
        "#.............#",
        "#..#.......#..#",
        "#...#.....#...#",
        ".#...#####...#.",
        ".#...........#.",
        "..#.........#..",
        "...##.....##...",
        ".....#####.....",
    });
    return b;
}

const Bitmap& envelope() {
    static const Bitmap b = pack({
        "#################",
        "##.............##",
        "#.#...........#.#",
        "#..#.........#..#",
        "#...#.......#...#",
        "#....#.....#....#",
        "#.....#...#.....#",
        "#......#.#......#",
        "#.......#.......#",
        "#...............#",
        "#...............#",
        "#################",
    });
    return b;
}

// Leaves note_font selected on the renderer. A caller that draws other text after a note has to
// set its own font again.
void note(LowLevelRenderer& r, int x, int y, const char* text) {
    r.set_font(&note_font);
    r.draw_string(x, y, text, 1);
}

// A note centred on column cx: its ink, without the spacing after the last
// character.
void note_at(LowLevelRenderer& r, int cx, int y, const char* text) {
    // text_width with spacing 1 counts one blank column after the last character, which is taken
    // off here. Empty text is handled apart because subtracting from its width would give a wrong
    // ink size.
    const int ink = text[0] == '\0' ? 0 : text_width(note_font, text, 1, 1) - 1;
    note(r, cx - ink / 2, y, text);
}

// Short marks level with row y on both sides of a figure, where a row that
// is not drawn would have been.
void row_marks(LowLevelRenderer& r, int left, int right, int y) {
    // Each mark is five pixels long with two blank columns between it and the figure: for left =
    // 68 it covers columns 61 to 65.
    r.draw_line(left - 7, y, left - 3, y, true);
    r.draw_line(right + 3, y, right + 7, y, true);
}

// Steps n equal angles from turn, in radians. As y grows downwards, the points run clockwise on
// screen; separate rx and ry stretch the shape. With centre (98, 22), radii 26 and 18, n = 6 and
// turn 0, the first two points are (124, 22) and (111, 38).
Points regular_polygon(int cx, int cy, int rx, int ry, int n, double turn) {
    Points p;
    for (int i = 0; i < n; ++i) {
        const double a = turn + 2.0 * pi * i / n;
        p.emplace_back(cx + static_cast<int>(std::lround(rx * std::cos(a))),
                       cy + static_cast<int>(std::lround(ry * std::sin(a))));
    }
    return p;
}

// Ten points, 36 degrees apart, alternate between the outer and inner radius. The start at -pi / 2
// puts the first tip straight up: star(40, 43, 36, 15) begins at (40, 7) and goes on to the inner
// point (49, 31).
Points star(int cx, int cy, int outer, int inner) {
    Points p;
    for (int i = 0; i < 10; ++i) {
        const double a = -pi / 2 + pi * i / 5;
        const int radius = i % 2 == 0 ? outer : inner;
        p.emplace_back(cx + static_cast<int>(std::lround(radius * std::cos(a))),
                       cy + static_cast<int>(std::lround(radius * std::sin(a))));
    }
    return p;
}

// --- the panels; each draws in a box_w x box_h buffer of its own ----------

void pixels(LowLevelRenderer& r) {
    // A sine of period 62 sampled at every third column, so the dots stay apart; two periods span
    // the panel, between rows 16 and 64.
    for (int x = 4; x < box_w - 4; x += 3) {
        const double y = 40 - 24 * std::sin((x - 4) * 2.0 * pi / 62.0);
        r.set_pixel(x, static_cast<int>(std::lround(y)), true);
    }
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            if ((x + y) % 2 == 0) r.set_pixel(6 + x, 72 + y, true);
        }
    }
    r.set_pixel(122, 77, true);
    note(r, 18, 73, "one call, one pixel");
}

void lines(LowLevelRenderer& r) {
    // 24 spokes, 15 degrees apart, run from radius 8 to radius 37. The open middle keeps the lines
    // from merging into a blot near the centre.
    const int cx = 44;
    const int cy = 42;
    for (int i = 0; i < 24; ++i) {
        const double a = 2.0 * pi * i / 24;
        // Gives one coordinate of the point at this spoke's angle: the flag picks sine for y or
        // cosine for x, and c must be the matching centre coordinate. For i = 6 the spoke runs
        // from (44, 50) to (44, 79).
        const auto at = [a](int radius, int c, bool y) {
            return c + static_cast<int>(std::lround(radius * (y ? std::sin(a) : std::cos(a))));
        };
        r.draw_line(at(8, cx, false), at(8, cy, true), at(37, cx, false), at(37, cy, true), true);
    }
    // A few shallow slopes up close, where the steps show.
    r.draw_line(92, 8, 124, 12, true);
    r.draw_line(92, 20, 124, 30, true);
    r.draw_line(92, 36, 108, 52, true);
    r.draw_line(92, 58, 96, 78, true);
    r.draw_line(104, 62, 124, 62, true);
    r.draw_line(104, 70, 104, 78, true);
    r.set_pixel(114, 74, true);  // a line from a point to itself
}

void rectangles(LowLevelRenderer& r) {
    r.draw_rectangle(4, 4, 64, 50, true);
    r.draw_rectangle(10, 10, 52, 38, true);
    r.draw_rectangle(16, 16, 40, 26, true);
    r.draw_rectangle(76, 6, 50, 12, true);
    r.draw_rectangle(76, 24, 1, 30, true);
    r.draw_rectangle(82, 24, 44, 1, true);
    int x = 6;
    for (int size = 1; size <= 6; ++size) {
        // Subtracting the size from 76 stands all six squares on row 75, whatever their height.
        r.draw_rectangle(x, 76 - size, size, size, true);
        char n[4];
        std::snprintf(n, sizeof n, "%d", size);
        note(r, x + size / 2 - 1, 78, n);
        // The step grows with the square, which keeps ten blank columns between neighbours: the
        // squares start at columns 6, 17, 29, 42, 56 and 71.
        x += size + 10;
    }
    note(r, 84, 66, "w x h");
}

void filled_rectangles(LowLevelRenderer& r) {
    const int heights[] = {22, 38, 30, 54, 46, 64, 58, 70};
    for (int i = 0; i < 8; ++i) {
        // A bar's top is worked out from its height, so that all bars end on row 77 and one blank
        // row separates them from the axis at row 79.
        r.draw_filled_rectangle(8 + i * 14, 78 - heights[i], 10, heights[i], true);
    }
    r.draw_line(4, 79, 127, 79, true);
    r.draw_line(4, 4, 4, 79, true);
}

void rounded_rectangles(LowLevelRenderer& r) {
    r.draw_rounded_rectangle(4, 4, 54, 34, 4, true);
    r.draw_rounded_rectangle(66, 6, 62, 30, 15, true);
    r.draw_rounded_rectangle(4, 46, 30, 36, 0, true);
    r.draw_rounded_rectangle(42, 46, 40, 36, 9, true);
    // The radius of 30 is more than half of the 36-pixel side, and the radius of 0 above is the
    // other extreme, so the panel covers both ends of the range.
    r.draw_rounded_rectangle(90, 46, 36, 36, 30, true);
    note(r, 23, 18, "r 4");
    note(r, 86, 17, "r 15");
    note(r, 11, 60, "r 0");
    note(r, 55, 60, "r 9");
    note(r, 96, 60, "r 30");
}

void corner_arcs(LowLevelRenderer& r) {
    // The four quarters pulled apart around where a rounded corner would sit.
    const struct {
        int cx, cy, quadrant;
        const char* name;
        int nx, ny;
    } arcs[] = {
        {52, 36, 2, "2", 40, 24},
        {80, 36, 1, "1", 87, 24},
        {52, 50, 3, "3", 40, 54},
        {80, 50, 0, "0", 87, 54},
    };
    // The table sets quadrant 0 at the lower right, 1 at the upper right, 2 at the upper left and
    // 3 at the lower left. Each centre is dotted so that the arc can be related to the point
    // passed in.
    for (const auto& a : arcs) {
        r.draw_corner_arc(a.cx, a.cy, 28, a.quadrant, true);
        r.set_pixel(a.cx, a.cy, true);
        note(r, a.nx, a.ny, a.name);
    }
}

// Draws the same layout as outlines or as discs, so the two panels can be compared figure by
// figure.
void circle_row(LowLevelRenderer& r, bool filled) {
    int x = 6;
    for (int radius = 0; radius <= 5; ++radius) {
        // Adding the radius before drawing and radius + 9 after it leaves eight clear columns
        // between neighbours, whatever their sizes. The centres come out at 6, 16, 28, 42, 58 and
        // 76.
        x += radius;
        if (filled) {
            r.draw_filled_circle(x, 12, radius, true);
        } else {
            r.draw_circle(x, 12, radius, true);
        }
        char n[4];
        std::snprintf(n, sizeof n, "%d", radius);
        note(r, x - 1, 20, n);
        x += radius + 9;
    }
    const int big[][3] = {{18, 62, 9}, {52, 60, 15}, {100, 52, 26}};
    for (const auto& c : big) {
        if (filled) {
            r.draw_filled_circle(c[0], c[1], c[2], true);
        } else {
            r.draw_circle(c[0], c[1], c[2], true);
        }
    }
}

void circles(LowLevelRenderer& r) { circle_row(r, false); }
void filled_circles(LowLevelRenderer& r) { circle_row(r, true); }

// One table of centres and radii serves the outline and the filled panel, so a change here moves
// both and they stay comparable.
void ellipse_set(LowLevelRenderer& r, bool filled) {
    const int e[][4] = {
        {36, 22, 32, 16}, {108, 42, 16, 38}, {14, 66, 5, 3}, {40, 66, 12, 7}, {74, 62, 6, 18}};
    for (const auto& v : e) {
        if (filled) {
            r.draw_filled_ellipse(v[0], v[1], v[2], v[3], true);
        } else {
            r.draw_ellipse(v[0], v[1], v[2], v[3], true);
        }
    }
}

void ellipses(LowLevelRenderer& r) { ellipse_set(r, false); }
void filled_ellipses(LowLevelRenderer& r) { ellipse_set(r, true); }

void arcs(LowLevelRenderer& r) {
    const struct {
        int cx, start, end;
        // The third entry has a start greater than its end, which shows an arc that passes through
        // 0 on its way from 300 to 60.
        const char* name;
    } a[] = {{22, 0, 90, "0-90"}, {66, 135, 270, "135-270"}, {110, 300, 60, "300-60"}};
    for (const auto& v : a) {
        // The whole circle in short dashes, for reference, then the arc.
        for (int d = 0; d < 360; d += 20) r.draw_arc(v.cx, 28, 18, d, d + 4, true);
        r.draw_arc(v.cx, 28, 18, v.start, v.end, true);
        // A second arc one pixel further in makes the shown part heavier than the dashed circle it
        // lies on.
        r.draw_arc(v.cx, 28, 17, v.start, v.end, true);
        r.draw_line(v.cx - 1, 28, v.cx + 1, 28, true);
        r.draw_line(v.cx, 27, v.cx, 29, true);
        note_at(r, v.cx, 52, v.name);
    }
    note_at(r, box_w / 2, 66, "0 right, 90 down:");
    note_at(r, box_w / 2, 76, "clockwise on screen");
}

void triangles(LowLevelRenderer& r) {
    r.draw_triangle(6, 78, 40, 6, 70, 64, true);
    r.draw_triangle(78, 8, 126, 14, 90, 40, true);
    r.draw_triangle(84, 78, 104, 52, 124, 78, true);
}

void filled_triangles(LowLevelRenderer& r) {
    r.draw_filled_triangle(4, 46, 30, 6, 48, 36, true);
    // Flat top: the top row is left out. The marks sit on the vertices' row.
    r.draw_filled_triangle(68, 8, 118, 8, 93, 38, true);
    row_marks(r, 68, 118, 8);
    note_at(r, 93, 42, "flat top:");
    note_at(r, 93, 50, "no top row");
    // Flat bottom: the bottom row is drawn.
    r.draw_filled_triangle(28, 58, 8, 78, 48, 78, true);
    r.draw_filled_triangle(76, 64, 124, 60, 96, 80, true);
}

// Each call passes the apex first and then two base corners that share a row: 70, 40 and 78 here.
// The third triangle's apex stands near the left end of its base, to show a lopsided one.
void bottom_flat(LowLevelRenderer& r) {
    r.fill_bottom_flat_triangle(36, 6, 6, 70, 66, 70, true);
    r.fill_bottom_flat_triangle(104, 10, 74, 40, 126, 40, true);
    r.fill_bottom_flat_triangle(100, 52, 96, 78, 124, 78, true);
    note_at(r, 36, 74, "apex first");
}

// Here the two corners that share a row come first and the apex last, the reverse of the
// bottom-flat call. The marks are given the same row as those corners, so they must be moved along
// with them.
void top_flat(LowLevelRenderer& r) {
    r.fill_top_flat_triangle(10, 8, 62, 8, 36, 70, true);
    row_marks(r, 10, 62, 8);
    r.fill_top_flat_triangle(80, 20, 124, 20, 120, 60, true);
    row_marks(r, 80, 124, 20);
    note_at(r, 36, 74, "top row left out");
}

void polygons(LowLevelRenderer& r) {
    r.draw_polygon(star(40, 43, 36, 15), true);
    r.draw_polygon(regular_polygon(98, 22, 26, 18, 6, 0), true);
    // None of the point lists in this panel repeats its first point at the end.
    r.draw_polygon({{76, 78}, {88, 50}, {100, 66}, {112, 48}, {126, 78}}, true);
}

void filled_polygons(LowLevelRenderer& r) {
    // Turning by pi / 6 puts corners at the very top and bottom, (32, 6) and (32, 78), whereas the
    // outlined hexagon in the panel before has them at its left and right.
    r.draw_filled_polygon(regular_polygon(32, 42, 28, 36, 6, pi / 6), true);
    // A fan around the first point: shapes that every edge can see from
    // there fill exactly.
    r.draw_filled_polygon({{98, 6}, {126, 34}, {112, 34}, {112, 78}, {84, 78}, {84, 34}, {70, 34}},
                          true);
}

// Diagonals four columns apart. They start as far as box_h columns left of x0, since a line that
// begins there is still needed to cover the lower left corner. Many run past the area to be
// filled, so the caller sets a clip rectangle first.
void hatch(LowLevelRenderer& r, int x0) {
    for (int d = -box_h; d < box_w; d += 4) r.draw_line(x0 + d, 0, x0 + d + box_h, box_h, true);
}

void bitmap_panel(LowLevelRenderer& r, bool invert) {
    // The clip must be in place before the hatching, whose lines start left of column 70 and would
    // otherwise cross the plain half. It has to be lifted again before the bitmaps, as the left
    // pair lies wholly outside it.
    r.set_clip_rect(70, 0, box_w - 70, box_h);
    hatch(r, 70);
    r.reset_clip_rect();
    // The same two pictures appear on blank ground and on hatching; only the hatched copy shows
    // that pixels the bitmap does not draw keep what was there.
    for (int x : {18, 86}) {
        r.draw_bitmap(smiley().bits.data(), x, 10, smiley().w, smiley().h, invert);
        // The envelope is 17 columns wide and the smiley 15, so starting one column earlier
        // centres both on the same column: 25 for the left pair.
        r.draw_bitmap(envelope().bits.data(), x - 1, 40, envelope().w, envelope().h, invert);
    }
    r.draw_line(70, 0, 70, box_h, true);
    note(r, 6, 66, invert ? "clear bits" : "set bits drawn,");
    note(r, 6, 75, invert ? "drawn instead" : "others kept");
}

void bitmaps(LowLevelRenderer& r) { bitmap_panel(r, false); }
void inverted_bitmaps(LowLevelRenderer& r) { bitmap_panel(r, true); }

void strings(LowLevelRenderer& r) {
    const struct {
        const Font* font;
        const char* text;
    } lines[] = {
        {&font_5x5_obj, "5x5 READY 12:34"},           {&font_BMplain_obj, "BMplain Ready 12:34"},
        {&font_tama_mini02_obj, "tama_mini02 Ready"}, {&font_haiku_obj, "haiku Ready 12:34"},
        {&font_HUNTER_obj, "HUNTER READY"},           {&font_m38_obj, "m38 READY"},
        {&font_sloth_obj, "sloth Ready 12:34"},       {&font_acme_5_outlines_obj, "ACME READY"},
    };
    int y = 2;
    for (const auto& line : lines) {
        r.set_font(line.font);
        r.draw_string(3, y, line.text, 1);
        y += 10;
    }
}

void scaled_strings(LowLevelRenderer& r) {
    r.set_font(&font_BMplain_obj);
    r.draw_string_scaled(4, 2, "12:34", 1, 1);
    r.draw_string_scaled(4, 14, "12:34", 2, 1);
    r.draw_string_scaled(4, 34, "12:34", 3, 1);
    r.set_font(&font_5x5_obj);
    r.draw_string_scaled(4, 64, "OK", 2, 1);
    r.set_font(&font_SUPERDIG_obj);
    r.draw_string_scaled(40, 56, "GO", 3, 1);
    // The notes come last because each one replaces the font chosen for the samples.
    note(r, 40, 3, "scale 1");
    note(r, 70, 16, "scale 2");
    note(r, 96, 62, "spacing");
    note(r, 96, 70, "scales");
    note(r, 96, 78, "too");
}

void characters(LowLevelRenderer& r) {
    // Each glyph over a bar as long as the width the call returns.
    r.set_font(&font_5x5_obj);
    int x = 4;
    for (int scale = 1; scale <= 5; ++scale) {
        // Needed in every round: the note at the end of the previous round left note_font
        // selected.
        r.set_font(&font_5x5_obj);
        const int w = r.draw_char_scaled(x, 62 - 8 * scale, 'A', scale);
        // The returned width w covers columns x to x + w - 1, hence the minus one; without it the
        // bar would be a pixel too long.
        r.draw_line(x, 64, x + w - 1, 64, true);
        char n[4];
        std::snprintf(n, sizeof n, "%d", w);
        note(r, x + w / 2 - 2, 68, n);
        x += w + 6;
    }
    note(r, 4, 2, "returns the width drawn");
    r.set_font(&font_BMplain_obj);
    int cx = 4;
    // The returned width moves the position on, plus one blank column. After the loop cx stands
    // past the last glyph, which is where the caption is placed.
    for (char c : std::string("WideiI")) cx += r.draw_char_vcol(cx, 77, c) + 1;
    note(r, cx + 5, 77, "draw_char_vcol");
}

void clipping(LowLevelRenderer& r) {
    const int x = 26, y = 14, w = 80, h = 54;
    // The clip rectangle's edge, dotted, just outside it.
    for (int i = x - 1; i <= x + w; i += 2) {
        r.set_pixel(i, y - 1, true);
        r.set_pixel(i, y + h, true);
    }
    for (int j = y - 1; j <= y + h; j += 2) {
        r.set_pixel(x - 1, j, true);
        r.set_pixel(x + w, j, true);
    }
    r.set_clip_rect(x, y, w, h);
    // The figures below deliberately cross the edge: the larger circles outgrow the rectangle, the
    // disc is centred on its upper right corner, and the text starts ten columns to the left of
    // it.
    for (int radius = 6; radius < 80; radius += 6) r.draw_circle(x + 8, y + h - 8, radius, true);
    r.draw_filled_circle(x + w, y, 18, true);
    r.set_font(&font_HUNTER_obj);
    r.draw_string_scaled(x - 10, y + 14, "CLIP", 2, 1);
    // Both captions lie outside the rectangle, at rows 2 and 76, and would vanish if the clip were
    // still active.
    r.reset_clip_rect();
    note(r, 2, 2, "set_clip_rect(26, 14, 80, 54)");
    note(r, 2, 76, "reset_clip_rect() ends it");
}

void colour_false(LowLevelRenderer& r) {
    // Clearing shows only on set pixels, so this block has to be drawn before the figures that
    // pass false.
    r.draw_filled_rectangle(4, 4, box_w - 8, 62, true);
    r.draw_filled_circle(26, 30, 16, false);
    r.draw_circle(26, 30, 10, true);
    r.draw_line(50, 10, 120, 26, false);
    r.draw_rectangle(50, 32, 30, 26, false);
    r.draw_ellipse(104, 44, 16, 12, false);
    r.set_text_color(false);
    r.set_font(&font_BMplain_obj);
    r.draw_string(52, 8 + 28, "off", 1);
    // The text colour stays with the renderer. Without this line the notes, which lie below the
    // dark block, would be drawn clear on clear and not appear.
    r.set_text_color(true);
    note(r, 4, 70, "false clears, true sets;");
    note(r, 4, 78, "set_text_color for text");
}

void buffer_operations(LowLevelRenderer& r) {
    // Three small screens of their own, each shown with draw_bitmap.
    constexpr int w = 36, h = 30;
    const char* names[] = {"drawn", "invert_", "clear_"};
    for (int i = 0; i < 3; ++i) {
        // 36 x 30 pixels take 135 bytes. The buffer is zeroed anew in each round, so the inverted
        // and the cleared screen start from the same drawing as the first.
        uint8_t bits[(w * h + 7) / 8] = {};
        LowLevelRenderer screen(bits, w, h);
        screen.draw_rounded_rectangle(2, 2, w - 4, h - 4, 5, true);
        screen.draw_filled_circle(12, 14, 6, true);
        screen.set_font(&font_5x5_obj);
        screen.draw_string(20, 9, "OK", 1);
        if (i == 1) screen.invert_buffer();
        if (i == 2) screen.clear_buffer();
        const int x = 4 + i * 43;
        r.draw_rectangle(x - 1, 9, w + 2, h + 2, true);
        r.draw_bitmap(bits, x, 10, w, h, false);
        note_at(r, x + w / 2, 46, names[i]);
        // The second half of the method name goes on a line of its own, as in "invert_" over
        // "buffer()"; the first screen shows no such call and gets none.
        if (i > 0) note_at(r, x + w / 2, 54, "buffer()");
    }
    note(r, 4, 70, "whole buffer, whole bytes,");
    note(r, 4, 78, "clip rectangle ignored");
}

void filled_rounded_rectangles(LowLevelRenderer& r) {
    r.draw_filled_rounded_rectangle(4, 4, 54, 34, 4, true);
    r.draw_filled_rounded_rectangle(66, 6, 62, 30, 15, true);
    // A progress bar: the fill's width may be 0, and then nothing is drawn.
    for (int i = 0; i < 3; ++i) {
        const int y = 46 + i * 13;
        r.draw_rounded_rectangle(4, y, 78, 10, 4, true);
        // The fill widths are 0, 37 and 74. At 74 the fill covers columns 6 to 79 inside an
        // outline from 4 to 81, leaving one blank column at each end.
        r.draw_filled_rounded_rectangle(6, y + 2, (74 * i) / 2, 6, 2, true);
    }
    note(r, 88, 48, "0 %");
    note(r, 88, 61, "50 %");
    note(r, 88, 74, "100 %");
}

void thick_lines(LowLevelRenderer& r) {
    for (int width = 1; width <= 8; ++width) {
        // Lines start ten columns apart and all lean by the same 18 columns over 50 rows, so only
        // the width differs from one to the next.
        const int x = 6 + (width - 1) * 10;
        r.draw_thick_line(x, 10, x + 18, 60, width, true);
    }
    r.draw_thick_line(96, 12, 124, 12, 5, true);
    r.draw_thick_line(100, 30, 120, 44, 7, true);
    r.draw_thick_line(110, 62, 110, 62, 9, true);  // a point: a disc
    note(r, 6, 72, "widths 1 - 8, round ends");
}

void thick_rectangles(LowLevelRenderer& r) {
    r.draw_thick_rectangle(4, 4, 60, 44, 1, true);
    r.draw_thick_rectangle(10, 10, 48, 32, 3, true);
    r.draw_thick_rectangle(20, 19, 28, 14, 2, true);
    r.draw_thick_rectangle(72, 4, 54, 44, 8, true);
    r.draw_thick_rectangle(4, 56, 40, 26, 20, true);  // reaches the middle: filled
    note(r, 52, 64, "thickness 20");
    note(r, 52, 72, "fills it");
}

void rings(LowLevelRenderer& r) {
    r.draw_ring(30, 40, 28, 4, true);
    r.draw_ring(30, 40, 18, 1, true);
    // The thickness equals the outer radius here, the point at which no hole is left.
    r.draw_ring(30, 40, 10, 10, true);
    r.draw_ring(92, 28, 22, 9, true);
    r.draw_ring(84, 68, 12, 3, true);
    r.draw_ring(112, 68, 12, 6, true);
}

void thick_arcs(LowLevelRenderer& r) {
    // A gauge from 135 degrees round through 0 to 45, filled to two thirds.
    r.draw_thick_arc(40, 44, 34, 3, 135, 45, true);
    // 135 to 45 through 0 is a sweep of 270 degrees and 135 to 315 is one of 180, which gives the
    // two thirds.
    r.draw_thick_arc(40, 44, 28, 8, 135, 315, true);
    r.draw_filled_circle(40, 44, 3, true);
    r.draw_thick_arc(104, 22, 18, 5, 180, 360, true);
    r.draw_thick_arc(104, 62, 18, 5, 0, 90, true);
    r.draw_thick_arc(104, 62, 18, 2, 180, 270, true);
    note(r, 24, 74, "135 to 45");
}

void inverted_rectangles(LowLevelRenderer& r) {
    // A menu with its chosen line inverted, and a rectangle over a pattern.
    r.set_font(&note_font);
    const char* items[] = {"NETWORK", "DISPLAY", "SENSORS", "ABOUT"};
    for (int i = 0; i < 4; ++i) r.draw_string(8, 8 + i * 12, items[i], 1);
    r.draw_rectangle(4, 4, 56, 50, true);
    // Covers columns 5 to 58 and rows 17 to 27: the line of "DISPLAY" at row 20, but not the
    // menu's frame at columns 4 and 59, which would otherwise be broken.
    r.invert_rectangle(5, 17, 54, 11);
    for (int y = 6; y < 64; y += 4) r.draw_line(70, y, 126, y, true);
    r.invert_rectangle(80, 14, 36, 36);
    // Overlaps the square before it in columns 92 to 115 and rows 26 to 49. Those pixels are
    // inverted twice, so the stripes show there as they were first drawn.
    r.invert_rectangle(92, 26, 36, 36);
    note(r, 8, 70, "each pixel toggled once");
}

void rotations(LowLevelRenderer& r) {
    // A 28 x 18 panel's memory with the same view drawn on it, turned each
    // way: the mark is the view's top left corner, the text reads upright
    // once the panel is mounted turned that far clockwise.
    const int degrees[] = {0, 90, 180, 270};
    for (int i = 0; i < 4; ++i) {
        std::vector<uint8_t> bits((28 * 18 + 7) / 8, 0);
        LowLevelRenderer panel(bits.data(), 28, 18);
        // Set before drawing, so the coordinates that follow are those of the turned view. The
        // buffer itself stays 28 x 18, which is why all four are copied out below with the same
        // size.
        panel.set_rotation(degrees[i]);
        panel.draw_filled_rectangle(0, 0, 4, 2, true);
        panel.draw_filled_rectangle(0, 0, 2, 4, true);
        panel.set_font(&note_font);
        panel.draw_string(5, 5, "AB", 1);
        const int x = 4 + (i % 2) * 64;
        const int y = 6 + (i / 2) * 40;
        r.draw_rectangle(x - 1, y - 1, 30, 20, true);
        r.draw_bitmap(bits.data(), x, y, 28, 18, false);
        char label[8];
        std::snprintf(label, sizeof label, "%d", degrees[i]);
        note(r, x + 34, y + 6, label);
    }
    note(r, 4, 78, "the panel's memory");
}

void strips(LowLevelRenderer& r) {
    // A 60 x 72 panel drawn through a strip of 12 rows, once per strip; the
    // strips laid end to end are the frame. Marks show where strips meet.
    constexpr int w = 64, h = 72, rows = 12;
    // The plain division by 8 works because the sizes divide evenly: 64 x 72 pixels are 576 bytes
    // and a strip of 64 x 12 is 96. Other sizes have to keep each strip a whole number of bytes,
    // or the strips could not be joined by copying.
    std::vector<uint8_t> frame(w * h / 8, 0);
    std::vector<uint8_t> strip(w * rows / 8, 0);
    LowLevelRenderer panel(strip.data(), w, h, rows);
    for (int top = 0; top < h; top += rows) {
        panel.set_strip(top);
        // The one strip buffer is used for all six passes, so what the pass before left in it must
        // be wiped first.
        panel.clear_buffer();
        // The figures are given in whole-frame coordinates and drawn again in full for each strip;
        // set_strip decides which rows land in the buffer.
        panel.draw_ring(32, 36, 30, 6, true);
        panel.draw_thick_line(10, 60, 54, 12, 4, true);
        // The strip's place in the frame follows from its top row: top = 12 gives byte 96, right
        // behind the first strip.
        std::copy(strip.begin(), strip.end(), frame.begin() + top * w / 8);
    }
    r.draw_bitmap(frame.data(), 6, 6, w, h, false);
    for (int top = rows; top < h; top += rows) row_marks(r, 6, 6 + w - 1, 6 + top);
    note(r, 84, 30, "strips of");
    note(r, 84, 38, "12 rows");
}

// One entry of the sheet. The two texts are only printed as labels, so they have to be kept in
// step with the calls by hand; draw gets a renderer over an empty box_w x box_h buffer.
struct Panel {
    const char* name;
    const char* params;
    void (*draw)(LowLevelRenderer&);
};

// The order here is the order on the sheet, left to right and then down. A new entry needs nothing
// else, since the count and the sheet's height follow from the table.
const Panel panels[] = {
    {"set_pixel", "(x, y, color)", pixels},
    {"draw_line", "(x1, y1, x2, y2, color)", lines},
    {"draw_rectangle", "(x, y, w, h, color)", rectangles},
    {"draw_filled_rectangle", "(x, y, w, h, color)", filled_rectangles},
    {"draw_rounded_rectangle", "(x, y, w, h, radius, color)", rounded_rectangles},
    {"draw_filled_rounded_rectangle", "(x, y, w, h, radius, color)", filled_rounded_rectangles},
    {"draw_corner_arc", "(cx, cy, radius, quadrant, color)", corner_arcs},
    {"draw_circle", "(cx, cy, radius, color)", circles},
    {"draw_filled_circle", "(cx, cy, radius, color)", filled_circles},
    {"draw_ellipse", "(cx, cy, rx, ry, color)", ellipses},
    {"draw_filled_ellipse", "(cx, cy, rx, ry, color)", filled_ellipses},
    {"draw_arc", "(cx, cy, radius, start, end, color)", arcs},
    {"draw_thick_line", "(x1, y1, x2, y2, width, color)", thick_lines},
    {"draw_thick_rectangle", "(x, y, w, h, thickness, color)", thick_rectangles},
    {"draw_ring", "(cx, cy, outer, thick, color)", rings},
    {"draw_thick_arc", "(cx, cy, r, thick, start, end, c)", thick_arcs},
    {"draw_triangle", "(x1, y1, x2, y2, x3, y3, color)", triangles},
    {"draw_filled_triangle", "(x1, y1, x2, y2, x3, y3, color)", filled_triangles},
    {"fill_bottom_flat_triangle", "(apex, bottom left, bottom right)", bottom_flat},
    {"fill_top_flat_triangle", "(top left, top right, apex)", top_flat},
    {"draw_polygon", "(points, color)", polygons},
    {"draw_filled_polygon", "(points, color)", filled_polygons},
    {"draw_bitmap", "(bitmap, x, y, w, h, false)", bitmaps},
    {"draw_bitmap, invert", "(bitmap, x, y, w, h, true)", inverted_bitmaps},
    {"draw_string", "(x, y, text, spacing), any font", strings},
    {"draw_string_scaled", "(x, y, text, scale, spacing)", scaled_strings},
    {"draw_char_scaled", "(x, y, c, scale), returns int", characters},
    {"set_clip_rect", "(x, y, width, height)", clipping},
    {"color = false", "(..., false); set_text_color", colour_false},
    {"invert_rectangle", "(x, y, w, h)", inverted_rectangles},
    {"invert_buffer, clear_buffer", "()", buffer_operations},
    {"set_rotation", "(0, 90, 180, 270), width(), height()", rotations},
    {"strips, set_strip", "(strip, w, h, strip rows); (top)", strips},
};
constexpr int panel_count = sizeof panels / sizeof panels[0];

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: gallery OUTPUT.png [ZOOM]\n");
        return 2;
    }
    const int zoom = argc == 3 ? std::atoi(argv[2]) : 3;
    // atoi gives 0 for text that does not begin with a number, so such an argument is turned away
    // here as well.
    if (zoom < 1 || zoom > 16) {
        std::fprintf(stderr, "gallery: the zoom must be a whole number from 1 to 16\n");
        return 2;
    }

    // Rounds up so that a last row that is not full still gets its space: 33 panels in 5 columns
    // make 7 rows, and the sheet becomes 776 x 875 pixels.
    const int rows = (panel_count + columns - 1) / columns;
    const int width = 2 * margin + columns * box_w + (columns - 1) * gap_x;
    const int height = header_h + rows * (label_h + box_h) + (rows - 1) * gap_y + margin;
    std::vector<uint8_t> sheet((width * height + 7) / 8, 0);
    LowLevelRenderer r(sheet.data(), width, height);

    r.set_font(&font_zxpix_obj);
    r.draw_string_scaled(margin, margin, "monopanel: LowLevelRenderer", 2, 1);
    note(r, margin, margin + 21,
         "Every drawing operation, drawn by the library itself. One square is one pixel; "
         "set pixels are dark.");

    for (int i = 0; i < panel_count; ++i) {
        const Panel& p = panels[i];
        // Panel 32, for example, falls in column 2 of row 6, so its label starts at (322, 758) and
        // its box at row 779.
        const int x = margin + (i % columns) * (box_w + gap_x);
        const int y = header_h + (i / columns) * (label_h + box_h + gap_y);
        r.set_font(&label_font);
        r.draw_string(x, y, p.name, 1);
        note(r, x, y + 10, p.params);

        std::vector<uint8_t> bits((box_w * box_h + 7) / 8, 0);
        // With a buffer and renderer of its own, a panel cannot pass on a clip rectangle, font or
        // text colour to the next panel or to the sheet.
        LowLevelRenderer panel(bits.data(), box_w, box_h);
        p.draw(panel);
        const int bx = x;
        const int by = y + label_h;
        // The frame lies one pixel outside the box on each side, so it covers none of the figure's
        // own pixels.
        r.draw_rectangle(bx - 1, by - 1, box_w + 2, box_h + 2, true);
        r.draw_bitmap(bits.data(), bx, by, box_w, box_h, false);
    }

    // Dark ink on a pale panel, with a grid only a shade away from each.
    // In FramePicture::Index order: clear, set, then their grid shades.
    const PanelColor palette[4] = {{238, 238, 230}, {28, 30, 36}, {222, 222, 212}, {62, 64, 72}};
    const FramePicture picture(width, height, zoom, 0, true);
    std::string error;
    // The rows are produced by the callback, which reads sheet and picture by reference, so both
    // must stay alive and unchanged until write_png returns.
    if (!write_png(
            argv[1], picture.width(), picture.height(), palette, 4,
            [&](int y, uint8_t* indices) { picture.row(sheet.data(), y, indices); }, error)) {
        std::fprintf(stderr, "gallery: %s\n", error.c_str());
        return 1;
    }
    std::printf("gallery: wrote %s (%d panels, %d x %d at %dx)\n", argv[1], panel_count, width,
                height, zoom);
    return 0;
}
