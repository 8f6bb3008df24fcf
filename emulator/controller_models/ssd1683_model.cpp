/*
 * Turns a driver's command and data bytes into register values, RAM contents and refreshes.
 * on_command prepares or starts an action; on_data collects parameters or, after a RAM command,
 * hands bytes to write_ram, which moves the address counters. RAM writes alone start no refresh:
 * command 0x20 runs activate, which reads the options set earlier by 0x21 and 0x22. Window,
 * counters and options act on what follows them, so they have to be in place before the RAM bytes
 * or the activation that rely on them.
 */
#include "emulator/controller_models/ssd1683_model.h"

namespace monopanel {
namespace {

// How many parameter bytes each known command takes; -1 for a RAM write,
// which takes as many as its window holds.
int parameters_of(uint8_t code) {
    switch (code) {
        case 0x12:
        case 0x20: return 0;
        case 0x11:
        case 0x18:
        case 0x22:
        case 0x3C:
        case 0x4E:
        case 0x10: return 1;
        case 0x1A:
        case 0x21:
        case 0x44:
        case 0x4F: return 2;
        case 0x01: return 3;
        case 0x45: return 4;
        case 0x24:
        case 0x26: return -1;
        default: return -2;
    }
}

}  // namespace

void Ssd1683Model::on_reset() { registers_to_default(); }

void Ssd1683Model::registers_to_default() {
    // The window covers the whole plane: 50 bytes of 8 pixels across, 300 rows down. The RAM
    // planes themselves are left as they are.
    window_ = {0, 49, 0, 299};
    x_counter_ = y_counter_ = 0;
    window_filled_ = false;
    data_entry_ = 0x03;
    border_ = 0xC0;
    update1_ = 0;
    update2_ = 0xFF;
    parameter_count_ = 0;
}

void Ssd1683Model::on_command(uint8_t code) {
    parameter_count_ = 0;
    switch (parameters_of(code)) {
        case -2: error(ProtocolErrorKind::unknown_command); return;
        // A RAM command goes on from the present counters; it only lifts the stop that a filled
        // window had set.
        case -1: window_filled_ = false; return;
        default: break;
    }
    if (code == 0x12) {
        registers_to_default();
        set_powered(false);
        hold_busy(software_reset_ms);
    } else if (code == 0x20) {
        activate();
    }
}

void Ssd1683Model::on_data(uint8_t byte) {
    const uint8_t code = current_command();
    const int expected = parameters_of(code);
    if (expected == -1) {
        write_ram(byte);
        return;
    }
    if (expected < 0 || parameter_count_ >= expected) {
        error(ProtocolErrorKind::excess_data);
        return;
    }
    // The largest count for these commands is 4, so the 8 entries of parameters_ are enough.
    parameters_[parameter_count_++] = byte;
    const uint8_t* p = parameters_;
    switch (code) {
        case 0x11: data_entry_ = byte & 0x07; break;
        case 0x3C: border_ = byte; break;
        case 0x21:
            if (parameter_count_ == 1) update1_ = byte;
            break;
        case 0x22: update2_ = byte; break;
        case 0x44:
            if (parameter_count_ == 2) window_.x_start = p[0] & 0x3F, window_.x_end = p[1] & 0x3F;
            break;
        // Both ends arrive low byte first and take effect together with the fourth byte: 0x00 0x00
        // 0x2B 0x01 gives rows 0 to 299.
        case 0x45:
            if (parameter_count_ == 4) {
                window_.y_start = (p[0] | p[1] << 8) & 0x1FF;
                window_.y_end = (p[2] | p[3] << 8) & 0x1FF;
            }
            break;
        case 0x4E: x_counter_ = byte & 0x3F; break;
        case 0x4F:
            if (parameter_count_ == 2) y_counter_ = (p[0] | p[1] << 8) & 0x1FF;
            break;
        case 0x10:
            if (byte & 0x03) set_asleep();
            break;
        default: break;  // the temperature registers change nothing modelled
    }
}

void Ssd1683Model::write_ram(uint8_t byte) {
    // The registers can hold addresses beyond the plane (x up to 63, y up to 511), and counting
    // down can pass 0, so the counters are checked before they index it.
    const bool inside = x_counter_ >= 0 && x_counter_ < 50 && y_counter_ >= 0 && y_counter_ < 300;
    if (window_filled_ || !inside) {
        error(ProtocolErrorKind::data_past_window);
        return;
    }
    auto& plane = current_command() == 0x24 ? new_ram_ : old_ram_;
    plane[static_cast<std::size_t>(y_counter_) * 50 + x_counter_] = byte;
    // The counters walk the window in the data entry order (bit 0: X up,
    // bit 1: Y up, bit 2: Y is the fast axis) and wrap inside it; past its
    // last address there is nowhere left to write.
    const int dx = (data_entry_ & 1) ? 1 : -1, dy = (data_entry_ & 2) ? 1 : -1;
    const int x_first = dx > 0 ? window_.x_start : window_.x_end;
    const int x_last = dx > 0 ? window_.x_end : window_.x_start;
    const int y_first = dy > 0 ? window_.y_start : window_.y_end;
    const int y_last = dy > 0 ? window_.y_end : window_.y_start;
    if (data_entry_ & 4) {
        if (y_counter_ != y_last) {
            y_counter_ += dy;
            return;
        }
        y_counter_ = y_first;
        if (x_counter_ == x_last) {
            x_counter_ = x_first;
            window_filled_ = true;
        } else {
            x_counter_ += dx;
        }
        return;
    }
    // With the reset values, X runs from 0 to 49, then returns to 0 while Y steps on. Byte 15000
    // lands at x 49, row 299 and sets window_filled_, so one more byte is an error.
    if (x_counter_ != x_last) {
        x_counter_ += dx;
        return;
    }
    x_counter_ = x_first;
    if (y_counter_ == y_last) {
        y_counter_ = y_first;
        window_filled_ = true;
    } else {
        y_counter_ += dy;
    }
}

void Ssd1683Model::activate() {
    const uint8_t options = update2_;
    uint32_t busy_ms = 0;
    // The measured refresh times hold the power steps of their sequence.
    if (options & 0x40) {
        // Power-on time is added only when no refresh follows. From the unpowered state, options
        // 0x40 hold BUSY for 100 ms, while 0x44 adds nothing here and leaves the refresh its 1200
        // ms.
        if (!powered() && !(options & 0x04)) busy_ms += power_on_ms;
        set_powered(true);
    }
    if (options & 0x04) {
        if (!powered()) {
            error(ProtocolErrorKind::refresh_without_power);
        } else {
            const bool differential = (options & 0x08) != 0;
            // Update control 1, bit 6: the old RAM reads as 0 (all black).
            static const std::array<uint8_t, 15000> zeros{};
            const uint8_t* old_plane = (update1_ & 0x40) ? zeros.data() : old_ram_.data();
            if (differential) {
                refresh(RefreshKind::partial, {0, 0, 400, 300}, old_plane, new_ram_.data(),
                        partial_ms);
            } else {
                refresh(RefreshKind::full, {0, 0, 400, 300}, old_plane, new_ram_.data(), full_ms);
            }
        }
    }
    // Power goes off after the refresh, which needs it on. Options 0x42 from the unpowered state
    // add up to 100 + 300 = 400 ms.
    if (options & 0x02) {
        set_powered(false);
        if (!(options & 0x04)) busy_ms += power_off_ms;
    }
    if (busy_ms > 0) hold_busy(busy_ms);
}

}  // namespace monopanel
