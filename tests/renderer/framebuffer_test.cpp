/*
 * Checks how pixels map to the bits of the buffer and how the clip rectangle holds writes back,
 * comparing raw bytes, single pixels or small pieces of art. Most tests draw through a Canvas,
 * whose r is the renderer and whose bytes, at, count and shows read the result; two hand the
 * renderer a plain vector instead, where exact starting bytes or a guard byte matter. Table-driven
 * tests build a fresh buffer for each case, so neither pixels nor a clip carry over from one case
 * to the next.
 */
#include <canvas.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace renderer_test {
namespace {

TEST(Framebuffer, FreshRendererLeavesBufferAloneAndStartsUnclipped) {
    // 4 x 6 pixels are 24 bits, exactly these three bytes. They hold mixed values so that a
    // constructor that cleared or filled the buffer would show.
    std::vector<uint8_t> bytes = {0x12, 0x34, 0x56};
    LowLevelRenderer r(bytes.data(), 4, 6);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x12, 0x34, 0x56}));
    EXPECT_FALSE(r.is_clipping_enabled());

    // The text colour starts true: a one-pixel bitmap sets its pixel.
    const uint8_t dot = 0x80;
    // The bitmap's single bit lands on the top bit of byte 0, and 0x12 | 0x80 is 0x92. That bit
    // starts clear, so a text colour of false would leave 0x12.
    r.draw_bitmap(&dot, 0, 0, 1, 1, false);
    EXPECT_EQ(bytes[0], 0x92);
}

// Pixel (x, y) is bit y * width + x of the buffer, counted from the top bit of byte 0, and a row
// starts right where the last one ended. At width 10, (5, 2) is bit 25: byte 3, second bit from
// the top, so 0x40.
TEST(Framebuffer, PixelsLandMostSignificantBitFirstWithUnpaddedRows) {
    struct Case {
        int width, height, x, y;
        size_t byte;
        uint8_t value;
    };
    const Case cases[] = {
        {400, 300, 0, 0, 0, 0x80},
        {400, 300, 7, 0, 0, 0x01},
        {400, 300, 8, 0, 1, 0x80},
        {400, 300, 0, 1, 50, 0x80},
        {400, 300, 399, 299, 14999, 0x01},
        {10, 3, 9, 0, 1, 0x40},
        {10, 3, 0, 1, 1, 0x20},
        {10, 3, 5, 2, 3, 0x40},
        {3, 3, 2, 2, 1, 0x80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.width << "x" << c.height << " (" << c.x << ", " << c.y << ")");
        Canvas on(c.width, c.height);
        on.r.set_pixel(c.x, c.y, true);
        std::vector<uint8_t> want(on.byte_count(), 0);
        want[c.byte] = c.value;
        EXPECT_EQ(on.bytes(), want);

        // The same pixel is cleared on a full buffer, which shows that colour false touches that
        // one bit and leaves its neighbours set.
        Canvas off(c.width, c.height, 0xFF);
        off.r.set_pixel(c.x, c.y, false);
        std::vector<uint8_t> want_off(off.byte_count(), 0xFF);
        want_off[c.byte] = static_cast<uint8_t>(~c.value);
        EXPECT_EQ(off.bytes(), want_off);
    }
}

TEST(Framebuffer, SetPixelAddsToTheByteWithoutDisturbingOtherBits) {
    Canvas c(16, 1);
    c.r.set_pixel(0, 0, true);
    EXPECT_EQ(c.bits()[0], 0x80);
    c.r.set_pixel(7, 0, true);
    EXPECT_EQ(c.bits()[0], 0x81);
    // Setting a pixel that is already set must leave it set; a renderer that toggled bits would
    // give 0x80 here.
    c.r.set_pixel(7, 0, true);
    EXPECT_EQ(c.bits()[0], 0x81);
    c.r.set_pixel(0, 0, false);
    EXPECT_EQ(c.bits()[0], 0x01);
    EXPECT_EQ(c.bits()[1], 0x00);
}

