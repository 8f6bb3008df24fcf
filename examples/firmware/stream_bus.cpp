/*
 * Turns bus calls into text lines, each built in a local buffer and handed to the sink before the
 * call returns.
 */
#include "stream_bus.h"

#include "console_text.h"

namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

char* put_hex(char* out, uint8_t byte) {
    *out++ = hex_digits[byte >> 4];
    *out++ = hex_digits[byte & 0xF];
    return out;
}

}  // namespace

// Text beyond 76 characters is cut: the 80 bytes also hold the "# ", the newline and the NUL.
void StreamBus::note(const char* text) {
    char line[80];
    char* out = line;
    *out++ = '#';
    *out++ = ' ';
    while (*text && out < line + sizeof line - 2) *out++ = *text++;
    *out++ = '\n';
    *out = '\0';
    sink_(line);
}

void StreamBus::reset() { sink_("R\n"); }

void StreamBus::command(uint8_t code) {
    char line[] = "C 00\n";
    put_hex(line + 2, code);
    sink_(line);
}

// Splits long data so that each line carries its own count: 120 bytes go out as 50, 50 and 20. A
// count of zero writes no line.
void StreamBus::data(const uint8_t* bytes, std::size_t count) {
    // "D ", up to three digits of count, a space, two digits a byte, "\n".
    char line[2 + 3 + 1 + 2 * bytes_per_line + 2];
    while (count > 0) {
        const std::size_t n = count < bytes_per_line ? count : bytes_per_line;
        char* out = put_text(line, "D ");
        out = put_number(out, static_cast<uint32_t>(n));
        *out++ = ' ';
        for (std::size_t i = 0; i < n; ++i) out = put_hex(out, bytes[i]);
        *out++ = '\n';
        *out = '\0';
        sink_(line);
        bytes += n;
        count -= n;
    }
}
