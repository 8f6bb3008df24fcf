#ifndef MONOPANEL_RENDERER_RASTER_H
#define MONOPANEL_RENDERER_RASTER_H

// Bit-level helpers of the renderer's sources; not part of the library's
// interface. Every position here is a linear pixel index into the packed
// layout (row * width + column, most significant bit first), so a row that
// begins inside a byte needs no special case.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace raster {

inline int64_t min64(int64_t a, int64_t b) { return a < b ? a : b; }
inline int64_t max64(int64_t a, int64_t b) { return a > b ? a : b; }

// The last column or row of a run of `size` from `start`, without overflow.
inline int64_t last_of(int start, int size) { return static_cast<int64_t>(start) + size - 1; }

// Clamps a wide value into int: for the far ends of shapes that lie outside
// the buffer anyway.
inline int to_int(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}

inline void apply(uint8_t& byte, uint8_t mask, bool color) {
    if (color) {
        byte = static_cast<uint8_t>(byte | mask);
    } else {
        byte = static_cast<uint8_t>(byte & ~mask);
    }
}

// Sets or clears `count` (>= 1) pixels from index `first` on: a masked first
// byte, whole bytes, a masked last byte.
inline void fill_bits(uint8_t* buffer, size_t first, size_t count, bool color) {
    const size_t last = first + count - 1;
    size_t byte = first >> 3;
    const size_t last_byte = last >> 3;
    const uint8_t head = static_cast<uint8_t>(0xFFu >> (first & 7));
    const uint8_t tail = static_cast<uint8_t>(0xFFu << (7 - (last & 7)));
    if (byte == last_byte) {
        apply(buffer[byte], static_cast<uint8_t>(head & tail), color);
        return;
    }
    apply(buffer[byte], head, color);
    ++byte;
    const size_t whole = last_byte - byte;
    const uint8_t value = color ? 0xFF : 0x00;
    if (whole >= 16) {
        std::memset(buffer + byte, value, whole);
    } else {
        for (size_t i = 0; i < whole; ++i) buffer[byte + i] = value;
    }
    apply(buffer[last_byte], tail, color);
}

// The `n` (1 to 8) pixels of `bits` from index `at` on, in the high bits of the
// result. Reads only the bytes that hold them, so the end of a bitmap is never
// overrun.
inline uint8_t read_bits(const uint8_t* bits, size_t at, unsigned n) {
    const size_t byte = at >> 3;
    const unsigned shift = static_cast<unsigned>(at & 7);
    unsigned v = static_cast<unsigned>(bits[byte]) << shift;
    if (shift + n > 8) v |= static_cast<unsigned>(bits[byte + 1]) >> (8 - shift);
    return static_cast<uint8_t>(v & (0xFFu << (8 - n)));
}

// Paints, at `count` (>= 1) destination pixels from index `to` on, the source
// pixels from index `from` on that are set (or, with invert, clear); the other
// destination pixels keep their values. Works a destination byte at a time.
inline void blend_bits(uint8_t* dest, size_t to, const uint8_t* source, size_t from, size_t count,
                       bool invert, bool color) {
    while (count > 0) {
        const unsigned offset = static_cast<unsigned>(to & 7);
        const unsigned n = count < 8 - offset ? static_cast<unsigned>(count) : 8 - offset;
        uint8_t ink = read_bits(source, from, n);
        if (invert) ink = static_cast<uint8_t>(~ink & (0xFFu << (8 - n)));
        apply(dest[to >> 3], static_cast<uint8_t>(ink >> offset), color);
        to += n;
        from += n;
        count -= n;
    }
}

}  // namespace raster

#endif
