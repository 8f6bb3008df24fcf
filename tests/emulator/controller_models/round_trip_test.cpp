// The real drivers on the models: after each update() the glass equals the
// frame, the refresh is of the kind the policy says and covers the changed
// box widened to whole bytes, and the stream holds no protocol error.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "emulator/controller_models/ssd1683_model.h"
#include "emulator/controller_models/uc8176_model.h"
#include "panel/ssd1683.h"
#include "panel/uc8176.h"
#include "renderer/packed_frame.h"

namespace {

using monopanel::PanelResult;
using monopanel::PanelWindow;
using monopanel::RefreshKind;
using Frame = std::vector<uint8_t>;

// A frame is 400 / 8 = 50 bytes a row and 50 * 300 = 15000 bytes in all; the buffer sizes below
// depend on these two numbers.
constexpr int W = 400, H = 300;

bool px(const Frame& f, int x, int y) { return monopanel::get_packed_pixel(f.data(), W, x, y); }

// The changed box, widened to bytes, and the changed pixels, worked out
// pixel by pixel.
PanelWindow changed_box(const Frame& a, const Frame& b, int& changed) {
    // The limits start inside out, so the first changed pixel sets all four, and right still being
    // -1 afterwards means that nothing changed.
    int left = W, top = H, right = -1, bottom = -1;
    changed = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (px(a, x, y) != px(b, x, y)) {
                ++changed;
                left = std::min(left, x), right = std::max(right, x);
                // Rows are visited in rising order, so the latest changed row is the bottom one
                // and needs no max.
                top = std::min(top, y), bottom = y;
            }
    if (right < 0) return {};
    // With changes from x = 13 to x = 17, x0 is 8 and x1 is 24, a box 16 pixels wide.
    const int x0 = left / 8 * 8, x1 = (right / 8 + 1) * 8;
    return {x0, top, x1 - x0, bottom - top + 1};
}

int glass_differences(const monopanel::ControllerModel& model, const Frame& frame) {
    int count = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) count += model.glass().pixel(x, y) != px(frame, x, y);
    return count;
}

// Drives one panel class against its model through 14 updates. The expected refresh is worked out
// here from the pixels alone, apart from the driver's own bookkeeping, so a mistake in the driver
// cannot hide in the expectation.
template <class Model, class Panel>
void round_trip(uint32_t seed) {
    Model model;
    Frame last(15000), frame(15000);
    Panel panel(model, last.data());
    // The 4 and the 30 come back below as the partial count and the changed percentage that call
    // for a full refresh; change them together.
    panel.set_policy({4, 0, 30});
    ASSERT_EQ(panel.begin(), PanelResult::ok);
    // The rectangles come from the generator with plain remainders, so a seed gives the same
    // frames with any standard library and a failing step can be repeated.
    std::mt19937 random(seed);
    // Stays empty until a refresh has happened, which marks the first update as one that must be
    // full.
    Frame shown;
    int partials = 0;
    for (int step = 0; step < 14; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // Some steps change nothing; others toggle a few random rectangles,
        // some of them large.
        const int rectangles = step % 5 == 3 ? 0 : 1 + static_cast<int>(random() % 3);
        // Rectangles invert pixels, so where two overlap they cancel out. The changed area
        // therefore has to be counted from the pixels and not added up from the sizes.
        for (int r = 0; r < rectangles; ++r) {
            const int large = random() % 4 == 0;
            const int w = 1 + static_cast<int>(random() % (large ? 400 : 60));
            const int h = 1 + static_cast<int>(random() % (large ? 300 : 40));
            // w is at most 400, so the divisor is at least 1 and the rectangle always ends inside
            // the panel.
            const int x0 = static_cast<int>(random() % (W - w + 1));
            const int y0 = static_cast<int>(random() % (H - h + 1));
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x)
                    monopanel::set_packed_pixel(frame.data(), W, x, y, !px(frame, x, y));
        }
        int changed = 0;
        const PanelWindow box =
            shown.empty() ? PanelWindow{0, 0, W, H} : changed_box(shown, frame, changed);
        // The full cases are tested first: after four partials even an unchanged frame is expected
        // to refresh in full. The limit is strict: 30 percent of 120000 pixels is 36000, and only
        // 36001 or more force a full refresh.
        RefreshKind expected = RefreshKind::partial;
        if (shown.empty() || partials >= 4 || changed * 100 > 30 * W * H)
            expected = RefreshKind::full;
        else if (box.empty())
            expected = RefreshKind::none;

        ASSERT_EQ(panel.update(frame.data()), PanelResult::ok);
        // Events are taken after every update, so the count of one below concerns this step alone.
        const std::vector<monopanel::RefreshEvent> events = model.take_events();
        for (const auto& error : model.take_errors())
            ADD_FAILURE() << monopanel::protocol_error_name(error.kind) << " at byte "
                          << error.offset;
        EXPECT_EQ(glass_differences(model, frame), 0);
        if (expected == RefreshKind::none) {
            EXPECT_TRUE(events.empty());
            // Skipping the assignment to shown loses nothing, as the frame equals it here. The
            // partial count also stays, since no refresh took place.
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(int(events[0].kind), int(expected));
        // The old image in the controller's RAM must agree with the glass, or a later differential
        // refresh would start from the wrong pixels.
        EXPECT_TRUE(events[0].old_matched_glass);
        if (expected == RefreshKind::partial) {
            EXPECT_EQ(events[0].window, box);
            ++partials;
        } else {
            partials = 0;
        }
        shown = frame;
    }
    ASSERT_EQ(panel.sleep(), PanelResult::ok);
    EXPECT_TRUE(model.asleep());
    EXPECT_TRUE(model.take_errors().empty());
}

TEST(RoundTrip, Ssd1683RandomFrames) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        round_trip<monopanel::Ssd1683Model, monopanel::Ssd1683Panel>(seed);
    }
}

TEST(RoundTrip, Uc8176RandomFrames) {
    for (uint32_t seed : {4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        round_trip<monopanel::Uc8176Model, monopanel::Uc8176Panel>(seed);
    }
}

// Strips into the model: a full refresh, then a partial of the changed
// rows, the glass equal to the frame both times.
TEST(RoundTrip, StripsReachTheGlass) {
    monopanel::Ssd1683Model model;
    Frame last(15000), frame(15000);
    monopanel::Ssd1683Panel panel(model, last.data());
    ASSERT_EQ(panel.begin(), PanelResult::ok);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int x = 0; x < W; x += 7)
            monopanel::set_packed_pixel(frame.data(), W, x, 100 + round, true);
        // Five strips of 60 rows cover the panel, each starting 50 bytes per row into the frame.
        // Every strip is sent in both rounds, though the second round only adds dots in row 101.
        for (int y = 0; y < H; y += 60)
            ASSERT_EQ(panel.write_rows(y, 60, frame.data() + y * 50), PanelResult::ok);
        // The full refresh has to come first, because the model reports a partial before any full
        // as a protocol error.
        ASSERT_EQ(panel.refresh(round == 0 ? RefreshKind::full : RefreshKind::partial),
                  PanelResult::ok);
        EXPECT_EQ(glass_differences(model, frame), 0);
        EXPECT_TRUE(model.take_errors().empty());
    }
}

}  // namespace
