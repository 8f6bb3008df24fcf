#ifndef MONOPANEL_EMULATOR_CONTROLLER_MODELS_SSD1683_MODEL_H
#define MONOPANEL_EMULATOR_CONTROLLER_MODELS_SSD1683_MODEL_H

#include <array>
#include <cstdint>

#include "emulator/controller_models/controller_model.h"

namespace monopanel {

// The SSD1683 as its command set describes it: two RAM planes ("new" 0x24,
// "old" 0x26) written through a byte-wide window with counters in the data
// entry order, the update options of 0x21 and 0x22, master activation,
// deep sleep; BUSY high while busy. Durations are the typical measured ones:
// full 1200 ms, differential 400 ms, power on 100 ms, power off 300 ms,
// software reset 10 ms.
class Ssd1683Model final : public ControllerModel {
public:
    static constexpr uint32_t full_ms = 1200;
    static constexpr uint32_t partial_ms = 400;
    static constexpr uint32_t power_on_ms = 100;
    static constexpr uint32_t power_off_ms = 300;
    static constexpr uint32_t software_reset_ms = 10;

    Ssd1683Model() : ControllerModel(true) { on_reset(); }
    const char* name() const override { return "ssd1683"; }

    struct Window {
        int x_start, x_end;  // bytes
        int y_start, y_end;  // rows
    };
    const Window& ram_window() const { return window_; }
    int x_counter() const { return x_counter_; }
    int y_counter() const { return y_counter_; }
    uint8_t data_entry() const { return data_entry_; }
    uint8_t border() const { return border_; }
    const uint8_t* new_ram() const { return new_ram_.data(); }
    const uint8_t* old_ram() const { return old_ram_.data(); }

protected:
    void on_reset() override;
    bool is_refresh(uint8_t code) const override { return code == 0x20; }
    void on_command(uint8_t code) override;
    void on_data(uint8_t byte) override;

private:
    void registers_to_default();
    void write_ram(uint8_t byte);
    void activate();

    std::array<uint8_t, 15000> new_ram_{};
    std::array<uint8_t, 15000> old_ram_{};
    Window window_{};
    int x_counter_ = 0, y_counter_ = 0;
    bool window_filled_ = false;
    uint8_t data_entry_ = 0x03;
    uint8_t border_ = 0;
    uint8_t update1_ = 0;
    uint8_t update2_ = 0;
    uint8_t parameters_[8] = {};
    int parameter_count_ = 0;
};

}  // namespace monopanel

#endif
