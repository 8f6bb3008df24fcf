#ifndef MONOPANEL_PANEL_PANEL_BUS_H
#define MONOPANEL_PANEL_PANEL_BUS_H

#include <cstddef>
#include <cstdint>

namespace monopanel {

// The wires between a driver and its controller: a board port implements
// these six functions for its SPI peripheral and GPIO pins. The drivers know
// each controller's BUSY polarity and waits; the bus only moves bytes and
// reads the line.
// clang-format off
class PanelBus {
public:
    virtual void reset() = 0;                                     // pulse the reset line, then wait as the controller needs
    virtual void command(uint8_t code) = 0;                       // one byte with D/C low
    virtual void data(const uint8_t* bytes, std::size_t count) = 0; // bytes with D/C high
    virtual bool busy_pin() = 0;                                  // the BUSY line's level: true = high
    virtual void delay_ms(uint32_t ms) = 0;
    virtual uint32_t millis() = 0;                                // a free-running millisecond clock
protected:
    ~PanelBus() = default;
};
// clang-format on

}  // namespace monopanel

#ifndef MONOPANEL_NO_GLOBAL_NAMES
using monopanel::PanelBus;
#endif

#endif
