#ifndef MONOPANEL_EMULATOR_CONTROLLER_MODELS_CONTROLLER_MODEL_H
#define MONOPANEL_EMULATOR_CONTROLLER_MODELS_CONTROLLER_MODEL_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "emulator/controller_models/glass.h"
#include "panel/panel_bus.h"

namespace monopanel {

enum class ProtocolErrorKind : uint8_t {
    unknown_command,        // a command byte the controller does not have
    excess_data,            // more data bytes than the command takes, or data before any command
    data_past_window,       // image data beyond the end of the RAM window
    write_while_busy,       // a command or data byte while BUSY is asserted
    refresh_while_asleep,   // a refresh in deep sleep (only RESET wakes the controller)
    command_while_asleep,   // any other byte in deep sleep
    partial_before_full,    // a differential refresh before any full one since reset
    refresh_without_power,  // a refresh with the analog supply off
};

const char* protocol_error_name(ProtocolErrorKind kind);

struct ProtocolError {
    ProtocolErrorKind kind;
    uint64_t offset;  // of the offending byte, counting every command and data byte from the start
    uint8_t command;  // the command it belongs to (the byte itself for a command)
};

// The part every controller model shares: a strict interpreter of the bytes
// on the bus, on a millisecond clock that delay_ms moves (or the caller, with
// set_time), with BUSY held for the controller's busy time after each
// operation. It keeps the glass and produces a RefreshEvent per refresh.
// Faults are recorded as ProtocolErrors with their byte offset and the
// offending byte is otherwise ignored, never silently.
class ControllerModel : public PanelBus {
public:
    void reset() override;
    void command(uint8_t code) override;
    void data(const uint8_t* bytes, std::size_t count) override;
    bool busy_pin() override;
    void delay_ms(uint32_t ms) override { now_ += ms; }
    uint32_t millis() override { return now_; }

    void set_time(uint32_t ms) { now_ = ms; }
    // Moves the clock on to ms, never back (the clock wraps round).
    void advance_to(uint32_t ms) {
        if (static_cast<int32_t>(ms - now_) > 0) now_ = ms;
    }
    uint32_t now() const { return now_; }
    bool busy() const { return busy_at(now_); }
    bool busy_at(uint32_t ms) const { return static_cast<int32_t>(busy_until_ - ms) > 0; }
    uint32_t busy_until() const { return busy_until_; }

    const Glass& glass() const { return glass_; }
    bool powered() const { return powered_; }
    bool asleep() const { return asleep_; }
    bool full_done() const { return full_done_; }
    uint64_t bytes_received() const { return offset_; }
    // When the latest refresh ended (its busy time over).
    uint32_t last_refresh_end() const { return last_refresh_end_; }

    // Refresh events and protocol errors since the last take.
    std::vector<RefreshEvent> take_events();
    std::vector<ProtocolError> take_errors();
    const std::vector<ProtocolError>& pending_errors() const { return errors_; }
    std::size_t pending_events() const { return events_.size(); }

    virtual const char* name() const = 0;
    virtual ~ControllerModel() = default;

protected:
    explicit ControllerModel(bool busy_high) : busy_high_(busy_high) {}

    virtual void on_reset() = 0;
    virtual bool is_refresh(uint8_t code) const = 0;
    virtual void on_command(uint8_t code) = 0;
    virtual void on_data(uint8_t byte) = 0;

    void error(ProtocolErrorKind kind);
    void hold_busy(uint32_t ms);
    void set_powered(bool on) { powered_ = on; }
    void set_asleep() { asleep_ = true; }
    uint8_t current_command() const { return command_; }

    // Drives the glass from two RAM planes in the controllers' polarity (a
    // set bit is white), rows of 50 bytes, over a whole-byte area. A full
    // refresh sets every pixel of the area to the new RAM; a differential one
    // moves the pixels whose old and new bits differ, in the directions the
    // waveform drives.
    void refresh(RefreshKind kind, const PanelWindow& area, const uint8_t* old_ram,
                 const uint8_t* new_ram, uint32_t busy_ms, bool drives_to_ink = true,
                 bool drives_to_paper = true);

private:
    bool busy_high_;
    uint32_t now_ = 0;
    uint32_t busy_until_ = 0;
    uint32_t last_refresh_end_ = 0;
    uint64_t offset_ = 0;
    uint64_t bytes_since_refresh_ = 0;
    uint8_t command_ = 0;
    bool have_command_ = false;
    bool powered_ = false;
    bool asleep_ = false;
    bool full_done_ = false;
    Glass glass_;
    std::vector<RefreshEvent> events_;
    std::vector<ProtocolError> errors_;
};

}  // namespace monopanel

#endif
