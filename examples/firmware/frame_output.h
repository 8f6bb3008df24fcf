#ifndef MONOPANEL_EXAMPLES_FIRMWARE_FRAME_OUTPUT_H
#define MONOPANEL_EXAMPLES_FIRMWARE_FRAME_OUTPUT_H

#include <cstdint>

// Sends a packed frame to the semihosting console as a binary PBM (P4): the
// header "P4\n<width> <height>\n", then the rows, each padded to whole
// bytes, a set pixel a 1 bit. QEMU writes the console to its standard error
// (or to the chardev of -semihosting-config), so
//   qemu-system-arm ... -kernel image.elf 2>&1 | panel_view -
// shows the frame, and any PBM reader takes the file.
void emit_frame(const uint8_t* frame, int width, int height);

// The same for a frame sent a piece at a time, as a firmware drawing in
// strips sends it: begin_frame, then the frame's packed bytes in order over
// any number of emit_frame_bytes calls, then end_frame. The packed bytes are
// the PBM's rows when the width is a multiple of 8, as the 400-wide panel's
// is.
void begin_frame(int width, int height);
void emit_frame_bytes(const uint8_t* bytes, int count);
void end_frame();

#endif
