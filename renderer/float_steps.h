#ifndef MONOPANEL_RENDERER_FLOAT_STEPS_H
#define MONOPANEL_RENDERER_FLOAT_STEPS_H

// Many steps of single-precision addition at once; not part of the library's
// interface. The filled triangles move their edges by adding a slope once
// per row, and the rounding of every addition is part of their pixels; rows
// outside the drawable area still take their steps, and this takes them in
// a time bounded by the number of binades crossed instead of the rows.

#include <cstdint>
#include <cstring>

namespace monopanel {
namespace float_steps {

// The biased exponent of a float, 0 for zero and subnormals, 255 for
// infinities and NaN.
inline int exponent_of(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return static_cast<int>((bits >> 23) & 0xFFu);
}

// 2^(e - 150): the spacing of the floats whose biased exponent is e, for
// 24 <= e <= 254.
inline float spacing_of(int e) {
    const uint32_t bits = static_cast<uint32_t>(e - 23) << 23;
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// p after n steps of p = p + s, each rounded to single precision, exactly as
// the steps one by one would leave it. Within one binade, where every float
// is a multiple of the same spacing u, p + s rounds to p + d with the same
// d at every step once a tie (s an odd multiple of u / 2) has settled on an
// even multiple, which takes at most one step: so after two steps that both
// moved by d, the next k steps move by k * d as long as every sum stays
// inside the binade. Three single steps and a jump per binade; near zero,
// or where the binade is left within a few steps, single steps.
inline float step_many(float p, float s, uint64_t n) {
    while (n > 0) {
        if (n < 8) {
            for (; n > 0; --n) p = p + s;
            break;
        }
        const float p1 = p + s;
        const float p2 = p1 + s;
        const float p3 = p2 + s;
        n -= 3;
        const int e = exponent_of(p3);
        const float d = p3 - p2;
        p = p3;
        if (d == 0.0f) return p;  // every further step rounds back to p
        if (e < 24 || e > 253 || exponent_of(p1) != e || exponent_of(p2) != e || p2 - p1 != d ||
            (p1 < 0) != (p3 < 0)) {
            continue;
        }
        // In units of the spacing: |p3| = m * u with 2^23 <= m < 2^24, and
        // the step is q * u, |q| < 2^23 (both exact as floats and ints).
        const float u = spacing_of(e);
        const bool negative = p3 < 0;
        const int32_t m = static_cast<int32_t>((negative ? -p3 : p3) / u);
        const int32_t q = static_cast<int32_t>((negative ? -d : d) / u);
        // Steps that keep each sum at least two steps inside the binade.
        const int32_t room = q > 0 ? (int32_t{1} << 24) - m : m - (int32_t{1} << 23);
        const int32_t step = q > 0 ? q : -q;
        int64_t k = room / step - 2;
        if (k <= 0) continue;
        if (static_cast<uint64_t>(k) > n) k = static_cast<int64_t>(n);
        const float magnitude = static_cast<float>(m + static_cast<int32_t>(k) * q) * u;
        p = negative ? -magnitude : magnitude;
        n -= static_cast<uint64_t>(k);
    }
    return p;
}

}  // namespace float_steps
}  // namespace monopanel

#endif
