#ifndef MONOPANEL_PANEL_UC8176_H
#define MONOPANEL_PANEL_UC8176_H

#include "panel/epaper_panel.h"

namespace monopanel {

namespace epaper {
extern const Controller uc8176;
}

// The UC8176 (IL0398) controller of the older 4.2-inch panels (BUSY low =
// busy). Its command sequences are tables in uc8176.cpp and in
// panel/README.md.
class Uc8176Panel : public EpaperPanel {
public:
    // last_frame: a caller-owned frame_bytes buffer for update()'s changed
    // window and for partial strip refreshes, or null.
    constexpr explicit Uc8176Panel(PanelBus& bus, uint8_t* last_frame = nullptr)
        : EpaperPanel(bus, last_frame, epaper::uc8176) {}
};

}  // namespace monopanel

#ifndef MONOPANEL_NO_GLOBAL_NAMES
using monopanel::Uc8176Panel;
#endif

#endif
