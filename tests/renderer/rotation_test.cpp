#include <canvas.h>

#include <climits>
#include <cstdint>
#include <vector>

// The view turned as the panel is mounted, and the panel drawn a strip at a
// time. Pictures are of the buffer as the panel's memory holds it.
namespace renderer_test {
namespace {

TEST(Rotation, SizesSwapSidewaysAndOnlyQuarterTurnsAreTaken) {
    Canvas c(5, 3);
    EXPECT_EQ(c.r.width(), 5);
    EXPECT_EQ(c.r.height(), 3);
    EXPECT_EQ(c.r.buffer(), c.bits());
    struct Case {
        int degrees;
        bool taken;
        int rotation, width, height;
    };
    const Case cases[] = {
        {90, true, 90, 3, 5},      {180, true, 180, 5, 3},   {270, true, 270, 3, 5},
        {0, true, 0, 5, 3},        {-90, true, 270, 3, 5},   {450, true, 90, 3, 5},
        {45, false, 90, 3, 5},     {-1, false, 90, 3, 5},    {360, true, 0, 5, 3},
        {INT_MIN, false, 0, 5, 3}, {INT_MAX, false, 0, 5, 3}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.degrees);
        EXPECT_EQ(c.r.set_rotation(t.degrees), t.taken);
        EXPECT_EQ(c.r.rotation(), t.rotation);
        EXPECT_EQ(c.r.width(), t.width);
        EXPECT_EQ(c.r.height(), t.height);
    }
}

TEST(Rotation, TheViewIsThePanelAsMountedTurnedClockwise) {
    // The same mark in the view's top left corner: two pixels along its top
    // row and one below the first.
    struct Case {
        int degrees;
        Art art;
    };
    const Case cases[] = {
        {0, {"##...", "#....", "....."}},
        // Turned clockwise, the panel's bottom left corner is the view's top left.
        {90, {".....", "#....", "##..."}},
        {180, {".....", "....#", "...##"}},
        {270, {"...##", "....#", "....."}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.degrees);
        Canvas c(5, 3);
        c.r.set_rotation(t.degrees);
        c.r.draw_filled_rectangle(0, 0, 2, 1, true);
        c.r.set_pixel(0, 1, true);
        EXPECT_TRUE(c.shows_only(0, 0, t.art));
        EXPECT_TRUE(c.r.get_pixel(1, 0));
        EXPECT_FALSE(c.r.get_pixel(1, 1));
        EXPECT_FALSE(c.r.get_pixel(c.r.width(), 0));
    }
}

TEST(Rotation, ClipRectangleIsInTheView) {
    Canvas c(6, 4);
    c.r.set_rotation(90);  // a 4 x 6 view
    // Without clipping the clip rectangle follows the view's size.
    EXPECT_TRUE(c.r.is_point_in_clip_rect(100, 100));
    c.r.set_clip_rect(1, 2, 2, 3);
    c.r.draw_filled_rectangle(0, 0, 4, 6, true);
    // View columns 1-2 are panel rows 2-1, view rows 2-4 panel columns 2-4.
    EXPECT_TRUE(c.shows_only(0, 0, {"......", "..###.", "..###.", "......"}));
    c.r.set_rotation(0);
    EXPECT_TRUE(c.r.is_clipping_enabled()) << "the clip rectangle stays as given";
    c.r.reset_clip_rect();
    c.r.set_rotation(270);
    c.r.invert_rectangle(0, 0, 1, 6);  // the view's left column: panel row 0
    EXPECT_TRUE(c.shows_only(0, 0, {"######", "..###.", "..###.", "......"}));
}

// Bitmaps turned sideways take their own path (eight columns at a time,
// turned into runs along the buffer's rows): every view pixel must show the
// bitmap's bit, read straight from the bitmap, for sizes on and off
// multiples of 8, partly outside the view, both ways round.
TEST(Rotation, TurnedBitmapsShowEveryBit) {
    struct Case {
        int w, h, x, y;
    };
    const Case cases[] = {{13, 21, 2, 3},   {64, 17, -5, 1}, {9, 64, 4, -20},
                          {70, 30, -3, -2}, {8, 8, 0, 0},    {57, 3, 1, 25}};
    uint32_t seed = 7;
    for (const int degrees : {90, 270, 180})
        for (const auto& c : cases)
            for (const bool invert : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << c.w << " x " << c.h << " at (" << c.x << ", " << c.y << "), turned "
                             << degrees << (invert ? ", inverted" : ""));
                std::vector<uint8_t> bitmap((static_cast<size_t>(c.w) * c.h + 7) / 8);
                for (auto& b : bitmap)
                    b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
                Canvas canvas(30, 40);
                canvas.r.set_rotation(degrees);
                canvas.r.draw_bitmap(bitmap.data(), c.x, c.y, c.w, c.h, invert);
                int wrong = 0;
                for (int vy = 0; vy < canvas.r.height(); ++vy)
                    for (int vx = 0; vx < canvas.r.width(); ++vx) {
                        const int col = vx - c.x, row = vy - c.y;
                        bool want = false;
                        if (col >= 0 && col < c.w && row >= 0 && row < c.h) {
                            const size_t k = static_cast<size_t>(row) * c.w + col;
                            want = (((bitmap[k / 8] >> (7 - k % 8)) & 1) != 0) != invert;
                        }
                        if (canvas.r.get_pixel(vx, vy) != want && ++wrong <= 3)
                            ADD_FAILURE() << "view pixel (" << vx << ", " << vy << ")";
                    }
                EXPECT_TRUE(canvas.untouched_outside());
            }
}

