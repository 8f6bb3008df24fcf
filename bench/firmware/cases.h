#ifndef MONOPANEL_BENCH_FIRMWARE_CASES_H
#define MONOPANEL_BENCH_FIRMWARE_CASES_H

#include "renderer/low_level_render.h"

namespace monopanel {
namespace bench {

// One timed call on the 400 x 300 panel. Each case is its own function, so
// an image that calls only one of them links only what that call needs.
struct FirmwareCase {
    const char* name;
    void (*draw)(LowLevelRenderer&);
};

// Every case, in the order of the table.
extern const FirmwareCase firmware_cases[];
extern const int firmware_case_count;

// The cases whose code size is measured, one image each; see CMakeLists.txt.
void case_clear_buffer(LowLevelRenderer& r);
void case_invert_buffer(LowLevelRenderer& r);
void case_filled_rectangle(LowLevelRenderer& r);
void case_rectangle(LowLevelRenderer& r);
void case_rounded_rectangle(LowLevelRenderer& r);
void case_horizontal_line(LowLevelRenderer& r);
void case_vertical_line(LowLevelRenderer& r);
void case_line(LowLevelRenderer& r);
void case_circle(LowLevelRenderer& r);
void case_filled_circle(LowLevelRenderer& r);
void case_ellipse(LowLevelRenderer& r);
void case_filled_ellipse(LowLevelRenderer& r);
void case_arc(LowLevelRenderer& r);
void case_triangle(LowLevelRenderer& r);
void case_filled_triangle(LowLevelRenderer& r);
void case_polygon(LowLevelRenderer& r);
void case_filled_polygon(LowLevelRenderer& r);
void case_bitmap_full(LowLevelRenderer& r);
void case_bitmap_small(LowLevelRenderer& r);
void case_text_scale_1(LowLevelRenderer& r);
void case_text_scale_2(LowLevelRenderer& r);
void case_dashboard(LowLevelRenderer& r);
// Nothing at all: the images' common part, and the timing loop's own cost.
void case_nothing(LowLevelRenderer& r);

}  // namespace bench
}  // namespace monopanel

#endif
