#ifndef MONOPANEL_FONTS_UTF8_H
#define MONOPANEL_FONTS_UTF8_H

#include <cstddef>
#include <cstdint>

namespace monopanel {

// What next_code_point returns for a malformed sequence.
constexpr uint32_t malformed_code_point = 0xFFFFFFFFu;

// Reads the character at p from the UTF-8 text [p, end) and moves p past it;
// p must be before end. Nothing at or past end is read. A malformed sequence
// is returned as malformed_code_point, once for each:
// - a byte that cannot begin a character (a stray continuation byte, or one
//   of F8 to FF) is one bad sequence by itself;
// - a lead byte with the continuation bytes it announces is one character,
//   or one bad sequence when it encodes an overlong form, a surrogate or a
//   value above U+10FFFF;
// - a lead byte followed by too few continuation bytes (another character
//   or the end comes first) is one bad sequence with the ones it has.
constexpr uint32_t next_code_point(const char*& p, const char* end) {
    const uint32_t lead = static_cast<unsigned char>(*p++);
    if (lead < 0x80) return lead;
    int more = 0;
    uint32_t code = 0;
    uint32_t least = 0;
    if (lead >= 0xC0 && lead < 0xE0) {
        more = 1;
        code = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        more = 2;
        code = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF8) {
        more = 3;
        code = lead & 0x07u;
        least = 0x10000;
    } else {
        return malformed_code_point;
    }
    for (; more > 0; --more) {
        if (p == end) return malformed_code_point;
        const uint32_t next = static_cast<unsigned char>(*p);
        if ((next & 0xC0u) != 0x80u) return malformed_code_point;
        code = (code << 6) | (next & 0x3Fu);
        ++p;
    }
    if (code < least || code > 0x10FFFFu || (code >= 0xD800u && code <= 0xDFFFu))
        return malformed_code_point;
    return code;
}

// Length of a NUL-terminated string, usable at compile time.
constexpr size_t string_length(const char* text) {
    size_t n = 0;
    while (text[n] != '\0') ++n;
    return n;
}

}  // namespace monopanel

#endif
