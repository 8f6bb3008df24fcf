#include "panel/uc8176.h"

#include "panel/sequence.h"

namespace monopanel {
namespace epaper {
namespace {

// Time-outs for BUSY, each well above what the controller takes (power on
// about 40 ms, full refresh about 1.6 s, the partial waveform below 0.56 s,
// power off about 20 ms).
constexpr uint16_t reset_timeout_ms = 1000;
constexpr uint16_t full_timeout_ms = 5000;
constexpr uint16_t partial_timeout_ms = 3000;
constexpr uint16_t power_timeout_ms = 1000;

// The partial refresh's waveform, this driver's own: one group of four
// phases (frames 4, 24, 24, 4: 56 frames, 0.56 s at 100 Hz), repeated once,
// that drives only the pixels whose old and new values differ; a pixel that
// keeps its value sees VCOM throughout, so nothing else on the panel moves.
// Each group is six bytes: the four phases' levels (two bits each, first phase
// highest: 00 VCOM, 01 VDH, 10 VDL, 11 floating), the four frame counts and
// the repeat count. Seven groups make a table; the VCOM table has two more
// bytes. Check the drive levels on the glass before relying on them.
#define MONOPANEL_UC8176_GROUP(levels) levels, 4, 24, 24, 4, 1
#define MONOPANEL_UC8176_UNUSED_GROUPS                                                           \
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, \
        0, 0, 0, 0, 0
constexpr uint8_t lut_vcom[44] = {MONOPANEL_UC8176_GROUP(0x00), MONOPANEL_UC8176_UNUSED_GROUPS, 0,
                                  0};
constexpr uint8_t lut_white_to_white[42] = {MONOPANEL_UC8176_GROUP(0x00),
                                            MONOPANEL_UC8176_UNUSED_GROUPS};
constexpr uint8_t lut_black_to_white[42] = {MONOPANEL_UC8176_GROUP(0x28),  // VCOM, VDL, VDL, VCOM
                                            MONOPANEL_UC8176_UNUSED_GROUPS};
constexpr uint8_t lut_white_to_black[42] = {MONOPANEL_UC8176_GROUP(0x14),  // VCOM, VDH, VDH, VCOM
                                            MONOPANEL_UC8176_UNUSED_GROUPS};
constexpr uint8_t lut_black_to_black[42] = {MONOPANEL_UC8176_GROUP(0x00),
                                            MONOPANEL_UC8176_UNUSED_GROUPS};
#undef MONOPANEL_UC8176_GROUP
#undef MONOPANEL_UC8176_UNUSED_GROUPS

// Where window_parameters puts the partial window: x start, x end, y start,
// y end, 16-bit big endian each, then 0x01 (scan the gates inside and outside).
constexpr uint8_t partial_window = 0;
constexpr uint8_t partial_window_bytes = 9;

// After the bus's reset pulse: supplies, then the panel's geometry.
constexpr Step begin_steps[] = {
    wait_idle(reset_timeout_ms),           // the reset pulse runs the controller's own start-up
    send(0x01, {0x03, 0x00, 0x2B, 0x2B}),  // power setting: internal supplies, VDH/VDL 11 V
    send(0x06, {0x17, 0x17, 0x17}),        // booster soft start
    send(0x00, {0x1F}),                    // panel setting: black/white, waveform from OTP
    send(0x30, {0x3A}),                    // PLL: 100 Hz frame rate
    send(0x61, {0x01, 0x90, 0x01, 0x2C}),  // resolution 400 x 300
    send(0x82, {0x12}),                    // VCOM DC level
    send(0x50, {0x97}),                    // white border, data polarity 1 = white
};

// The window, then its pixels into one RAM. The partial window addresses any
// byte-wide rectangle, so the same steps carry whole frames and strips.
constexpr Step write_new_steps[] = {
    send(0x91),                                               // partial in
    send_window(0x90, partial_window, partial_window_bytes),  // the window
    send_image(0x13),  // data transmission 2: the "new" image
    send(0x92),        // partial out
};

constexpr Step write_old_steps[] = {
    send(0x91),                                               //
    send_window(0x90, partial_window, partial_window_bytes),  //
    send_image(0x10),  // data transmission 1: the "old" image a differential refresh compares with
    send(0x92),        //
};

constexpr Step refresh_full_steps[] = {
    send(0x00, {0x1F}),                                 // the full waveform from OTP
    send(0x50, {0x97}),                                 // white border: it flashes with the panel
    send(0x04, {}, Only::when_power_off),               // power on
    wait_idle(power_timeout_ms, Only::when_power_off),  //
    send(0x12),                                         // display refresh
    wait_idle(full_timeout_ms),                         //
    send(0x02, {}, Only::unless_kept_on),               // power off
    wait_idle(power_timeout_ms, Only::unless_kept_on),  //
};

constexpr Step refresh_partial_steps[] = {
    send(0x00, {0x3F}),                                       // the waveform from the tables below
    send_table(0x20, lut_vcom, 44),                           // VCOM
    send_table(0x21, lut_white_to_white, 42),                 // kept white: VCOM only
    send_table(0x22, lut_black_to_white, 42),                 //
    send_table(0x23, lut_white_to_black, 42),                 //
    send_table(0x24, lut_black_to_black, 42),                 // kept black: VCOM only
    send(0x50, {0xD7}),                                       // border floating: it does not flash
    send(0x04, {}, Only::when_power_off),                     // power on
    wait_idle(power_timeout_ms, Only::when_power_off),        //
    send(0x91),                                               // partial in
    send_window(0x90, partial_window, partial_window_bytes),  // refresh only the window
    send(0x12),                                               // display refresh
    wait_idle(partial_timeout_ms),                            //
    send(0x92),                                               // partial out
    send(0x02, {}, Only::unless_kept_on),                     // power off
    wait_idle(power_timeout_ms, Only::unless_kept_on),        //
};

constexpr Step power_off_steps[] = {
    send(0x02),                   // power off
    wait_idle(power_timeout_ms),  //
};

constexpr Step sleep_steps[] = {
    send(0x02, {}, Only::when_power_on),               // power off first, if kept on
    wait_idle(power_timeout_ms, Only::when_power_on),  //
    send(0x07, {0xA5}),                                // deep sleep, with its check code
};

void window_parameters(const PanelWindow& window, bool,
                       uint8_t (&parameters)[window_parameter_count]) {
    // The window is whole bytes wide, so its last column has the low three
    // bits set, as the controller requires.
    const int32_t values[4] = {window.x, window.x + window.w - 1, window.y,
                               window.y + window.h - 1};
    for (int i = 0; i < 4; ++i) {
        parameters[partial_window + 2 * i] = static_cast<uint8_t>(values[i] >> 8);
        parameters[partial_window + 2 * i + 1] = static_cast<uint8_t>(values[i] & 0xFF);
    }
    parameters[partial_window + 8] = 0x01;
}

}  // namespace

const Controller uc8176 = {
    false,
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
