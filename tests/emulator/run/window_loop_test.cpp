// The window's loop without a window: it redraws only when there is
// something new to show, and shows the last tick before the run ends.

#include "emulator/run/window_loop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "emulator/run/frame_outputs.h"
#include "renderer/packed_frame.h"

namespace monopanel {
namespace {

class WindowLoopTest : public ::testing::Test {
protected:
    WindowLoopTest() {
        screen.width = 8;
        screen.height = 2;
        screen.compose = [](LowLevelRenderer& r, const PanelTick& tick) {
            r.draw_line(0, 0, tick.cycle, 0, true);
        };
        options.period_ms = 500;
    }

    PanelScreen screen;
    PanelOptions options;
};

TEST_F(WindowLoopTest, IdlePassesDoNotRedraw) {
    FrameOutputs outputs(options, screen.width, screen.height);
    WindowLoop loop(options, screen, outputs, stdout);
    // The first pass shows the clear colour.
    EXPECT_TRUE(loop.pass(10, PanelLoop::no_input, false).redraw);
    EXPECT_EQ(loop.redraws(), 1);
    // 48 more passes of 10 ms, typing included, before the tick at 500 ms.
    for (int pass = 0; pass < 48; ++pass) {
        const WindowPass result = loop.pass(10, pass % 2 ? 'x' : PanelLoop::no_input, false);
        EXPECT_FALSE(result.redraw) << "pass " << pass;
        EXPECT_FALSE(result.new_frame);
    }
    EXPECT_EQ(loop.redraws(), 1);

    const WindowPass tick = loop.pass(10, PanelLoop::no_input, false);
    EXPECT_TRUE(tick.new_frame);
    EXPECT_TRUE(tick.redraw);
    EXPECT_EQ(loop.cycle(), 1);
    EXPECT_EQ(loop.redraws(), 2);

    // Between ticks: nothing, unless the window was uncovered or an
    // animation asks for it, once each.
    long redraws = loop.redraws();
    for (int pass = 0; pass < 49; ++pass) {
        const bool exposed = pass == 10;
        if (pass == 20) loop.request_redraw();
        const WindowPass result = loop.pass(10, PanelLoop::no_input, exposed);
        EXPECT_EQ(result.redraw, pass == 10 || pass == 20) << "pass " << pass;
        redraws += result.redraw;
    }
    EXPECT_EQ(loop.redraws(), redraws);
    EXPECT_EQ(loop.redraws(), 4);
    EXPECT_EQ(loop.cycle(), 1);
}

// A tick that composes the frame already on the window changes nothing
// there, though the frame outputs still get it.
TEST_F(WindowLoopTest, SameFrameAgainIsNotRedrawn) {
    screen.compose = [](LowLevelRenderer& r, const PanelTick& tick) {
        r.draw_line(0, 0, tick.cycle < 3 ? 1 : 5, 0, true);
    };
    FrameOutputs outputs(options, screen.width, screen.height);
    WindowLoop loop(options, screen, outputs, stdout);
    std::vector<int> shown;
    for (int pass = 0; pass < 200; ++pass)  // four ticks
        if (loop.pass(10, PanelLoop::no_input, false).new_frame) shown.push_back(loop.cycle());
    EXPECT_EQ(loop.cycle(), 4);
    EXPECT_EQ(shown, (std::vector<int>{1, 3}));
    EXPECT_EQ(loop.redraws(), 3);  // the first pass and ticks 1 and 3
}

// --ticks 2: tick 2 is shown and stays up for a period before the window closes.
TEST_F(WindowLoopTest, ShowsTheLastTickBeforeClosing) {
    options.ticks = 2;
    FrameOutputs outputs(options, screen.width, screen.height);
    WindowLoop loop(options, screen, outputs, stdout);
    int pass = 0, shown_at = 0, closed_at = 0;
    while (closed_at == 0 && pass < 1000) {
        ++pass;
        const WindowPass result = loop.pass(10, PanelLoop::no_input, false);
        if (result.new_frame && loop.cycle() == 2) {
            EXPECT_TRUE(result.redraw);
            EXPECT_FALSE(result.close);
            shown_at = pass;
        }
        if (result.close) closed_at = pass;
    }
    EXPECT_EQ(shown_at, 100);
    EXPECT_EQ(closed_at, 150);
    EXPECT_EQ(loop.cycle(), 2);
    EXPECT_EQ(loop.status(), 0);
}

}  // namespace
}  // namespace monopanel

namespace monopanel {
namespace {

// With a controller's glass the window shows the refresh as it happens: a
// full refresh passes through a dark phase unlike both the old and the new
// image, ticks wait while the panel is busy, and then the glass holds the
// composed frame.
TEST(WindowLoopGlass, ShowsTheFlashAndHoldsTicksWhileBusy) {
    PanelScreen screen;
    screen.compose = [](LowLevelRenderer& r, const PanelTick& tick) {
        r.draw_filled_rectangle(10 * tick.cycle, 20, 50, 30, true);
    };
    PanelOptions options;
    options.panel = "ssd1683";
    options.ticks = 2;
    FrameOutputs outputs(options, 400, 300);
    WindowLoop loop(options, screen, outputs, stdout);
    const auto ink_at = [&loop](int x, int y) { return get_packed_pixel(loop.frame(), 400, x, y); };

    bool saw_flash = false;
    int cycle_at_1500 = -1;
    for (int t = 10; t <= 2500; t += 10) {
        loop.pass(10, PanelLoop::no_input, false);
        if (t == 1500) cycle_at_1500 = loop.cycle();
        // Pixel (200, 200) is paper in the old (blank) and the new image.
        if (loop.cycle() == 1 && ink_at(200, 200)) saw_flash = true;
    }
    EXPECT_TRUE(saw_flash) << "no phase of the full refresh differed from both images";
    EXPECT_EQ(cycle_at_1500, 1) << "tick 2 (due at 1000 ms) waits for the refresh to end";
    EXPECT_GE(loop.cycle(), 2);
    // After the refreshes the glass is tick 2's frame: the block at x 20 .. 69.
    EXPECT_TRUE(ink_at(20, 20));
    EXPECT_TRUE(ink_at(69, 49));
    EXPECT_FALSE(ink_at(19, 20));
    EXPECT_FALSE(ink_at(70, 20));
    EXPECT_FALSE(ink_at(200, 200));
    ASSERT_FALSE(loop.glass_shades().empty());
}

}  // namespace
}  // namespace monopanel
