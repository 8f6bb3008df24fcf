// Every example screen and the demo drawn whole and in strips of 1, 8, 40
// and 299 rows, turned each way: the strips, laid end to end, must be the
// whole frame byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/demo_screen.h"
#include "example_screens.h"
#include "renderer/low_level_render.h"
#include "screens.h"

namespace {

using Compose = std::function<void(monopanel::LowLevelRenderer&)>;

// One drawing with the panel size it is made for. It is composed many times over, once for the
// whole frame and once for each strip, so it must draw the same each time.
struct Screen {
    std::string name;
    Compose compose;
    int width = 400, height = 300;
};

std::vector<Screen> screens() {
    std::vector<Screen> out = {
        {"firmware test screen", [](monopanel::LowLevelRenderer& r) { draw_test_screen(r); }},
        {"firmware minimal screen", [](monopanel::LowLevelRenderer& r) { draw_minimal_screen(r); }},
        {"status screen", [](monopanel::LowLevelRenderer& r) { draw_status_screen(r); }},
        {"clipped panel", [](monopanel::LowLevelRenderer& r) { draw_clipped_panel(r); }, 72, 36},
        {"fonts and scales", [](monopanel::LowLevelRenderer& r) { draw_fonts_and_scales(r); }, 110,
         70},
        {"dashboard at tick 3", [](monopanel::LowLevelRenderer& r) { draw_dashboard(r, 3); }},
    };
    // The demo on a normal tick and on an inverted one, with a typed line.
    for (const int cycle : {1, 8}) {
        // The tick is captured by value, because the loop variable is gone by the time the screen
        // is composed.
        out.push_back(
            {"demo at tick " + std::to_string(cycle), [cycle](monopanel::LowLevelRenderer& r) {
                 const monopanel::PanelScreen demo = demo_screen();
                 monopanel::PanelTick tick;
                 tick.cycle = cycle;
                 tick.command_line = "HELLO 42";
                 demo.compose(r, tick);
             }});
    }
    return out;
}

TEST(Strips, EveryScreenDrawnInStripsIsTheWholeFrame) {
    for (const auto& screen : screens()) {
        const int panel_width = screen.width;
        const int panel_height = screen.height;
        for (const int degrees : {0, 90, 180, 270}) {
            // Bits are packed without row padding and rounded up to a byte: 110 x 70 is 7700 bits,
            // or 963 bytes.
            std::vector<uint8_t> frame((panel_width * panel_height + 7) / 8, 0);
            monopanel::LowLevelRenderer whole(frame.data(), panel_width, panel_height);
            whole.set_rotation(degrees);
            screen.compose(whole);
            for (const int rows : {1, 8, 40, 299}) {
                SCOPED_TRACE(::testing::Message() << screen.name << ", turned " << degrees
                                                  << ", strips of " << rows << " rows");
                // One buffer serves all strips of a run. With 40 rows it is taller than the 36-row
                // panel, which then fits in a single strip.
                std::vector<uint8_t> strip((panel_width * rows + 7) / 8);
                monopanel::LowLevelRenderer r(strip.data(), panel_width, panel_height, rows);
                // Width, height and strip rows stay the same for all four turns; only the rotation
                // differs, and it must match the whole frame's.
                r.set_rotation(degrees);
                // The strips' bits laid end to end; whole bytes when the
                // width is a multiple of 8, rows inside bytes otherwise.
                std::vector<uint8_t> joined(frame.size(), 0);
                for (int top = 0; top < panel_height; top += rows) {
                    r.set_strip(top);
                    // The buffer still holds the strip before, and the copy below would carry its
                    // leftover bits into the joined frame.
                    r.clear_buffer();
                    screen.compose(r);
                    // The last strip may reach past the panel's foot: with 299 rows on a 300-row
                    // panel the second strip holds just one, and the rest is not copied.
                    const int held = top + rows <= panel_height ? rows : panel_height - top;
                    const size_t first = static_cast<size_t>(top) * panel_width;
                    for (size_t i = 0; i < static_cast<size_t>(held) * panel_width; ++i) {
                        // Bits are moved one by one because a strip may start inside a byte. At
                        // width 110, row 1 starts at bit 110, which is byte 13, mask 0x80 >> 6 =
                        // 0x02.
                        if ((strip[i / 8] >> (7 - i % 8)) & 1)
                            joined[(first + i) / 8] |=
                                static_cast<uint8_t>(0x80 >> ((first + i) % 8));
                    }
                }
                ASSERT_EQ(joined.size(), frame.size());
                size_t differing = 0;
                for (size_t i = 0; i < frame.size(); ++i) differing += joined[i] != frame[i];
                EXPECT_EQ(differing, 0u) << "bytes differ from the whole frame";
            }
        }
    }
}

}  // namespace
