// Window arithmetic: clipping to the panel and widening to whole bytes, and
// finding the changed window between two frames.

#include <gtest/gtest.h>

#include <climits>

#include "frames.h"
#include "panel/panel_window.h"

namespace {

using monopanel::PanelWindow;
using namespace panel_test;

// A requested window and what should be left of it; an empty expected window means that nothing of
// the request is on the panel.
struct ClipCase {
    const char* what;
    int32_t x, y, w, h;
    PanelWindow expected;
};

// The start is rounded down to a multiple of 8 and the end up: columns 19 to 24 become 16 to 31.
// In the extreme rows x + w can exceed an int: 100 + INT_MAX must still be cut at 400, giving 96
// to 399, while INT_MIN + INT_MAX is -1 and lies wholly to the left.
const ClipCase clip_cases[] = {
    {"whole panel", 0, 0, 400, 300, {0, 0, 400, 300}},
    {"aligned byte", 8, 5, 8, 1, {8, 5, 8, 1}},
    {"one pixel at bit 0", 16, 0, 1, 1, {16, 0, 8, 1}},
    {"one pixel at bit 7", 23, 0, 1, 1, {16, 0, 8, 1}},
    {"start at bit 1", 17, 0, 7, 1, {16, 0, 8, 1}},
    {"start at bit 3 spans two bytes", 19, 0, 6, 1, {16, 0, 16, 1}},
    {"start at bit 5", 21, 2, 10, 3, {16, 2, 16, 3}},
    {"end at bit 6 rounds up", 8, 0, 7, 1, {8, 0, 8, 1}},
    {"end on a boundary stays", 8, 0, 16, 1, {8, 0, 16, 1}},
    {"last byte of the row", 399, 0, 1, 1, {392, 0, 8, 1}},
    {"last row", 0, 299, 400, 1, {0, 299, 400, 1}},
    {"past the right edge", 390, 0, 50, 1, {384, 0, 16, 1}},
    {"past the bottom edge", 0, 290, 8, 50, {0, 290, 8, 10}},
    {"from left of the panel", -5, 0, 20, 1, {0, 0, 16, 1}},
    {"from above the panel", 0, -10, 8, 15, {0, 0, 8, 5}},
    {"covering more than the panel", -100, -100, 1000, 1000, {0, 0, 400, 300}},
    {"zero width", 10, 10, 0, 5, {}},
    {"zero height", 10, 10, 5, 0, {}},
    {"negative width", 10, 10, -5, 5, {}},
    {"wholly left", -20, 0, 20, 1, {}},
    {"wholly right", 400, 0, 8, 1, {}},
    {"wholly below", 0, 300, 8, 1, {}},
    {"wholly above", 0, -1, 8, 1, {}},
    {"extreme start", INT_MIN, INT_MIN, INT_MAX, INT_MAX, {}},
    {"extreme size", 100, 100, INT_MAX, INT_MAX, {96, 100, 304, 200}},
    {"extreme far", INT_MAX, INT_MAX, INT_MAX, INT_MAX, {}},
    {"extreme negative size", 0, 0, INT_MIN, INT_MIN, {}},
};

TEST(ClipToBytes, Table) {
    for (const ClipCase& c : clip_cases) {
        SCOPED_TRACE(c.what);
        const PanelWindow got = monopanel::clip_to_bytes(c.x, c.y, c.w, c.h, 400, 300);
        EXPECT_EQ(got, c.expected)
            << "got " << got.x << ", " << got.y << ", " << got.w << " x " << got.h;
    }
}

// The pixels of a case must be distinct: flipping one twice restores it, and the count is compared
// with the length of the list.
struct ChangeCase {
    const char* what;
    std::vector<std::pair<int, int>> pixels;  // flipped pixels
    PanelWindow expected;
};

TEST(ChangedWindow, BoxOfTheFlippedPixelsInWholeBytes) {
    // In the last case the left edge comes from one pixel and the top from the other. Columns 20
    // to 100 widen to 16 to 103, 88 wide, and rows 50 to 60 are 11.
    const ChangeCase cases[] = {
        {"nothing", {}, {}},
        {"first pixel", {{0, 0}}, {0, 0, 8, 1}},
        {"last pixel", {{399, 299}}, {392, 299, 8, 1}},
        {"two far corners", {{0, 0}, {399, 299}}, {0, 0, 400, 300}},
        {"one column down", {{37, 3}, {37, 200}}, {32, 3, 8, 198}},
        {"bits of neighbouring bytes", {{47, 10}, {48, 10}}, {40, 10, 16, 1}},
        {"rows apart, columns crossed", {{100, 50}, {20, 60}}, {16, 50, 88, 11}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Noise as the background, the same in each case, so that the pixels that did not change
        // are a mix of ink and white.
        const Frame before = random_frame(7);
        Frame after = before;
        for (const auto& [x, y] : c.pixels)
            monopanel::set_packed_pixel(
                after.data(), panel_width, x, y,
                !monopanel::get_packed_pixel(after.data(), panel_width, x, y));
        // Starts at a value no case expects, so the case without changes proves that a zero is
        // written.
        uint32_t changed = 12345;
        const PanelWindow got =
            monopanel::changed_window(before.data(), after.data(), 400, 300, &changed);
        EXPECT_EQ(got, c.expected)
            << "got " << got.x << ", " << got.y << ", " << got.w << " x " << got.h;
        EXPECT_EQ(changed, c.pixels.size());
    }
}

// The count is of pixels and not of the widened window: columns 3 to 52 over 20 rows are 1000
// pixels, while the window in whole bytes would hold 56 x 20, or 1120.
TEST(ChangedWindow, CountsEveryChangedPixel) {
    const Frame before = blank_frame();
    Frame after = before;
    fill(after, 3, 4, 50, 20, true);
    uint32_t changed = 0;
    monopanel::changed_window(before.data(), after.data(), 400, 300, &changed);
    EXPECT_EQ(changed, 1000u);
}

}  // namespace
