#ifndef MONOPANEL_APP_DEMO_SCREEN_H
#define MONOPANEL_APP_DEMO_SCREEN_H

#include <cstdint>

class LowLevelRenderer;

// Redraws the whole demo screen from nothing: the title, the line being typed
// and the built-in picture, all complemented when inverted is true.
// renderer must draw into bit_buffer, which holds bit_buffer_size bytes.
void compose_demo_screen(LowLevelRenderer& renderer, uint8_t* bit_buffer, const char* command_line,
                         bool inverted);

#endif
