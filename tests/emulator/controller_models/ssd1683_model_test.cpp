// The SSD1683 model: command streams and the state and events they leave,
// and every protocol error with its byte offset.

#include <gtest/gtest.h>

#include "emulator/controller_models/ssd1683_model.h"
#include "stream.h"

namespace {

using namespace model_test;
using monopanel::PanelWindow;
using monopanel::ProtocolErrorKind;
using monopanel::RefreshKind;
using monopanel::Ssd1683Model;

// A whole-panel window with the counters at its start.
std::vector<Record> whole_window() {
    // X is given in bytes, 0 to 0x31, which is 49. Y is given in rows with the low byte first, so
    // 0x2B, 0x01 is 299. The counters must be set as well, since RAM writes start from them and
    // not from the window's corner.
    return {C(0x44), D({0x00, 0x31}), C(0x45), D({0x00, 0x00, 0x2B, 0x01}),
            C(0x4E), D({0x00}),       C(0x4F), D({0x00, 0x00})};
}

using S = std::vector<Record>;

// Joins streams so that cases can share a setup. At least the first operand has to be spelled
// S{...}, because a bare braced list cannot stand beside a plus sign.
std::vector<Record> operator+(std::vector<Record> a, const std::vector<Record>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Ssd1683Model, WindowAndCountersAfterAWriteThatWraps) {
    Ssd1683Model model;
    // Bytes 2 .. 3 of rows 10 .. 11, X then Y increment: the third byte
    // wraps to the next row.
    play(model,
         {R(), C(0x11), D({0x03}), C(0x44), D({0x02, 0x03}), C(0x45), D({0x0A, 0x00, 0x0B, 0x00}),
          C(0x4E), D({0x02}), C(0x4F), D({0x0A, 0x00}), C(0x24), D({0xAA, 0xBB, 0xCC})});
    EXPECT_TRUE(model.pending_errors().empty());
    EXPECT_EQ(model.ram_window().x_start, 2);
    EXPECT_EQ(model.ram_window().x_end, 3);
    EXPECT_EQ(model.ram_window().y_start, 10);
    EXPECT_EQ(model.ram_window().y_end, 11);
    // The counters move on after each byte: from (2, 10) to (3, 10), then over the window's edge
    // to (2, 11), and to (3, 11) after the third.
    EXPECT_EQ(model.x_counter(), 3) << "the counter after the third byte";
    EXPECT_EQ(model.y_counter(), 11);
    EXPECT_EQ(model.new_ram()[10 * 50 + 2], 0xAA);
    EXPECT_EQ(model.new_ram()[10 * 50 + 3], 0xBB);
    EXPECT_EQ(model.new_ram()[11 * 50 + 2], 0xCC);
    EXPECT_EQ(model.old_ram()[11 * 50 + 2], 0x00) << "0x24 writes the new plane only";
}

TEST(Ssd1683Model, YFastDecrementingEntryWalksColumnsUpwards) {
    Ssd1683Model model;
    // Mode 0x05: X up, Y down, Y the fast axis; from (byte 4, row 1).
    play(model,
         {R(), C(0x11), D({0x05}), C(0x44), D({0x04, 0x05}), C(0x45), D({0x00, 0x00, 0x01, 0x00}),
          C(0x4E), D({0x04}), C(0x4F), D({0x01, 0x00}), C(0x26), D({1, 2, 3})});
    // The first byte lands at byte 4, row 1, the second one row up at row 0. Y then wraps back to
    // row 1 and X steps to byte 5 for the third. Command 0x26 fills the old plane, so that is the
    // one read.
    EXPECT_EQ(model.old_ram()[1 * 50 + 4], 1);
    EXPECT_EQ(model.old_ram()[0 * 50 + 4], 2);
    EXPECT_EQ(model.old_ram()[1 * 50 + 5], 3);
}

// One stream and the state it must leave. busy_ms is the busy time started by the last command,
// and the two flags are read once that time has passed.
struct EventCase {
    const char* what;
    std::vector<Record> stream;
    RefreshKind kind;  // none: no event
    PanelWindow window;
    uint32_t busy_ms;
    bool powered_after;
    bool all_ink_after;
};

TEST(Ssd1683Model, RefreshesAndPowerLeaveTheirState) {
    // Both fills are 15000 bytes, exactly the window that whole_window() sets, so no byte falls
    // outside it. A 0 bit is ink: the all-zero plane is the black one.
    const S black = whole_window() + S{C(0x24), D(15000, 0x00)};
    const S white_old = whole_window() + S{C(0x26), D(15000, 0xFF)};
    // Command 0x22 chooses the sequence and 0x20 starts it. A stream that goes on after a 0x20
    // needs a wait as long as that sequence, such as W(1200) after the full refresh, or the next
    // command would be a write while busy.
    const EventCase cases[] = {
        {"full with power down",
         S{R()} + black + S{C(0x21), D({0x40, 0x00}), C(0x22), D({0xF7}), C(0x20)},
         RefreshKind::full,
         {0, 0, 400, 300},
         1200,
         false,
         true},
        {"full kept on",
         S{R()} + black + S{C(0x22), D({0xF4}), C(0x20)},
         RefreshKind::full,
         {0, 0, 400, 300},
         1200,
         true,
         true},
        {"power on only",
         {R(), C(0x22), D({0xE0}), C(0x20)},
         RefreshKind::none,
         {},
         100,
         true,
         false},
        {"power off only",
         {R(), C(0x22), D({0xE0}), C(0x20), W(100), C(0x22), D({0x83}), C(0x20)},
         RefreshKind::none,
         {},
         300,
         false,
         false},
        {"differential after full: old white, new black",
         S{R()} + black + S{C(0x22), D({0xF7}), C(0x20), W(1200)} + white_old +
             S{C(0x21), D({0x00, 0x00}), C(0x22), D({0xFF}), C(0x20)},
         RefreshKind::partial,
         {0, 0, 400, 300},
         400,
         false,
         true},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.what);
        Ssd1683Model model;
        play(model, c.stream);
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(model.pending_errors().empty())
            << monopanel::protocol_error_name(model.pending_errors().front().kind);
        std::vector<monopanel::RefreshEvent> events = model.take_events();
        if (c.kind == RefreshKind::none) {
            EXPECT_TRUE(events.empty());
        } else {
            ASSERT_FALSE(events.empty());
            // The differential case refreshes twice and its first event belongs to the full
            // refresh, so the last one is compared.
            EXPECT_EQ(events.back().kind, c.kind);
            EXPECT_EQ(events.back().window, c.window);
            EXPECT_EQ(events.back().busy_ms, c.busy_ms);
        }
        // No time has passed since the last command, so the difference is the whole busy time. For
        // the two power cases, which have no event, this is the check on the duration.
        EXPECT_EQ(model.busy_until() - model.now(), c.busy_ms);
        EXPECT_TRUE(model.busy());
        EXPECT_TRUE(model.busy_pin()) << "BUSY is high while busy";
        model.delay_ms(c.busy_ms);
        EXPECT_FALSE(model.busy_pin());
        EXPECT_EQ(model.powered(), c.powered_after);
        // Two opposite corners stand for the whole glass. In the differential case the full
        // refresh had already made them black, so there they show that the second refresh kept the
        // ink.
        EXPECT_EQ(model.glass().pixel(0, 0), c.all_ink_after);
        EXPECT_EQ(model.glass().pixel(399, 299), c.all_ink_after);
    }
}

