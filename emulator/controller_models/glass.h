#ifndef MONOPANEL_EMULATOR_CONTROLLER_MODELS_GLASS_H
#define MONOPANEL_EMULATOR_CONTROLLER_MODELS_GLASS_H

#include <cstdint>
#include <utility>
#include <vector>

#include "panel/panel_types.h"

namespace monopanel {

// What a 400 x 300 e-paper panel shows: each pixel's ink (a packed frame in
// the renderer's layout, a set bit is black) and a ghost level per pixel.
//
// The ghost model is a picture of the tendency, not a physical simulation.
// A differential refresh that flips a pixel leaves a trace of the value it
// had, at ghost_strongest; every later differential refresh that drives
// the same area without flipping the pixel fades the trace by one level; a
// full refresh clears every trace in its area. A trace always shows the
// opposite of the pixel's value: on paper it darkens, on ink it lightens,
// by ghost_step per level.
struct Glass {
    static constexpr int width = 400;
    static constexpr int height = 300;
    static constexpr uint8_t ghost_strongest = 4;
    static constexpr int ghost_step = 12;

    Glass();

    std::vector<uint8_t> ink;     // packed, width * height / 8 bytes
    std::vector<uint8_t> ghosts;  // one level a pixel, row by row

    bool pixel(int x, int y) const;
    uint8_t ghost(int x, int y) const { return ghosts[static_cast<std::size_t>(y) * width + x]; }

    // Darkness of every pixel, row by row: 0 is paper, 255 is ink, ghosts
    // between.
    std::vector<uint8_t> darkness() const;
};

// A refresh as the controller carried it out.
struct RefreshEvent {
    RefreshKind kind = RefreshKind::none;
    PanelWindow window;             // the pixels driven, whole bytes
    uint32_t start_ms = 0;          // on the model's clock
    uint32_t busy_ms = 0;           // how long BUSY stays asserted
    uint64_t bytes_sent = 0;        // command and data bytes since the previous refresh
    bool old_matched_glass = true;  // differential: the old RAM held what the glass showed
    Glass before;
    Glass after;
};

// The glass at t_ms into the event's busy time, as darkness (see
// Glass::darkness). A full refresh flashes in five equal phases: the old
// image, the old image inverted, all ink, all paper, the new image. A
// partial refresh shows the old image for the first half and the new one
// (changed pixels moved, ghosts left) for the second. From busy_ms on, the
// new image.
std::vector<uint8_t> glass_during(const RefreshEvent& event, uint32_t t_ms);

// A two-colour picture of darkness: a packed frame whose set bits are the
// pixels at least half dark.
std::vector<uint8_t> ink_of(const std::vector<uint8_t>& darkness);

// The moments a recording shows of a refresh, as (time into it, how long
// the picture stays): the five phases of a full refresh, the two halves of
// a partial one.
std::vector<std::pair<uint32_t, uint32_t>> refresh_moments(const RefreshEvent& event);

}  // namespace monopanel

#endif
