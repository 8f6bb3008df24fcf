// The arcs decide a point's side of a bound with integers. These hold the
// integer decision against the double-precision rule it replaces: over every
// point that can be nearest a bound up to a radius, and over random points
// next to every bound at every scale.
#include "renderer/arc_angle.h"

#include "renderer/circle_walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using monopanel::arc_angle::first_row_at;
using monopanel::arc_angle::last_row_at;
using monopanel::arc_angle::Side;
using monopanel::arc_angle::side_of;
using monopanel::arc_angle::tangent_q63;

// The point of column x nearest to the direction psi degrees above the axis.
uint32_t nearest_row(uint32_t x, int psi) {
    return static_cast<uint32_t>(std::llround(
        static_cast<long double>(x) *
        std::tan(static_cast<long double>(psi) * 3.14159265358979323846264338327950288L / 180.0L)));
}

bool is_near(Side s) { return s == Side::near_above || s == Side::near_below; }
bool is_above(Side s) { return s == Side::above || s == Side::near_above; }

TEST(ArcAngle, TangentsAreTheRoundedValues) {
    for (int d = 0; d <= 45; ++d) {
        const long double exact = std::tan(static_cast<long double>(d) *
                                           3.14159265358979323846264338327950288L / 180.0L) *
                                  9223372036854775808.0L;
        EXPECT_LE(std::fabs(static_cast<long double>(tangent_q63[d]) - exact), 2.0L) << d;
    }
}

// Up to this column no point is near a bound, so every arc of a radius up
// to it has exactly the pixels of the double-precision rule.
TEST(ArcAngle, NoPointOfARadiusUpTo2To20IsNearABound) {
    long near = 0;
    for (uint32_t x = 1; x <= (1u << 20); ++x) {
        for (int psi = 1; psi < 45; ++psi) {
            const uint64_t t = tangent_q63[psi];
            // Both integer rows around x * tan(psi): every other row is
            // farther off.
            const uint64_t hi = static_cast<uint64_t>(x) * (t >> 32);
            const uint64_t lo = static_cast<uint64_t>(x) * (t & 0xFFFFFFFFu);
            const uint32_t below = static_cast<uint32_t>((hi + (lo >> 32)) >> 31);
            near += is_near(side_of(x, below, psi));
            if (below < x) near += is_near(side_of(x, below + 1, psi));
        }
    }
    EXPECT_EQ(near, 0);
}

// The double-precision rule: is the angle of the point (x, y) of octant k,
// mirrored as the outline mirrors it, at least `bound` degrees?
bool double_rule_at_least(int k, uint32_t x, uint32_t y, int bound) {
    const double pi = 3.141592653589793;
    const double two_pi = 6.283185307179586;
    const double dx[8] = {1.0 * x,  1.0 * y,  -1.0 * y, -1.0 * x,
                          -1.0 * x, -1.0 * y, 1.0 * y,  1.0 * x};
    const double dy[8] = {1.0 * y,  1.0 * x,  1.0 * x,  1.0 * y,
                          -1.0 * y, -1.0 * x, -1.0 * x, -1.0 * y};
    double a = std::atan2(dy[k], dx[k]);
    if (a < 0) a += two_pi;
    return static_cast<double>(bound) * pi / 180.0 <= a;
}

TEST(ArcAngle, AgreesWithTheDoubleRuleNextToEveryBoundAndNearIsRare) {
    std::mt19937_64 rng(21);
    long samples = 0;
    long near = 0;
    for (int i = 0; i < 40000; ++i) {
        // Columns spread evenly over the scales up to 2^31 - 1.
        const int bits = 1 + static_cast<int>(rng() % 31);
        const uint32_t x = static_cast<uint32_t>((uint64_t{1} << (bits - 1)) +
                                                 rng() % (uint64_t{1} << (bits - 1)));
        if (x == 0 || x > 0x7FFFFFFFu) continue;
        const int psi = 1 + static_cast<int>(rng() % 44);
        const uint32_t row = nearest_row(x, psi);
        for (uint32_t y = row > 0 ? row - 1 : 0; y <= row + 1 && y <= x; ++y) {
            const Side side = side_of(x, y, psi);
            ++samples;
            if (is_near(side)) {
                ++near;
                continue;
            }
            // Even octants grow from 45k, odd ones fall from 45k + 45.
            // (Point 7 at y = 0 is point 0's pixel, at the angle 0.)
            for (int k = 0; k < (y == 0 ? 7 : 8); ++k) {
                const bool even = k % 2 == 0;
                const int bound = even ? 45 * k + psi : 45 * k + 45 - psi;
                const bool at_least = even ? is_above(side) : !is_above(side);
                ASSERT_EQ(double_rule_at_least(k, x, y, bound), at_least)
                    << "point (" << x << ", " << y << ") of octant " << k << " against " << bound
                    << " degrees";
            }
        }
    }
    // Next to a bound at the largest radii a point is near about once in
    // 10^4; the walk of an arc meets at most two such points per bound.
    EXPECT_GT(samples, 100000);
    EXPECT_LT(near, samples / 2000) << near << " near of " << samples;
    std::printf("%ld of %ld points next to a bound are near it\n", near, samples);
}

// An arc skips the rows before first_row_at() and, clipped, an octant stops
// at last_row_at(): both must hold the row of the first pair of the walk past
// each bound (for 0 degrees, the first pair off the axis), which the walk
// itself finds here pair by pair.
TEST(ArcAngle, RowBoundsHoldTheFirstPairPastEachBound) {
    std::vector<int> radii;
    for (int r = 1; r <= 2500; ++r) radii.push_back(r);
    std::mt19937_64 rng(7);
    for (int i = 0; i < 4; ++i) radii.push_back(10000 + static_cast<int>(rng() % 600000));
    for (const int radius : radii) {
        int64_t first_past[45];
        for (auto& row : first_past) row = -1;
        int psi = 0;
        monopanel::circle_walk::walk_rows<int64_t>(radius, 0, radius, [&](int x, int y) {
            while (psi <= 44 && (psi == 0 ? y > 0
                                          : is_above(side_of(static_cast<uint32_t>(x),
                                                             static_cast<uint32_t>(y), psi)))) {
                first_past[psi++] = y;
            }
            return psi <= 44;
        });
        for (int d = 0; d <= 44; ++d) {
            // A walk that ends below the bound has no such pair.
            if (first_past[d] < 0) continue;
            if (d > 0) {
                ASSERT_LE(first_row_at(radius, d), first_past[d])
                    << "radius " << radius << ", " << d << " degrees";
            }
            ASSERT_GE(last_row_at(radius, d), first_past[d])
                << "radius " << radius << ", " << d << " degrees";
        }
    }
}

}  // namespace
