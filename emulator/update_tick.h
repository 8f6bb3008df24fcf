#ifndef MONOPANEL_EMULATOR_UPDATE_TICK_H
#define MONOPANEL_EMULATOR_UPDATE_TICK_H

// The panel refreshes once at least this long has passed since the last tick.
constexpr int tick_period_ms = 500;

// Whether a tick is due after elapsed_ms milliseconds on the tick clock.
inline bool tick_due(int elapsed_ms) { return elapsed_ms >= tick_period_ms; }

// Counts one tick and flips the inversion every 8th tick, so ticks 1-7 are
// normal, 8-15 inverted, 16-23 normal and so on.
void advance_tick(int& cycle_count, bool& inverted);

#endif
