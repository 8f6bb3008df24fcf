#ifndef MONOPANEL_EXAMPLES_FIRMWARE_SCREENS_H
#define MONOPANEL_EXAMPLES_FIRMWARE_SCREENS_H

#include "renderer/low_level_render.h"

// The screens that the firmware example draws on the target. The host draws
// them from the same source, so the two frames can be compared byte for
// byte. Both expect a 400 x 300 renderer and start by clearing it.

// Every primitive: lines, rectangles, rounded rectangles (outlined and
// filled), thick lines, rectangles, rings and arcs, corner arcs,
// circles, ellipses, arcs, triangles, polygons, a bitmap, clipping, and text
// in several fonts and scales.
void draw_test_screen(LowLevelRenderer& renderer);

// The least a status display needs: a line, a rectangle and one string in
// one font. Its image shows what a small firmware pays for the library.
void draw_minimal_screen(LowLevelRenderer& renderer);

#endif
