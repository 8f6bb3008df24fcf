#ifndef MONOPANEL_PANEL_EPAPER_PANEL_H
#define MONOPANEL_PANEL_EPAPER_PANEL_H

#include <cstdint>

#include "panel/panel_bus.h"
#include "panel/panel_types.h"
#include "renderer/packed_frame.h"

namespace monopanel {

namespace epaper {
struct Controller;
struct Sequence;
}  // namespace epaper

// A 400 x 300 e-paper panel behind one of the supported controllers
// (Ssd1683Panel, Uc8176Panel). Frames are the renderer's packed layout, rows
// of 50 bytes; a set bit is ink, black on the glass. The driver owns no
// memory beyond its few fields: the optional last-frame buffer is the
// caller's, and nothing is allocated.
//
// Every call returns a PanelResult. A busy time-out stops the driver: every
// call but begin() then returns not_started until begin() starts it again.
class EpaperPanel {
public:
    static constexpr int32_t width = 400;
    static constexpr int32_t height = 300;
    static constexpr int32_t row_bytes = width / 8;
    static constexpr uint32_t frame_bytes = static_cast<uint32_t>(packed_frame_size(width, height));

    // Resets and initialises the controller (again after sleep() or a
    // time-out). The next refresh is a full one.
    PanelResult begin();

    // A full refresh of a whole frame: the panel flashes and every ghost goes.
    PanelResult show(const uint8_t* frame);

    // A differential refresh of the window (x, y, w, h) of frame, clipped to
    // the panel and widened to whole bytes. A window with nothing on the panel
    // sends nothing. Before the first full refresh since begin() it is a full
    // refresh instead, since a differential one would show garbage.
    PanelResult show_partial(const uint8_t* frame, int32_t x, int32_t y, int32_t w, int32_t h);

    // The refresh the policy chooses (see RefreshPolicy): full first, then the
    // changed window found against the last-frame buffer, nothing when
    // nothing changed. Without the buffer every call refreshes the whole
    // panel, differentially unless the count or the age rule asks for full.
    PanelResult update(const uint8_t* frame);

    // Strip writes for builds without a frame buffer: rows y0 .. y0 + rows - 1
    // of the frame, packed, 50 bytes a row; then refresh(kind) shows them.
    // A partial refresh needs the last-frame buffer (bad_argument without it),
    // and becomes full before the first full refresh since begin().
    PanelResult write_rows(int32_t y0, int32_t rows, const uint8_t* strip);
    PanelResult refresh(RefreshKind kind);

    // Deep sleep; begin() wakes the panel.
    PanelResult sleep();

    // The panel is powered down after every refresh unless kept on (faster
    // refreshes in a burst, at the cost of the panel's life); power_off()
    // ends a burst.
    void keep_power_on(bool on) { keep_power_on_ = on; }
    PanelResult power_off();

    void set_policy(const RefreshPolicy& policy) { policy_ = policy; }
    const RefreshPolicy& policy() const { return policy_; }

    const RefreshInfo& last_refresh() const { return last_refresh_; }
    uint32_t partials_since_full() const { return partials_since_full_; }
    bool started() const { return started_; }
    bool powered() const { return powered_; }

protected:
    // last_frame, when given, holds frame_bytes bytes and stays the caller's.
    constexpr EpaperPanel(PanelBus& bus, uint8_t* last_frame, const epaper::Controller& controller)
        : bus_(&bus), last_frame_(last_frame), controller_(&controller) {}
    ~EpaperPanel() = default;

private:
    struct Image {
        const uint8_t* rows;  // row first_row of the image
        int32_t first_row;
    };

    PanelResult run(const epaper::Sequence& sequence, const PanelWindow& window,
                    const Image& image);
    PanelResult wait_idle(uint32_t timeout_ms);
    PanelResult send_image(const PanelWindow& window, const Image& image);
    PanelResult full(const Image* new_image, const Image* old_image);
    PanelResult partial(const PanelWindow& window, const Image& image, bool write_new);
    PanelResult stopped(PanelResult result);
    bool full_due(uint32_t changed_pixels, bool counted) const;
    void remember(const PanelWindow& window, const Image& image);

    PanelBus* bus_;
    uint8_t* last_frame_;
    const epaper::Controller* controller_;
    RefreshPolicy policy_;
    RefreshInfo last_refresh_;
    bool started_ = false;
    bool full_done_ = false;
    bool powered_ = false;
    bool keep_power_on_ = false;
    uint32_t partials_since_full_ = 0;
    uint32_t last_full_ms_ = 0;
    uint32_t busy_ms_ = 0;
    PanelWindow strip_changes_;  // since the last refresh, with the last-frame buffer
};

}  // namespace monopanel

#ifndef MONOPANEL_NO_GLOBAL_NAMES
using monopanel::EpaperPanel;
#endif

#endif
