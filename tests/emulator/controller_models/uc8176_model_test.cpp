// The UC8176 model: command streams and the state and events they leave,
// the refresh time read from a loaded waveform, and every protocol error
// with its byte offset.

#include <gtest/gtest.h>

#include "emulator/controller_models/uc8176_model.h"
#include "stream.h"

namespace {

using namespace model_test;
using monopanel::PanelWindow;
using monopanel::ProtocolErrorKind;
using monopanel::RefreshKind;
using monopanel::Uc8176Model;
using S = std::vector<Record>;

// The left stream is taken by value, so a shared setup is copied and not changed.
S operator+(S a, const S& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A table of one group: phase levels, frames, repeat.
std::vector<uint8_t> table(uint8_t levels, std::vector<uint8_t> frames, uint8_t repeat,
                           std::size_t size) {
    // table(0x20, {10, 20}, 2, 42) gives 0x20, 10, 20, 0, 0, 2 and then zeros. There is room for
    // four frame counts; the repeat is written last, at index 5, and would overwrite a fifth.
    std::vector<uint8_t> t(size, 0);
    t[0] = levels;
    for (std::size_t i = 0; i < frames.size(); ++i) t[1 + i] = frames[i];
    t[5] = repeat;
    return t;
}

// Panel setting from registers, and tables that drive both directions for
// 10 + 20 frames, twice over: 60 frames.
S loaded_waveform(uint8_t pll) {
    // Command 0x20 takes a table of 44 bytes and the other four take 42. The offset sum in the
    // partial-before-full case is built on these lengths, so the two must change together.
    return {C(0x00), D({0x3F}),
            C(0x30), D({pll}),
            C(0x20), D(table(0x00, {10, 20}, 2, 44)),
            C(0x21), D(table(0x00, {10, 20}, 2, 42)),
            C(0x22), D(table(0x20, {10, 20}, 2, 42)),
            C(0x23), D(table(0x10, {10, 20}, 2, 42)),
            C(0x24), D(table(0x00, {10, 20}, 2, 42))};
}

TEST(Uc8176Model, PartialWindowWritesLandInTheirRows) {
    Uc8176Model model;
    // x 8 .. 23 (bytes 1 .. 2), rows 256 .. 257: the high bytes matter.
    play(model, {R(), C(0x91), C(0x90), D({0x00, 0x08, 0x00, 0x17, 0x01, 0x00, 0x01, 0x01, 0x01}),
                 C(0x13), D({0x11, 0x22, 0x33, 0x44}), C(0x92)});
    EXPECT_TRUE(model.pending_errors().empty());
    // The coordinates are sent high byte first: 0x0008 to 0x0017 is x 8 to 23, 16 pixels, and
    // 0x0100 to 0x0101 is rows 256 to 257. The window can still be read after 0x92 has ended
    // partial mode. The extra parentheses keep the macro from splitting the braces at their
    // commas.
    EXPECT_EQ(model.partial_window(), (PanelWindow{8, 256, 16, 2}));
    EXPECT_FALSE(model.in_partial_mode());
    EXPECT_EQ(model.new_ram()[256 * 50 + 1], 0x11);
    EXPECT_EQ(model.new_ram()[256 * 50 + 2], 0x22);
    EXPECT_EQ(model.new_ram()[257 * 50 + 1], 0x33);
    EXPECT_EQ(model.new_ram()[257 * 50 + 2], 0x44);
}

TEST(Uc8176Model, RefreshTimeComesFromTheLoadedWaveformAndThePll) {
    struct Case {
        uint8_t pll;
        uint32_t ms;
    };
    // The waveform is 60 frames each time, so the three settings stand for 10, 20 and 5 ms a
    // frame.
    for (const Case c : {Case{0x3A, 600}, Case{0x3C, 1200}, Case{0x39, 300}}) {
        SCOPED_TRACE(c.pll);
        Uc8176Model model;
        // The first refresh runs before any table is loaded and counts as full, which the later
        // partial needs. The waits cover power-on and that refresh, so that nothing is written
        // while busy.
        play(model, S{R(), C(0x04), W(40), C(0x12), W(1600)} + loaded_waveform(c.pll) + S{C(0x12)});
        EXPECT_TRUE(model.pending_errors().empty());
        EXPECT_EQ(model.waveform_ms(), c.ms);
        const auto events = model.take_events();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].kind, RefreshKind::full);
        EXPECT_EQ(events[0].busy_ms, 1600u);
        EXPECT_EQ(events[1].kind, RefreshKind::partial);
        EXPECT_EQ(events[1].busy_ms, c.ms);
    }
}