TEST(Framebuffer, PixelsOutsideTheBufferAreDroppedNotWrappedIntoAnotherRow) {
    // At width 10, (10, 0) and (-1, 1) would alias (0, 1) and (9, 0).
    const Point outside[] = {{-1, 0},      {10, 0},      {0, -1},      {0, 3},
                             {-1, 1},      {10, 1},      {INT_MIN, 0}, {INT_MAX, 0},
                             {0, INT_MIN}, {0, INT_MAX}, {-10, 2},     {INT_MAX, INT_MAX}};
    for (const bool color : {true, false}) {
        for (const auto& [x, y] : outside) {
            SCOPED_TRACE(::testing::Message() << "(" << x << ", " << y << ") color " << color);
            // The buffer starts as the opposite of the colour drawn, so a stray write of either
            // colour would change a byte.
            Canvas c(10, 3, color ? 0x00 : 0xFF);
            const auto before = c.bytes();
            c.r.set_pixel(x, y, color);
            EXPECT_EQ(c.bytes(), before);
        }
    }
}

// A clip at 10 with size 5 admits 10 to 14 on each axis; 15 is the first coordinate outside. The
// query and the actual write are both checked, so the two cannot drift apart.
TEST(Framebuffer, ClipRectangleIsHalfOpen) {
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{10, 10, true},  {14, 14, true}, {14, 10, true},  {10, 14, true},
                          {9, 10, false},  {10, 9, false}, {15, 14, false}, {14, 15, false},
                          {15, 15, false}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ")");
        Canvas canvas(20, 20);
        canvas.r.set_clip_rect(10, 10, 5, 5);
        EXPECT_TRUE(canvas.r.is_clipping_enabled());
        EXPECT_EQ(canvas.r.is_point_in_clip_rect(c.x, c.y), c.inside);
        canvas.r.set_pixel(c.x, c.y, true);
        EXPECT_EQ(canvas.at(c.x, c.y), c.inside);
        EXPECT_EQ(canvas.count(), c.inside ? 1 : 0);
    }
}

TEST(Framebuffer, ClipRectangleIsStoredAsGivenAndCannotWidenTheBuffer) {
    Canvas c(20, 10);
    // The rectangle spans -5 to 94 on both axes. The query answers for this rectangle alone, which
    // is why (50, 50) counts as inside although the buffer is 20 x 10, while set_pixel still has
    // to drop that point.
    c.r.set_clip_rect(-5, -5, 100, 100);
    EXPECT_TRUE(c.r.is_point_in_clip_rect(-3, -3));
    EXPECT_TRUE(c.r.is_point_in_clip_rect(50, 50));
    EXPECT_FALSE(c.r.is_point_in_clip_rect(95, 0));
    for (const auto& [x, y] : Points{{-1, 0}, {20, 0}, {0, 10}, {-1, -1}, {50, 50}})
        c.r.set_pixel(x, y, true);
    EXPECT_EQ(c.count(), 0);
    c.r.set_pixel(19, 9, true);
    EXPECT_TRUE(c.at(19, 9));
}

