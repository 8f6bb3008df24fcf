// A known sequence (full, partial, partial, full) through the SSD1683 driver
// and model: the glass at chosen times of each refresh, and the ghost level
// of every pixel after each, checked exactly.

#include <gtest/gtest.h>

#include <string>

#include "emulator/controller_models/ssd1683_model.h"
#include "panel/ssd1683.h"
#include "renderer/packed_frame.h"

namespace {

using monopanel::Glass;
using monopanel::PanelResult;
using monopanel::RefreshEvent;
using Frame = std::vector<uint8_t>;
using Art = std::vector<std::string>;

constexpr int W = 400;

void paint(Frame& frame, const Art& art) {
    for (int y = 0; y < static_cast<int>(art.size()); ++y)
        for (int x = 0; x < static_cast<int>(art[y].size()); ++x)
            monopanel::set_packed_pixel(frame.data(), W, x, y, art[y][x] == '#');
}

// The top-left 16 x 3 pixels of a darkness picture: '#' ink, '.' paper,
// digits 1 .. 4 for a ghost of that level on paper, letters a .. d on ink.
Art corner(const std::vector<uint8_t>& shade) {
    Art art;
    for (int y = 0; y < 3; ++y) {
        std::string row;
        for (int x = 0; x < 16; ++x) {
            const int s = shade[static_cast<std::size_t>(y) * W + x];
            if (s == 0)
                row += '.';
            else if (s == 255)
                row += '#';
            else if (s < 128)
                row += static_cast<char>('0' + s / Glass::ghost_step);
            else
                row += static_cast<char>('a' + (255 - s) / Glass::ghost_step - 1);
        }
        art.push_back(row);
    }
    return art;
}

std::string show(const Art& art) {
    std::string text;
    for (const std::string& row : art) text += "  " + row + "\n";
    return text;
}

void expect_corner(const Art& expected, const std::vector<uint8_t>& shade) {
    const Art actual = corner(shade);
    EXPECT_EQ(actual, expected) << "expected:\n" << show(expected) << "actual:\n" << show(actual);
}

// Busy times that do not divide into the parts (a UC8176 waveform at another
// frame rate): every moment a recording takes shows its own part, the
// partial's second half the new image, each flash phase its own picture.
TEST(FlashAndGhost, EveryRecordedMomentShowsItsPartForAnyBusyTime) {
    RefreshEvent event;
    event.window = monopanel::PanelWindow{0, 0, W, 300};
    Frame ink(15000, 0xFF), paper(15000, 0x00);
    event.before = Glass();
    event.after = Glass();
    event.after.ink = ink;
    const Art paper_art = {"................", "................", "................"};
    const Art ink_art = {"################", "################", "################"};
    for (const uint32_t busy : {327u, 373u, 400u}) {
        SCOPED_TRACE(busy);
        event.kind = monopanel::RefreshKind::partial;
        event.busy_ms = busy;
        const auto halves = monopanel::refresh_moments(event);
        ASSERT_EQ(halves.size(), 2u);
        expect_corner(paper_art, monopanel::glass_during(event, halves[0].first));
        expect_corner(ink_art, monopanel::glass_during(event, halves[1].first));
    }
    // Old paper, inverted, dark, light, new ink.
    const Art phases[] = {paper_art, ink_art, ink_art, paper_art, ink_art};
    for (const uint32_t busy : {1203u, 1601u, 1200u}) {
        SCOPED_TRACE(busy);
        event.kind = monopanel::RefreshKind::full;
        event.busy_ms = busy;
        const auto moments = monopanel::refresh_moments(event);
        ASSERT_EQ(moments.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            expect_corner(phases[i], monopanel::glass_during(event, moments[i].first));
            expect_corner(phases[i],
                          monopanel::glass_during(event, moments[i].first + moments[i].second - 1));
        }
    }
}

TEST(FlashAndGhost, FullPartialPartialFull) {
    monopanel::Ssd1683Model model;
    Frame last(15000), frame(15000);
    monopanel::Ssd1683Panel panel(model, last.data());
    ASSERT_EQ(panel.begin(), PanelResult::ok);

    paint(frame, {"########........", "########........", "................"});
    ASSERT_EQ(panel.show(frame.data()), PanelResult::ok);
    std::vector<RefreshEvent> events = model.take_events();
    ASSERT_EQ(events.size(), 1u);
    const RefreshEvent& full = events[0];
    ASSERT_EQ(full.busy_ms, 1200u);
    // Five phases of 240 ms: old (blank), old inverted, ink, paper, new.
    expect_corner({"................", "................", "................"},
                  monopanel::glass_during(full, 0));
    expect_corner({"################", "################", "################"},
                  monopanel::glass_during(full, 240));
    expect_corner({"################", "################", "################"},
                  monopanel::glass_during(full, 480));
    expect_corner({"................", "................", "................"},
                  monopanel::glass_during(full, 959));
    expect_corner({"########........", "########........", "................"},
                  monopanel::glass_during(full, 960));
    expect_corner({"########........", "########........", "................"},
                  monopanel::glass_during(full, 5000));

    // First partial: the block moves right by a byte. The pixels that flip
    // keep a trace of their old value at the strongest level.
    paint(frame, {"........########", "........########", "................"});
    ASSERT_EQ(panel.show_partial(frame.data(), 0, 0, 16, 2), PanelResult::ok);
    events = model.take_events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].busy_ms, 400u);
    expect_corner({"########........", "########........", "................"},
                  monopanel::glass_during(events[0], 199));
    expect_corner({"44444444dddddddd", "44444444dddddddd", "................"},
                  monopanel::glass_during(events[0], 200));

    // Second partial: only row 2 changes. Row 2's new ink has a trace of
    // paper; the first partial's traces fade by one level.
    paint(frame, {"........########", "........########", "####............"});
    ASSERT_EQ(panel.show_partial(frame.data(), 0, 2, 4, 1), PanelResult::ok);
    events = model.take_events();
    ASSERT_EQ(events.size(), 1u);
    expect_corner({"33333333cccccccc", "33333333cccccccc", "dddd............"},
                  monopanel::glass_during(events[0], 400));
    expect_corner({"33333333cccccccc", "33333333cccccccc", "dddd............"},
                  model.glass().darkness());
    EXPECT_EQ(model.glass().ghost(0, 0), 3);
    EXPECT_EQ(model.glass().ghost(8, 0), 3);
    EXPECT_EQ(model.glass().ghost(0, 2), 4);
    EXPECT_EQ(model.glass().ghost(4, 2), 0);

    // A full refresh clears every trace; its flash starts from the ghosted glass.
    ASSERT_EQ(panel.show(frame.data()), PanelResult::ok);
    events = model.take_events();
    ASSERT_EQ(events.size(), 1u);
    expect_corner({"33333333cccccccc", "33333333cccccccc", "dddd............"},
                  monopanel::glass_during(events[0], 0));
    expect_corner({"cccccccc33333333", "cccccccc33333333", "4444############"},
                  monopanel::glass_during(events[0], 240));
    expect_corner({"........########", "........########", "####............"},
                  model.glass().darkness());
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) ASSERT_EQ(model.glass().ghost(x, y), 0) << x << ", " << y;
}

}  // namespace
