/*
 * Composes the demo screen into an in-memory canvas and checks it pixel by pixel, with no window
 * involved. Each frame comes from compose(), and the title is compared with the rows drawn out
 * below. Outside the title box, a normal frame must equal the picture joined with the typed line,
 * while inverted frames are compared with the complement of the normal ones. The tests share only
 * constants and helpers, so their order does not matter.
 */
#include "app/demo_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/display_size.h"
#include "app/picture/girl_at_desk.h"
#include "fonts/fonts.h"
#include "renderer/low_level_render.h"

#include <canvas.h>
#include <pixel_pattern.h>

namespace {

using renderer_test::Canvas;
using renderer_test::same_image;

// Fill is the byte value the canvas starts with. Only EveryFrameStartsFromNothing passes something
// other than 0, to stand for the remains of an earlier frame.
Canvas compose(const std::string& line, bool inverted, uint8_t fill = 0) {
    Canvas frame(display_width, display_height, fill);
    compose_demo_screen(frame.r, frame.bits(), line.c_str(), inverted);
    return frame;
}

bool bit(const Canvas& frame, int x, int y) { return frame.at(x, y); }

// The picture's rows are as wide as the display, so screen coordinates index it directly, without
// an offset. A set bit here is expected as a set pixel of the normal frame.
bool picture_drawing(int x, int y) {
    return pixel_pattern::get_bit(girl_at_desk, display_width, x, y);
}

// "Drawing Demo" at (10, 10), twice the size of the outline font, the space
// three columns wide.
const std::vector<std::string> title = {
    "########....##########..##########..####....####..######..######..####..##########..........##"
    "######....##########..############..##########",
    "########....##########..##########..####....####..######..######..####..##########..........##"
    "######....##########..############..##########",
    "##....####..##......##..##......##..##..####..##..##..##..##..####..##..##......##..........##"
    "....####..##......##..##..####..##..##......##",
    "##....####..##......##..##......##..##..####..##..##..##..##..####..##..##......##..........##"
    "....####..##......##..##..####..##..##......##",
    "##..##..##..##..##..##..##..##..##..##..####..##..##..##..##....##..##..##..######..........##"
    "..##..##..##..######..##........##..##..##..##",
    "##..##..##..##..##..##..##..##..##..##..####..##..##..##..##....##..##..##..######..........##"
    "..##..##..##..######..##........##..##..##..##",
    "##..##..##..##..##..##..##......##..##..####..##..##..##..##..##....##..##..##..##..........##"
    "..##..##..##......##..##..####..##..##..##..##",
    "##..##..##..##..##..##..##......##..##..####..##..##..##..##..##....##..##..##..##..........##"
    "..##..##..##......##..##..####..##..##..##..##",
    "##..##..##..##....##....##..##..##..##........##..##..##..##..####..##..##..##..##..........##"
    "..##..##..##..######..##..####..##..##..##..##",
    "##..##..##..##....##....##..##..##..##........##..##..##..##..####..##..##..##..##..........##"
    "..##..##..##..######..##..####..##..##..##..##",
    "##....####..##..##..##..##..##..##..##..####..##..##..##..##..####..##..##......##..........##"
    "....####..##......##..##..####..##..##......##",
    "##....####..##..##..##..##..##..##..##..####..##..##..##..##..####..##..##......##..........##"
    "....####..##......##..##..####..##..##......##",
    "########....##########..##########..############..######..####..######..##########..........##"
    "######....##########..####....####..##########",
    "########....##########..##########..############..######..####..######..##########..........##"
    "######....##########..####....####..##########",
};
// The size has to match the title rows above: 14 strings of 140 characters. If the title changes,
// change both, or the tests will look for its pixels in the picture.
constexpr int title_x = 10, title_y = 10, title_w = 140, title_h = 14;

// Left and top edges belong to the box, right and bottom do not: (149, 23) is its last pixel, and
// (150, 23) already counts as picture.
bool in_title_box(int x, int y) {
    return x >= title_x && x < title_x + title_w && y >= title_y && y < title_y + title_h;
}

// Just the typed line, drawn alone, to tell its pixels from the rest.
Canvas line_alone(const std::string& line) {
    Canvas frame(display_width, display_height);
    // Font, position and scale must be those the demo uses for its line. If they drift apart,
    // OnlyTitleLineAndDrawingAreSet reports the line's pixels as wrong.
    frame.r.set_font(&font_SUPERDIG_obj);
    frame.r.draw_string_scaled(10, 270, line.c_str(), 1, 1);
    return frame;
}

TEST(DemoScreen, FirstFrameIsTitleAndPictureNegative) {
    const Canvas frame = compose("", false);
    EXPECT_TRUE(frame.shows(title_x, title_y, title));
    int title_pixels = 0;
    int wrong = 0;
    for (int y = 0; y < display_height; ++y) {
        for (int x = 0; x < display_width; ++x) {
            if (in_title_box(x, y)) {
                title_pixels += bit(frame, x, y);
                continue;
            }
            // The increment runs only on a mismatch, so wrong counts every bad pixel while just
            // the first five are printed; a shifted picture would otherwise flood the report.
            if (bit(frame, x, y) != picture_drawing(x, y) && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") outside the title";
        }
    }
    // The title sets 263 font pixels, each drawn as a 2 by 2 block: 263 * 4 = 1052.
    EXPECT_EQ(title_pixels, 1052);
    EXPECT_EQ(wrong, 0);
}

TEST(DemoScreen, TypedLineAtBottomLeftInCapitals) {
    // 'A' is 5 columns wide and '0' 6, one column apart.
    const std::vector<std::string> a0 = {
        "..............", "..............", "..####.######.", "..#..#.#...##.",
        ".#####.#...##.", ".##..#.#...#..", ".##....#####..", "..............",
    };
    const Canvas upper = compose("A0", false);
    // The line starts at column 10, but the comparison starts at 9 to take in a clear column on
    // either side: 1 + 5 + 1 + 6 + 1 = 14 columns.
    EXPECT_TRUE(upper.shows(9, 270, a0));
    EXPECT_TRUE(same_image(compose("a0", false), upper));
}

// Covers no text, mixed text and a line of 255 characters, far wider than the screen.
TEST(DemoScreen, InvertedFrameIsExactComplement) {
    for (const std::string& line :
         {std::string(), std::string("HELLO, panel 42"), std::string(255, 'W')}) {
        SCOPED_TRACE(line);
        const Canvas normal = compose(line, false);
        const Canvas inverted = compose(line, true);
        Canvas complement = normal;
        // A row of 400 pixels fills exactly 50 bytes, so flipping whole bytes touches pixels only,
        // with no padding bits at the row ends.
        for (size_t i = 0; i < complement.byte_count(); ++i)
            complement.bits()[i] = static_cast<uint8_t>(~complement.bits()[i]);
        EXPECT_TRUE(same_image(complement, inverted));
    }
}

TEST(DemoScreen, OnlyTitleLineAndDrawingAreSet) {
    // A line this long runs into the desk from column 147 on; neither the
    // line nor the picture may erase the other.
    const std::string line(80, 'M');
    const Canvas frame = compose(line, false);
    const Canvas text = line_alone(line);
    // Without this, an empty line_alone() would leave the loop below checking the picture only.
    ASSERT_GT(text.count(), 0);
    int overlap = 0;
    int wrong = 0;
    for (int y = 0; y < display_height; ++y) {
        for (int x = 0; x < display_width; ++x) {
            if (in_title_box(x, y)) continue;
            const bool line_pixel = bit(text, x, y);
            // Counts pixels set in both the line and the drawing. At least one is required, or the
            // test would not show what happens where they meet.
            overlap += line_pixel && picture_drawing(x, y) && x >= 147;
            // The expected pixel is the OR of both sources: text drawn with an opaque background
            // would clear picture pixels and fail here, as would a picture copied over the text.
            if (bit(frame, x, y) != (line_pixel || picture_drawing(x, y)) && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(overlap, 0) << "the line never met the drawing";
    EXPECT_TRUE(frame.shows(title_x, title_y, title));
}

TEST(DemoScreen, EveryFrameStartsFromNothing) {
    // Whatever an earlier tick left in the buffer is gone.
    EXPECT_TRUE(same_image(compose("", false, 0xa5), compose("", false)));
    // The inverted path gets its own check, starting from all bits set: leftovers there would be
    // flipped along with the frame and show up as clear pixels.
    EXPECT_TRUE(same_image(compose("", true, 0xff), compose("", true)));
}

}  // namespace
