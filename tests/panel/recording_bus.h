#ifndef MONOPANEL_TESTS_PANEL_RECORDING_BUS_H
#define MONOPANEL_TESTS_PANEL_RECORDING_BUS_H

// A PanelBus that records what a driver sends, on a virtual millisecond
// clock, with a BUSY line that a test scripts: after chosen commands it is
// held for a chosen time, or it never releases.

#include <cstdint>
#include <map>
#include <ostream>
#include <vector>

#include "panel/panel_bus.h"

namespace panel_test {

// One thing on the wires: the reset pulse, a command with the data bytes
// that follow it, or a wait on BUSY (the driver reading the line until it
// releases; consecutive reads are one wait).
struct Event {
    enum Kind { reset, command, wait } kind;
    uint8_t code = 0;
    std::vector<uint8_t> data;

    bool operator==(const Event& other) const {
        return kind == other.kind && code == other.code && data == other.data;
    }
    bool operator!=(const Event& other) const { return !(*this == other); }
};

inline Event reset() { return {Event::reset, 0, {}}; }
inline Event wait() { return {Event::wait, 0, {}}; }
inline Event cmd(uint8_t code, std::vector<uint8_t> data = {}) {
    return {Event::command, code, std::move(data)};
}

inline std::ostream& operator<<(std::ostream& out, const Event& event) {
    if (event.kind == Event::reset) return out << "reset";
    if (event.kind == Event::wait) return out << "wait";
    out << "command 0x" << std::hex << int(event.code);
    const std::size_t shown = event.data.size() < 12 ? event.data.size() : 12;
    if (!event.data.empty()) out << " data";
    for (std::size_t i = 0; i < shown; ++i) out << " " << int(event.data[i]);
    if (shown < event.data.size()) out << " ... (" << std::dec << event.data.size() << " bytes)";
    return out << std::dec;
}

class RecordingBus final : public monopanel::PanelBus {
public:
    // busy_high: the level the controller drives while busy.
    explicit RecordingBus(bool busy_high) : busy_high_(busy_high) {}

    // After this command, BUSY is held for ms of the virtual clock.
    void busy_after(uint8_t code, uint32_t ms) { busy_after_[code] = ms; }
    void busy_after_reset(uint32_t ms) { busy_after_reset_ = ms; }
    // BUSY is held from now on, whatever is sent.
    void stick_busy(bool stuck) { stuck_ = stuck; }

    std::vector<Event> events;
    uint32_t now = 0;
    uint32_t reads = 0;

    void reset() override {
        events.push_back(panel_test::reset());
        busy_until_ = now + busy_after_reset_;
    }
    void command(uint8_t code) override {
        events.push_back(cmd(code));
        const auto hold = busy_after_.find(code);
        if (hold != busy_after_.end()) busy_until_ = now + hold->second;
    }
    void data(const uint8_t* bytes, std::size_t count) override {
        // Data before any command is a fault the tests must see.
        if (events.empty() || events.back().kind != Event::command) events.push_back(cmd(0xEE));
        events.back().data.insert(events.back().data.end(), bytes, bytes + count);
    }
    bool busy_pin() override {
        ++reads;
        if (events.empty() || events.back().kind != Event::wait) events.push_back(wait());
        const bool busy = stuck_ || now < busy_until_;
        return busy ? busy_high_ : !busy_high_;
    }
    void delay_ms(uint32_t ms) override { now += ms; }
    uint32_t millis() override { return now; }

    std::vector<Event> take() {
        std::vector<Event> taken;
        taken.swap(events);
        return taken;
    }

private:
    bool busy_high_;
    bool stuck_ = false;
    uint32_t busy_until_ = 0;
    uint32_t busy_after_reset_ = 0;
    std::map<uint8_t, uint32_t> busy_after_;
};

}  // namespace panel_test

#endif
