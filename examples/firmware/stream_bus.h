#ifndef MONOPANEL_EXAMPLES_FIRMWARE_STREAM_BUS_H
#define MONOPANEL_EXAMPLES_FIRMWARE_STREAM_BUS_H

#include <cstddef>
#include <cstdint>

#include "panel/panel_bus.h"

// A PanelBus without a panel: it writes every reset, command and data byte
// as a line of the panel stream format (panel/README.md) to a sink, and
// answers BUSY as idle at once, on a clock that only delay_ms moves. The
// firmware sends the lines over semihosting; the host collects them to
// compare.
//
//   R           the reset pulse
//   C 12        a command byte, D/C low
//   D 3 2B0100  data bytes, D/C high: the count, then the bytes in hex
//   # text      a note, for a person reading the stream
class StreamBus final : public monopanel::PanelBus {
public:
    using Sink = void (*)(const char* line);  // one line with its '\n', NUL-terminated

    // busy_high: the controller's busy level, so that idle reads the other.
    constexpr StreamBus(Sink sink, bool busy_high) : sink_(sink), busy_high_(busy_high) {}

    void note(const char* text);

    void reset() override;
    void command(uint8_t code) override;
    void data(const uint8_t* bytes, std::size_t count) override;
    bool busy_pin() override { return !busy_high_; }
    void delay_ms(uint32_t ms) override { now_ += ms; }
    uint32_t millis() override { return now_; }

    // The most data bytes on one line; longer data continues on the next.
    static constexpr std::size_t bytes_per_line = 50;

private:
    Sink sink_;
    bool busy_high_;
    uint32_t now_ = 0;
};

#endif
