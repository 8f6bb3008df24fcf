#ifndef MONOPANEL_RENDERER_RASTER_H
#define MONOPANEL_RENDERER_RASTER_H

// Bit-level helpers of the renderer's sources; not part of the library's
// interface. Every position here is a linear pixel index into the packed
// layout (row * width + column, most significant bit first), so a row that
// begins inside a byte needs no special case.

#include <cstddef>
#include <cstdint>
#include <cstring>

// For the few helpers that must be inlined in every build, -Os included,
// where a call per pixel would cost more than the helper itself.
#if defined(__GNUC__) || defined(__clang__)
#define MONOPANEL_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define MONOPANEL_ALWAYS_INLINE inline
#endif

// And for the rarely taken paths that would crowd a hot loop's registers.
#if defined(__GNUC__) || defined(__clang__)
#define MONOPANEL_NOINLINE __attribute__((noinline))
#else
#define MONOPANEL_NOINLINE
#endif

namespace monopanel {
namespace raster {

inline int64_t min64(int64_t a, int64_t b) { return a < b ? a : b; }
inline int64_t max64(int64_t a, int64_t b) { return a > b ? a : b; }

// The last column or row of a run of `size` from `start`, without overflow.
inline int64_t last_of(int start, int size) { return static_cast<int64_t>(start) + size - 1; }

// The corner radius of a rounded rectangle w x h (both at least 1), for the
// outline and the filled shape alike: at most half the shorter side, the
// upper bound first so that a negative size or radius always ends at 0.
inline int corner_radius(int w, int h, int radius) {
    const int half = (w < h ? w : h) / 2;
    if (radius > half) radius = half;
    return radius < 0 ? 0 : radius;
}

// Clamps a wide value into int: for the far ends of shapes that lie outside
// the buffer anyway.
inline int to_int(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}

// |b - a| for any two ints: below 2^32, so exact in 32 unsigned bits.
inline uint32_t distance(int a, int b) {
    return b >= a ? static_cast<uint32_t>(b) - static_cast<uint32_t>(a)
                  : static_cast<uint32_t>(a) - static_cast<uint32_t>(b);
}

// n / d for n < d * 2^32, d > 0: the quotient fits 32 bits, found a bit at a
// time so that no 64-bit division routine is needed.
inline uint32_t divide_below(uint64_t n, uint32_t d) {
    if (n <= 0xFFFFFFFFu) return static_cast<uint32_t>(n) / d;
    uint64_t rest = n >> 32;  // below d
    const uint32_t low = static_cast<uint32_t>(n);
    uint32_t quotient = 0;
    for (int bit = 31; bit >= 0; --bit) {
        rest = (rest << 1) | ((low >> bit) & 1u);
        quotient <<= 1;
        if (rest >= d) {
            rest -= d;
            quotient |= 1u;
        }
    }
    return quotient;
}

// The root's digits in base 4 from `bit`, the largest power of 4 a Word
// holds, down.
template <typename Word>
inline Word floor_sqrt_digits(Word rest, Word bit) {
    Word root = 0;
    while (bit > rest) bit >>= 2;
    for (; bit != 0; bit >>= 2) {
        if (rest >= root + bit) {
            rest -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    return root;
}

// The largest h >= 0 with h * h <= n, for n >= 0, digit by digit in base 4:
// exact, and without floating point or division. Below 2^32 in 32-bit words,
// a third of the work on a 32-bit core: the root stays below 2^16, so
// root + bit fits.
inline int64_t floor_sqrt(int64_t n) {
    if (static_cast<uint64_t>(n) <= 0xFFFFFFFFu) {
        return floor_sqrt_digits<uint32_t>(static_cast<uint32_t>(n), uint32_t{1} << 30);
    }
    return static_cast<int64_t>(
        floor_sqrt_digits<uint64_t>(static_cast<uint64_t>(n), uint64_t{1} << 62));
}

// n / d for d > 0 by shifts and subtractions from n's highest set bit: a
// 32-bit core has no 64-bit divide instruction, and this links no division
// routine in.
inline uint64_t divide_by_shifts(uint64_t n, uint64_t d) {
    uint64_t quotient = 0;
    uint64_t remainder = 0;
    int bit = 63;
    while (bit > 0 && ((n >> bit) & 1u) == 0) --bit;
    for (; bit >= 0; --bit) {
        remainder = (remainder << 1) | ((n >> bit) & 1u);
        if (remainder >= d) {
            remainder -= d;
            quotient |= uint64_t{1} << bit;
        }
    }
    return quotient;
}

// n / d rounded down, for d > 0 and |n| below 2^62.
inline int64_t floor_div(int64_t n, int64_t d) {
    const bool negative = n < 0;
    uint64_t rest = static_cast<uint64_t>(negative ? -n : n);
    const uint64_t divisor = static_cast<uint64_t>(d);
    if (negative) rest += divisor - 1;
#if UINTPTR_MAX > 0xFFFFFFFFu
    const uint64_t quotient = rest / divisor;
#else
    const uint64_t quotient = divide_by_shifts(rest, divisor);
#endif
    return negative ? -static_cast<int64_t>(quotient) : static_cast<int64_t>(quotient);
}

// n / d rounded up, likewise.
inline int64_t ceil_div(int64_t n, int64_t d) { return -floor_div(-n, d); }

// Half-widths of a disc's rows, visited one after another: the largest
// h >= 0 with h * h <= radius^2 - dy^2, found from the previous row's in a
// step or a few; -1 for a row that misses the disc.
class DiscRows {
public:
    explicit DiscRows(int64_t radius) : r2(radius * radius) {}
    int64_t half(int64_t dy) {
        const int64_t room = r2 - dy * dy;
        if (room < 0) return -1;
        if (h < 0) {
            h = floor_sqrt(room);
            return h;
        }
        while ((h + 1) * (h + 1) <= room) ++h;
        while (h * h > room) --h;
        return h;
    }

private:
    int64_t r2;
    int64_t h = -1;
};

inline void apply(uint8_t& byte, uint8_t mask, bool color) {
    if (color) {
        byte = static_cast<uint8_t>(byte | mask);
    } else {
        byte = static_cast<uint8_t>(byte & ~mask);
    }
}

// Sets or clears `count` (>= 1) pixels from index `first` on: a masked first
// byte where the run begins inside one, whole bytes, a masked last byte where
// it ends inside one.
inline void fill_bits(uint8_t* buffer, size_t first, size_t count, bool color) {
    const size_t end = first + count;
    size_t byte = first >> 3;
    const size_t end_byte = end >> 3;
    const uint8_t head = static_cast<uint8_t>(0xFFu >> (first & 7));
    const uint8_t tail = static_cast<uint8_t>(~(0xFFu >> (end & 7)));
    if (byte == end_byte) {
        // Within one byte, neither end on its boundary.
        apply(buffer[byte], static_cast<uint8_t>(head & tail), color);
        return;
    }
    if ((first & 7) != 0) {
        apply(buffer[byte], head, color);
        ++byte;
    }
    const size_t whole = end_byte - byte;
    const uint8_t value = color ? 0xFF : 0x00;
    if (whole >= 16) {
        std::memset(buffer + byte, value, whole);
    } else {
        for (size_t i = 0; i < whole; ++i) buffer[byte + i] = value;
    }
    if ((end & 7) != 0) apply(buffer[end_byte], tail, color);
}

// Complements `count` (>= 1) pixels from index `first` on.
inline void toggle_bits(uint8_t* buffer, size_t first, size_t count) {
    const size_t last = first + count - 1;
    size_t byte = first >> 3;
    const size_t last_byte = last >> 3;
    const uint8_t head = static_cast<uint8_t>(0xFFu >> (first & 7));
    const uint8_t tail = static_cast<uint8_t>(0xFFu << (7 - (last & 7)));
    if (byte == last_byte) {
        buffer[byte] = static_cast<uint8_t>(buffer[byte] ^ (head & tail));
        return;
    }
    buffer[byte] = static_cast<uint8_t>(buffer[byte] ^ head);
    for (++byte; byte < last_byte; ++byte) buffer[byte] = static_cast<uint8_t>(~buffer[byte]);
    buffer[last_byte] = static_cast<uint8_t>(buffer[last_byte] ^ tail);
}

// Sets or clears `count` (>= 1) pixels from index `first` on, each `step`
// pixels after the one before (a column of the buffer when step is its width;
// a step below zero is taken modulo the size type's range).
inline void fill_stride(uint8_t* buffer, size_t first, size_t step, size_t count, bool color) {
    if ((step & 7) == 0) {
        // Rows of whole bytes: the same bit of a byte each time.
        const uint8_t mask = static_cast<uint8_t>(0x80u >> (first & 7));
        if (color) {
            for (size_t i = first; count > 0; --count, i += step) buffer[i >> 3] |= mask;
        } else {
            const uint8_t keep = static_cast<uint8_t>(~mask);
            for (size_t i = first; count > 0; --count, i += step) buffer[i >> 3] &= keep;
        }
        return;
    }
    // Otherwise the bit within the byte moves from one pixel to the next.
    for (size_t i = first; count > 0; --count, i += step) {
        apply(buffer[i >> 3], static_cast<uint8_t>(0x80u >> (i & 7)), color);
    }
}

// The first `count` (1 to 64) bits of `ink`, from its most significant bit
// on, in the opposite order; the bits after them are clear.
inline uint64_t reverse_pattern(uint64_t ink, unsigned count) {
    // Swaps of ever larger neighbours reverse all 64 bits; the pattern then
    // ends in the low bits and is moved back up.
    ink = ((ink >> 1) & 0x5555555555555555u) | ((ink & 0x5555555555555555u) << 1);
    ink = ((ink >> 2) & 0x3333333333333333u) | ((ink & 0x3333333333333333u) << 2);
    ink = ((ink >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((ink & 0x0F0F0F0F0F0F0F0Fu) << 4);
    ink = ((ink >> 8) & 0x00FF00FF00FF00FFu) | ((ink & 0x00FF00FF00FF00FFu) << 8);
    ink = ((ink >> 16) & 0x0000FFFF0000FFFFu) | ((ink & 0x0000FFFF0000FFFFu) << 16);
    ink = (ink >> 32) | (ink << 32);
    return ink << (64 - count);
}

// The `count` (1 to 8) pixels of `bits` from index `at` on, the first in the
// most significant bit of the result; no byte past those pixels is read.
inline uint8_t read_byte_at(const uint8_t* bits, size_t at, unsigned count) {
    const size_t byte = at >> 3;
    const unsigned shift = static_cast<unsigned>(at & 7);
    unsigned v = static_cast<unsigned>(bits[byte]) << shift;
    if (shift + count > 8) v |= static_cast<unsigned>(bits[byte + 1]) >> (8 - shift);
    return static_cast<uint8_t>(v & (0xFF00u >> count));
}

// An 8 x 8 block of pixels, row r in byte r from the most significant and
// column c in bit 7 - c of it, turned about its diagonal: row r becomes
// column r. Three exchanges of ever larger sub-blocks.
inline uint64_t transpose_8x8(uint64_t x) {
    uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAu;
    x = x ^ t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCu;
    x = x ^ t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0u;
    x = x ^ t ^ (t << 28);
    return x;
}

// Paints the set bits among the first `count` (1 to 32) of `bits`, the first
// in the most significant bit, at `offset` (0 to 7) pixels into `byte`. Only
// the bytes that hold those pixels are touched.
inline void blend_word(uint8_t* byte, unsigned offset, uint32_t bits, unsigned count, bool color) {
    const unsigned bytes = (offset + count + 7) >> 3;
    uint8_t v = static_cast<uint8_t>(bits >> (24 + offset));
    if (color) {
        byte[0] = static_cast<uint8_t>(byte[0] | v);
    } else {
        byte[0] = static_cast<uint8_t>(byte[0] & ~v);
    }
    // With five bytes the offset is at least 1, so no shift reaches 32.
    for (unsigned k = 1; k < bytes; ++k) {
        v = static_cast<uint8_t>((bits << (8 * k - offset)) >> 24);
        if (color) {
            byte[k] = static_cast<uint8_t>(byte[k] | v);
        } else {
            byte[k] = static_cast<uint8_t>(byte[k] & ~v);
        }
    }
}

// Eight bytes as one number, the first byte most significant. Written as
// one expression of shifts and ORs, which GCC and Clang merge into a single
// load or store with a byte swap at -Os, -O2 and -O3 alike; a loop over the
// bytes stays a loop at -Os and -O2.
inline uint64_t load_be64(const uint8_t* p) {
    return (static_cast<uint64_t>(p[0]) << 56) | (static_cast<uint64_t>(p[1]) << 48) |
           (static_cast<uint64_t>(p[2]) << 40) | (static_cast<uint64_t>(p[3]) << 32) |
           (static_cast<uint64_t>(p[4]) << 24) | (static_cast<uint64_t>(p[5]) << 16) |
           (static_cast<uint64_t>(p[6]) << 8) | static_cast<uint64_t>(p[7]);
}

inline void store_be64(uint8_t* p, uint64_t v) {
    p[0] = static_cast<uint8_t>(v >> 56);
    p[1] = static_cast<uint8_t>(v >> 48);
    p[2] = static_cast<uint8_t>(v >> 40);
    p[3] = static_cast<uint8_t>(v >> 32);
    p[4] = static_cast<uint8_t>(v >> 24);
    p[5] = static_cast<uint8_t>(v >> 16);
    p[6] = static_cast<uint8_t>(v >> 8);
    p[7] = static_cast<uint8_t>(v);
}

// Paints `count` (1 to 57) pixels from index `at` on with the set bits of
// `ink`, whose first pixel is its most significant bit; clear bits leave their
// pixels alone. `size` is the buffer's length in bytes: where eight bytes fit,
// they are rewritten at once (bytes without ink keep their values); near the
// end only the bytes that hold the pixels are touched.
inline void blend_pattern(uint8_t* buffer, size_t size, size_t at, uint64_t ink, unsigned count,
                          bool color) {
    const unsigned offset = static_cast<unsigned>(at & 7);
    uint8_t* byte = buffer + (at >> 3);
    ink >>= offset;
    if ((at >> 3) + 8 <= size) {
        const uint64_t old = load_be64(byte);
        store_be64(byte, color ? old | ink : old & ~ink);
        return;
    }
    const unsigned bytes = (offset + count + 7) >> 3;
    for (unsigned i = 0; i < bytes; ++i, ink <<= 8) {
        apply(byte[i], static_cast<uint8_t>(ink >> 56), color);
    }
}

// The `count` (1 to 57) pixels of `bits` from index `at` on, the first in the
// most significant bit. `size` is the source's length in bytes; near its end
// only the bytes that hold the pixels are read.
inline uint64_t read_pattern(const uint8_t* bits, size_t size, size_t at, unsigned count) {
    const unsigned shift = static_cast<unsigned>(at & 7);
    const uint8_t* byte = bits + (at >> 3);
    uint64_t v = 0;
    if ((at >> 3) + 8 <= size) {
        v = load_be64(byte);
    } else {
        const unsigned bytes = (shift + count + 7) >> 3;
        for (unsigned i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(byte[i]) << (56 - 8 * i);
    }
    return (v << shift) & (~uint64_t{0} << (64 - count));
}

// Paints, at `count` destination pixels from index `to` on, the source pixels
// from index `from` on that are set (or, with invert, clear); the other
// destination pixels keep their values. The sizes are in bytes.
// `count` bytes of `dest` combined with those of `source`: OR with the
// source (or its complement, with invert) for colour true, AND NOT for
// colour false. A machine word at a time (byte order does not matter to bit
// operations), copied in and out so that no alignment is assumed: that is
// fast at -O2 and -Os too, where compilers do not vectorise byte loops.
template <typename Combine>
inline void combine_bytes(uint8_t* dest, const uint8_t* source, size_t count, Combine combine) {
    using Word = uintptr_t;
    size_t i = 0;
    for (; i + sizeof(Word) <= count; i += sizeof(Word)) {
        Word d = 0;
        Word s = 0;
        std::memcpy(&d, dest + i, sizeof d);
        std::memcpy(&s, source + i, sizeof s);
        d = combine(d, s);
        std::memcpy(dest + i, &d, sizeof d);
    }
    for (; i < count; ++i) dest[i] = static_cast<uint8_t>(combine(dest[i], source[i]));
}

inline void blend_whole_bytes(uint8_t* dest, const uint8_t* source, size_t count, bool invert,
                              bool color) {
    if (color && !invert) {
        combine_bytes(dest, source, count, [](auto d, auto s) { return d | s; });
    } else if (color) {
        combine_bytes(dest, source, count, [](auto d, auto s) { return d | ~s; });
    } else if (!invert) {
        combine_bytes(dest, source, count, [](auto d, auto s) { return d & ~s; });
    } else {
        combine_bytes(dest, source, count, [](auto d, auto s) { return d & s; });
    }
}

// One masked byte of the blend: the bits of `mask` take the source's ink.
inline void blend_masked_byte(uint8_t& dest, uint8_t source, uint8_t mask, bool invert,
                              bool color) {
    const uint8_t ink = static_cast<uint8_t>((invert ? ~source : source) & mask);
    apply(dest, ink, color);
}

// blend_bits where source and destination begin at the same bit of a byte:
// a masked first byte, whole bytes, a masked last byte, each source byte
// over the destination byte at the same position.
inline void blend_aligned_bits(uint8_t* dest, size_t to, const uint8_t* source, size_t from,
                               size_t count, bool invert, bool color) {
    const size_t last = to + count - 1;
    uint8_t* d = dest + (to >> 3);
    const uint8_t* s = source + (from >> 3);
    const size_t bytes = (last >> 3) - (to >> 3);
    const uint8_t head = static_cast<uint8_t>(0xFFu >> (to & 7));
    const uint8_t tail = static_cast<uint8_t>(0xFFu << (7 - (last & 7)));
    if (bytes == 0) {
        blend_masked_byte(*d, *s, static_cast<uint8_t>(head & tail), invert, color);
        return;
    }
    blend_masked_byte(d[0], s[0], head, invert, color);
    blend_whole_bytes(d + 1, s + 1, bytes - 1, invert, color);
    blend_masked_byte(d[bytes], s[bytes], tail, invert, color);
}

inline void blend_bits(uint8_t* dest, size_t dest_size, size_t to, const uint8_t* source,
                       size_t source_size, size_t from, size_t count, bool invert, bool color) {
    if (count == 0) return;
    if ((to & 7) == (from & 7)) {
        blend_aligned_bits(dest, to, source, from, count, invert, color);
        return;
    }
    // Up to 56 pixels at a time; after the first chunk the destination is
    // byte-aligned.
    unsigned n = static_cast<unsigned>(8 - (to & 7) + 48);
    while (count > 0) {
        if (n > count) n = static_cast<unsigned>(count);
        uint64_t ink = read_pattern(source, source_size, from, n);
        if (invert) ink = ~ink & (~uint64_t{0} << (64 - n));
        blend_pattern(dest, dest_size, to, ink, n, color);
        to += n;
        from += n;
        count -= n;
        n = 56;
    }
}

}  // namespace raster
}  // namespace monopanel

#endif
