/*
 * Runs a controller model, with or without a driver on it, and turns what the model reports into
 * log lines, warnings and a status. tick() moves the model's clock, lets the driver send the frame
 * and ends in collect(), which a caller without a driver calls itself. collect() drains the
 * model's errors and refresh events, measures them against the limits and carries counters over
 * from one call to the next. The log keeps growing, while warnings and events wait until they are
 * taken.
 */
#include "emulator/run/glass_panel.h"

#include <cstdio>

#include "emulator/controller_models/ssd1683_model.h"
#include "emulator/controller_models/uc8176_model.h"
#include "emulator/run/panel_options.h"

namespace monopanel {

// The constructor treats any name other than "uc8176" as the SSD1683, so a name has to be checked
// here first, as make_glass_panel() does.
bool GlassPanel::known_controller(const std::string& name) {
    return name == "ssd1683" || name == "uc8176";
}

// The model is made before the driver that refers to it. last_frame_ has its full size before its
// data() is handed out and must not be resized afterwards. driver_ merely points to whichever of
// the two drivers is owned, and stays null without one.
GlassPanel::GlassPanel(const std::string& controller, const GlassLimits& limits, bool with_driver)
    : limits_(limits), last_frame_(EpaperPanel::frame_bytes) {
    if (controller == "uc8176") {
        model_ = std::make_unique<Uc8176Model>();
        if (with_driver) {
            uc8176_ = std::make_unique<Uc8176Panel>(*model_, last_frame_.data());
            driver_ = uc8176_.get();
        }
    } else {
        model_ = std::make_unique<Ssd1683Model>();
        if (with_driver) {
            ssd1683_ = std::make_unique<Ssd1683Panel>(*model_, last_frame_.data());
            driver_ = ssd1683_.get();
        }
    }
}

GlassPanel::~GlassPanel() = default;

// The limit on staying powered has no option here and keeps its default of 1000 ms.
std::unique_ptr<GlassPanel> make_glass_panel(const PanelOptions& options, bool with_driver) {
    if (!GlassPanel::known_controller(options.panel)) return nullptr;
    GlassLimits limits;
    limits.partials_in_a_row = static_cast<uint32_t>(options.partial_limit);
    limits.seconds_without_full = static_cast<uint32_t>(options.full_limit_s);
    limits.tick_period_ms = static_cast<uint32_t>(options.period_ms);
    return std::make_unique<GlassPanel>(options.panel, limits, with_driver);
}

std::string describe_refresh(RefreshKind kind, const PanelWindow& w) {
    const char* name = kind == RefreshKind::full      ? "full"
                       : kind == RefreshKind::partial ? "partial"
                                                      : "none";
    // Enough for the longest case: a name of 7 characters, four ints of up to 11, four separators
    // and the terminator make 56.
    char text[64];
    std::snprintf(text, sizeof text, "%s %d,%d %dx%d", name, static_cast<int>(w.x),
                  static_cast<int>(w.y), static_cast<int>(w.w), static_cast<int>(w.h));
    return text;
}

// The clock moves first, so that the driver's commands fall at this tick's time.
void GlassPanel::tick(int tick_number, const uint8_t* frame, uint32_t now_ms, uint32_t late_ms) {
    model_->advance_to(now_ms);
    if (driver_) {
        // Tested at each tick, not just the first, so a driver that reports itself as not started
        // is begun again before its next update.
        if (!driver_->started()) driver_->begin();
        if (driver_->update(frame) == PanelResult::busy_timeout)
            queued_.push_back("the driver gave up waiting for BUSY; it starts again");
    }
    collect(tick_number, late_ms);
}

// Spreads one text to three places: the caller's list for the log line, warnings_ with the tick in
// front, such as "tick 7: ...", and the status, where the latest warning replaces the one before.
void GlassPanel::warn(int tick_number, std::vector<std::string>& into, const std::string& text) {
    into.push_back(text);
    warnings_.push_back("tick " + std::to_string(tick_number) + ": " + text);
    status_.warning = text;
}

// Warnings of the tick as a whole are gathered first, then each refresh event makes one line with
// its own warnings. The check on power comes last, because it depends on the refreshes just
// handled.
void GlassPanel::collect(int tick_number, uint32_t late_ms) {
    std::vector<std::string> tick_warnings;
    for (const std::string& text : queued_) warn(tick_number, tick_warnings, text);
    queued_.clear();
    if (late_ms > 0)
        warn(tick_number, tick_warnings,
             "composed " + std::to_string(late_ms) + " ms late: the panel was busy");

    char text[160];
    for (const ProtocolError& error : model_->take_errors()) {
        std::snprintf(text, sizeof text, "protocol error: %s at byte %llu (command 0x%02X)",
                      protocol_error_name(error.kind),
                      static_cast<unsigned long long>(error.offset), error.command);
        warn(tick_number, tick_warnings, text);
    }

    std::vector<std::string> lines;
    for (RefreshEvent& event : model_->take_events()) {
        std::vector<std::string> event_warnings;
        if (event.kind == RefreshKind::full) {
            partials_in_a_row_ = 0;
            last_full_ms_ = event.start_ms;
        } else {
            ++partials_in_a_row_;
            // With a limit of 10 the eleventh partial refresh warns, and so does each one after it
            // until a full refresh resets the count.
            if (partials_in_a_row_ > limits_.partials_in_a_row) {
                std::snprintf(text, sizeof text,
                              "%u partial refreshes in a row (limit %u): ghosts build up",
                              static_cast<unsigned>(partials_in_a_row_),
                              static_cast<unsigned>(limits_.partials_in_a_row));
                warn(tick_number, event_warnings, text);
            }
            // Until the first full refresh the age counts from time 0. Whole seconds are compared,
            // so with a limit of 1800 a gap of 1800.9 s passes and one of 1801 s warns. A limit of
            // 0 turns the check off.
            const uint32_t age_s = (event.start_ms - last_full_ms_) / 1000;
            if (limits_.seconds_without_full > 0 && age_s > limits_.seconds_without_full) {
                std::snprintf(text, sizeof text, "no full refresh for %u s (limit %u s)",
                              static_cast<unsigned>(age_s),
                              static_cast<unsigned>(limits_.seconds_without_full));
                warn(tick_number, event_warnings, text);
            }
            if (!event.old_matched_glass)
                warn(tick_number, event_warnings,
                     "the old RAM did not hold what the glass showed before a differential "
                     "refresh: ghosts");
        }
        if (event.busy_ms > limits_.tick_period_ms) {
            std::snprintf(text, sizeof text,
                          "the refresh took %u ms, longer than the tick period of %u ms",
                          static_cast<unsigned>(event.busy_ms),
                          static_cast<unsigned>(limits_.tick_period_ms));
            warn(tick_number, event_warnings, text);
        }
        status_.kind = event.kind;
        status_.window = event.window;
        status_.busy_ms = event.busy_ms;
        status_.partials_since_full = partials_in_a_row_;
        // A new refresh allows the warning about staying powered once more.
        warned_powered_ = false;

        std::snprintf(text, sizeof text, "tick %d %s busy %u ms, %llu bytes", tick_number,
                      describe_refresh(event.kind, event.window).c_str(),
                      static_cast<unsigned>(event.busy_ms),
                      static_cast<unsigned long long>(event.bytes_sent));
        std::string line = text;
        // The tick's own warnings go with its first refresh.
        if (lines.empty())
            for (const std::string& w : tick_warnings) line += "; " + w;
        for (const std::string& w : event_warnings) line += "; " + w;
        lines.push_back(line);
        // Moved last, since the lines above still read the event's fields.
        events_.push_back(std::move(event));
    }

    // The end of the last refresh can lie ahead of the clock, and the unsigned difference then
    // wraps. Read as signed it is negative and is skipped: now 5000 and end 5300 give -300, while
    // now 6500 gives 1200, which is over a limit of 1000.
    const uint32_t powered_for = model_->now() - model_->last_refresh_end();
    if (model_->powered() && !warned_powered_ && static_cast<int32_t>(powered_for) > 0 &&
        powered_for > limits_.powered_after_refresh_ms) {
        std::snprintf(text, sizeof text,
                      "the panel stayed powered %u ms after its refresh (limit %u ms)",
                      static_cast<unsigned>(powered_for),
                      static_cast<unsigned>(limits_.powered_after_refresh_ms));
        warned_powered_ = true;
        // A throwaway list: the refresh lines are already built, so the text is appended by hand
        // below, to the last line or to the tick's warnings.
        std::vector<std::string> one;
        warn(tick_number, one, text);
        if (lines.empty())
            tick_warnings.push_back(text);
        else
            lines.back() += std::string("; ") + text;
    }

    // A tick without a refresh gets a line only if it has warnings, in the form "tick 7 none;
    // ...". A quiet tick leaves no trace in the log.
    if (lines.empty() && !tick_warnings.empty()) {
        std::string line = "tick " + std::to_string(tick_number) + " none";
        for (const std::string& w : tick_warnings) line += "; " + w;
        lines.push_back(line);
    }
    for (std::string& line : lines) log_.push_back(line + "\n");
}

// The swap leaves the list empty, so each warning is handed out once. The copies in the log stay.
std::vector<std::string> GlassPanel::take_warnings() {
    std::vector<std::string> taken;
    taken.swap(warnings_);
    return taken;
}

std::vector<RefreshEvent> GlassPanel::take_events() {
    std::vector<RefreshEvent> taken;
    taken.swap(events_);
    return taken;
}

}  // namespace monopanel
