#ifndef MONOPANEL_EXAMPLES_FIRMWARE_FRAME_OUTPUT_H
#define MONOPANEL_EXAMPLES_FIRMWARE_FRAME_OUTPUT_H

#include <cstdint>

// Sends a packed frame to the semihosting console as text that a host
// program can read back: a line "frame <width> <height> <bytes>", the bytes
// in upper-case hexadecimal, 50 to a line, then a line "end".
void emit_frame(const uint8_t* frame, int width, int height);

// The same text for a frame sent a piece at a time, as a firmware drawing in
// strips sends it: begin_frame, then the frame's bytes in order over any
// number of emit_frame_bytes calls, then end_frame.
void begin_frame(int width, int height);
void emit_frame_bytes(const uint8_t* bytes, int count);
void end_frame();

#endif
