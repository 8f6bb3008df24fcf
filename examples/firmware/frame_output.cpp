#include "frame_output.h"

#include "semihosting.h"

namespace {

// Writes a non-negative number in decimal into text, returns the end.
char* put_number(char* text, int value) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0) *text++ = digits[--count];
    return text;
}

// The line being filled by emit_frame_bytes: up to 50 bytes in hexadecimal.
char pending[2 * 50 + 2];
int pending_bytes = 0;

void flush_pending() {
    if (pending_bytes == 0) return;
    pending[2 * pending_bytes] = '\n';
    pending[2 * pending_bytes + 1] = '\0';
    semihosting::write(pending);
    pending_bytes = 0;
}

}  // namespace

void begin_frame(int width, int height) {
    const int bytes = (width * height + 7) / 8;
    char line[48];
    char* end = line;
    for (const char* p = "frame "; *p; ++p) *end++ = *p;
    end = put_number(end, width);
    *end++ = ' ';
    end = put_number(end, height);
    *end++ = ' ';
    end = put_number(end, bytes);
    *end++ = '\n';
    *end = '\0';
    semihosting::write(line);
    pending_bytes = 0;
}

void emit_frame_bytes(const uint8_t* bytes, int count) {
    static const char hex[] = "0123456789ABCDEF";
    for (int i = 0; i < count; ++i) {
        pending[2 * pending_bytes] = hex[bytes[i] >> 4];
        pending[2 * pending_bytes + 1] = hex[bytes[i] & 0xF];
        if (++pending_bytes == 50) flush_pending();
    }
}

void end_frame() {
    flush_pending();
    semihosting::write("end\n");
}

void emit_frame(const uint8_t* frame, int width, int height) {
    begin_frame(width, height);
    emit_frame_bytes(frame, (width * height + 7) / 8);
    end_frame();
}
