// The e-paper variant of the firmware example: the driver named by
// FIRMWARE_PANEL runs the e-paper sequence on a bus that writes every reset,
// command and data byte over semihosting, in the panel stream format, for
// the host to compare with its own run of the same source (or to show on an
// emulated panel).

#include <cstdint>

#include "epaper_sequence.h"
#include "panel/ssd1683.h"
#include "panel/uc8176.h"
#include "semihosting.h"
#include "stream_bus.h"

#ifndef FIRMWARE_PANEL
#error "FIRMWARE_PANEL names the driver, e.g. monopanel::Ssd1683Panel"
#endif
#ifndef FIRMWARE_BUSY_HIGH
#error "FIRMWARE_BUSY_HIGH is the controller's busy level, true or false"
#endif

namespace {

uint8_t frame[monopanel::EpaperPanel::frame_bytes];
uint8_t last_frame[monopanel::EpaperPanel::frame_bytes];
// Both built at compile time: nothing runs before main.
StreamBus bus(semihosting::write, FIRMWARE_BUSY_HIGH);
FIRMWARE_PANEL panel(bus, last_frame);

}  // namespace

int main() { return run_epaper_sequence(panel, bus, frame) ? 0 : 1; }