// The panel of the given size drawn whole and in strips of each height, with
// the same drawing each time; the strips laid end to end must be the frame.
void expect_strips_make_the_frame(int w, int h, int degrees, void (*draw)(LowLevelRenderer&)) {
    std::vector<uint8_t> frame((static_cast<size_t>(w) * h + 7) / 8, 0);
    LowLevelRenderer whole(frame.data(), w, h);
    whole.set_rotation(degrees);
    draw(whole);
    for (const int rows : {1, 2, 3, h - 1, h, h + 2}) {
        if (rows < 1) continue;
        SCOPED_TRACE(::testing::Message() << "strips of " << rows << " rows, turned " << degrees);
        std::vector<uint8_t> joined;
        // A guard byte after the strip's bytes catches writes past them.
        std::vector<uint8_t> strip((static_cast<size_t>(w) * rows + 7) / 8 + 1, 0);
        LowLevelRenderer r(strip.data(), w, h, rows);
        r.set_rotation(degrees);
        for (int top = 0; top < h; top += rows) {
            r.set_strip(top);
            EXPECT_EQ(r.strip_top(), top);
            EXPECT_EQ(r.width(), whole.width());
            std::fill(strip.begin(), strip.end() - 1, 0xA5);
            strip.back() = 0x5A;
            r.clear_buffer();
            draw(r);
            EXPECT_EQ(strip.back(), 0x5A);
            const int held = top + rows <= h ? rows : h - top;
            joined.insert(joined.end(), strip.begin(),
                          strip.begin() + static_cast<long>(w * held / 8));
        }
        EXPECT_TRUE(joined == frame) << "the strips differ from the whole frame";
    }
}

void mixed_drawing(LowLevelRenderer& r) {
    r.draw_line(0, 0, r.width() - 1, r.height() - 1, true);
    r.draw_filled_rounded_rectangle(2, 1, 9, 6, 3, true);
    r.invert_rectangle(1, 3, 12, 4);
    r.draw_ring(8, 9, 6, 2, true);
    r.draw_thick_line(3, 14, 14, 4, 3, false);
    r.set_clip_rect(0, 2, 9, 9);
    r.draw_filled_circle(5, 5, 5, true);
    r.reset_clip_rect();
    r.invert_buffer();
}

TEST(Strips, JoinedEndToEndAreTheWholeFrameWhicheverWayTurned) {
    for (const int degrees : {0, 90, 180, 270})
        expect_strips_make_the_frame(16, 16, degrees, mixed_drawing);
}

TEST(Strips, RowsPastThePanelAreNeverDrawn) {
    // A 4-row panel drawn through a 3-row strip: the second strip holds row 3
    // and two rows that do not exist.
    std::vector<uint8_t> strip(3, 0);
    LowLevelRenderer r(strip.data(), 8, 4, 3);
    r.set_strip(3);
    r.draw_filled_rectangle(0, 0, 8, 8, true);
    EXPECT_EQ(strip, (std::vector<uint8_t>{0xFF, 0x00, 0x00}));
    EXPECT_FALSE(r.get_pixel(0, 4));
    r.invert_buffer();  // the panel's bytes only
    EXPECT_EQ(strip, (std::vector<uint8_t>{0x00, 0x00, 0x00}));
    r.set_strip(-2);  // rows -2 and -1 do not exist either
    r.draw_filled_rectangle(0, 0, 8, 8, true);
    EXPECT_EQ(strip, (std::vector<uint8_t>{0x00, 0x00, 0xFF}));
    r.invert_buffer();
    EXPECT_EQ(strip, (std::vector<uint8_t>{0x00, 0x00, 0x00}));
}

}  // namespace
}  // namespace renderer_test
