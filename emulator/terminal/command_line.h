#ifndef MONOPANEL_EMULATOR_COMMAND_LINE_H
#define MONOPANEL_EMULATOR_COMMAND_LINE_H

#include <cstdio>

namespace monopanel {

// Room for 255 characters and the terminating NUL.
constexpr int command_buffer_size = 256;

// Applies one character typed in the terminal to the line being edited.
//
// Printable ASCII (32 to 126) is appended while the line has fewer than 255
// characters; backspace (8) and delete (127) erase the last one; line feed
// and carriage return print "Command entered: <line>\n" on out, flush it and
// empty the line; everything else, bytes from 128 up included, is ignored.
// A null out empties the line on Enter without printing.
void apply_command_char(char* command_buffer, int& command_buffer_index, char c, std::FILE* out);

}  // namespace monopanel

#endif
