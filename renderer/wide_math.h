#ifndef MONOPANEL_RENDERER_WIDE_MATH_H
#define MONOPANEL_RENDERER_WIDE_MATH_H

// Unsigned 128-bit values from 32-bit pieces, for the few tests of the
// ellipses whose terms pass 64 bits; not part of the library's interface.
// Only products, sums and order are needed, so no 128-bit division or
// compiler extension is pulled into an image.

#include <cstdint>

namespace monopanel {
namespace wide_math {

struct Wide {
    uint64_t hi;
    uint64_t lo;
};

inline Wide wide_product(uint64_t a, uint64_t b) {
    const uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
    const uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const uint64_t low = a0 * b0;
    const uint64_t mid1 = a1 * b0;
    const uint64_t mid2 = a0 * b1;
    const uint64_t mid = (low >> 32) + (mid1 & 0xFFFFFFFFu) + (mid2 & 0xFFFFFFFFu);
    Wide w;
    w.lo = (mid << 32) | (low & 0xFFFFFFFFu);
    w.hi = a1 * b1 + (mid1 >> 32) + (mid2 >> 32) + (mid >> 32);
    return w;
}

inline Wide wide_sum(Wide a, Wide b) {
    Wide w;
    w.lo = a.lo + b.lo;
    w.hi = a.hi + b.hi + (w.lo < a.lo ? 1u : 0u);
    return w;
}

inline bool wide_less(Wide a, Wide b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }

}  // namespace wide_math
}  // namespace monopanel

#endif
