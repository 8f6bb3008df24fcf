// Programs on the panel emulator in a private virtual X server: the scale and
// theme of the window, keys pressed in it, its title, and panel_view as a
// bridge back to the program that draws.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "host_process.h"
#include "pixel_pattern.h"
#include "temp_dir.h"
#include "x_screen.h"

namespace {

using test_files::read_file;

// A capture of 3 bytes a pixel as art: '#' white, '.' black, '?' any other colour.
pixel_pattern::Art black_and_white(const std::vector<uint8_t>& rgb, int width, int height) {
    pixel_pattern::Art rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            const bool grey = p[0] == p[1] && p[1] == p[2];
            row += grey && p[0] == 255 ? '#' : grey && p[0] == 0 ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Each test has its own X server, large enough for a window at scale 2
// centred on it, and its own folder.
class PanelWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.display) << "Xvfb did not start";
        display_name = server.name;
        screen = server.display.get();
    }

    VirtualDisplay server{{"-screen", "0", "1600x1200x24"}};
    const test_files::TempDir scratch{"panel_window"};
    const std::string dir = scratch.path();
    std::string display_name;
    XScreen* screen = nullptr;
};

TEST_F(PanelWindow, ScaleTwoShowsTwoByTwoBlocksOfTheDumpedFrame) {
    TerminalProcess emulator(Launch(display_name.c_str(), {EMULATOR_PATH, "--scale", "2", "--ticks",
                                                           "6", "--dump", dir + "/frames"}));
    const unsigned long window = wait_for_window(*screen, emulator_window_title);
    ASSERT_NE(window, 0u);
    int width = 0, height = 0;
    ASSERT_TRUE(screen->window_size(window, width, height));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);

    // Ticks 1 to 6 of the demo all show the same frame.
    std::string pbm;
    ASSERT_TRUE(wait_until(
        [&] { return (pbm = read_file(dir + "/frames/tick-0001.pbm")).size() == 15011; }));
    const uint8_t* bits = reinterpret_cast<const uint8_t*>(pbm.data()) + 11;
    pixel_pattern::Art expected;
    for (int y = 0; y < 600; ++y) {
        std::string row;
        for (int x = 0; x < 800; ++x)
            row += pixel_pattern::get_bit(bits, 400, x / 2, y / 2) ? '#' : '.';
        expected.push_back(row);
    }
    pixel_pattern::Art seen;
    wait_until([&] {
        const std::vector<uint8_t> rgb = screen->capture_rgb(window, 800, 600);
        if (rgb.empty()) return false;
        seen = black_and_white(rgb, 800, 600);
        return seen == expected;
    });
    EXPECT_TRUE(pixel_pattern::same_art(expected, seen)) << "the window against the dumped frame";
    // --ticks ends a windowed run too, after exactly that many ticks.
    ASSERT_TRUE(emulator.wait_for_exit());
    EXPECT_EQ(describe_status(emulator.status), "exit status 0");
    EXPECT_EQ(read_file(dir + "/frames/tick-0006.pbm").size(), 15011u);
    EXPECT_FALSE(std::ifstream(dir + "/frames/tick-0007.pbm").good()) << "a seventh tick ran";
}