TEST(Uc8176Model, DifferentialMovesOnlyThePixelsTheWaveformDrives) {
    Uc8176Model model;
    // Full refresh to white, then old white / new black in byte 0 of row 0
    // and the reverse in byte 1; a waveform that drives only to black.
    play(model, {R(), C(0x04), W(40), C(0x13), D(15000, 0xFF), C(0x12), W(1600)});
    // Old and new RAM are filled through a window of 16 pixels in row 0. Byte 0 goes from white to
    // black, which table 0x23 drives; byte 1 goes from black to white, for which no driving table
    // is loaded. Partial mode is entered again before 0x12 so that the refresh is limited to the
    // same window.
    S setup = {C(0x00),
               D({0x3F}),
               C(0x30),
               D({0x3A}),
               C(0x20),
               D(table(0, {10}, 1, 44)),
               C(0x23),
               D(table(0x40, {10}, 1, 42)),
               C(0x91),
               C(0x90),
               D({0, 0, 0, 15, 0, 0, 0, 0, 1}),
               C(0x10),
               D({0xFF, 0x00}),
               C(0x13),
               D({0x00, 0xFF}),
               C(0x92),
               C(0x91),
               C(0x90),
               D({0, 0, 0, 15, 0, 0, 0, 0, 1}),
               C(0x12)};
    play(model, setup);
    EXPECT_TRUE(model.pending_errors().empty());
    const auto events = model.take_events();
    ASSERT_EQ(events.size(), 2u);
    // The window set by 0x90 is 16 pixels wide, but the event reports the 8 that were driven.
    EXPECT_EQ(events[1].window, (PanelWindow{0, 0, 8, 1})) << "only the driven byte";
    EXPECT_FALSE(events[1].old_matched_glass) << "byte 1's old RAM said black on white glass";
    for (int x = 0; x < 8; ++x) EXPECT_TRUE(model.glass().pixel(x, 0)) << x;
    // These pixels were white and their new RAM is white too, so they look the same whether driven
    // or not; the event's window is what tells the difference.
    for (int x = 8; x < 16; ++x) EXPECT_FALSE(model.glass().pixel(x, 0)) << x;
}

// Offsets count command and data bytes from 0, without resets and waits.
struct ErrorCase {
    const char* what;
    S stream;
    ProtocolErrorKind kind;
    uint64_t offset;
};

TEST(Uc8176Model, EveryProtocolErrorWithItsOffset) {
    // The partial window case spends bytes 0 to 10 on 0x91 and 0x90 with its nine parameters; 0x13
    // is byte 11, byte 12 fills the window and byte 13 is too many. In the partial-before-full
    // sum, 1 is the power-on, 2 + 2 the two settings, 45 the long table with its command and 4 *
    // 43 the others: 222, the offset of 0x12.
    const ErrorCase cases[] = {
        {"unknown command (status reads are not modelled)",
         {R(), C(0x04), W(40), C(0x71)},
         ProtocolErrorKind::unknown_command,
         1},
        {"a parameter too many",
         {R(), C(0x30), D({0x3A, 0x00})},
         ProtocolErrorKind::excess_data,
         2},
        {"data past the partial window",
         {R(), C(0x91), C(0x90), D({0, 0, 0, 7, 0, 0, 0, 0, 1}), C(0x13), D({0x00, 0x01})},
         ProtocolErrorKind::data_past_window,
         13},
        {"data past the whole panel",
         {R(), C(0x13), D(15001, 0xFF)},
         ProtocolErrorKind::data_past_window,
         15001},
        {"write while busy", {R(), C(0x04), C(0x13)}, ProtocolErrorKind::write_while_busy, 1},
        {"refresh while asleep",
         {R(), C(0x07), D({0xA5}), C(0x12)},
         ProtocolErrorKind::refresh_while_asleep,
         2},
        {"command while asleep",
         {R(), C(0x07), D({0xA5}), C(0x04)},
         ProtocolErrorKind::command_while_asleep,
         2},
        {"partial before any full", S{R(), C(0x04), W(40)} + loaded_waveform(0x3A) + S{C(0x12)},
         ProtocolErrorKind::partial_before_full, 1 + 2 + 2 + 45 + 4 * 43},
        {"refresh with the power off", {R(), C(0x12)}, ProtocolErrorKind::refresh_without_power, 0},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        Uc8176Model model;
        play(model, c.stream);
        const std::vector<monopanel::ProtocolError> errors = model.take_errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_STREQ(monopanel::protocol_error_name(errors[0].kind),
                     monopanel::protocol_error_name(c.kind));
        EXPECT_EQ(errors[0].offset, c.offset);
    }
}

TEST(Uc8176Model, DeepSleepNeedsItsCheckCode) {
    Uc8176Model model;
    // A wrong code is ignored without an error. The second stream has no reset, so it goes on from
    // the same awake model.
    play(model, {R(), C(0x07), D({0x00})});
    EXPECT_FALSE(model.asleep());
    play(model, {C(0x07), D({0xA5})});
    EXPECT_TRUE(model.asleep());
    EXPECT_TRUE(model.take_errors().empty());
}

}  // namespace
