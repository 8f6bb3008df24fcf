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

}  // namespace

void emit_frame(const uint8_t* frame, int width, int height) {
    const int bytes = (width * height + 7) / 8;
    char line[2 * 50 + 2];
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

    static const char hex[] = "0123456789ABCDEF";
    for (int start = 0; start < bytes; start += 50) {
        char* out = line;
        for (int i = start; i < bytes && i < start + 50; ++i) {
            *out++ = hex[frame[i] >> 4];
            *out++ = hex[frame[i] & 0xF];
        }
        *out++ = '\n';
        *out = '\0';
        semihosting::write(line);
    }
    semihosting::write("end\n");
}
