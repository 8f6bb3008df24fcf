// Every example screen and the demo drawn whole and in strips of 1, 8, 40
// and 299 rows, turned each way: the strips, laid end to end, must be the
// whole frame byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/demo_screen.h"
#include "renderer/low_level_render.h"
#include "screens.h"

namespace {

using Compose = std::function<void(monopanel::LowLevelRenderer&)>;

struct Screen {
    std::string name;
    Compose compose;
};

std::vector<Screen> screens() {
    std::vector<Screen> out = {
        {"firmware test screen", [](monopanel::LowLevelRenderer& r) { draw_test_screen(r); }},
        {"firmware minimal screen", [](monopanel::LowLevelRenderer& r) { draw_minimal_screen(r); }},
    };
    // The demo on a normal tick and on an inverted one, with a typed line.
    for (const int cycle : {1, 8}) {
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

constexpr int panel_width = 400;
constexpr int panel_height = 300;

TEST(Strips, EveryScreenDrawnInStripsIsTheWholeFrame) {
    for (const auto& screen : screens()) {
        for (const int degrees : {0, 90, 180, 270}) {
            std::vector<uint8_t> frame(panel_width * panel_height / 8, 0);
            monopanel::LowLevelRenderer whole(frame.data(), panel_width, panel_height);
            whole.set_rotation(degrees);
            screen.compose(whole);
            for (const int rows : {1, 8, 40, 299}) {
                SCOPED_TRACE(::testing::Message() << screen.name << ", turned " << degrees
                                                  << ", strips of " << rows << " rows");
                std::vector<uint8_t> strip(panel_width * rows / 8);
                monopanel::LowLevelRenderer r(strip.data(), panel_width, panel_height, rows);
                r.set_rotation(degrees);
                std::vector<uint8_t> joined;
                for (int top = 0; top < panel_height; top += rows) {
                    r.set_strip(top);
                    r.clear_buffer();
                    screen.compose(r);
                    const int held = top + rows <= panel_height ? rows : panel_height - top;
                    joined.insert(joined.end(), strip.begin(),
                                  strip.begin() + panel_width / 8 * held);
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
