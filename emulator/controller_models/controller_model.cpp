/*
 * Checks each bus byte against the controller's state, hands accepted ones to the derived model
 * through on_command and on_data, and simulates what a refresh does to the glass. The derived
 * model calls refresh from those hooks, which updates the pixels, queues an event and starts the
 * busy time. Bytes that arrive while busy or asleep become queued errors and never reach the
 * hooks. Callers collect both queues with take_events and take_errors.
 */
#include "emulator/controller_models/controller_model.h"

#include "panel/panel_window.h"
#include "renderer/packed_frame.h"

namespace monopanel {
namespace {

// What the bus's reset pulse takes, the pulse and the wait after it.
constexpr uint32_t reset_pulse_ms = 20;

}  // namespace

const char* protocol_error_name(ProtocolErrorKind kind) {
    switch (kind) {
        case ProtocolErrorKind::unknown_command: return "unknown command";
        case ProtocolErrorKind::excess_data: return "data the command does not take";
        case ProtocolErrorKind::data_past_window: return "data past the RAM window";
        case ProtocolErrorKind::write_while_busy: return "write while busy";
        case ProtocolErrorKind::refresh_while_asleep: return "refresh while asleep";
        case ProtocolErrorKind::command_while_asleep: return "command while asleep";
        case ProtocolErrorKind::partial_before_full: return "partial refresh before any full one";
        case ProtocolErrorKind::refresh_without_power: return "refresh with the power off";
    }
    return "protocol error";
}

// Glass, byte counters and queued events and errors survive a reset, as an image stays on the
// panel. on_reset runs last, so a model that holds BUSY there is not overridden.
void ControllerModel::reset() {
    now_ += reset_pulse_ms;
    busy_until_ = now_;
    have_command_ = false;
    powered_ = false;
    asleep_ = false;
    full_done_ = false;
    on_reset();
}

void ControllerModel::command(uint8_t code) {
    // Stored before the checks, so an error for a rejected command names that command. Rejection
    // also clears have_command_, so data that follows once the controller is ready counts as
    // excess.
    command_ = code;
    if (busy()) {
        error(ProtocolErrorKind::write_while_busy);
        have_command_ = false;
    } else if (asleep_) {
        error(is_refresh(code) ? ProtocolErrorKind::refresh_while_asleep
                               : ProtocolErrorKind::command_while_asleep);
        have_command_ = false;
    } else {
        have_command_ = true;
        on_command(code);
    }
    // Counted after the hook, so errors raised inside it carry this byte's own zero-based offset.
    // Rejected bytes count as well.
    ++offset_;
    ++bytes_since_refresh_;
}

void ControllerModel::data(const uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (busy()) {
            error(ProtocolErrorKind::write_while_busy);
        } else if (asleep_) {
            error(ProtocolErrorKind::command_while_asleep);
        } else if (!have_command_) {
            error(ProtocolErrorKind::excess_data);
        } else {
            on_data(bytes[i]);
        }
        ++offset_;
        ++bytes_since_refresh_;
    }
}

bool ControllerModel::busy_pin() { return busy() ? busy_high_ : !busy_high_; }

std::vector<RefreshEvent> ControllerModel::take_events() {
    std::vector<RefreshEvent> taken;
    taken.swap(events_);
    return taken;
}

std::vector<ProtocolError> ControllerModel::take_errors() {
    std::vector<ProtocolError> taken;
    taken.swap(errors_);
    return taken;
}

void ControllerModel::error(ProtocolErrorKind kind) {
    errors_.push_back({kind, offset_, command_});
}

// Replaces any earlier hold instead of adding to it. The sum may wrap: at 16 ms before the wrap, a
// hold of 32 gives 16, and busy_at still sees a signed difference of 32.
void ControllerModel::hold_busy(uint32_t ms) { busy_until_ = now_ + ms; }

void ControllerModel::refresh(RefreshKind kind, const PanelWindow& area, const uint8_t* old_ram,
                              const uint8_t* new_ram, uint32_t busy_ms, bool drives_to_ink,
                              bool drives_to_paper) {
    // The error is only recorded; the refresh still runs.
    if (kind == RefreshKind::partial && !full_done_) error(ProtocolErrorKind::partial_before_full);
    RefreshEvent event;
    event.kind = kind;
    event.window = area;
    event.start_ms = now_;
    event.busy_ms = busy_ms;
    // The command byte that started this refresh counts with it.
    event.bytes_sent = bytes_since_refresh_ + 1;
    bytes_since_refresh_ = static_cast<uint64_t>(-1);  // the increment after this call makes 0
    event.before = glass_;
    int left = Glass::width, top = Glass::height, right = -1, bottom = -1;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            // A set RAM bit is white, while a set bit in the glass is ink, hence the negation.
            const bool ink = !get_packed_pixel(new_ram, Glass::width, x, y);
            uint8_t& ghost = glass_.ghosts[static_cast<std::size_t>(y) * Glass::width + x];
            const bool shown = glass_.pixel(x, y);
            if (kind == RefreshKind::full) {
                set_packed_pixel(glass_.ink.data(), Glass::width, x, y, ink);
                ghost = 0;
                continue;
            }
            const bool old_ink = !get_packed_pixel(old_ram, Glass::width, x, y);
            if (old_ink != shown) event.old_matched_glass = false;
            // The choice to drive compares the two RAM planes, not the glass. If both say paper
            // where the glass shows ink, the pixel is left alone and the wrong ink stays.
            const bool driven = old_ink != ink && (ink ? drives_to_ink : drives_to_paper);
            if (driven) {
                if (x < left) left = x;
                if (x > right) right = x;
                if (y < top) top = y;
                bottom = y;
            }
            // A pixel driven to the colour it already shows keeps it and its ghost fades one step,
            // though it still widens the reported box.
            if (driven && shown != ink) {
                set_packed_pixel(glass_.ink.data(), Glass::width, x, y, ink);
                ghost = Glass::ghost_strongest;
            } else if (ghost > 0) {
                --ghost;
            }
        }
    }
    if (kind == RefreshKind::full) full_done_ = true;
    // A differential refresh reports the whole-byte box of the pixels it drove.
    if (kind == RefreshKind::partial)
        event.window = right < 0 ? PanelWindow{}
                                 : clip_to_bytes(left, top, right - left + 1, bottom - top + 1,
                                                 Glass::width, Glass::height);
    event.after = glass_;
    hold_busy(busy_ms);
    last_refresh_end_ = now_ + busy_ms;
    events_.push_back(std::move(event));
}

}  // namespace monopanel
