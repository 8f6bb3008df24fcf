#ifndef MONOPANEL_PANEL_SSD1683_H
#define MONOPANEL_PANEL_SSD1683_H

#include "panel/epaper_panel.h"

namespace monopanel {

namespace epaper {
extern const Controller ssd1683;
}

// The SSD1683 controller of the newer 4.2-inch panels (BUSY high = busy).
// Its command sequences are tables in ssd1683.cpp and in panel/README.md.
class Ssd1683Panel : public EpaperPanel {
public:
    // last_frame: a caller-owned frame_bytes buffer for update()'s changed
    // window and for partial strip refreshes, or null.
    constexpr explicit Ssd1683Panel(PanelBus& bus, uint8_t* last_frame = nullptr)
        : EpaperPanel(bus, last_frame, epaper::ssd1683) {}
};

}  // namespace monopanel

#ifndef MONOPANEL_NO_GLOBAL_NAMES
using monopanel::Ssd1683Panel;
#endif

#endif
