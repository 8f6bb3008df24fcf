#ifndef MONOPANEL_EXAMPLES_EXAMPLE_SCREENS_H
#define MONOPANEL_EXAMPLES_EXAMPLE_SCREENS_H

// The drawing of each example program, apart from what the program does with
// the frame, so that the tests can draw the same screens (whole, in strips,
// turned). Each expects a renderer of the size its program uses and starts
// from a cleared buffer.

#include "renderer/low_level_render.h"

void draw_status_screen(LowLevelRenderer& r);     // 400 x 300
void draw_clipped_panel(LowLevelRenderer& r);     // 72 x 36
void draw_fonts_and_scales(LowLevelRenderer& r);  // 110 x 70
// The dashboard at tick number cycle, with its set point at the start.
void draw_dashboard(LowLevelRenderer& r, int cycle);  // 400 x 300

#endif
