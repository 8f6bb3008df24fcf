#ifndef MONOPANEL_APP_DEMO_SCREEN_H
#define MONOPANEL_APP_DEMO_SCREEN_H

#include <cstdint>

#include "emulator/panel_emulator.h"

#include "renderer/low_level_render.h"

// Whether tick number cycle (from 1) shows the demo inverted: ticks 1-7 are
// normal, 8-15 inverted, 16-23 normal and so on.
inline bool demo_inverted(int cycle) { return (cycle / 8) % 2 == 1; }

// Redraws the whole demo screen from nothing: the title, the line being typed
// and the built-in picture, all complemented when inverted is true.
// renderer must draw into bit_buffer, which holds bit_buffer_size bytes.
void compose_demo_screen(LowLevelRenderer& renderer, uint8_t* bit_buffer, const char* command_line,
                         bool inverted);

// The demo as a 400 x 300 screen for the emulator; it ignores window keys.
PanelScreen demo_screen();

#endif
