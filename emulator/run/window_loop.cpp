#include "emulator/run/window_loop.h"

#include <algorithm>

#include <cstdio>

#include "renderer/packed_frame.h"

namespace monopanel {

WindowLoop::WindowLoop(const PanelOptions& options, const PanelScreen& screen,
                       FrameOutputs& outputs_, std::FILE* out)
    : loop(screen, options.period_ms, out),
      outputs(outputs_),
      ticks(options.ticks),
      period_ms(options.period_ms),
      glass(make_glass_panel(options)),
      program(options.program) {
    if (glass)
        glass_bits.assign(glass->glass_bits(), glass->glass_bits() + EpaperPanel::frame_bytes);
}

bool WindowLoop::show_glass(bool ticked, bool was_held) {
    if (ticked) {
        const uint32_t due = last_tick_ms + static_cast<uint32_t>(period_ms);
        // Only a tick the busy panel held back is late; the window's own
        // passes land a few milliseconds after the period anyway.
        const uint32_t late = was_held && now_ms > due ? now_ms - due : 0;
        glass->tick(loop.cycle(), loop.upright_frame(), now_ms, late);
        last_tick_ms = now_ms;
        for (const std::string& warning : glass->take_warnings())
            std::fprintf(stderr, "%s: %s\n", program.c_str(), warning.c_str());
        std::vector<RefreshEvent> events = glass->take_events();
        // A recording shows each refresh's flash before the tick's glass.
        for (const RefreshEvent& e : events)
            for (const auto& [at, lasting] : refresh_moments(e))
                if (!outputs.record_moment(ink_of(glass_during(e, at)).data(),
                                           static_cast<int>(lasting)))
                    failed = true;
        if (!events.empty()) {
            event = std::move(events.back());
            have_event = true;
        }
    }
    // The glass at this moment of the latest refresh, its darkness and the
    // bits a two-colour picture of it shows.
    std::vector<uint8_t> now_shades;
    if (have_event) {
        // The refresh starts a little after the tick (the driver's set-up
        // comes first), so the first moments show the old glass.
        const int32_t into = static_cast<int32_t>(now_ms - event.start_ms);
        const uint32_t at = into < 0 ? 0 : static_cast<uint32_t>(into);
        now_shades = glass_during(event, at);
        if (at >= event.busy_ms) have_event = false;
    } else if (shades.empty()) {
        now_shades = Glass().darkness();
    } else {
        return false;
    }
    if (now_shades == shades) return false;
    shades.swap(now_shades);
    glass_bits = ink_of(shades);
    return true;
}

WindowPass WindowLoop::pass(int elapsed_ms, int input, bool exposed) {
    WindowPass result;
    if (last_tick_shown) {
        // The last tick stays up for one period, as every other tick does,
        // and then the run ends; input is no longer taken.
        since_last_tick_ms += std::max(elapsed_ms, 0);
        result.close = since_last_tick_ms >= period_ms;
        if (glass) {
            // A refresh still running is shown to its end first.
            now_ms += static_cast<uint32_t>(std::max(elapsed_ms, 0));
            result.new_frame = show_glass(false, false);
            if (have_event) {
                result.close = false;
                request_redraw();
            }
        }
        result.redraw = exposed && !result.close;
    } else if (glass) {
        now_ms += static_cast<uint32_t>(std::max(elapsed_ms, 0));
        int given = 0;
        bool was_held = false;
        if (glass->busy_at(now_ms)) {
            held_ms += static_cast<uint32_t>(std::max(elapsed_ms, 0));
        } else {
            given = static_cast<int>(held_ms) + std::max(elapsed_ms, 0);
            was_held = held_ms > 0;
            held_ms = 0;
        }
        const bool ticked = loop.pass(given, input);
        result.new_frame = show_glass(ticked, was_held);
        if (have_event) request_redraw();
        if (ticked) {
            // The outputs get the glass once the refresh is over.
            if (!outputs.after_tick(loop.cycle(), glass->glass_bits())) {
                failed = true;
                result.close = true;
            }
            if (ticks > 0 && loop.cycle() >= ticks) last_tick_shown = true;
        }
    } else if (loop.pass(elapsed_ms, input)) {
        const uint8_t* frame = loop.upright_frame();
        const size_t bytes = packed_frame_size(loop.view_width(), loop.view_height());
        if (shown.empty() || !std::equal(shown.begin(), shown.end(), frame)) {
            shown.assign(frame, frame + bytes);
            result.new_frame = true;
        }
        if (!outputs.after_tick(loop.cycle(), frame)) {
            failed = true;
            result.close = true;
        }
        if (ticks > 0 && loop.cycle() >= ticks) last_tick_shown = true;
    }
    result.redraw = result.redraw || first_pass || redraw_requested ||
                    (result.new_frame && !failed) || (exposed && !result.close);
    first_pass = false;
    redraw_requested = false;
    if (result.redraw) ++redraw_count;
    return result;
}

}  // namespace monopanel
