/*
 * Plays command and data bytes into registers, waveform tables and two RAM planes, and refreshes
 * the glass from them. on_command restarts the parameter count and carries out the commands that
 * need no data; on_data stores parameters or hands bytes to write_ram. write_area ties writing and
 * refreshing together: both use the partial window while partial mode is on and the whole panel
 * otherwise. display_refresh needs the power on, then picks a full or a differential refresh by
 * the panel setting and the loaded tables.
 */
#include "emulator/controller_models/uc8176_model.h"

namespace monopanel {
namespace {

// The parameter bytes each known command takes (at most; the panel and power
// settings have optional last bytes); -1 for a data transmission, -2 for an
// unknown command.
int parameters_of(uint8_t code) {
    switch (code) {
        case 0x02:
        case 0x04:
        case 0x12:
        case 0x91:
        case 0x92: return 0;
        case 0x07:
        case 0x30:
        case 0x50:
        case 0x82: return 1;
        case 0x00: return 2;
        case 0x06: return 3;
        case 0x61: return 4;
        case 0x01: return 5;
        case 0x90: return 9;
        case 0x21:
        case 0x22:
        case 0x23:
        case 0x24: return 42;
        case 0x20: return 44;
        case 0x10:
        case 0x13: return -1;
        default: return -2;
    }
}

// Frames a second for the PLL settings the command set lists.
uint32_t frame_rate(uint8_t pll) {
    switch (pll) {
        case 0x3C: return 50;
        case 0x3A: return 100;
        case 0x29: return 150;
        case 0x31: return 171;
        case 0x39: return 200;
        // The fallback also keeps the divisor in waveform_ms above zero.
        default: return 50;
    }
}

}  // namespace

void Uc8176Model::on_reset() {
    // Clearing the flag is enough to put the tables out of use; their bytes and both RAM planes
    // stay.
    tables_loaded_ = false;
    partial_mode_ = false;
    partial_window_ = {};
    written_ = 0;
    panel_setting_ = 0x0F;
    pll_ = 0x3C;
    parameter_count_ = 0;
}

uint32_t Uc8176Model::waveform_ms() const {
    if (!tables_loaded_) return 0;
    uint32_t frames = 0;
    for (const auto& table : tables_) {
        uint32_t sum = 0;
        for (int group = 0; group < 7; ++group) {
            const uint8_t* g = table.data() + 6 * group;
            // Four frame counts times the repeat count: 10, 10, 0, 0 with repeat 2 make 40 frames,
            // or 800 ms at 50 frames a second.
            sum += (uint32_t{g[1]} + g[2] + g[3] + g[4]) * g[5];
        }
        if (sum > frames) frames = sum;
    }
    // The largest possible sum, 7 groups of 4 x 255 x 255, is 1820700 frames, so the product with
    // 1000 still fits uint32_t.
    return frames * 1000 / frame_rate(pll_);
}

void Uc8176Model::on_command(uint8_t code) {
    parameter_count_ = 0;
    switch (code) {
        case 0x02:
            set_powered(false);
            hold_busy(power_off_ms);
            return;
        case 0x04:
            set_powered(true);
            hold_busy(power_on_ms);
            return;
        case 0x10:
        case 0x13: written_ = 0; return;
        case 0x12: display_refresh(); return;
        case 0x91: partial_mode_ = true; return;
        case 0x92: partial_mode_ = false; return;
        default: break;
    }
    if (parameters_of(code) == -2) error(ProtocolErrorKind::unknown_command);
}

void Uc8176Model::on_data(uint8_t byte) {
    const uint8_t code = current_command();
    const int most = parameters_of(code);
    if (most == -1) {
        write_ram(byte);
        return;
    }
    if (most < 0 || parameter_count_ >= most) {
        error(ProtocolErrorKind::excess_data);
        return;
    }
    parameters_[parameter_count_++] = byte;
    const uint8_t* p = parameters_;
    switch (code) {
        case 0x00:
            if (parameter_count_ == 1) panel_setting_ = byte;
            break;
        case 0x30: pll_ = byte; break;
        case 0x07:
            if (byte == 0xA5) set_asleep();
            break;
        case 0x90:
            if (parameter_count_ == 9) {
                // X is widened to whole bytes, since RAM is addressed eight pixels at a time: 11
                // to 29 becomes 8 to 31, a width of 24.
                const int x0 = (p[0] << 8 | p[1]) & ~7, x1 = (p[2] << 8 | p[3]) | 7;
                const int y0 = p[4] << 8 | p[5], y1 = p[6] << 8 | p[7];
                partial_window_ = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
                if (x0 >= 400 || x1 >= 400 || y0 >= 300 || y1 >= 300 || x1 < x0 || y1 < y0)
                    error(ProtocolErrorKind::data_past_window);
            }
            break;
        case 0x20:
        case 0x21:
        case 0x22:
        case 0x23:
        case 0x24:
            // The count has already moved past this byte, hence the minus one. A single byte is
            // enough to mark the tables as loaded.
            tables_[code - 0x20][static_cast<std::size_t>(parameter_count_ - 1)] = byte;
            tables_loaded_ = true;
            break;
        default: break;  // settings of the supplies change nothing modelled
    }
}

PanelWindow Uc8176Model::write_area() const {
    if (partial_mode_) return partial_window_;
    return {0, 0, 400, 300};
}

void Uc8176Model::write_ram(uint8_t byte) {
    const PanelWindow area = write_area();
    const uint32_t row = static_cast<uint32_t>(area.w / 8);
    // An empty area is refused here, before row is used as a divisor below.
    if (area.empty() || area.x < 0 || area.x + area.w > 400 || area.y < 0 ||
        area.y + area.h > 300 || written_ >= row * static_cast<uint32_t>(area.h)) {
        error(ProtocolErrorKind::data_past_window);
        return;
    }
    // With a window at x 8, y 10 and 24 wide, row is 3; byte 7, counted from 0, goes to row 12,
    // byte column 2, which is index 602.
    const uint32_t y = static_cast<uint32_t>(area.y) + written_ / row;
    const uint32_t x_byte = static_cast<uint32_t>(area.x / 8) + written_ % row;
    auto& plane = current_command() == 0x10 ? old_ram_ : new_ram_;
    plane[y * 50 + x_byte] = byte;
    ++written_;
}

void Uc8176Model::display_refresh() {
    if (!powered()) {
        error(ProtocolErrorKind::refresh_without_power);
        return;
    }
    const PanelWindow area = write_area();
    // Panel setting bit 5: the waveform from the loaded tables, which this
    // model reads as a differential one: a pixel moves where the table of its
    // old and new value drives it (any phase off VCOM with frames).
    if ((panel_setting_ & 0x20) && tables_loaded_) {
        auto drives = [](const std::array<uint8_t, 44>& table) {
            for (int group = 0; group < 7; ++group) {
                const uint8_t* g = table.data() + 6 * group;
                for (int phase = 0; phase < 4; ++phase) {
                    // Each phase has two bits of g[0], the first phase in the top pair: 0x60 gives
                    // levels 1, 2, 0, 0.
                    const int level = (g[0] >> (6 - 2 * phase)) & 3;
                    if (level != 0 && level != 3 && g[1 + phase] != 0 && g[5] != 0) return true;
                }
            }
            return false;
        };
        // Tables 3 and 2 (WB and BW) cover the pixels that change value; each is asked whether it
        // drives at all.
        refresh(RefreshKind::partial, area, old_ram_.data(), new_ram_.data(), waveform_ms(),
                drives(tables_[3]), drives(tables_[2]));
    } else {
        refresh(RefreshKind::full, area, old_ram_.data(), new_ram_.data(), otp_refresh_ms);
    }
}

}  // namespace monopanel
