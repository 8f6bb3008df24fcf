#ifndef MONOPANEL_EXAMPLES_FIRMWARE_CONSOLE_TEXT_H
#define MONOPANEL_EXAMPLES_FIRMWARE_CONSOLE_TEXT_H

#include <cstdint>

// Lines for the semihosting console, built in a caller's buffer without the
// C library's formatting. Each returns the end of what it wrote.

inline char* put_text(char* out, const char* text) {
    while (*text) *out++ = *text++;
    return out;
}

// In decimal, without leading zeros.
inline char* put_number(char* out, uint32_t value) {
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0) *out++ = digits[--count];
    return out;
}

#endif