TEST_F(PanelWindow, EpaperThemeShowsExactlyItsTwoColours) {
    TerminalProcess emulator(
        Launch(display_name.c_str(), {EMULATOR_PATH, "--theme", "epaper", "--ticks", "4"}));
    const unsigned long window = wait_for_window(*screen, emulator_window_title);
    ASSERT_NE(window, 0u);
    std::set<uint32_t> colours;
    const bool themed = wait_until([&] {
        const std::vector<uint8_t> rgb = screen->capture_rgb(window, 400, 300);
        if (rgb.empty()) return false;
        colours.clear();
        for (size_t i = 0; i < rgb.size(); i += 3)
            colours.insert(static_cast<uint32_t>(rgb[i]) << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
        return colours == std::set<uint32_t>{0xE8E6DF, 0x26262B};
    });
    EXPECT_TRUE(themed) << colours.size() << " colours";
    ASSERT_TRUE(emulator.wait_for_exit());
    EXPECT_EQ(describe_status(emulator.status), "exit status 0");
}

TEST_F(PanelWindow, KeysPressedInTheWindowReachOnKey) {
    TerminalProcess program(Launch(display_name.c_str(), {KEY_SCREEN_PATH, "--scale", "3"}));
    const unsigned long window = wait_for_window(*screen, "key screen");
    ASSERT_NE(window, 0u);
    // The frame is up once the window shows its first tick.
    ASSERT_TRUE(wait_until([&] {
        const std::vector<uint8_t> rgb = screen->capture_rgb(window, 360, 240);
        return !rgb.empty() && rgb[0] == 255;
    }));
    const std::string id = std::to_string(window);
    const std::string xdotool = "DISPLAY=" + display_name + " xdotool ";
    ASSERT_EQ(std::system((xdotool + "windowfocus --sync " + id).c_str()), 0);
    ASSERT_EQ(std::system(
                  (xdotool + "key --delay 20 Left Right Up Down Return Escape space a shift+q 7 F5")
                      .c_str()),
              0);
    const std::string expected =
        "key left\nkey right\nkey up\nkey down\nkey enter\nkey escape\nkey space\nkey a\nkey "
        "shift+q\nkey 7\n"
        "key f5\n";
    std::string seen;
    EXPECT_TRUE(wait_until([&] { return (seen = program.out()) == expected; })) << seen;
    screen->request_close(window);
    ASSERT_TRUE(program.wait_for_exit());
    EXPECT_EQ(describe_status(program.status), "exit status 0");
}

// The distinct colours of a capture, as 0xRRGGBB.
std::set<uint32_t> colours_of(const std::vector<uint8_t>& rgb) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        colours.insert(static_cast<uint32_t>(rgb[i]) << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return colours;
}

// Before its first tick the window shows the theme's clear colour, and with
// --ticks 1 it shows that tick before the run ends.
TEST_F(PanelWindow, ClearColourUntilTheFirstTickThenTheLastTickBeforeTheEnd) {
    TerminalProcess emulator(Launch(display_name.c_str(), {EMULATOR_PATH, "--theme", "lcd",
                                                           "--ticks", "1", "--period", "2000"}));
    const unsigned long window = wait_for_window(*screen, emulator_window_title);
    ASSERT_NE(window, 0u);
    const uint32_t ground = 0xB7C2A5, segment = 0x2E3626;
    // Seen well before the tick at 2 s (the window may be mapped a moment
    // before its first drawing).
    std::set<uint32_t> first;
    EXPECT_TRUE(wait_until(
        [&] {
            first = colours_of(screen->capture_rgb(window, 400, 300));
            return first == std::set<uint32_t>{ground};
        },
        std::chrono::milliseconds(1500)))
        << first.size() << " colours before the first tick";
    std::set<uint32_t> seen;
    EXPECT_TRUE(wait_until([&] {
        seen = colours_of(screen->capture_rgb(window, 400, 300));
        return seen == std::set<uint32_t>{ground, segment};
    })) << seen.size()
        << " colours: tick 1 was not shown";
    ASSERT_TRUE(emulator.wait_for_exit());
    EXPECT_EQ(describe_status(emulator.status), "exit status 0");
}

// A UTF-8 title reaches both names a window manager reads, whatever the
// locale (the tests run in the C locale).
TEST_F(PanelWindow, TitleIsUtf8InBothWindowManagerNames) {
    const std::string title =
        "K\xC3\xBC"
        "che 21\xC2\xB0"
        "C";  // Küche 21°C
    Launch launch(display_name.c_str(), {KEY_SCREEN_PATH});
    launch.environment = {{"KEY_SCREEN_TITLE", title}, {"LC_ALL", "C"}};
    TerminalProcess program(launch);
    // WM_NAME holds Latin-1 text as STRING.
    const unsigned long window = wait_for_window(*screen,
                                                 "K\xFC"
                                                 "che 21\xB0"
                                                 "C",
                                                 &program);
    ASSERT_NE(window, 0u);
    std::string wm_name, net_wm_name;
    ASSERT_TRUE(screen->window_names(window, wm_name, net_wm_name));
    EXPECT_EQ(wm_name, title);
    EXPECT_EQ(net_wm_name, title);
    screen->request_close(window);
    ASSERT_TRUE(program.wait_for_exit());
}

// The keypad's 8 is an arrow with NumLock off and a digit with it on; the
// same key both times.
TEST_F(PanelWindow, KeypadFollowsNumLock) {
    TerminalProcess program(Launch(display_name.c_str(), {KEY_SCREEN_PATH}));
    const unsigned long window = wait_for_window(*screen, "key screen");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(wait_until([&] {
        const std::vector<uint8_t> rgb = screen->capture_rgb(window, 120, 80);
        return !rgb.empty() && rgb[0] == 255;
    }));
    const std::string xdotool = "DISPLAY=" + display_name + " xdotool ";
    ASSERT_EQ(std::system((xdotool + "windowfocus --sync " + std::to_string(window)).c_str()), 0);
    ASSERT_EQ(std::system((xdotool + "key --delay 20 KP_Up KP_Left").c_str()), 0);
    std::string seen;
    EXPECT_TRUE(wait_until([&] { return (seen = program.out()) == "key up\nkey left\n"; })) << seen;
    ASSERT_TRUE(screen->set_num_lock(true));
    ASSERT_EQ(std::system((xdotool + "key --delay 20 KP_Up KP_Left").c_str()), 0);
    EXPECT_TRUE(wait_until([&] {
        return (seen = program.out()) == "key up\nkey left\nkey 8\nkey 4\n";
    })) << seen;
    screen->set_num_lock(false);
    screen->request_close(window);
    ASSERT_TRUE(program.wait_for_exit());
}

// The mouse's left button is a touch in panel pixels: the window's position
// divided by the scale; moves come only while it is held.
TEST_F(PanelWindow, MouseButtonReachesOnPointerInPanelPixels) {
    TerminalProcess program(Launch(display_name.c_str(), {KEY_SCREEN_PATH, "--scale", "3"}));
    const unsigned long window = wait_for_window(*screen, "key screen");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(wait_until([&] {
        const std::vector<uint8_t> rgb = screen->capture_rgb(window, 360, 240);
        return !rgb.empty() && rgb[0] == 255;
    }));
    const std::string xdotool = "DISPLAY=" + display_name + " xdotool ";
    const std::string id = std::to_string(window);
    ASSERT_EQ(std::system(
                  (xdotool + "mousemove --window " + id + " 200 200 sleep 0.1 mousemove --window " +
                   id + " 31 47 sleep 0.1 mousedown 1 sleep 0.1 mousemove --window " + id +
                   " 62 47 sleep 0.1 mouseup 1 sleep 0.1 mousemove --window " + id + " 90 90")
                      .c_str()),
              0);
    std::string seen;
    EXPECT_TRUE(wait_until([&] {
        return (seen = program.out()) ==
               "pointer press 10 15\npointer move 20 15\npointer release 20 15\n";
    })) << seen;
    screen->request_close(window);
    ASSERT_TRUE(program.wait_for_exit());
}

// panel_view hands what the user does back to whoever draws its frames: the
// line typed in its terminal and the keys pressed in its window, one line
// each on standard output.
TEST_F(PanelWindow, PanelViewWritesTypedLinesAndKeysToStandardOutput) {
    const std::string frame = dir + "/frame.pbm";
    std::ofstream(frame, std::ios::binary) << "P4\n16 8\n"
                                           << std::string(8, '\xFF') << std::string(8, '\x00');
    TerminalProcess viewer(Launch(display_name.c_str(), {PANEL_VIEW_PATH, "--scale", "4", frame}));
    const std::string title = "panel_view: " + frame;
    const unsigned long window = wait_for_window(*screen, title.c_str(), &viewer);
    ASSERT_NE(window, 0u);
    viewer.type("set 22.5\r");
    std::string seen;
    EXPECT_TRUE(wait_until([&] { return (seen = viewer.out()) == "command set 22.5\n"; })) << seen;
    const std::string xdotool = "DISPLAY=" + display_name + " xdotool ";
    ASSERT_EQ(std::system((xdotool + "windowfocus --sync " + std::to_string(window)).c_str()), 0);
    ASSERT_EQ(std::system((xdotool + "key --delay 20 Up shift+a ctrl+F5 Return").c_str()), 0);
    EXPECT_TRUE(wait_until([&] {
        return (seen = viewer.out()) ==
               "command set 22.5\nkey up\nkey shift+a\nkey ctrl+f5\nkey enter\n";
    })) << seen;
    screen->request_close(window);
    ASSERT_TRUE(viewer.wait_for_exit());
    EXPECT_EQ(describe_status(viewer.status), "exit status 0");
}

// A panel stream from the terminal into panel_view's window: the window
// reads what is there without waiting, yet the terminal, which the shell
// shares, is left as blocking as it was.
TEST_F(PanelWindow, PanelViewStreamFromTheTerminalLeavesItBlocking) {
    TerminalProcess viewer(
        Launch(display_name.c_str(), {PANEL_VIEW_PATH, "--panel", "ssd1683", "--stream", "-",
                                      "--ticks", "3", "--period", "100"}));
    ASSERT_TRUE(viewer.started());
    ASSERT_FALSE(viewer.terminal_nonblocking());
    viewer.type("R\n");
    ASSERT_TRUE(viewer.wait_for_exit());
    EXPECT_EQ(describe_status(viewer.status), "exit status 0") << viewer.err();
    EXPECT_FALSE(viewer.terminal_nonblocking());
}

}  // namespace

