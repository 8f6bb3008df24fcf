#ifndef MONOPANEL_PANEL_PANEL_TYPES_H
#define MONOPANEL_PANEL_PANEL_TYPES_H

#include <cstdint>

namespace monopanel {

// What every driver call returns. No call throws.
enum class PanelResult : uint8_t {
    ok,
    busy_timeout,  // BUSY did not release in time; call begin() again
    bad_argument,  // nothing was sent
    not_started,   // begin() has not run, or sleep() or a time-out came since; nothing was sent
};

enum class RefreshKind : uint8_t {
    none,     // nothing was sent: nothing changed, or the window was empty
    full,     // every pixel driven through the whole waveform: flashes, clears ghosts
    partial,  // differential: only pixels whose old and new RAM differ move
};

// A rectangle of the panel in pixels: columns x .. x + w - 1, rows y .. y + h - 1.
struct PanelWindow {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;

    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr bool operator==(const PanelWindow& other) const {
        return x == other.x && y == other.y && w == other.w && h == other.h;
    }
    constexpr bool operator!=(const PanelWindow& other) const { return !(*this == other); }
};

// When update() refreshes the whole panel instead of the changed window.
// A zero turns a rule off. The defaults and their reasons are in
// panel/README.md.
struct RefreshPolicy {
    uint32_t full_after_partials = 10;   // the next refresh after this many partials in a row
    uint32_t full_after_seconds = 1800;  // the next refresh once the last full one is this old
    uint32_t full_above_percent = 50;    // when more than this share of the pixels changed
};

// What the latest call sent to the glass.
struct RefreshInfo {
    RefreshKind kind = RefreshKind::none;
    PanelWindow window;    // the refreshed window, whole bytes wide
    uint32_t busy_ms = 0;  // how long the refresh's sequence waited on BUSY, power steps included
};

}  // namespace monopanel

#ifndef MONOPANEL_NO_GLOBAL_NAMES
using monopanel::PanelResult;
using monopanel::PanelWindow;
using monopanel::RefreshInfo;
using monopanel::RefreshKind;
using monopanel::RefreshPolicy;
#endif

#endif
