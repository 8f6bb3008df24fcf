/*
 * Runs a fixed series of panel calls and stops at the first one that fails or refreshes in another
 * way than expected. The renderer draws straight into the caller's frame, and each update is
 * judged by its result together with the refresh kind the panel reports afterwards. Notes are
 * written before the call they announce, so they come ahead of its bytes on the stream.
 */
#include "epaper_sequence.h"

#include "renderer/low_level_render.h"
#include "screens.h"
#include "stream_bus.h"

namespace {

using monopanel::PanelResult;
using monopanel::RefreshKind;

// The result is tested first, so a failed call is reported as such, whatever refresh kind the
// panel holds.
bool step(StreamBus& bus, PanelResult result, RefreshKind done, RefreshKind expected) {
    if (result != PanelResult::ok) {
        bus.note("error: the call did not succeed");
        return false;
    }
    if (done != expected) {
        bus.note("error: the refresh was not of the kind expected");
        return false;
    }
    return true;
}

}  // namespace

bool run_epaper_sequence(monopanel::EpaperPanel& panel, StreamBus& bus, uint8_t* frame) {
    LowLevelRenderer renderer(frame, monopanel::EpaperPanel::width, monopanel::EpaperPanel::height);
    bus.note("begin");
    if (panel.begin() != PanelResult::ok) {
        bus.note("error: begin did not succeed");
        return false;
    }

    draw_minimal_screen(renderer);
    bus.note("update: the first refresh is full");
    PanelResult result = panel.update(frame);
    if (!step(bus, result, panel.last_refresh().kind, RefreshKind::full)) return false;

    // Three changes: inside the box (unaligned), at the right edge, across
    // the bottom rows.
    struct Change {
        const char* note;
        int x, y, w, h;
    };
    const Change changes[] = {
        {"update: a partial inside the box", 13, 20, 30, 9},
        {"update: a partial at the right edge", 389, 100, 11, 40},
        {"update: a partial along the bottom", 101, 290, 200, 10},
    };
    // The frame is not cleared between rounds, so each update adds just one rectangle to what the
    // panel was last given.
    for (const Change& change : changes) {
        renderer.draw_filled_rectangle(change.x, change.y, change.w, change.h, true);
        bus.note(change.note);
        result = panel.update(frame);
        if (!step(bus, result, panel.last_refresh().kind, RefreshKind::partial)) return false;
    }

    bus.note("update: nothing changed, nothing sent");
    result = panel.update(frame);
    if (!step(bus, result, panel.last_refresh().kind, RefreshKind::none)) return false;

    bus.note("sleep");
    if (panel.sleep() != PanelResult::ok) {
        bus.note("error: sleep did not succeed");
        return false;
    }
    bus.note("end");
    return true;
}