// --panel ssd1683 in the window: the first full refresh flashes (a moment
// of the busy time shows the whole panel in ink, unlike both the blank panel
// before and the demo after), then the glass holds the dumped frame; with
// --status a strip of text sits below it.
TEST(PanelWindowGlass, TheFullRefreshFlashesThenShowsTheFrame) {
    VirtualDisplay server{{"-screen", "0", "1024x768x24"}};
    ASSERT_TRUE(server.display) << "Xvfb did not start";
    XScreen& x = *server.display;
    const test_files::TempDir scratch{"panel_window_glass"};
    const std::string dir = scratch.path();
    TerminalProcess emulator(
        Launch(server.name.c_str(), {EMULATOR_PATH, "--panel", "ssd1683", "--status", "--ticks",
                                     "3", "--dump", dir + "/frames"}));
    const unsigned long window = wait_for_window(x, emulator_window_title);
    ASSERT_NE(window, 0u);
    int width = 0, height = 0;
    ASSERT_TRUE(x.window_size(window, width, height));
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 320) << "the panel and the status strip";

    const auto all_ink = [](const std::vector<uint8_t>& rgb) {
        for (size_t i = 0; i < 400 * 300 * 3; ++i)
            if (rgb[i] != 255) return false;
        return true;
    };
    const bool flashed = wait_until([&] {
        const std::vector<uint8_t> rgb = x.capture_rgb(window, 400, 320);
        return !rgb.empty() && all_ink(rgb);
    });
    EXPECT_TRUE(flashed) << "no moment of the refresh showed the panel all in ink";

    std::string pbm;
    ASSERT_TRUE(wait_until(
        [&] { return (pbm = read_file(dir + "/frames/tick-0001.pbm")).size() == 15011; }));
    const uint8_t* bits = reinterpret_cast<const uint8_t*>(pbm.data()) + 11;
    pixel_pattern::Art expected, seen;
    for (int y = 0; y < 300; ++y) {
        std::string row;
        for (int col = 0; col < 400; ++col)
            row += pixel_pattern::get_bit(bits, 400, col, y) ? '#' : '.';
        expected.push_back(row);
    }
    bool strip_has_text = false;
    wait_until([&] {
        const std::vector<uint8_t> rgb = x.capture_rgb(window, 400, 320);
        if (rgb.empty()) return false;
        const pixel_pattern::Art art = black_and_white(rgb, 400, 320);
        seen.assign(art.begin(), art.begin() + 300);
        strip_has_text = art[305].find('#') != std::string::npos;
        return seen == expected;
    });
    EXPECT_TRUE(pixel_pattern::same_art(expected, seen)) << "the glass against the dumped frame";
    EXPECT_TRUE(strip_has_text) << "the status strip shows no text";
    ASSERT_TRUE(emulator.wait_for_exit());
    EXPECT_EQ(describe_status(emulator.status), "exit status 0");
    // The window's run logs its refreshes as a headless run does.
    EXPECT_EQ(read_file(dir + "/frames/refresh.log").rfind("tick 1 full 0,0 400x300", 0), 0u);
}
