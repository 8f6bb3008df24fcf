// The refresh policy of update(), strip writes, results for misuse, and the
// busy time-out, on the SSD1683 driver (the policy is shared by both).

#include <gtest/gtest.h>

#include "frames.h"
#include "panel/ssd1683.h"
#include "panel/uc8176.h"
#include "recording_bus.h"

namespace {

using namespace panel_test;
using monopanel::PanelResult;
using monopanel::PanelWindow;
using monopanel::RefreshKind;

// The refreshes in a recorded SSD1683 stream: update control 1 says which.
std::vector<RefreshKind> refreshes(const std::vector<Event>& events) {
    // Gives one entry for each command 0x21, in the order sent. Any first data byte other than
    // 0x40 counts as partial, and a command without data makes at() throw.
    std::vector<RefreshKind> kinds;
    for (const Event& event : events)
        if (event.kind == Event::command && event.code == 0x21)
            kinds.push_back(event.data.at(0) == 0x40 ? RefreshKind::full : RefreshKind::partial);
    return kinds;
}

// Words instead of enum numbers, for readable failures and for joining a run of refreshes into one
// string.
const char* name(RefreshKind kind) {
    return kind == RefreshKind::full ? "full" : kind == RefreshKind::partial ? "partial" : "none";
}

// A started panel with its bus and last-frame buffer. The panel is given both when it is
// constructed, so they must stay declared before it.
struct Driven {
    RecordingBus bus{true};
    Frame last = blank_frame();
    monopanel::Ssd1683Panel panel{bus, last.data()};
    Driven() { EXPECT_EQ(panel.begin(), PanelResult::ok); }

