// Filled triangles take the steps of rows outside the drawable area all at
// once; the result must be the float the steps one by one leave.
#include "renderer/float_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace {

using monopanel::float_steps::step_many;

float one_by_one(float p, float s, uint64_t n) {
    for (uint64_t i = 0; i < n; ++i) p = p + s;
    return p;
}

TEST(FloatSteps, ManyStepsLeaveWhatEachStepWouldLeave) {
    std::mt19937_64 rng(22);
    auto real = [&](double lo, double hi) {
        return static_cast<float>(std::uniform_real_distribution<double>(lo, hi)(rng));
    };
    // Edge positions of every kind: whole columns near and far, fractions,
    // through zero, slopes that round in ties and slopes too small to move.
    for (int i = 0; i < 6000; ++i) {
        float p = 0;
        float s = 0;
        switch (i % 6) {
            case 0:
                p = static_cast<float>(static_cast<int>(rng() % 2000001) - 1000000),
                s = real(-3, 3);
                break;
            case 1:
                p = static_cast<float>(static_cast<int64_t>(rng() % 4294967296u) - 2147483648),
                s = real(-1e-3, 1e-3);
                break;
            case 2:
                p = real(-1e4, 1e4), s = static_cast<float>(static_cast<int>(rng() % 801) - 400) /
                                         static_cast<float>(1 + rng() % 300);
                break;
            case 3: p = 0, s = real(-1e-6, 1e-6); break;
            case 4:
                p = real(-5, 5),
                s = std::ldexp(rng() & 1 ? 1.5f : 0.5f, -static_cast<int>(rng() % 30)) *
                    (rng() & 2 ? 1 : -1);
                break;
            default:
                p = static_cast<float>(rng() % 100000),
                s = static_cast<float>(rng() % 7) / 3.0f * (rng() & 1 ? 1 : -1);
                break;
        }
        const uint64_t n = i % 100 == 0 ? rng() % 2000000 : rng() % 5000 + 1;
        const float expected = one_by_one(p, s, n);
        const float actual = step_many(p, s, n);
        ASSERT_EQ(expected, actual) << "from " << p << " by " << s << ", " << n << " steps";
    }
}

}  // namespace
