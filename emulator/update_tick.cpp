/*
 * Flips the inversion on every eighth count, as 8 % 8 is 0.
 */
#include "emulator/update_tick.h"

void advance_tick(int& cycle_count, bool& inverted) {
    ++cycle_count;
    if (cycle_count % 8 == 0) inverted = !inverted;
}
