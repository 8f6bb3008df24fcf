#ifndef MONOPANEL_EMULATOR_CONTROLLER_MODELS_UC8176_MODEL_H
#define MONOPANEL_EMULATOR_CONTROLLER_MODELS_UC8176_MODEL_H

#include <array>
#include <cstdint>

#include "emulator/controller_models/controller_model.h"

namespace monopanel {

// The UC8176 (IL0398) as its command set describes it: data transmission 1
// ("old") and 2 ("new"), the partial window, the panel setting that picks
// the waveform from OTP or from the five tables the host loads, power on and
// off, deep sleep with its check code; BUSY low while busy. Durations: a
// refresh with the OTP waveform takes the typical measured 1600 ms; one with
// loaded tables takes its frames (the largest sum over the tables of the
// four phases' frame counts times the repeat count) at the PLL's frame rate;
// power on 40 ms, power off 20 ms.
class Uc8176Model final : public ControllerModel {
public:
    static constexpr uint32_t otp_refresh_ms = 1600;
    static constexpr uint32_t power_on_ms = 40;
    static constexpr uint32_t power_off_ms = 20;

    Uc8176Model() : ControllerModel(false) { on_reset(); }
    const char* name() const override { return "uc8176"; }

    bool in_partial_mode() const { return partial_mode_; }
    const PanelWindow& partial_window() const { return partial_window_; }
    uint8_t panel_setting() const { return panel_setting_; }
    const uint8_t* old_ram() const { return old_ram_.data(); }
    const uint8_t* new_ram() const { return new_ram_.data(); }
    // The loaded tables' refresh time, or 0 when none is loaded.
    uint32_t waveform_ms() const;

protected:
    void on_reset() override;
    bool is_refresh(uint8_t code) const override { return code == 0x12; }
    void on_command(uint8_t code) override;
    void on_data(uint8_t byte) override;

private:
    PanelWindow write_area() const;
    void write_ram(uint8_t byte);
    void display_refresh();

    std::array<uint8_t, 15000> old_ram_{};
    std::array<uint8_t, 15000> new_ram_{};
    std::array<std::array<uint8_t, 44>, 5> tables_{};  // VCOM, WW, BW, WB, BB
    bool tables_loaded_ = false;
    bool partial_mode_ = false;
    PanelWindow partial_window_{};
    uint32_t written_ = 0;  // bytes of the current data transmission
    uint8_t panel_setting_ = 0;
    uint8_t pll_ = 0x3C;
    uint8_t parameters_[44] = {};
    int parameter_count_ = 0;
};

}  // namespace monopanel

#endif