// A clip rectangle that was set and then reset holds nothing back: every
// kind of write (pixels, spans, lines, bitmaps) reaches the buffer's edges.
TEST(Framebuffer, DisabledClipAdmitsEveryPoint) {
    // One byte a row for the 8 x 8 bitmap. It is passed to the writers as an argument because
    // lambdas with captures would not convert to the plain function pointer in the table.
    const uint8_t ink[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const struct {
        const char* name;
        void (*draw)(LowLevelRenderer&, const uint8_t*);
    } writes[] = {
        {"pixels",
         [](LowLevelRenderer& r, const uint8_t*) {
             for (int y = 0; y < 8; ++y)
                 for (int x = 0; x < 8; ++x) r.set_pixel(x, y, true);
         }},
        {"filled rectangle",
         [](LowLevelRenderer& r, const uint8_t*) { r.draw_filled_rectangle(0, 0, 8, 8, true); }},
        {"lines",
         [](LowLevelRenderer& r, const uint8_t*) {
             for (int y = 0; y < 8; ++y) r.draw_line(0, y, 7, y, true);
         }},
        {"bitmap",
         [](LowLevelRenderer& r, const uint8_t* bits) { r.draw_bitmap(bits, 0, 0, 8, 8, false); }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        Canvas c(8, 8);
        // The clip is first narrowed to one pixel, so a reset that left any of it in force would
        // give a count below 64.
        c.r.set_clip_rect(3, 3, 1, 1);
        c.r.reset_clip_rect();
        w.draw(c.r, ink);
        EXPECT_EQ(c.count(), 64);
        // With clipping off the query says yes even to points that lie outside the buffer; it
        // speaks of the clip, not of the image.
        for (const auto& [x, y] : Points{{0, 0}, {-1000, 5000}, {INT_MIN, INT_MAX}, {8, 8}})
            EXPECT_TRUE(c.r.is_point_in_clip_rect(x, y)) << x << ", " << y;
    }
}

TEST(Framebuffer, EmptyClipBlocksEverythingUntilReplacedOrReset) {
    struct Case {
        int x, y, w, h;
    };
    // A zero or negative size on either axis makes the clip empty. It must not be read as no clip,
    // nor be turned round into a rectangle on the other side of its origin.
    const Case empty[] = {{0, 0, 0, 0}, {2, 2, 0, 4}, {2, 2, 4, 0}, {5, 5, -3, 4}, {1, 1, 3, -2}};
    for (const auto& e : empty) {
        SCOPED_TRACE(::testing::Message()
                     << "clip " << e.x << ", " << e.y << ", " << e.w << ", " << e.h);
        Canvas c(8, 8);
        c.r.set_clip_rect(e.x, e.y, e.w, e.h);
        c.r.draw_filled_rectangle(0, 0, 8, 8, true);
        EXPECT_EQ(c.count(), 0);

        c.r.reset_clip_rect();
        EXPECT_FALSE(c.r.is_clipping_enabled());
        EXPECT_TRUE(c.r.is_point_in_clip_rect(-1, -1));
        c.r.set_pixel(7, 7, true);
        EXPECT_TRUE(c.at(7, 7));

        c.r.set_clip_rect(e.x, e.y, e.w, e.h);
        // A new clip replaces the old one rather than being intersected with it; an intersection
        // with the empty clip would leave nothing to draw in the 2 x 1 area.
        c.r.set_clip_rect(0, 0, 2, 1);
        c.r.draw_filled_rectangle(0, 0, 8, 8, true);
        EXPECT_TRUE(c.shows(0, 0, {"##......", "........"}));
    }
}

TEST(Framebuffer, ResetRestoresTheWholeBufferRectangle) {
    Canvas c(8, 4);
    c.r.set_clip_rect(2, 1, 1, 1);
    c.r.reset_clip_rect();
    EXPECT_FALSE(c.r.is_clipping_enabled());
    c.r.draw_filled_rectangle(0, 0, 8, 4, true);
    EXPECT_EQ(c.count(), 32);
}

// Buffers of several sizes with a guard byte after the image: exactly
// (width * height + 7) / 8 bytes change, spare bits of the last byte included.
TEST(Framebuffer, ClearAndInvertWorkOnWholeBytesAndIgnoreTheClip) {
    struct Case {
        int width, height;
        size_t bytes;
    };
    const Case cases[] = {{3, 3, 2}, {10, 3, 4}, {8, 1, 1},
                          {1, 1, 1}, {7, 9, 8},  {400, 300, 15000}};
    for (const auto& c : cases) {
        for (const bool clip : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " clip " << clip);
            std::vector<uint8_t> memory(c.bytes + 1);
            // Neighbouring bytes get different values, and the guard's starting value is neither 0
            // nor 0xFF in these cases, so a clear or a fill that ran over the end would show.
            for (size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<uint8_t>(i * 37 + 5);
            const auto original = memory;
            LowLevelRenderer r(memory.data(), c.width, c.height);
            // An empty clip would block any drawing call, so the whole-byte operations below
            // succeed only if they pay no heed to it.
            if (clip) r.set_clip_rect(0, 0, 0, 0);

            r.invert_buffer();
            for (size_t i = 0; i < c.bytes; ++i)
                ASSERT_EQ(memory[i], static_cast<uint8_t>(~original[i])) << "byte " << i;
            r.invert_buffer();
            EXPECT_EQ(memory, original);

            r.clear_buffer();
            for (size_t i = 0; i < c.bytes; ++i) ASSERT_EQ(memory[i], 0) << "byte " << i;
            r.invert_buffer();
            for (size_t i = 0; i < c.bytes; ++i) ASSERT_EQ(memory[i], 0xFF) << "byte " << i;
            // The guard is compared after three inversions and a clear. Two inversions alone would
            // restore a guard byte that they had wrongly touched, so the comparison after the
            // second one could not catch that.
            EXPECT_EQ(memory[c.bytes], original[c.bytes]) << "guard byte";
        }
    }
}

}  // namespace
}  // namespace renderer_test
