#ifndef MONOPANEL_RENDERER_ARC_ANGLE_H
#define MONOPANEL_RENDERER_ARC_ANGLE_H

// Angle tests of the angular arcs in integers only; not part of the
// library's interface.
//
// An arc keeps the points whose angle, as a double-precision atan2 measures
// it, lies between two whole-degree bounds, each worked out in double
// precision too. Within one octant a point (x, y) with 0 <= y <= x has the
// angle atan(y / x) above the octant's first axis, and the test against a
// bound psi degrees into the octant is the sign of y - x * tan(psi). For
// psi = 0 and 45 that is exact (y == 0, y == x), and both double-precision
// values are then equal too. For any other whole degree tan(psi) is
// irrational, so the sign is never zero; the double-precision rule can only
// disagree with it where the two angles lie within a few units in the last
// place of each other (about 3.1e-15 radians), which needs y / x within
// 6.2e-15 of tan(psi). side_of() decides by integers where the point lies
// clearly farther than that from the bound and says "near" otherwise; a
// test shows that no point of a walk of radius up to 2^16 is near, and how
// rarely one is beyond that.

#include <cstdint>

namespace monopanel {
namespace arc_angle {

// tan(d degrees) for d = 0 to 45 in units of 2^-63, rounded to nearest.
constexpr uint64_t tangent_q63[46] = {
    0x0000000000000000u, 0x023bf7b282148443u, 0x047848a57587f083u, 0x06b54c5109cf9c88u,
    0x08f35c9d349901fcu, 0x0b32d41a4eaaf070u, 0x0d740e3a918ecbb1u, 0x0fb7678cc40e98b5u,
    0x11fd3df8664fe4bfu, 0x1445f0fbb1cf91b5u, 0x1691e1ebc5cbbbeeu, 0x18e174375dceb646u,
    0x1b350dac76234bf8u, 0x1d8d16c1491593dau, 0x1fe9fae1181f543eu, 0x224c28bd3d9aac62u,
    0x24b412a30e76448eu, 0x27222ed71fd6b4b5u, 0x2996f7f692c35d78u, 0x2c12ed5f182c250au,
    0x2e96939e7205a8b7u, 0x312274ea4b3a0ccdu, 0x33b721a1581a80a3u, 0x365530d6cc453d88u,
    0x38fd40e952141a5cu, 0x3baff826d3356258u, 0x3e6e057e8ab9e789u, 0x4138214307757090u,
    0x440f0dfdfafb6f2eu, 0x46f39957eee6f98bu, 0x49e69d1640cc7135u, 0x4ce9003216be7525u,
    0x4ffbb80b5c9455a6u, 0x531fc9bb47583a4du, 0x56564b8a5b18940cu, 0x59a0668e82fdea6cu,
    0x5cff587677d50b85u, 0x607475887adc3eb6u, 0x64012adb573247dbu, 0x67a700d1b2a0dc71u,
    0x6b679de0fefc771cu, 0x6f44c9aee2344399u, 0x73407091b9017c68u, 0x775ca782fe72d9e6u,
    0x7b9bb094f4918bfdu, 0x8000000000000000u,
};

// sin(d degrees) for d = 0 to 45 in units of 2^-32, rounded down: where an
// arc may start its walk (first_row()).
constexpr uint32_t sine_q32[46] = {
    0x00000000u, 0x0477c2cau, 0x08ef2c64u, 0x0d65e3a4u, 0x11db8f6du, 0x164fd6b8u, 0x1ac2609bu,
    0x1f32d44cu, 0x23a0d92du, 0x280c16cfu, 0x2c7434fcu, 0x30d8dbbau, 0x3539b358u, 0x3996646du,
    0x3dee97e5u, 0x4241f706u, 0x46902b74u, 0x4ad8df3eu, 0x4f1bbcdcu, 0x53586f40u, 0x578ea1d2u,
    0x5bbe007fu, 0x5fe637bbu, 0x6406f48au, 0x681fe484u, 0x6c30b5dcu, 0x7039176au, 0x7438b8adu,
    0x782f49d0u, 0x7c1c7bb7u, 0x80000000u, 0x83d98907u, 0x87a8c9f5u, 0x8b6d76bbu, 0x8f274420u,
    0x92d5e7c3u, 0x96791823u, 0x9a108ca2u, 0x9d9bfd8du, 0xa11b2422u, 0xa48dba91u, 0xa7f37c09u,
    0xab4c24b7u, 0xae9771ccu, 0xb1d52187u, 0xb504f333u,
};

// A row of the circle walk of `radius` at or before the first pair whose
// angle is psi degrees or more (0 <= psi <= 45). Every pair of the walk lies
// within 2.1 pixels inside the circle (its err stays above -(2x + 1) after
// an x step), so its row is at least (radius - 2.1) * sin(psi): three rows
// below radius * sin(psi) are enough.
inline int64_t first_row_at(int radius, int psi) {
    const int64_t row =
        static_cast<int64_t>(
            (static_cast<uint64_t>(static_cast<uint32_t>(radius)) * sine_q32[psi]) >> 32) -
        3;
    return row > 0 ? row : 0;
}

// A row of the circle walk of `radius` at or after the first pair whose
// angle is above psi degrees (0 <= psi <= 45). Every pair lies within the
// circle (x^2 + y^2 <= radius^2 - 2y), so the pair before it has a row of at
// most radius * sin(psi), which the rounded-down sine leaves at most a row
// short of; the pair itself is at most one row further.
inline int64_t last_row_at(int radius, int psi) {
    return static_cast<int64_t>(
               (static_cast<uint64_t>(static_cast<uint32_t>(radius)) * sine_q32[psi]) >> 32) +
           2;
}

// Where (x, y) lies against the direction psi degrees above the x axis:
// below or above it clearly, or within the band where the double-precision
// rule could go either way (then on the side the exact integers give).
enum class Side : uint8_t { below, above, near_below, near_above };

// For 0 < x < 2^31, 0 <= y <= x and 0 < psi < 45.
inline Side side_of(uint32_t x, uint32_t y, int psi) {
    const uint64_t t63 = tangent_q63[psi];
    // First with tan(psi) in units of 2^-32 (off by at most 0.51 of a unit,
    // and below 2^32 for psi <= 44): y * 2^32 and x * t32 are both below
    // 2^63, so their difference fits an int64. It is decisive when it is
    // larger than x, which puts y / x more than 1.1e-10 from tan(psi).
    const uint32_t t32 = static_cast<uint32_t>((t63 + (uint64_t{1} << 30)) >> 31);
    const int64_t d32 = static_cast<int64_t>(static_cast<uint64_t>(y) << 32) -
                        static_cast<int64_t>(static_cast<uint64_t>(x) * t32);
    if (d32 > static_cast<int64_t>(x)) return Side::above;
    if (d32 < -static_cast<int64_t>(x)) return Side::below;
    // Then in units of 2^-63: d = y * 2^63 - x * t63, a 96-bit number, as
    // high * 2^32 - low with high = y * 2^31 - x * (t63 >> 32) (within
    // +-2^62) and low = x * (t63 & 0xFFFFFFFF) (below 2^63). With
    // b = high - (low >> 32), d lies in ((b - 1) * 2^32, b * 2^32]. The band
    // is |d| <= x * 2^17 (y / x within 1.42e-14 of tan(psi)), and x * 2^17
    // is at most (x >> 15) + 1 units of 2^32.
    const int64_t high = static_cast<int64_t>(static_cast<uint64_t>(y) << 31) -
                         static_cast<int64_t>(static_cast<uint64_t>(x) * (t63 >> 32));
    const uint64_t low = static_cast<uint64_t>(x) * (t63 & 0xFFFFFFFFu);
    const int64_t b = high - static_cast<int64_t>(low >> 32);
    const int64_t band = static_cast<int64_t>(x >> 15) + 1;
    if (b - 1 > band) return Side::above;
    if (b < -band) return Side::below;
    // Exactly, d = b * 2^32 - (low & 0xFFFFFFFF): positive when b >= 1.
    return b >= 1 ? Side::near_above : Side::near_below;
}

}  // namespace arc_angle
}  // namespace monopanel

#endif
