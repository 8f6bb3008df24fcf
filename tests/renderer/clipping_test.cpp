/*
 * Checks that cutting a figure off, at a buffer's edge or at a clip rectangle, leaves its visible
 * pixels unchanged. Each figure is a callable that takes an offset, so the same drawing can be
 * made whole on one canvas and shifted on another. The tests draw the uncut figure first, build
 * the wanted image from it pixel by pixel, and compare that with the cut drawing. The drawings
 * compared must start from the same background, since untouched pixels are compared too.
 */
#include <canvas.h>

#include <functional>
#include <random>

namespace renderer_test {
namespace {

using Polygon = std::vector<std::pair<int, int>>;

// A figure drawn with every coordinate moved by (dx, dy).
struct Figure {
    const char* name;
    // The offset goes into positions only; sizes, radii and angles stay as they are, so a moved
    // figure keeps its shape.
    std::function<void(LowLevelRenderer&, int dx, int dy, bool color)> draw;
    // Filled triangles step their edges in single precision from the vertex
    // positions, so moving one changes its rounding.
    bool moves_exactly = true;
};

// The polygon calls take a list of vertices, so the offset has to be added to each vertex
// beforehand.
Polygon moved(const Polygon& points, int dx, int dy) {
    Polygon out;
    for (const auto& [x, y] : points) out.emplace_back(x + dx, y + dy);
    return out;
}

// The generator's sequence is fixed by its seed, so a failure repeats on the next run. Each byte
// keeps the low 8 bits of one draw.
std::vector<uint8_t> pattern_bits(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    return bytes;
}

const Polygon sample_polygon = {{5, 5}, {70, 10}, {60, 60}, {30, 40}, {8, 55}};
// One bit per pixel: 40 x 30 is 1200 bits, exactly 150 bytes, so the division loses nothing.
const std::vector<uint8_t> sample_bitmap = pattern_bits(40 * 30 / 8, 3);

// Figures on an 80 x 64 canvas that cross every placement of the small one.
const std::vector<Figure>& figures() {
    // Kept as a table by hand: each name, then how it is drawn.
    // clang-format off
    static const std::vector<Figure> all = {
        {"line", [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_line(-10 + dx, 5 + dy, 90 + dx, 50 + dy, c);
         }},
        {"steep line", [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_line(40 + dx, -20 + dy, 10 + dx, 80 + dy, c);
         }},
        {"backward line", [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_line(75 + dx, 3 + dy, 2 + dx, 60 + dy, c);
         }},
        {"rectangle", [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_rectangle(5 + dx, 4 + dy, 70, 50, c);
         }},
        {"filled rectangle", [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_filled_rectangle(15 + dx, 10 + dy, 50, 40, c);
         }},
        {"rounded rectangle", [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_rounded_rectangle(3 + dx, 2 + dy, 74, 58, 12, c);
         }},
        {"circle", [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_circle(40 + dx, 32 + dy, 28, c);
             // Reaches from -5 to 25 both ways, so even the big canvas cuts it at the left and the
             // top.
             r.draw_circle(10 + dx, 10 + dy, 15, c);
         }},
        {"filled circle", [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_filled_circle(40 + dx, 32 + dy, 25, c);
         }},
        {"corner arcs", [](LowLevelRenderer& r, int dx, int dy, bool c) {
             // Radii 10, 15, 20 and 25 for quadrants 0 to 3, so a mixed-up quadrant also shows as
             // a wrong radius.
             for (int q = 0; q < 4; ++q) r.draw_corner_arc(40 + dx, 32 + dy, 10 + 5 * q, q, c);
         }},
        {"ellipse", [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_ellipse(40 + dx, 32 + dy, 35, 22, c);
         }},
        {"filled ellipse", [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_filled_ellipse(40 + dx, 32 + dy, 30, 20, c);
         }},
        {"arcs", [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_arc(40 + dx, 32 + dy, 27, 30, 300, c);
             // The start angle is above the end angle here, unlike in the arc before it.
             r.draw_arc(40 + dx, 32 + dy, 20, 300, 60, c);
         }},
        {"triangle", [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_triangle(2 + dx, 60 + dy, 40 + dx, -5 + dy, 78 + dx, 40 + dy, c);
         }},
        {"filled triangle", [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_filled_triangle(-5 + dx, 10 + dy, 70 + dx, 2 + dy, 30 + dx, 70 + dy, c);
         }, false},
        {"polygon", [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_polygon(moved(sample_polygon, dx, dy), c);
         }},
        {"filled polygon", [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_filled_polygon(moved(sample_polygon, dx, dy), c);
         }, false},
        {"bitmap", [](LowLevelRenderer& r, int dx, int dy, bool c) {
             // draw_bitmap has no colour argument; it is set through the text colour first.
             r.set_text_color(c);
             r.draw_bitmap(sample_bitmap.data(), 20 + dx, 17 + dy, 40, 30, false);
         }},
    };
    // clang-format on
    return all;
}

// The small width is no multiple of 8, so with rows packed bit after bit the second one starts at
// bit 23, inside a byte.
constexpr int big_width = 80, big_height = 64, small_width = 23, small_height = 17;

// A small buffer shows exactly the part of the big one that it covers.
TEST(Clipping, SmallBufferShowsTheOverlapOfABigOne) {
    // Each window must lie wholly inside the big canvas, because the test reads every pixel under
    // it. {57, 47} just fits: 57 + 23 = 80 and 47 + 17 = 64.
    const Point placements[] = {{0, 0}, {20, 15}, {45, 30}, {57, 47}, {3, 40}};
    for (const auto& f : figures())
        for (const bool color : {true, false}) {
            // The background is the opposite of the drawing colour; otherwise a figure drawn with
            // false would leave no trace.
            const uint8_t fill = color ? 0x00 : 0xFF;
            Canvas big(big_width, big_height, fill);
            f.draw(big.r, 0, 0, color);
            for (const auto& [ox, oy] : placements) {
                // At (0, 0) the vertices are the same in both drawings, so that placement still
                // holds for figures that round differently when moved.
                if (!f.moves_exactly && (ox != 0 || oy != 0)) continue;
                SCOPED_TRACE(::testing::Message() << f.name << " color " << color << " window at ("
                                                  << ox << ", " << oy << ")");
                Canvas small(small_width, small_height, fill),
                    want(small_width, small_height, fill);
                // Moving the figure by minus the window's corner puts big pixel (x + ox, y + oy)
                // at small pixel (x, y). For the window at (20, 15), the line's start (-10, 5)
                // becomes (-30, -10).
                f.draw(small.r, -ox, -oy, color);
                for (int y = 0; y < small_height; ++y)
                    for (int x = 0; x < small_width; ++x) want.put(x, y, big.at(x + ox, y + oy));
                EXPECT_TRUE(same_image(want, small));
            }
        }
}

// With a clip rectangle, pixels inside it are those of the unclipped figure
// and pixels outside it keep their old values.
TEST(Clipping, ClipRectangleMasksTheUnclippedFigure) {
    struct Clip {
        int x, y, w, h;
    };
    // In order: inside, over the top left corner, over the bottom right corner, the whole canvas,
    // zero width, negative width, and a single column.
    const Clip clips[] = {
        {10, 8, 30, 20}, {-5, -5, 20, 30}, {60, 50, 100, 100},    {0, 0, big_width, big_height},
        {30, 30, 0, 10}, {20, 20, -5, 5},  {33, 0, 1, big_height}};
    // 80 x 64 pixels take 640 bytes. On a random background a stray write of either colour can
    // show, which a plain one would hide for its own colour.
    const auto base = pattern_bits((big_width * big_height + 7) / 8, 11);
    for (const auto& f : figures())
        for (const bool color : {true, false}) {
            Canvas unclipped(big_width, big_height);
            unclipped.set_bytes(base);
            f.draw(unclipped.r, 0, 0, color);
            for (const auto& c : clips) {
                SCOPED_TRACE(::testing::Message()
                             << f.name << " color " << color << " clip (" << c.x << ", " << c.y
                             << ", " << c.w << ", " << c.h << ")");
                Canvas clipped(big_width, big_height), want(big_width, big_height);
                clipped.set_bytes(base);
                want.set_bytes(base);
                clipped.r.set_clip_rect(c.x, c.y, c.w, c.h);
                f.draw(clipped.r, 0, 0, color);
                // The wanted image starts as the background and takes the figure only inside the
                // clip. With a width of 0 or -5 the condition never holds, so the drawing must
                // change nothing.
                for (int y = 0; y < big_height; ++y)
                    for (int x = 0; x < big_width; ++x)
                        if (x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h)
                            want.put(x, y, unclipped.at(x, y));
                EXPECT_TRUE(same_image(want, clipped));
            }
        }
}

// Figures reaching far beyond a small buffer, compared with a buffer large
// enough to hold them whole.
TEST(Clipping, FiguresFarBeyondTheBufferMatchAWholeDrawing) {
    const Figure far[] = {
        {"line from far outside",
         [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_line(-1000 + dx, -300 + dy, 15 + dx, 7 + dy, c);
         }},
        {"line through from far outside",
         [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_line(-1050 + dx, 258 + dy, 70 + dx, -12 + dy, c);
         }},
        {"ellipse wider than the buffer",
         [](LowLevelRenderer& r, int dx, int dy, bool c) {
             // The right tip is at -280 + 300 = 20, just inside the 23 columns of the small
             // buffer.
             r.draw_ellipse(-280 + dx, 8 + dy, 300, 40, c);
         }},
        {"filled ellipse wider than the buffer",
         [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_filled_ellipse(-150 + dx, 8 + dy, 160, 12, c);
         }},
        {"big circle", [](LowLevelRenderer& r, int dx, int dy,
                          bool c) { r.draw_circle(-240 + dx, 8 + dy, 250, c); }},
        {"big arc", [](LowLevelRenderer& r, int dx, int dy,
                       bool c) { r.draw_arc(11 + dx, 258 + dy, 250, 200, 340, c); }},
        {"big rounded rectangle",
         [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.draw_rounded_rectangle(-480 + dx, -280 + dy, 500, 300, 40, c);
         }},
        {"big bitmap",
         [](LowLevelRenderer& r, int dx, int dy, bool c) {
             r.set_text_color(c);
             // Only the last 10 columns and 10 rows of the bitmap fall on the buffer, so reading
             // starts well inside its data.
             r.draw_bitmap(sample_bitmap.data(), -30 + dx, -20 + dy, 40, 30, true);
         }},
    };
    // Large enough to bring the farthest points onto the big canvas: x = -1050 lands on 50 and y =
    // -300 on 100.
    constexpr int origin_x = 1100, origin_y = 400;
    for (const auto& f : far) {
        SCOPED_TRACE(f.name);
        Canvas whole(1400, 800);
        f.draw(whole.r, origin_x, origin_y, true);
        Canvas small(small_width, small_height), want(small_width, small_height);
        f.draw(small.r, 0, 0, true);
        for (int y = 0; y < small_height; ++y)
            for (int x = 0; x < small_width; ++x)
                want.put(x, y, whole.at(x + origin_x, y + origin_y));
        EXPECT_TRUE(same_image(want, small));
        // Without this, a figure that missed the window would pass by comparing two empty images.
        EXPECT_GT(small.count(), 0) << "figure misses the small buffer";
    }
}

}  // namespace
}  // namespace renderer_test
