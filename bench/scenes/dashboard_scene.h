#ifndef MONOPANEL_BENCH_SCENES_DASHBOARD_SCENE_H
#define MONOPANEL_BENCH_SCENES_DASHBOARD_SCENE_H

#include "renderer/low_level_render.h"

namespace monopanel {
namespace bench {

// A typical status screen on the 400 x 300 panel, the frame both benchmarks
// time as a whole: it clears the buffer, then draws three strings in two
// fonts (one scaled x3), four rectangles, a disc, a 32 x 32 bitmap, a rounded
// rectangle and a filled triangle.
void draw_dashboard(LowLevelRenderer& r);

}  // namespace bench
}  // namespace monopanel

#endif
