#include "panel/ssd1683.h"

#include "panel/sequence.h"

namespace monopanel {
namespace epaper {
namespace {

// Time-outs for BUSY, each well above what the controller takes (software
// reset about 10 ms, full refresh about 1.2 s, differential about 0.4 s,
// power off about 0.3 s).
constexpr uint16_t reset_timeout_ms = 1000;
constexpr uint16_t full_timeout_ms = 5000;
constexpr uint16_t partial_timeout_ms = 3000;
constexpr uint16_t power_timeout_ms = 1000;

// Where window_parameters puts each value.
constexpr uint8_t x_range = 0;    // first and last byte column
constexpr uint8_t y_range = 2;    // first and last row, 16-bit little endian each
constexpr uint8_t full_mode = 6;  // display update control 2 for a full refresh
constexpr uint8_t partial_mode = 7;

// After the bus's reset pulse: software reset, then the panel's geometry.
constexpr Step begin_steps[] = {
    wait_idle(reset_timeout_ms),     // the reset pulse runs the controller's own start-up
    send(0x12),                      // software reset: every register to its default
    wait_idle(reset_timeout_ms),     //
    send(0x01, {0x2B, 0x01, 0x00}),  // driver output control: 300 gates (299 = 0x012B), scan down
    send(0x11, {0x03}),              // data entry: X then Y increment, rows of bytes like the frame
    send(0x3C, {0x05}),              // border follows the waveform (white)
    send(0x18, {0x80}),              // the internal temperature sensor
};

// The window, then its pixels into one RAM. The counters start at the
// window's first byte; the data entry mode walks the rows from there.
constexpr Step write_new_steps[] = {
    send_window(0x44, x_range, 2),  // RAM X start and end, in bytes
    send_window(0x45, y_range, 4),  // RAM Y start and end, in rows
    send_window(0x4E, x_range, 1),  // X counter to the first byte
    send_window(0x4F, y_range, 2),  // Y counter to the first row
    send_image(0x24),               // the "new" (black/white) RAM: 1 = white
};

constexpr Step write_old_steps[] = {
    send_window(0x44, x_range, 2),  //
    send_window(0x45, y_range, 4),  //
    send_window(0x4E, x_range, 1),  //
    send_window(0x4F, y_range, 2),  //
    send_image(0x26),               // the "old" RAM that a differential refresh compares with
};

constexpr Step refresh_full_steps[] = {
    send(0x3C, {0x05}),               // border follows the waveform: it flashes with the panel
    send(0x21, {0x40, 0x00}),         // update control 1: read the old RAM as 0, a full refresh
    send_window(0x22, full_mode, 1),  // update control 2: 0xF7 with power down, 0xF4 kept on
    send(0x20),                       // master activation
    wait_idle(full_timeout_ms),       //
};

constexpr Step refresh_partial_steps[] = {
    send(0x3C, {0x80}),                  // border held at VCOM: it does not flash
    send(0x21, {0x00, 0x00}),            // update control 1: compare old with new RAM
    send_window(0x22, partial_mode, 1),  // update control 2: 0xFF with power down, 0xFC kept on
    send(0x20),                          // master activation
    wait_idle(partial_timeout_ms),       //
};

constexpr Step power_off_steps[] = {
    send(0x22, {0x83}),           // update control 2: analog and clock off
    send(0x20),                   // master activation
    wait_idle(power_timeout_ms),  //
};

constexpr Step sleep_steps[] = {
    send(0x10, {0x01}),  // deep sleep mode 1: RAM kept, only RESET wakes
};

void window_parameters(const PanelWindow& window, bool keep_power_on,
                       uint8_t (&parameters)[window_parameter_count]) {
    const int32_t last_row = window.y + window.h - 1;
    parameters[x_range] = static_cast<uint8_t>(window.x / 8);
    parameters[x_range + 1] = static_cast<uint8_t>((window.x + window.w) / 8 - 1);
    parameters[y_range] = static_cast<uint8_t>(window.y & 0xFF);
    parameters[y_range + 1] = static_cast<uint8_t>(window.y >> 8);
    parameters[y_range + 2] = static_cast<uint8_t>(last_row & 0xFF);
    parameters[y_range + 3] = static_cast<uint8_t>(last_row >> 8);
    parameters[full_mode] = keep_power_on ? 0xF4 : 0xF7;
    parameters[partial_mode] = keep_power_on ? 0xFC : 0xFF;
}

}  // namespace

const Controller ssd1683 = {
    true,
    sequence(begin_steps),
    sequence(write_new_steps),
    sequence(write_old_steps),
    sequence(refresh_full_steps),
    sequence(refresh_partial_steps),
    sequence(power_off_steps),
    sequence(sleep_steps),
    window_parameters,
};

}  // namespace epaper
}  // namespace monopanel