    // update() once; returns the kind it refreshed, checked against the stream.
    RefreshKind update(const Frame& frame) {
        // Drops what earlier calls sent. The events are then read in place and not taken, so they
        // are still there for the checks below.
        bus.take();
        EXPECT_EQ(panel.update(frame.data()), PanelResult::ok);
        const std::vector<RefreshKind> sent = refreshes(bus.events);
        const RefreshKind kind = panel.last_refresh().kind;
        if (kind == RefreshKind::none) {
            EXPECT_TRUE(bus.events.empty()) << "nothing changed, yet bytes were sent";
        } else {
            // Comparing with a list of one also catches a second refresh in the same update.
            EXPECT_EQ(sent, std::vector<RefreshKind>{kind}) << "the stream and the report differ";
        }
        return kind;
    }
};

// The two fills span columns 101 to 130 and rows 40 to 44, which widen to 96 to 135 and five rows.
// A fill changes only pixels that did not already have its colour, so on this noise the box
// depends on the seed; another seed may give a smaller one.
TEST(RefreshPolicy, FirstFullThenTheChangedWindowThenNothing) {
    Driven d;
    Frame frame = random_frame(10);
    EXPECT_STREQ(name(d.update(frame)), "full");
    fill(frame, 101, 40, 10, 3, true);
    fill(frame, 130, 44, 1, 1, false);
    EXPECT_STREQ(name(d.update(frame)), "partial");
    EXPECT_EQ(d.panel.last_refresh().window, (PanelWindow{96, 40, 40, 5}));
    EXPECT_STREQ(name(d.update(frame)), "none");
    EXPECT_EQ(d.last, frame) << "the last-frame buffer holds what the glass shows";
}

// The policy's numbers are the limit of partials, the age in seconds and the share in percent. A
// zero leaves that rule out, so each of these tests can look at one rule alone.
TEST(RefreshPolicy, FullAfterTheLimitOfPartials) {
    Driven d;
    d.panel.set_policy({3, 0, 0});
    Frame frame = blank_frame();
    std::string kinds;
    for (int i = 0; i < 9; ++i) {
        // A new pixel in each round, because an update without a change would refresh nothing and
        // break the count. The full refreshes fall on rounds 0, 4 and 8.
        fill(frame, 8 * i, 0, 1, 1, true);
        kinds += name(d.update(frame));
        kinds += ' ';
    }
    EXPECT_EQ(kinds, "full partial partial partial full partial partial partial full ");
}

TEST(RefreshPolicy, FullOnceTheLastFullIsOldEnoughAcrossTheClocksWrap) {
    Driven d;
    d.panel.set_policy({0, 60, 0});
    // Adding 59000 takes the clock past its end to 57999. The age must come from an unsigned
    // difference, which is still 59000; comparing the two times directly would go wrong here.
    d.bus.now = 0xFFFFFFFFu - 1000;  // the next full refresh happens just before the wrap
    Frame frame = blank_frame();
    // The assignment inside the call keeps the noise in frame, so the fills below are small
    // changes to what the panel shows.
    EXPECT_STREQ(name(d.update(frame = random_frame(11))), "full");
    d.bus.now += 59000;
    fill(frame, 0, 0, 8, 1, true);
    EXPECT_STREQ(name(d.update(frame)), "partial");
    // The age is now exactly 60 s, which is already enough for a full refresh.
    d.bus.now += 1000;
    fill(frame, 0, 1, 8, 1, true);
    EXPECT_STREQ(name(d.update(frame)), "full");
}

TEST(RefreshPolicy, FullWhenMoreThanTheShareOfPixelsChanged) {
    struct Case {
        int rows;  // full rows of 400 pixels flipped, of 300
        const char* expected;
    };
    // Of 120000 pixels, 149 rows are 59600, just under half. 150 rows are exactly 50 percent and
    // stay partial, since the share must be exceeded; 151 rows are 60400 and go over.
    const Case cases[] = {{149, "partial"}, {150, "partial"}, {151, "full"}, {300, "full"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        Driven d;
        d.panel.set_policy({0, 0, 50});
        Frame frame = blank_frame();
        // The blank frame equals the blank last-frame buffer, yet this first update must refresh
        // in full: the partial ones expected next are possible only after a full.
        d.update(frame);
        fill(frame, 0, 0, 400, c.rows, true);
        EXPECT_STREQ(name(d.update(frame)), c.expected);
    }
}

// With no earlier picture to compare with, the driver can't tell that the same frame is sent five
// times: no update is skipped, and the share of changed pixels doesn't force a full refresh. The
// limit of two partials still holds.
TEST(RefreshPolicy, WithoutALastFrameEveryUpdateRefreshesTheWholePanel) {
    RecordingBus bus(true);
    monopanel::Ssd1683Panel panel(bus);
    panel.set_policy({2, 0, 50});
    ASSERT_EQ(panel.begin(), PanelResult::ok);
    const Frame frame = random_frame(12);
    std::string kinds;
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(panel.update(frame.data()), PanelResult::ok);
        kinds += name(panel.last_refresh().kind);
        kinds += ' ';
        EXPECT_EQ(panel.last_refresh().window, (PanelWindow{0, 0, 400, 300}));
    }
    EXPECT_EQ(kinds, "full partial partial full partial ");
}

// The full refresh before the sleep does not count for the second round: after each begin() the
// first refresh has to be a full one again.
TEST(RefreshPolicy, PartialBeforeAnyFullIsFull) {
    for (int after_sleep = 0; after_sleep < 2; ++after_sleep) {
        SCOPED_TRACE(after_sleep ? "after sleep and begin" : "after begin");
        RecordingBus bus(true);
        monopanel::Ssd1683Panel panel(bus);
        const Frame frame = random_frame(13);
        ASSERT_EQ(panel.begin(), PanelResult::ok);
        if (after_sleep) {
            ASSERT_EQ(panel.show(frame.data()), PanelResult::ok);
            ASSERT_EQ(panel.sleep(), PanelResult::ok);
            ASSERT_EQ(panel.begin(), PanelResult::ok);
        }
        bus.take();
        ASSERT_EQ(panel.show_partial(frame.data(), 8, 8, 8, 8), PanelResult::ok);
        EXPECT_EQ(refreshes(bus.take()), std::vector<RefreshKind>{RefreshKind::full});
    }
}

// Goes through calls before begin(), then bad arguments, then a valid window that is off the
// panel. The first group passes valid arguments, so that only the missing begin() can be the
// reason for the result.
TEST(Results, MisuseSendsNothing) {
    RecordingBus bus(true);
    Frame last = blank_frame();
    monopanel::Ssd1683Panel panel(bus, last.data());
    monopanel::Ssd1683Panel unbuffered(bus);
    const Frame frame = random_frame(14);
    const uint8_t* f = frame.data();

    EXPECT_EQ(panel.show(f), PanelResult::not_started);
    EXPECT_EQ(panel.update(f), PanelResult::not_started);
    EXPECT_EQ(panel.write_rows(0, 1, f), PanelResult::not_started);
    EXPECT_EQ(panel.refresh(RefreshKind::full), PanelResult::not_started);
    EXPECT_EQ(panel.sleep(), PanelResult::not_started);
    EXPECT_TRUE(bus.events.empty());

    ASSERT_EQ(panel.begin(), PanelResult::ok);
    ASSERT_EQ(unbuffered.begin(), PanelResult::ok);
    bus.take();
    struct Case {
        const char* what;
        PanelResult result;
    };
    // The calls run in order while this table is being filled, before the loop looks at any
    // result. Row 1 plus 0x7FFFFFFF rows does not fit an int, so the range check must hold without
    // that sum.
    const Case cases[] = {
        {"show(null)", panel.show(nullptr)},
        {"show_partial(null)", panel.show_partial(nullptr, 0, 0, 8, 8)},
        {"update(null)", panel.update(nullptr)},
        {"write_rows(null)", panel.write_rows(0, 1, nullptr)},
        {"write_rows above the panel", panel.write_rows(-1, 2, f)},
        {"write_rows below the panel", panel.write_rows(299, 2, f)},
        {"write_rows of no rows", panel.write_rows(0, 0, f)},
        {"write_rows of very many rows", panel.write_rows(1, 0x7FFFFFFF, f)},
        {"refresh(none)", panel.refresh(RefreshKind::none)},
        {"partial refresh without a last frame", unbuffered.refresh(RefreshKind::partial)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, PanelResult::bad_argument) << c.what;
    // One check for all the calls in the table: none of them may have put anything on the bus.
    EXPECT_TRUE(bus.events.empty());

    // A full refresh first, so that the next call is really handled as a partial one. Column 400
    // is the first past the right edge, so that window is empty, which is a success without a
    // refresh and not a bad argument.
    ASSERT_EQ(panel.show(f), PanelResult::ok);
    bus.take();
    EXPECT_EQ(panel.show_partial(f, 400, 0, 8, 8), PanelResult::ok) << "a window off the panel";
    EXPECT_EQ(panel.last_refresh().kind, RefreshKind::none);
    EXPECT_TRUE(bus.events.empty());
}

// BUSY that never releases: each wait gives up after its stated time-out
// (1 s after a reset, 5 s for a full refresh), and begin() recovers.
TEST(BusyTimeout, GivesUpInTimeAndBeginRecovers) {
    for (const bool busy_high : {true, false}) {
        SCOPED_TRACE(busy_high ? "SSD1683" : "UC8176");
        // The bus must use the busy level of the controller under test; with the other one an idle
        // line would read as busy. Both drivers are constructed on it, but only the matching one
        // is called.
        RecordingBus bus(busy_high);
        Frame last = blank_frame();
        monopanel::Ssd1683Panel ssd(bus, last.data());
        monopanel::Uc8176Panel uc(bus, last.data());
        monopanel::EpaperPanel& panel = busy_high ? static_cast<monopanel::EpaperPanel&>(ssd) : uc;
        const Frame frame = random_frame(15);

        bus.stick_busy(true);
        EXPECT_EQ(panel.begin(), PanelResult::busy_timeout);
        EXPECT_GE(bus.now, 1000u);
        EXPECT_LE(bus.now, 1001u);
        bus.take();
        // A begin() that timed out leaves the panel not started, so this call must return without
        // touching the bus.
        EXPECT_EQ(panel.show(frame.data()), PanelResult::not_started);
        EXPECT_TRUE(bus.events.empty());

        bus.stick_busy(false);
        ASSERT_EQ(panel.begin(), PanelResult::ok);
        bus.stick_busy(true);
        // Only the time from here on counts, since the clock already holds the first time-out.
        const uint32_t before = bus.now;
        EXPECT_EQ(panel.show(frame.data()), PanelResult::busy_timeout);
        // The UC8176 times out on power on (1 s), the SSD1683 on the refresh (5 s).
        EXPECT_LE(bus.now - before, busy_high ? 5001u : 1001u);
        // In its full refresh the UC8176 first waits after power on, so it never gets to the
        // longer wait. The SSD1683 has no separate power on there and waits only after command
        // 0x20.
        EXPECT_GE(bus.now - before, busy_high ? 5000u : 1000u);
        // A time-out during a refresh also puts the driver back to not started, until begin()
        // succeeds.
        EXPECT_EQ(panel.update(frame.data()), PanelResult::not_started);

        bus.stick_busy(false);
        ASSERT_EQ(panel.begin(), PanelResult::ok);
        ASSERT_EQ(panel.update(frame.data()), PanelResult::ok);
        // Must be full whatever the last-frame buffer holds, because the refresh that was cut
        // short says nothing certain about the glass.
        EXPECT_EQ(panel.last_refresh().kind, RefreshKind::full);
    }
}

TEST(BusyTimeout, ReportsTheRefreshsBusyTime) {
    RecordingBus bus(true);
    monopanel::Ssd1683Panel panel(bus);
    // Only the refresh is held up, as begin() does not send 0x20. The clock moves only when the
    // driver delays, so the busy time comes out exact.
    bus.busy_after(0x20, 1200);
    ASSERT_EQ(panel.begin(), PanelResult::ok);
    const Frame frame = random_frame(16);
    ASSERT_EQ(panel.show(frame.data()), PanelResult::ok);
    EXPECT_EQ(panel.last_refresh().busy_ms, 1200u);
}

// Strips without a frame buffer: each goes into both planes, then one full
// refresh; the planes end up holding the whole frame.
TEST(Strips, WithoutALastFrameBothPlanesThenAFullRefresh) {
    RecordingBus bus(true);
    monopanel::Ssd1683Panel panel(bus);
    ASSERT_EQ(panel.begin(), PanelResult::ok);
    const Frame frame = random_frame(17);
    bus.take();
    // Three strips of 100 rows. A row of 400 pixels is 50 bytes, so the strip at row 100 starts at
    // byte 5000.
    for (int y = 0; y < 300; y += 100)
        ASSERT_EQ(panel.write_rows(y, 100, frame.data() + y * 50), PanelResult::ok);
    ASSERT_EQ(panel.refresh(RefreshKind::full), PanelResult::ok);
    const std::vector<Event> events = bus.take();
    std::vector<uint8_t> planes[2];
    // Index 0 collects plane 0x24 and index 1 plane 0x26. The strips are simply appended, which
    // gives the whole frame only because they are sent from top to bottom.
    for (const Event& event : events)
        if (event.code == 0x24 || event.code == 0x26)
            planes[event.code == 0x26].insert(planes[event.code == 0x26].end(), event.data.begin(),
                                              event.data.end());
    EXPECT_EQ(planes[0], ram_bytes(frame, 0, 0, 400, 300));
    EXPECT_EQ(planes[1], ram_bytes(frame, 0, 0, 400, 300));
    EXPECT_EQ(refreshes(events), std::vector<RefreshKind>{RefreshKind::full});
    // Still refused after a full refresh: without the buffer there is no changed box to refresh.
    EXPECT_EQ(panel.refresh(RefreshKind::partial), PanelResult::bad_argument);
}

// With the last frame, strips go to the new plane only; a partial refresh
// covers the changed box, then writes it into the old plane from the buffer.
TEST(Strips, WithALastFrameAPartialOfTheChangedBox) {
    RecordingBus bus(true);
    Frame last = blank_frame();
    monopanel::Ssd1683Panel panel(bus, last.data());
    ASSERT_EQ(panel.begin(), PanelResult::ok);
    Frame frame = random_frame(18);
    ASSERT_EQ(panel.show(frame.data()), PanelResult::ok);
    // Together the two fills span columns 20 to 308 and rows 10 to 250, which widen to x 16, w 296
    // and 241 rows. As above, the seed decides which of their pixels really change.
    fill(frame, 20, 10, 3, 2, true);     // in the first strip
    fill(frame, 300, 250, 9, 1, false);  // in the third
    bus.take();
    for (int y = 0; y < 300; y += 100)
        ASSERT_EQ(panel.write_rows(y, 100, frame.data() + y * 50), PanelResult::ok);
    // Writing the old plane now would lose the previous picture that the partial refresh works
    // from.
    for (const Event& event : bus.events) EXPECT_NE(event.code, 0x26) << "old plane before refresh";
    bus.take();
    ASSERT_EQ(panel.refresh(RefreshKind::partial), PanelResult::ok);
    EXPECT_EQ(panel.last_refresh().kind, RefreshKind::partial);
    EXPECT_EQ(panel.last_refresh().window, (PanelWindow{16, 10, 296, 241}));
    const std::vector<Event> events = bus.take();
    ASSERT_FALSE(events.empty());
    // The last thing sent is the old plane's copy of the box, after the refresh. The caller passes
    // no frame to refresh(), so these bytes can only come from what the strips left in the buffer.
    EXPECT_EQ(events.back(), cmd(0x26, ram_bytes(frame, 16, 10, 296, 241)));
    EXPECT_EQ(last, frame);
}

}  // namespace
