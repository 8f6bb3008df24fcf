#ifndef MONOPANEL_PANEL_SEQUENCE_H
#define MONOPANEL_PANEL_SEQUENCE_H

// A controller's command sequences as constant tables, and the description
// of a controller that the shared driver walks. Only the drivers' sources
// include this; it is not part of the installed interface.

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "panel/panel_types.h"

namespace monopanel {
namespace epaper {

enum class Op : uint8_t {
    send,         // the command, then `count` constant bytes (none for a bare command)
    send_table,   // the command, then `count` bytes from `table`
    send_window,  // the command, then `count` of the window's parameter bytes from `first`
    send_image,   // the command, then the window's pixels, row by row
    wait_idle,    // until BUSY releases, at most `timeout_ms`
};

// Steps that a driver leaves out in some states.
enum class Only : uint8_t {
    always,
    when_power_off,  // the analog supply is off (the step switches it on)
    when_power_on,   // the analog supply is on (the step switches it off)
    unless_kept_on,  // the caller has not asked to keep the panel powered
};

struct Step {
    Op op = Op::send;
    uint8_t command = 0;
    uint8_t count = 0;
    uint8_t first = 0;
    uint8_t bytes[5] = {};
    const uint8_t* table = nullptr;
    uint16_t timeout_ms = 0;
    Only only = Only::always;
};

constexpr Step send(uint8_t command, std::initializer_list<uint8_t> bytes = {},
                    Only only = Only::always) {
    Step step;
    step.command = command;
    step.only = only;
    for (const uint8_t byte : bytes) step.bytes[step.count++] = byte;
    return step;
}

constexpr Step send_table(uint8_t command, const uint8_t* table, uint8_t count) {
    Step step;
    step.op = Op::send_table;
    step.command = command;
    step.table = table;
    step.count = count;
    return step;
}

constexpr Step send_window(uint8_t command, uint8_t first, uint8_t count) {
    Step step;
    step.op = Op::send_window;
    step.command = command;
    step.first = first;
    step.count = count;
    return step;
}

constexpr Step send_image(uint8_t command) {
    Step step;
    step.op = Op::send_image;
    step.command = command;
    return step;
}

constexpr Step wait_idle(uint16_t timeout_ms, Only only = Only::always) {
    Step step;
    step.op = Op::wait_idle;
    step.timeout_ms = timeout_ms;
    step.only = only;
    return step;
}

struct Sequence {
    const Step* steps;
    uint8_t count;
};

template <std::size_t n>
constexpr Sequence sequence(const Step (&steps)[n]) {
    return {steps, static_cast<uint8_t>(n)};
}

// The bytes a sequence's send_window steps pick from.
constexpr int window_parameter_count = 10;

// Everything that differs between two controllers.
struct Controller {
    bool busy_when_high;
    Sequence begin;            // after the bus's reset pulse
    Sequence write_new;        // the window into the RAM of the image to show
    Sequence write_old;        // the window into the RAM of the image shown
    Sequence refresh_full;     // the whole panel through the full waveform
    Sequence refresh_partial;  // the pixels where old and new differ
    Sequence power_off;        // the analog supply off, for a caller who kept it on
    Sequence sleep;            // deep sleep; only the reset line wakes it
    // The window's parameter bytes for the send_window steps.
    void (*window_parameters)(const PanelWindow& window, bool keep_power_on,
                              uint8_t (&parameters)[window_parameter_count]);
};

}  // namespace epaper
}  // namespace monopanel

#endif
