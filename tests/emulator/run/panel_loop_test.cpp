// The emulator's loop driven by a virtual clock: each pass is told how many
// milliseconds it took and which byte the terminal gave.

#include "emulator/run/panel_loop.h"
#include "fonts/fonts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/demo_screen.h"
#include "app/display_size.h"
#include "emulator/frames/frame_files.h"
#include "emulator/frames/tick_files.h"
#include "emulator/run/panel_run.h"
#include "pixel_pattern.h"
#include "renderer/low_level_render.h"
#include "temp_dir.h"

using namespace monopanel;

namespace {

// A screen that records what each tick was given and draws nothing.
struct RecordingScreen {
    PanelScreen screen;
    std::vector<PanelTick> ticks;
    std::vector<std::string> commands;

    RecordingScreen() {
        screen.compose = [this](LowLevelRenderer&, const PanelTick& tick) {
            ticks.push_back(tick);
        };
        screen.on_command = [this](const std::string& line) { commands.push_back(line); };
    }
};

// The passes (from 1) at which a tick came, over passes of pass_ms each.
std::vector<int> ticking_passes(int period_ms, int pass_ms, int passes) {
    RecordingScreen recording;
    PanelLoop loop(recording.screen, period_ms);
    std::vector<int> ticked;
    for (int pass = 1; pass <= passes; ++pass)
        if (loop.pass(pass_ms)) ticked.push_back(pass);
    return ticked;
}

TEST(PanelLoop, TicksOnceThePeriodHasPassed) {
    struct Case {
        int period_ms, pass_ms, passes;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {500, 10, 160, {50, 100, 150}},  // the first tick after the first period
        {500, 499, 4, {2, 4}},           // 499 ms is not enough, 998 is
        {500, 500, 3, {1, 2, 3}},
        {500, 700, 3, {1, 2, 3}},     // the overshoot is dropped, never caught up
        {120, 10, 40, {12, 24, 36}},  // --period 120
        {1, 10, 3, {1, 2, 3}},
        {60000, 1000, 121, {60, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("period " + std::to_string(c.period_ms) + ", passes of " +
                     std::to_string(c.pass_ms));
        EXPECT_EQ(ticking_passes(c.period_ms, c.pass_ms, c.passes), c.expected);
    }
}

TEST(PanelLoop, OvershootStartsTheNextPeriodAfresh) {
    RecordingScreen recording;
    PanelLoop loop(recording.screen, 500);
    EXPECT_TRUE(loop.pass(900));
    EXPECT_FALSE(loop.pass(499));
    EXPECT_TRUE(loop.pass(1));
    EXPECT_FALSE(loop.pass(-5));  // a clock that steps back is taken as no time
    EXPECT_EQ(loop.cycle(), 2);
}

TEST(PanelLoop, TakesOneByteAPassAndShowsTheLineAtTheTick) {
    RecordingScreen recording;
    PanelLoop loop(recording.screen, 30);
    const std::string typed =
        "ab\x7f"
        "cd\rxy";
    // Passes of 10 ms: ticks at passes 3, 6 and 9, each seeing the bytes of
    // its own pass and those before it.
    for (char c : typed) loop.pass(10, static_cast<unsigned char>(c));
    loop.pass(10);
    ASSERT_EQ(recording.ticks.size(), 3u);
    EXPECT_EQ(recording.ticks[0].command_line, "a");
    EXPECT_EQ(recording.ticks[1].command_line, "");  // Enter came at the tick's pass
    EXPECT_EQ(recording.ticks[2].command_line, "xy");
    EXPECT_EQ(recording.commands, std::vector<std::string>{"acd"});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(recording.ticks[i].cycle, i + 1);
}

TEST(PanelLoop, EveryFrameStartsClearedAndUserScreensAreNeverInverted) {
    // Draws the bottom-right pixel of a 13 x 7 panel (rows not padded) on odd
    // ticks only.
    PanelScreen screen;
    screen.width = 13;
    screen.height = 7;
    screen.compose = [](LowLevelRenderer& r, const PanelTick& tick) {
        if (tick.cycle % 2) r.set_pixel(12, 6, true);
    };
    PanelLoop loop(screen, 500);
    for (int tick = 1; tick <= 20; ++tick) {
        ASSERT_TRUE(loop.pass(500));
        SCOPED_TRACE("tick " + std::to_string(tick));
        EXPECT_EQ(pixel_pattern::count_set(loop.frame(), 13, 7), tick % 2);
        EXPECT_EQ(pixel_pattern::get_bit(loop.frame(), 13, 12, 6), tick % 2 == 1);
    }
}

// Whatever a tick leaves set in the renderer (clip, font, text colour), the
// next one starts from the defaults: no clip, no font, set ink.
TEST(PanelLoop, EveryTickStartsFromTheRenderersDefaults) {
    PanelScreen screen;
    screen.width = 16;
    screen.height = 8;
    screen.compose = [](LowLevelRenderer& r, const PanelTick& tick) {
        if (tick.cycle == 1) {
            r.set_clip_rect(0, 0, 1, 1);
            r.set_font(&font_5x5_obj);
            r.set_text_color(false);
            return;
        }
        r.draw_string(0, 0, "H", 1);  // no font yet: nothing
        r.set_pixel(15, 7, true);     // outside the first tick's clip
        r.set_font(&font_5x5_obj);
        r.draw_string(8, 0, "H", 1);  // in set ink
    };
    PanelLoop loop(screen, 500);
    ASSERT_TRUE(loop.pass(500));
    ASSERT_TRUE(loop.pass(500));
    EXPECT_TRUE(pixel_pattern::get_bit(loop.frame(), 16, 15, 7));
    EXPECT_TRUE(pixel_pattern::get_bit(loop.frame(), 16, 8, 2)) << "the H's top-left stem";
    EXPECT_EQ(pixel_pattern::count_set(loop.frame(), 16, 8), 14) << "the H's 13 pixels and one";
}

TEST(PanelLoop, DemoIsInvertedOnTicksEightToFifteenOfEverySixteen) {
    const PanelScreen screen = demo_screen();
    PanelLoop loop(screen, 500);
    std::vector<uint8_t> normal(bit_buffer_size), inverted(bit_buffer_size);
    {
        LowLevelRenderer r(normal.data(), display_width, display_height);
        compose_demo_screen(r, normal.data(), "HI", false);
        LowLevelRenderer s(inverted.data(), display_width, display_height);
        compose_demo_screen(s, inverted.data(), "HI", true);
    }
    loop.pass(0, 'H');
    loop.pass(0, 'I');
    const std::string expected = "NNNNNNNIIIIIIIINNNNNNNNIIIIIIIIN";  // ticks 1 to 32
    std::string shown;
    for (int tick = 1; tick <= 32; ++tick) {
        ASSERT_TRUE(loop.pass(500));
        const std::vector<uint8_t> frame(loop.frame(), loop.frame() + bit_buffer_size);
        shown += frame == normal ? 'N' : frame == inverted ? 'I' : '?';
    }
    EXPECT_EQ(shown, expected);
}

TEST(PanelLoop, DefaultOnCommandPrintsTheLine) {
    PanelScreen screen;
    screen.compose = [](LowLevelRenderer&, const PanelTick&) {};
    PanelLoop loop(screen, 500);
    testing::internal::CaptureStdout();
    for (char c : std::string("ok\n\n")) loop.pass(10, c);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Command entered: ok\nCommand entered: \n");
}

}  // namespace

// A panel mounted turned: the screen draws on the turned view, the frame is
// the panel's memory, and the upright frame is the view as it is read.
TEST(PanelLoop, TurnedScreenDrawsOnTheViewAndShowsItUpright) {
    PanelScreen screen;
    screen.width = 5;
    screen.height = 3;
    screen.rotation = 90;
    int seen_width = 0, seen_height = 0;
    screen.compose = [&](LowLevelRenderer& r, const PanelTick&) {
        seen_width = r.width();
        seen_height = r.height();
        r.draw_filled_rectangle(0, 0, 2, 1, true);
        r.set_pixel(0, 1, true);
    };
    EXPECT_EQ(view_width(screen), 3);
    EXPECT_EQ(view_height(screen), 5);
    PanelLoop loop(screen, 500);
    ASSERT_TRUE(loop.pass(500));
    EXPECT_EQ(seen_width, 3);
    EXPECT_EQ(seen_height, 5);
    // Turned clockwise, the panel's bottom left corner is the view's top left.
    EXPECT_TRUE(pixel_pattern::matches(loop.frame(), 5, 3, 0, 0, {".....", "#....", "##..."}));
    EXPECT_TRUE(pixel_pattern::matches(loop.upright_frame(), 3, 5, 0, 0,
                                       {"##.", "#..", "...", "...", "..."}));
}

// The dumped PBM of a turned screen is the upright view, as the window shows.
TEST(PanelLoop, TurnedScreenIsDumpedUpright) {
    PanelScreen screen;
    screen.width = 5;
    screen.height = 3;
    screen.rotation = 270;
    screen.compose = [](LowLevelRenderer& r, const PanelTick&) {
        r.draw_filled_rectangle(0, 0, 2, 1, true);
        r.set_pixel(0, 1, true);
    };
    test_files::TempDir dir("turned");
    PanelOptions options;
    options.headless = true;
    options.ticks = 1;
    options.read_terminal = false;
    options.dump_dir = dir.path();
    FrameOutputs outputs(options, view_width(screen), view_height(screen));
    ASSERT_TRUE(outputs.open());
    RunInput input;
    ASSERT_EQ(run_headless(options, screen, outputs, input), 0);
    ASSERT_TRUE(outputs.close());
    std::vector<uint8_t> bits;
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(read_pbm(tick_file(dir.path(), 1, ".pbm"), bits, w, h, error)) << error;
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 5);
    EXPECT_TRUE(
        pixel_pattern::matches(bits.data(), 3, 5, 0, 0, {"##.", "#..", "...", "...", "..."}));
}
