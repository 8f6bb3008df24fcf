/*
 * Supplies the drawing workloads that the firmware benchmark times, as a table pairing a printed
 * name with a function that takes only the renderer. The timing loop calls an entry once to size
 * the run and then repeatedly, without clearing in between, so repeated calls draw over their own
 * result. Fixed inputs, among them a generated picture, a polygon and text lines, keep the work
 * the same from run to run. Parameter variants are template instantiations, since a table entry
 * has no room for arguments.
 */
#include "cases.h"

#include <cstdint>
#include <iterator>
#include <utility>

#include "dashboard_scene.h"
#include "fonts/fonts.h"

namespace monopanel {
namespace bench {

namespace {

constexpr int kBytes = 400 * 300 / 8;

// A full-screen picture: a fixed pseudo-random pattern, the same on every
// run and for every build.
const uint8_t* picture() {
    // Static storage keeps 15000 bytes off the stack and lets the bitmap cases and the OR loop
    // share one copy. It is filled on first use, which falls in the untimed sizing call of the
    // first case that needs it.
    static uint8_t bytes[kBytes];
    static bool made = false;
    if (!made) {
        uint32_t state = 1;
        for (uint8_t& b : bytes) {
            // The product wraps modulo 2^32, which unsigned arithmetic defines. The top byte is
            // kept because the low bits of such a generator repeat after short periods. From state
            // 1 the next state is 1015568748, so the first byte is 60.
            state = state * 1664525u + 1013904223u;
            b = static_cast<uint8_t>(state >> 24);
        }
        made = true;
    }
    return bytes;
}

// Eight corners, symmetric about (200, 150) and at least 10 pixels inside the frame; the first is
// not repeated at the end.
const std::pair<int, int> kOctagon[] = {{200, 10},  {330, 60}, {390, 150}, {330, 240},
                                        {200, 290}, {70, 240}, {10, 150},  {70, 60}};

// 24 characters, as a status line would have.
constexpr const char* kLine = "Drawing Demo: quick fox ";
// 33 characters for scale 1 and 29 for scale 2, so those two rows differ in length as well as in
// scale.
constexpr const char* kHostLine1 = "Drawing Demo: the quick brown fox";
constexpr const char* kHostLine2 = "Drawing Demo: the quick brown";

template <int Radius, int Start, int End>
void arc(LowLevelRenderer& r) {
    r.draw_arc(200, 150, Radius, Start, End, true);
}

template <int Radius>
void circle(LowLevelRenderer& r) {
    r.draw_circle(200, 150, Radius, true);
}

// The font is selected inside the timed call, so its cost is part of the result.
template <const Font* F, int Scale>
void text(LowLevelRenderer& r) {
    r.set_font(F);
    r.draw_string_scaled(4, 100, kLine, Scale, 1);
}

// The 16-byte OR loop the full-screen bitmap is held against.
void or_loop(LowLevelRenderer& r) {
    static uint8_t frame[kBytes];
    (void)r;
    const uint8_t* source = picture();
    // The bound admits whole blocks only: 15000 / 16 gives 937 turns, or 14992 bytes.
    for (int i = 0; i + 16 <= kBytes; i += 16) {
        for (int k = 0; k < 16; ++k)
            frame[i + k] = static_cast<uint8_t>(frame[i + k] | source[i + k]);
    }
    // Tells the compiler that frame may be read here. Without it the stores could be dropped, as
    // nothing else reads the array.
    __asm__ volatile("" : : "r"(frame) : "memory");
}

}  // namespace

// Measures the bare cost of the repeat loop and the call through a pointer, a baseline for the
// other rows.
void case_nothing(LowLevelRenderer&) {}
void case_clear_buffer(LowLevelRenderer& r) { r.clear_buffer(); }
void case_invert_buffer(LowLevelRenderer& r) { r.invert_buffer(); }
void case_filled_rectangle(LowLevelRenderer& r) { r.draw_filled_rectangle(0, 0, 400, 300, true); }
void case_rectangle(LowLevelRenderer& r) { r.draw_rectangle(0, 0, 400, 300, true); }
void case_rounded_rectangle(LowLevelRenderer& r) {
    r.draw_rounded_rectangle(20, 20, 360, 260, 40, true);
}
void case_horizontal_line(LowLevelRenderer& r) { r.draw_line(0, 150, 399, 150, true); }
// Touches one bit in each of 300 rows, while the horizontal line covers 50 adjacent bytes.
void case_vertical_line(LowLevelRenderer& r) { r.draw_line(200, 0, 200, 299, true); }
void case_line(LowLevelRenderer& r) { r.draw_line(0, 0, 399, 299, true); }
void case_circle(LowLevelRenderer& r) { r.draw_circle(200, 150, 100, true); }
void case_filled_circle(LowLevelRenderer& r) { r.draw_filled_circle(200, 150, 100, true); }
void case_ellipse(LowLevelRenderer& r) { r.draw_ellipse(200, 150, 100, 50, true); }
void case_filled_ellipse(LowLevelRenderer& r) { r.draw_filled_ellipse(200, 150, 100, 50, true); }
void case_arc(LowLevelRenderer& r) { r.draw_arc(200, 150, 100, 0, 270, true); }
void case_triangle(LowLevelRenderer& r) { r.draw_triangle(10, 10, 390, 150, 50, 290, true); }
void case_filled_triangle(LowLevelRenderer& r) {
    r.draw_filled_triangle(10, 10, 390, 150, 50, 290, true);
}
void case_polygon(LowLevelRenderer& r) { r.draw_polygon(kOctagon, std::size(kOctagon), true); }
void case_filled_polygon(LowLevelRenderer& r) {
    r.draw_filled_polygon(kOctagon, std::size(kOctagon), true);
}
void case_bitmap_full(LowLevelRenderer& r) { r.draw_bitmap(picture(), 0, 0, 400, 300, true); }
// Column 37 is 5 bits into a byte, so source bytes straddle two destination bytes, unlike the
// aligned full-screen case.
void case_bitmap_small(LowLevelRenderer& r) { r.draw_bitmap(picture(), 37, 51, 64, 64, false); }
// Sets its own font because the renderer is shared by all cases and the timing loop resets only
// the buffer and the clip rectangle.
void case_text_scale_1(LowLevelRenderer& r) {
    r.set_font(&font_acme_5_outlines_obj);
    r.draw_string_scaled(10, 10, kHostLine1, 1, 1);
}
void case_text_scale_2(LowLevelRenderer& r) {
    r.set_font(&font_acme_5_outlines_obj);
    r.draw_string_scaled(10, 10, kHostLine2, 2, 1);
}
void case_dashboard(LowLevelRenderer& r) { draw_dashboard(r); }

// The names are the rows of the README's table; "arc rR A-B" and "circle rR"
// rows are also compared with each other by the report.
const FirmwareCase firmware_cases[] = {
    {"nothing", case_nothing},
    {"clear_buffer", case_clear_buffer},
    {"invert_buffer", case_invert_buffer},
    {"filled rectangle 400x300", case_filled_rectangle},
    {"rectangle 400x300", case_rectangle},
    {"rounded rectangle", case_rounded_rectangle},
    {"horizontal line 400", case_horizontal_line},
    {"vertical line 300", case_vertical_line},
    {"line (0,0)-(399,299)", case_line},
    {"circle r100", case_circle},
    {"filled circle r100", case_filled_circle},
    {"ellipse 100x50", case_ellipse},
    {"filled ellipse 100x50", case_filled_ellipse},
    {"arc r100 0-270", case_arc},
    {"triangle", case_triangle},
    {"filled triangle", case_filled_triangle},
    {"octagon", case_polygon},
    {"filled octagon", case_filled_polygon},
    {"16-byte OR loop 15000", or_loop},
    {"bitmap 400x300", case_bitmap_full},
    {"bitmap 64x64 at (37,51)", case_bitmap_small},
    {"text scale 1", case_text_scale_1},
    {"text scale 2", case_text_scale_2},
    {"dashboard frame", case_dashboard},
    {"text acme_5_outlines x1", text<&font_acme_5_outlines_obj, 1>},
    {"text acme_5_outlines x2", text<&font_acme_5_outlines_obj, 2>},
    {"text acme_5_outlines x3", text<&font_acme_5_outlines_obj, 3>},
    {"text SUPERDIG x1", text<&font_SUPERDIG_obj, 1>},
    {"text SUPERDIG x2", text<&font_SUPERDIG_obj, 2>},
    {"text SUPERDIG x3", text<&font_SUPERDIG_obj, 3>},
    {"text m38 x1", text<&font_m38_obj, 1>},
    {"text m38 x2", text<&font_m38_obj, 2>},
    {"text m38 x3", text<&font_m38_obj, 3>},
    {"circle r20", circle<20>},
    {"arc r20 0-90", arc<20, 0, 90>},
    {"arc r20 30-200", arc<20, 30, 200>},
    {"arc r20 300-60", arc<20, 300, 60>},
    {"circle r140", circle<140>},
    {"arc r140 10-20", arc<140, 10, 20>},
    {"arc r140 0-90", arc<140, 0, 90>},
    {"arc r140 30-200", arc<140, 30, 200>},
    {"arc r140 300-60", arc<140, 300, 60>},
    {"arc r140 0-359", arc<140, 0, 359>},
    {"arc r100 0-90", arc<100, 0, 90>},
    {"arc r100 45-135", arc<100, 45, 135>},
    {"arc r100 100-260", arc<100, 100, 260>},
};
// Taken from the array itself, so a new row is timed without changing a count.
const int firmware_case_count = static_cast<int>(std::size(firmware_cases));

}  // namespace bench
}  // namespace monopanel
