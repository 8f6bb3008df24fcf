#include "emulator/terminal/command_line.h"

#include <cstddef>

namespace monopanel {

void apply_command_char(char* command_buffer, int& command_buffer_index, char c, std::FILE* out) {
    // Compared as a signed char, so bytes from 128 up are negative and fall
    // outside every range below.
    const signed char ch = static_cast<signed char>(c);
    if (ch == 10 || ch == 13) {
        if (out) {
            std::fprintf(out, "Command entered: %s\n", command_buffer);
            // A reader on the other end of a pipe sees each line as it is entered.
            std::fflush(out);
        }
        command_buffer_index = 0;
        command_buffer[0] = '\0';
    } else if (ch == 8 || ch == 127) {
        if (command_buffer_index > 0) {
            --command_buffer_index;
            command_buffer[command_buffer_index] = '\0';
        }
    } else if (ch >= 32 && ch <= 126) {
        if (static_cast<std::size_t>(command_buffer_index) < command_buffer_size - 1) {
            command_buffer[command_buffer_index] = c;
            ++command_buffer_index;
            command_buffer[command_buffer_index] = '\0';
        }
    }
}

}  // namespace monopanel
