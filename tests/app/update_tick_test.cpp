/*
 * Tests the two tick rules without a clock: when a tick is due, and which ticks are inverted.
 */
#include "emulator/update_tick.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdateTick, DueFromFiveHundredMilliseconds) {
    EXPECT_FALSE(tick_due(0));
    EXPECT_FALSE(tick_due(499));
    EXPECT_TRUE(tick_due(500));
    EXPECT_TRUE(tick_due(501));
    EXPECT_TRUE(tick_due(60000));
    EXPECT_FALSE(tick_due(-1));
}

// The edges are ticks 7 to 8, 15 to 16 and 23 to 24, where n / 8 goes from 0 up to 3.
TEST(UpdateTick, InvertedForEightTicksOutOfSixteen) {
    // Tick n is shown inverted exactly when (n / 8) is odd.
    const char* expected = "NNNNNNNIIIIIIIINNNNNNNNI";  // ticks 1 to 24
    int cycle_count = 0;
    bool inverted = false;
    for (int tick = 1; tick <= 24; ++tick) {
        advance_tick(cycle_count, inverted);
        EXPECT_EQ(cycle_count, tick);
        EXPECT_EQ(inverted, expected[tick - 1] == 'I') << "tick " << tick;
    }
}

}  // namespace
