// What a program that drives a panel from outside this tree does: a board's
// bus (here one that counts what it is sent), the SSD1683 driver, a frame
// drawn by the renderer, begin, a full refresh and an update with nothing
// changed. Exits 0 when every call succeeds and nothing is sent for the
// unchanged frame.

#include <cstdint>
#include <cstdio>

#include "panel/ssd1683.h"
#include "renderer/low_level_render.h"

namespace {

class CountingBus final : public monopanel::PanelBus {
public:
    void reset() override {}
    void command(uint8_t) override { ++commands; }
    void data(const uint8_t*, std::size_t count) override { bytes += count; }
    bool busy_pin() override { return false; }
    void delay_ms(uint32_t ms) override { now += ms; }
    uint32_t millis() override { return now; }
    unsigned long commands = 0, bytes = 0;
    uint32_t now = 0;
};

uint8_t frame[monopanel::EpaperPanel::frame_bytes];
uint8_t last_frame[monopanel::EpaperPanel::frame_bytes];

}  // namespace

int main() {
    CountingBus bus;
    monopanel::Ssd1683Panel panel(bus, last_frame);
    LowLevelRenderer renderer(frame, 400, 300);
    renderer.draw_filled_rectangle(10, 10, 100, 50, true);
    if (panel.begin() != monopanel::PanelResult::ok ||
        panel.update(frame) != monopanel::PanelResult::ok) {
        std::puts("to_glass: begin or the first update failed");
        return 1;
    }
    // Both RAM planes of 15000 bytes, and a few bytes of set-up.
    if (bus.bytes < 30000) {
        std::printf("to_glass: only %lu data bytes for a full refresh\n", bus.bytes);
        return 1;
    }
    const unsigned long sent = bus.commands;
    if (panel.update(frame) != monopanel::PanelResult::ok || bus.commands != sent) {
        std::puts("to_glass: an unchanged frame was sent again");
        return 1;
    }
    return 0;
}
