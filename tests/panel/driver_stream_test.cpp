// The exact bytes each driver sends for begin, a full refresh, a partial
// refresh of a window and sleep, against sequences written out here from the
// controllers' command sets.

#include <gtest/gtest.h>

#include <vector>

#include "frames.h"
#include "panel/ssd1683.h"
#include "panel/uc8176.h"
#include "recording_bus.h"

namespace {

using namespace panel_test;
using monopanel::PanelResult;
using Events = std::vector<Event>;

// Reports only the first step that differs, since the steps after it are usually shifted and would
// fail as well. The failure does not stop the calling test.
void expect_stream(const Events& expected, const Events& actual) {
    const std::size_t common = expected.size() < actual.size() ? expected.size() : actual.size();
    for (std::size_t i = 0; i < common; ++i) {
        if (!(expected[i] == actual[i])) {
            ADD_FAILURE() << "step " << i << ": expected " << expected[i] << "\n        got "
                          << actual[i];
            return;
        }
    }
    // Reached only when the shared part is equal. The step printed is the first one that was not
    // sent if the recording is short, or the first surplus one if it is long.
    if (expected.size() != actual.size()) {
        ADD_FAILURE() << "expected " << expected.size() << " steps, got " << actual.size()
                      << "; first extra: "
                      << (expected.size() > actual.size() ? expected[common] : actual[common]);
    }
}

// Joins the parts in order, so a sequence can mix whole windows with short lists of single
// commands.
Events concat(std::initializer_list<Events> parts) {
    Events all;
    for (const Events& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// SSD1683: RAM window in bytes (X) and rows (Y, little endian), counters at
// its start, then the plane.
Events ssd1683_window(uint8_t plane, const Frame& frame, int x, int y, int w, int h) {
    // The last row is inclusive: y 290 with h 10 ends at 299, sent as 0x2B, 0x01.
    const int last = y + h - 1;
    const uint8_t ylo = uint8_t(y & 0xFF), yhi = uint8_t(y >> 8);
    // x and w must be multiples of 8. The X end is inclusive as well: x 8 and w 40 give bytes 1 to
    // 5.
    return {cmd(0x44, {uint8_t(x / 8), uint8_t((x + w) / 8 - 1)}),
            cmd(0x45, {ylo, yhi, uint8_t(last & 0xFF), uint8_t(last >> 8)}),
            cmd(0x4E, {uint8_t(x / 8)}), cmd(0x4F, {ylo, yhi}),
            cmd(plane, ram_bytes(frame, x, y, w, h))};
}

// BUSY is waited on twice, after the reset pulse and again after command 0x12, before any setting
// is sent.
const Events ssd1683_begin = {
    reset(),
    wait(),
    cmd(0x12),
    wait(),
    cmd(0x01, {0x2B, 0x01, 0x00}),
    cmd(0x11, {0x03}),
    cmd(0x3C, {0x05}),
    cmd(0x18, {0x80}),
};

// Both planes get the same picture, so a later partial refresh starts from planes that agree. mode
// is the data byte of command 0x22, which depends on whether the power is kept on.
Events ssd1683_full(const Frame& frame, uint8_t mode) {
    return concat(
        {ssd1683_window(0x24, frame, 0, 0, 400, 300),
         ssd1683_window(0x26, frame, 0, 0, 400, 300),
         {cmd(0x3C, {0x05}), cmd(0x21, {0x40, 0x00}), cmd(0x22, {mode}), cmd(0x20), wait()}});
}

// The new picture goes into plane 0x24 before the refresh and into 0x26 only after the wait, so
// 0x26 still holds the previous picture while the refresh runs. Afterwards the planes agree again
// inside the window. The window given here is already clipped and widened.
Events ssd1683_partial(const Frame& frame, int x, int y, int w, int h, uint8_t mode) {
    return concat(
        {ssd1683_window(0x24, frame, x, y, w, h),
         {cmd(0x3C, {0x80}), cmd(0x21, {0x00, 0x00}), cmd(0x22, {mode}), cmd(0x20), wait()},
         ssd1683_window(0x26, frame, x, y, w, h)});
}

// Each take() empties the recording, so every comparison covers just the call before it. The full
// refresh has to come first, because a partial one before any full is turned into a full.
TEST(Ssd1683Stream, BeginFullPartialSleep) {
    RecordingBus bus(true);
    monopanel::Ssd1683Panel panel(bus);
    const Frame first = random_frame(1), second = random_frame(2);

    ASSERT_EQ(panel.begin(), PanelResult::ok);
    expect_stream(ssd1683_begin, bus.take());

    ASSERT_EQ(panel.show(first.data()), PanelResult::ok);
    expect_stream(ssd1683_full(first, 0xF7), bus.take());

    // Columns 13 .. 42 widen to bytes 1 .. 5 (pixels 8 .. 47).
    ASSERT_EQ(panel.show_partial(second.data(), 13, 20, 30, 10), PanelResult::ok);
    expect_stream(ssd1683_partial(second, 8, 20, 40, 10, 0xFF), bus.take());

    // The right and bottom edges: rows past 255 need the high byte.
    ASSERT_EQ(panel.show_partial(second.data(), 390, 290, 50, 50), PanelResult::ok);
    // The request is cut at column 400 and row 300, and its start goes down from 390 to 384, which
    // leaves 16 x 10.
    expect_stream(ssd1683_partial(second, 384, 290, 16, 10, 0xFF), bus.take());

    ASSERT_EQ(panel.sleep(), PanelResult::ok);
    // No power off comes first here, unlike a sleep after refreshes that kept the power on.
    expect_stream({cmd(0x10, {0x01})}, bus.take());
}

// Against the test above, only the data of command 0x22 changes: 0xF4 in place of 0xF7 for a full
// refresh, and 0xFC in place of 0xFF for a partial one.
TEST(Ssd1683Stream, KeptPoweredRefreshesLeaveTheAnalogOnUntilPowerOff) {
    RecordingBus bus(true);
    monopanel::Ssd1683Panel panel(bus);
    const Frame frame = random_frame(3);
    ASSERT_EQ(panel.begin(), PanelResult::ok);
    panel.keep_power_on(true);
    bus.take();

    ASSERT_EQ(panel.show(frame.data()), PanelResult::ok);
    expect_stream(ssd1683_full(frame, 0xF4), bus.take());
    ASSERT_EQ(panel.show_partial(frame.data(), 0, 0, 8, 1), PanelResult::ok);
    expect_stream(ssd1683_partial(frame, 0, 0, 8, 1, 0xFC), bus.take());
    EXPECT_TRUE(panel.powered());

    ASSERT_EQ(panel.power_off(), PanelResult::ok);
    // Power off is a sequence of its own here, run by command 0x20 and waited for like a refresh.
    expect_stream({cmd(0x22, {0x83}), cmd(0x20), wait()}, bus.take());
    EXPECT_FALSE(panel.powered());
    ASSERT_EQ(panel.power_off(), PanelResult::ok);
    EXPECT_TRUE(bus.take().empty()) << "a second power_off sends nothing";
}

// UC8176: every plane write goes through the partial window, x and y big
// endian, x end with the low three bits set.
Events uc8176_window_bytes(int x, int y, int w, int h) {
    // Both ends are inclusive. With x and w multiples of 8 the low three bits of the X end come
    // out set: x 8 and w 40 end at 47, 0x2F.
    const int xe = x + w - 1, ye = y + h - 1;
    return {cmd(0x90,
                {uint8_t(x >> 8), uint8_t(x & 0xFF), uint8_t(xe >> 8), uint8_t(xe & 0xFF),
                 uint8_t(y >> 8), uint8_t(y & 0xFF), uint8_t(ye >> 8), uint8_t(ye & 0xFF), 0x01})};
}

// The window is opened with 0x91 and closed with 0x92 around each plane write, so whoever needs it
// afterwards must open it again.
Events uc8176_window(uint8_t plane, const Frame& frame, int x, int y, int w, int h) {
    return concat({{cmd(0x91)},
                   uc8176_window_bytes(x, y, w, h),
                   {cmd(plane, ram_bytes(frame, x, y, w, h)), cmd(0x92)}});
}

// The only wait is the one after the reset; the settings follow without another.
const Events uc8176_begin = {
    reset(),
    wait(),
    cmd(0x01, {0x03, 0x00, 0x2B, 0x2B}),
    cmd(0x06, {0x17, 0x17, 0x17}),
    cmd(0x00, {0x1F}),
    cmd(0x30, {0x3A}),
    cmd(0x61, {0x01, 0x90, 0x01, 0x2C}),
    cmd(0x82, {0x12}),
    cmd(0x50, {0x97}),
};

// Commands 0x00 and 0x50 are sent again although begin has set them, because a partial refresh
// changes both. Power on, refresh and power off each have their own wait.
Events uc8176_full(const Frame& frame) {
    return concat({uc8176_window(0x13, frame, 0, 0, 400, 300),
                   uc8176_window(0x10, frame, 0, 0, 400, 300),
                   {cmd(0x00, {0x1F}), cmd(0x50, {0x97}), cmd(0x04), wait(), cmd(0x12), wait(),
                    cmd(0x02), wait()}});
}

// The partial waveform: one group of phases of 4, 24, 24 and 4 frames,
// repeated once; the changing pixels see VDL (to white) or VDH (to black)
// in the two long phases, every other pixel VCOM only.
std::vector<uint8_t> lut(uint8_t levels, std::size_t size) {
    // The table must have at least six bytes; all after the first group stay zero. levels holds
    // two bits for each phase, the first phase on top: 0x28 is 00 10 10 00 and 0x14 is 00 01 01
    // 00, so both act only in the two 24-frame phases.
    std::vector<uint8_t> table(size, 0);
    const uint8_t group[6] = {levels, 4, 24, 24, 4, 1};
    std::copy(group, group + 6, table.begin());
    return table;
}

// The plane write closes the window, so it is opened and set a second time for the refresh itself.
// Plane 0x10 is written last, once the power is off, and holds the previous picture until then.
// The first table is 44 bytes long, the others 42.
Events uc8176_partial(const Frame& frame, int x, int y, int w, int h) {
    return concat({uc8176_window(0x13, frame, x, y, w, h),
                   {cmd(0x00, {0x3F}), cmd(0x20, lut(0x00, 44)), cmd(0x21, lut(0x00, 42)),
                    cmd(0x22, lut(0x28, 42)), cmd(0x23, lut(0x14, 42)), cmd(0x24, lut(0x00, 42)),
                    cmd(0x50, {0xD7}), cmd(0x04), wait(), cmd(0x91)},
                   uc8176_window_bytes(x, y, w, h),
                   {cmd(0x12), wait(), cmd(0x92), cmd(0x02), wait()},
                   uc8176_window(0x10, frame, x, y, w, h)});
}

TEST(Uc8176Stream, BeginFullPartialSleep) {
    RecordingBus bus(false);
    monopanel::Uc8176Panel panel(bus);
    const Frame first = random_frame(4), second = random_frame(5);

    ASSERT_EQ(panel.begin(), PanelResult::ok);
    expect_stream(uc8176_begin, bus.take());

    ASSERT_EQ(panel.show(first.data()), PanelResult::ok);
    expect_stream(uc8176_full(first), bus.take());

    ASSERT_EQ(panel.show_partial(second.data(), 13, 20, 30, 10), PanelResult::ok);
    expect_stream(uc8176_partial(second, 8, 20, 40, 10), bus.take());

    ASSERT_EQ(panel.show_partial(second.data(), -5, 270, 20, 100), PanelResult::ok);
    // Columns -5 to 14 are cut to 0 to 14 and widened to 16; the 100 rows from 270 are cut to 30.
    expect_stream(uc8176_partial(second, 0, 270, 16, 30), bus.take());

    ASSERT_EQ(panel.sleep(), PanelResult::ok);
    expect_stream({cmd(0x07, {0xA5})}, bus.take());
}

TEST(Uc8176Stream, KeptPoweredRefreshesSkipPowerOffUntilAsked) {
    RecordingBus bus(false);
    monopanel::Uc8176Panel panel(bus);
    const Frame frame = random_frame(6);
    ASSERT_EQ(panel.begin(), PanelResult::ok);
    panel.keep_power_on(true);
    // This refresh turns the power on and leaves it on; its stream is dropped so that the checks
    // below see the partial refresh alone.
    ASSERT_EQ(panel.show(frame.data()), PanelResult::ok);
    bus.take();

    // Already powered: no power on, and none off afterwards.
    ASSERT_EQ(panel.show_partial(frame.data(), 0, 0, 400, 1), PanelResult::ok);
    const Events partial = bus.take();
    for (const Event& event : partial) {
        EXPECT_NE(event, cmd(0x04)) << "powered on twice";
        EXPECT_NE(event, cmd(0x02)) << "powered off although kept on";
    }
    // Sleep powers off first.
    ASSERT_EQ(panel.sleep(), PanelResult::ok);
    // The wait between the two commands matters: the power must be down before the sleep command
    // goes out.
    expect_stream({cmd(0x02), wait(), cmd(0x07, {0xA5})}, bus.take());
}

}  // namespace
