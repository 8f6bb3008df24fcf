#ifndef MONOPANEL_EMULATOR_RUN_GLASS_PANEL_H
#define MONOPANEL_EMULATOR_RUN_GLASS_PANEL_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "emulator/controller_models/controller_model.h"
#include "panel/ssd1683.h"
#include "panel/uc8176.h"

namespace monopanel {

// The limits behind the refresh-policy warnings.
struct GlassLimits {
    uint32_t partials_in_a_row = 10;  // more differential refreshes without a full one
    uint32_t seconds_without_full = 1800;
    uint32_t powered_after_refresh_ms = 1000;
    uint32_t tick_period_ms = 500;  // a refresh that takes longer overruns the period
};

// What the status strip shows.
struct GlassStatus {
    RefreshKind kind = RefreshKind::none;
    PanelWindow window;
    uint32_t busy_ms = 0;
    uint32_t partials_since_full = 0;
    std::string warning;
};

// A controller model with the real driver on it, as the emulator runs it:
// each tick hands the composed frame to the driver's update() at the tick's
// time; the model's refresh events and protocol errors become refresh.log
// lines and warnings. Without a driver (a recorded stream), the caller feeds
// the model itself and calls collect().
class GlassPanel {
public:
    // controller: "ssd1683" or "uc8176"; with_driver false leaves the model
    // to a stream.
    GlassPanel(const std::string& controller, const GlassLimits& limits, bool with_driver = true);
    ~GlassPanel();

    static bool known_controller(const std::string& name);

    // Runs the driver's update on frame at now_ms (the model's clock moves on
    // by the refresh's busy time). late_ms: how long the tick waited for the
    // panel.
    void tick(int tick_number, const uint8_t* frame, uint32_t now_ms, uint32_t late_ms);

    // Turns what the model produced since the last call into log lines and
    // warnings, for tick_number.
    void collect(int tick_number, uint32_t late_ms = 0);

    ControllerModel& model() { return *model_; }
    const uint8_t* glass_bits() const { return model_->glass().ink.data(); }
    uint32_t busy_until() const { return model_->busy_until(); }
    bool busy_at(uint32_t now_ms) const { return model_->busy_at(now_ms); }

    // refresh.log so far, one line a refresh (and a line for warnings of a
    // tick without one), each ending in '\n'.
    const std::vector<std::string>& log() const { return log_; }
    // Warnings since the last take, for standard error.
    std::vector<std::string> take_warnings();
    // The refresh events since the last take, for pictures of the flash.
    std::vector<RefreshEvent> take_events();
    const GlassStatus& status() const { return status_; }

private:
    void warn(int tick_number, std::vector<std::string>& into, const std::string& text);

    GlassLimits limits_;
    std::unique_ptr<ControllerModel> model_;
    std::vector<uint8_t> last_frame_;
    std::unique_ptr<Ssd1683Panel> ssd1683_;
    std::unique_ptr<Uc8176Panel> uc8176_;
    EpaperPanel* driver_ = nullptr;
    std::vector<std::string> log_;
    std::vector<std::string> queued_;    // from tick(), before the model's own
    std::vector<std::string> warnings_;  // for standard error, with their tick
    std::vector<RefreshEvent> events_;
    GlassStatus status_;
    uint32_t partials_in_a_row_ = 0;
    uint32_t last_full_ms_ = 0;
    bool warned_powered_ = false;
};

struct PanelOptions;

// The glass that the options ask for (--panel and the warning limits), or
// null for the ideal panel; without the driver when a stream of its bytes
// is fed to the model instead.
std::unique_ptr<GlassPanel> make_glass_panel(const PanelOptions& options, bool with_driver = true);

// "full 0,0 400x300" style description of a refresh, for logs and the status.
std::string describe_refresh(RefreshKind kind, const PanelWindow& window);

}  // namespace monopanel

#endif
