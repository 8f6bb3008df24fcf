#ifndef MONOPANEL_EXAMPLES_FIRMWARE_EPAPER_SEQUENCE_H
#define MONOPANEL_EXAMPLES_FIRMWARE_EPAPER_SEQUENCE_H

#include <cstdint>

#include "panel/epaper_panel.h"

class StreamBus;

// The e-paper example's run, the same on the board and on the host: begin,
// the minimal screen as a full refresh, three changes in different windows
// that the policy refreshes partially, an update with nothing changed, and
// sleep. Each step is announced on the stream as a note. frame holds
// EpaperPanel::frame_bytes bytes; the panel was given its last-frame buffer.
// Returns false, after a note saying which, when a call does not succeed.
bool run_epaper_sequence(monopanel::EpaperPanel& panel, StreamBus& bus, uint8_t* frame);

#endif