// offset counts command and data bytes from 0; resets and waits add nothing.
struct ErrorCase {
    const char* what;
    std::vector<Record> stream;
    ProtocolErrorKind kind;
    uint64_t offset;
};

TEST(Ssd1683Model, EveryProtocolErrorWithItsOffset) {
    // In the RAM window case the setup takes bytes 0 to 12, 0x24 is byte 13 and 0xAA is byte 14,
    // which fills the window of one byte. 0xBB at byte 15 is the first with no place. Refresh
    // errors are placed at 0x20, not at the 0x22 that chose the sequence.
    const ErrorCase cases[] = {
        {"unknown command",
         {R(), C(0x11), D({0x03}), C(0x99)},
         ProtocolErrorKind::unknown_command,
         2},
        {"a parameter too many",
         {R(), C(0x11), D({0x03, 0x04})},
         ProtocolErrorKind::excess_data,
         2},
        {"data before any command", {R(), D({0x01})}, ProtocolErrorKind::excess_data, 0},
        {"data past the RAM window",
         {R(), C(0x44), D({0x00, 0x00}), C(0x45), D({0x00, 0x00, 0x00, 0x00}), C(0x4E), D({0x00}),
          C(0x4F), D({0x00, 0x00}), C(0x24), D({0xAA, 0xBB})},
         ProtocolErrorKind::data_past_window,
         15},
        {"write while busy", {R(), C(0x12), C(0x01)}, ProtocolErrorKind::write_while_busy, 1},
        {"refresh while asleep",
         {R(), C(0x10), D({0x01}), C(0x20)},
         ProtocolErrorKind::refresh_while_asleep,
         2},
        {"command while asleep",
         {R(), C(0x10), D({0x01}), C(0x24)},
         ProtocolErrorKind::command_while_asleep,
         2},
        {"partial before any full",
         {R(), C(0x22), D({0xFF}), C(0x20)},
         ProtocolErrorKind::partial_before_full,
         2},
        {"refresh with the analog off",
         {R(), C(0x22), D({0x04}), C(0x20)},
         ProtocolErrorKind::refresh_without_power,
         2},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        Ssd1683Model model;
        play(model, c.stream);
        const std::vector<monopanel::ProtocolError> errors = model.take_errors();
        // Exactly one error is wanted: a model that reported a follow-up error as well would fail
        // here. It is an ASSERT because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        // Comparing the names makes a failure print words instead of enum numbers.
        EXPECT_STREQ(monopanel::protocol_error_name(errors[0].kind),
                     monopanel::protocol_error_name(c.kind));
        EXPECT_EQ(errors[0].offset, c.offset);
    }
}

TEST(Ssd1683Model, ResetWakesFromSleepAndForgetsTheFullRefresh) {
    Ssd1683Model model;
    // The wait lets the refresh finish before the sleep command, which would otherwise be a write
    // while busy and fail the last check.
    play(model, {R(), C(0x22), D({0xF7}), C(0x20), W(1200), C(0x10), D({0x01})});
    EXPECT_TRUE(model.full_done());
    EXPECT_TRUE(model.asleep());
    play(model, {R()});
    EXPECT_FALSE(model.asleep());
    // After a reset the model again wants a full refresh before it accepts a partial one.
    EXPECT_FALSE(model.full_done());
    EXPECT_TRUE(model.take_errors().empty());
}

}  // namespace
