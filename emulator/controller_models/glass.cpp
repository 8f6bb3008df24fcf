/*
 * Turns the stored glass, an ink bit and a ghost level per pixel, into 8-bit shades from 0 for
 * clean paper to 255 for clean ink, and works out what a refresh shows partway through.
 * refresh_moments cuts the busy time into parts, glass_during gives the picture at a time within
 * them, and ink_of reduces shades to packed bits again.
 */
#include "emulator/controller_models/glass.h"

#include "renderer/packed_frame.h"

namespace monopanel {

Glass::Glass()
    : ink(packed_frame_size(width, height)), ghosts(static_cast<std::size_t>(width) * height) {}

bool Glass::pixel(int x, int y) const { return get_packed_pixel(ink.data(), width, x, y); }

std::vector<uint8_t> Glass::darkness() const {
    std::vector<uint8_t> shade(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int trace = ghost(x, y) * ghost_step;
            shade[static_cast<std::size_t>(y) * width + x] =
                static_cast<uint8_t>(pixel(x, y) ? 255 - trace : trace);
        }
    }
    return shade;
}

std::vector<uint8_t> glass_during(const RefreshEvent& event, uint32_t t_ms) {
    if (t_ms >= event.busy_ms || event.kind == RefreshKind::none) return event.after.darkness();
    // The parts start where refresh_moments starts them, for a busy time of
    // any length.
    if (event.kind == RefreshKind::partial)
        return t_ms < event.busy_ms / 2 ? event.before.darkness() : event.after.darkness();
    // Phases of the full refresh, outside the window the old image stays.
    uint32_t phase = 0;
    while (phase < 4 && static_cast<uint64_t>(event.busy_ms) * (phase + 1) / 5 <= t_ms) ++phase;
    // With a busy time of 1000 ms the phases change at 200, 400, 600 and 800, so at 450 ms the
    // phase is 2 and the window is solid ink.
    std::vector<uint8_t> shade = event.before.darkness();
    if (phase == 0) return shade;
    // The final shades are needed in the last phase only, so the other phases skip computing them.
    const std::vector<uint8_t> after = phase == 4 ? event.after.darkness() : std::vector<uint8_t>();
    const PanelWindow& w = event.window;
    for (int y = w.y; y < w.y + w.h; ++y) {
        for (int x = w.x; x < w.x + w.w; ++x) {
            uint8_t& s = shade[static_cast<std::size_t>(y) * Glass::width + x];
            switch (phase) {
                case 0: break;
                case 1: s = static_cast<uint8_t>(255 - s); break;
                case 2: s = 255; break;
                case 3: s = 0; break;
                default: s = after[static_cast<std::size_t>(y) * Glass::width + x]; break;
            }
        }
    }
    return shade;
}

}  // namespace monopanel

namespace monopanel {

// Expects one shade for each pixel of the glass. The cut at 128 recovers an ink pixel as long as
// its ghost trace is at most 127, since 255 - 127 is 128.
std::vector<uint8_t> ink_of(const std::vector<uint8_t>& darkness) {
    std::vector<uint8_t> bits(packed_frame_size(Glass::width, Glass::height));
    for (int y = 0; y < Glass::height; ++y)
        for (int x = 0; x < Glass::width; ++x)
            if (darkness[static_cast<std::size_t>(y) * Glass::width + x] >= 128)
                set_packed_pixel(bits.data(), Glass::width, x, y, true);
    return bits;
}

std::vector<std::pair<uint32_t, uint32_t>> refresh_moments(const RefreshEvent& event) {
    const uint32_t parts = event.kind == RefreshKind::full ? 5 : 2;
    std::vector<std::pair<uint32_t, uint32_t>> moments;
    for (uint32_t i = 0; i < parts; ++i) {
        // Each part ends where the next begins, so rounding leaves no gaps: 1001 ms in five parts
        // gives four of 200 and a last one of 201.
        const uint32_t from = event.busy_ms * i / parts, to = event.busy_ms * (i + 1) / parts;
        moments.push_back({from, to - from});
    }
    return moments;
}

}  // namespace monopanel
