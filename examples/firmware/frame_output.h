#ifndef MONOPANEL_EXAMPLES_FIRMWARE_FRAME_OUTPUT_H
#define MONOPANEL_EXAMPLES_FIRMWARE_FRAME_OUTPUT_H

#include <cstdint>

// Sends a packed frame to the semihosting console as text that a host
// program can read back: a line "frame <width> <height> <bytes>", the bytes
// in upper-case hexadecimal, 50 to a line, then a line "end".
void emit_frame(const uint8_t* frame, int width, int height);

#endif
