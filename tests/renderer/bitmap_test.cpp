/*
 * Checks how draw_bitmap() maps a packed bit string to pixels, covering inversion, text colour,
 * clipping and empty sizes. Bitmap rows follow each other without padding, so a row may start in
 * the middle of a byte, and pack() builds such data from readable art. Only the selected bits are
 * written, in the text colour, and every other pixel must keep its old value. Expected images come
 * from point lists, art or a per-pixel boolean rule.
 */
#include <canvas.h>

#include <random>

#include "renderer/packed_frame.h"

namespace renderer_test {
namespace {

// Packs ASCII-art rows into the bitmap layout: rows run on without padding,
// most significant bit first.
std::vector<uint8_t> pack(const Art& rows) {
    // The index k runs on across row ends, so a new byte starts after every eighth pixel and not
    // at each row. Unused low bits of the last byte stay 0.
    std::vector<uint8_t> bytes;
    int k = 0;
    for (const auto& row : rows)
        for (const char ch : row) {
            if (k % 8 == 0) bytes.push_back(0);
            if (ch == '#') bytes.back() |= monopanel::packed_bit_mask(static_cast<size_t>(k));
            ++k;
        }
    return bytes;
}

// The first row is the top five bits of 0xF8. The second takes that byte's last three bits and the
// top two of 0x40, 00001 together, so its only set bit is column 4, pixel (14, 21). Inversion
// draws the four zero bits of that row instead. The six bits left over in the second byte must not
// be drawn either way.
TEST(Bitmaps, FiveByTwoInEveryColourAndInversion) {
    const uint8_t bitmap[] = {0xF8, 0x40};
    struct Case {
        bool invert, text_color;
        Points written;
    };
    const Case cases[] = {
        {false, true, {{10, 20}, {11, 20}, {12, 20}, {13, 20}, {14, 20}, {14, 21}}},
        {true, true, {{10, 21}, {11, 21}, {12, 21}, {13, 21}}},
        {false, false, {{10, 20}, {11, 20}, {12, 20}, {13, 20}, {14, 20}, {14, 21}}},
        {true, false, {{10, 21}, {11, 21}, {12, 21}, {13, 21}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "invert " << c.invert << ", text colour " << c.text_color);
        // The background keeps whatever was there, so start from the opposite
        // of the colour written.
        const uint8_t fill = c.text_color ? 0x00 : 0xFF;
        Canvas got(21, 24, fill), want(21, 24, fill);
        got.r.set_text_color(c.text_color);
        got.r.draw_bitmap(bitmap, 10, 20, 5, 2, c.invert);
        want.put_all(c.written, c.text_color);
        EXPECT_TRUE(same_image(want, got));
    }
    // No text colour is set here, so the expected lit pixels also depend on the renderer's initial
    // colour.
    Canvas shown(21, 24);
    shown.r.draw_bitmap(bitmap, 10, 20, 5, 2, false);
    EXPECT_TRUE(shown.shows_only(9, 19, {".......", ".#####.", ".....#.", "......."}));
}

// The nine pixels in sequence are 10101011 1, which gives 0xAB and 0x80. The second row starts at
// bit 3 and the third at bit 6, crossing into the second byte.
TEST(Bitmaps, RowsStartInsideBytes) {
    const Art art = {"#.#", ".#.", "###"};
    const auto bitmap = pack(art);
    ASSERT_EQ(bitmap, (std::vector<uint8_t>{0xAB, 0x80}));
    Canvas c(6, 5);
    c.r.draw_bitmap(bitmap.data(), 1, 1, 3, 3, false);
    EXPECT_TRUE(c.shows_only(0, 0, {"......", ".#.#..", "..#...", ".###..", "......"}));
}

// The null bitmap means that no byte may be read for these sizes. In {-1, -1} the product is a
// positive 1, so each side has to be checked on its own.
TEST(Bitmaps, EmptySizesReadNothing) {
    const Point sizes[] = {{0, 5}, {5, 0}, {0, 0}, {-3, 4}, {4, -3}, {-1, -1}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(::testing::Message() << w << " x " << h);
        Canvas c(8, 8);
        c.r.draw_bitmap(nullptr, 1, 1, w, h, true);
        EXPECT_EQ(c.count(), 0);
    }
}

// With inversion every zero bit draws, so the whole 5 x 3 rectangle is ink. At x = -2 only its
// last three columns are on the canvas, and row 3 falls below it. In the second half the clip
// rectangle keeps columns 4 and 5 of rows 0 and 1.
TEST(Bitmaps, InvertedBlankFillsTheVisiblePartOfItsRectangle) {
    const std::vector<uint8_t> blank(2, 0);  // 5 x 3 = 15 bits
    Canvas c(8, 3);
    c.r.draw_bitmap(blank.data(), -2, 1, 5, 3, true);
    EXPECT_TRUE(c.shows_only(0, 0, {"........", "###.....", "###....."}));

    Canvas clipped(8, 3);
    clipped.r.set_clip_rect(4, 0, 2, 2);
    clipped.r.draw_bitmap(blank.data(), 3, 0, 5, 3, true);
    EXPECT_TRUE(clipped.shows_only(0, 0, {"....##..", "....##..", "........"}));
}

TEST(Bitmaps, PartlyOutsideTheBufferDrawsTheInsidePixels) {
    const Art art = {"##..#.", "#.##.#", ".####.", "#....#", "##.###"};
    const auto bitmap = pack(art);
    // The last three positions put the bitmap entirely outside, so their canvases stay blank. At
    // (-3, -2) the first visible pixel is column 3 of row 2, bit 2 * 6 + 3 = 15, so bits cut off
    // at the left and top must still be counted.
    const Point positions[] = {{-3, -2}, {5, 4}, {-4, 3}, {6, -3}, {-6, 0}, {8, 6}, {-100, 2}};
    for (const auto& [x, y] : positions) {
        SCOPED_TRACE(::testing::Message() << "at (" << x << ", " << y << ")");
        Canvas got(8, 6), want(8, 6);
        got.r.draw_bitmap(bitmap.data(), x, y, 6, 5, false);
        // put() ignores points outside the buffer, which does the clipping for the expected image.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 6; ++col)
                if (art[row][col] == '#') want.put(x + col, y + row);
        EXPECT_TRUE(same_image(want, got));
    }
}

// A bitmap as wide as the buffer, drawn at the origin, combines with the
// buffer bit for bit; rows below it keep their values.
TEST(Bitmaps, FullWidthBitmapCombinesBitForBit) {
    // The bitmap has 13 * 5 = 65 bits in 9 bytes. The ninth byte covers pixels 64 to 71, of which
    // only 64 belongs to the bitmap, so a write of the whole byte would damage the next buffer
    // row.
    constexpr int width = 13, buffer_rows = 7, bitmap_rows = 5;
    // The fixed seed gives the same bits in every run.
    std::mt19937 rng(7);
    std::vector<uint8_t> bitmap((width * bitmap_rows + 7) / 8);
    for (auto& b : bitmap) b = static_cast<uint8_t>(rng());
    struct Case {
        bool invert, text_color;
        // Takes the pixel's old value and the bitmap's bit, and returns the value expected after
        // drawing.
        bool (*rule)(bool buffer, bool bit);
        const char* name;
    };
    const Case cases[] = {
        {false, true, [](bool p, bool b) { return p || b; }, "OR"},
        {true, true, [](bool p, bool b) { return p || !b; }, "OR NOT"},
        {false, false, [](bool p, bool b) { return p && !b; }, "AND NOT"},
        {true, false, [](bool p, bool b) { return p && b; }, "AND"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(width, buffer_rows);
        for (size_t i = 0; i < canvas.byte_count(); ++i)
            canvas.bits()[i] = static_cast<uint8_t>(rng());
        const auto before = canvas.bytes();
        canvas.r.set_text_color(c.text_color);
        canvas.r.draw_bitmap(bitmap.data(), 0, 0, width, bitmap_rows, c.invert);
        for (int k = 0; k < width * buffer_rows; ++k) {
            const bool was =
                monopanel::get_packed_pixel(before.data(), width, k % width, k / width);
            // The row test comes first so that pixels below the bitmap never read past its 9
            // bytes.
            const bool bit =
                k < width * bitmap_rows &&
                monopanel::get_packed_pixel(bitmap.data(), width, k % width, k / width);
            const bool want = k < width * bitmap_rows ? c.rule(was, bit) : was;
            ASSERT_EQ(canvas.at(k % width, k / width), want) << "pixel " << k;
        }
    }
}

}  // namespace
}  // namespace renderer_test
