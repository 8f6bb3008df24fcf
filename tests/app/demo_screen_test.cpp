#include "app/demo_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "emulator/display_size.h"
#include "assets/girl_at_desk.h"
#include "fonts/fonts.h"
#include "pixel_pattern.h"
#include "renderer/low_level_render.h"

namespace {

using Frame = std::vector<uint8_t>;

Frame compose(const std::string& line, bool inverted, uint8_t fill = 0) {
    Frame frame(bit_buffer_size, fill);
    LowLevelRenderer renderer(frame.data(), display_width, display_height);
    compose_demo_screen(renderer, frame.data(), line.c_str(), inverted);
    return frame;
}

bool bit(const Frame& frame, int x, int y) {
    return pixel_pattern::get_bit(frame.data(), display_width, x, y);
}

bool picture_drawing(int x, int y) {
    return !pixel_pattern::get_bit(girl_at_desk, display_width, x, y);
}

// "Drawing Demo" at (10, 10), twice the size of the outline font.
const std::vector<std::string> title = {
    "########....##########..##########..####....####..######..######..####..##########....########....##########..############..##########",
    "########....##########..##########..####....####..######..######..####..##########....########....##########..############..##########",
    "##....####..##......##..##......##..##..####..##..##..##..##..####..##..##......##....##....####..##......##..##..####..##..##......##",
    "##....####..##......##..##......##..##..####..##..##..##..##..####..##..##......##....##....####..##......##..##..####..##..##......##",
    "##..##..##..##..##..##..##..##..##..##..####..##..##..##..##....##..##..##..######....##..##..##..##..######..##........##..##..##..##",
    "##..##..##..##..##..##..##..##..##..##..####..##..##..##..##....##..##..##..######....##..##..##..##..######..##........##..##..##..##",
    "##..##..##..##..##..##..##......##..##..####..##..##..##..##..##....##..##..##..##....##..##..##..##......##..##..####..##..##..##..##",
    "##..##..##..##..##..##..##......##..##..####..##..##..##..##..##....##..##..##..##....##..##..##..##......##..##..####..##..##..##..##",
    "##..##..##..##....##....##..##..##..##........##..##..##..##..####..##..##..##..##....##..##..##..##..######..##..####..##..##..##..##",
    "##..##..##..##....##....##..##..##..##........##..##..##..##..####..##..##..##..##....##..##..##..##..######..##..####..##..##..##..##",
    "##....####..##..##..##..##..##..##..##..####..##..##..##..##..####..##..##......##....##....####..##......##..##..####..##..##......##",
    "##....####..##..##..##..##..##..##..##..####..##..##..##..##..####..##..##......##....##....####..##......##..##..####..##..##......##",
    "########....##########..##########..############..######..####..######..##########....########....##########..####....####..##########",
    "########....##########..##########..############..######..####..######..##########....########....##########..####....####..##########",
};
constexpr int title_x = 10, title_y = 10, title_w = 134, title_h = 14;

bool in_title_box(int x, int y) {
    return x >= title_x && x < title_x + title_w && y >= title_y && y < title_y + title_h;
}

// Just the typed line, drawn alone, to tell its pixels from the rest.
Frame line_alone(const std::string& line) {
    Frame frame(bit_buffer_size, 0);
    LowLevelRenderer renderer(frame.data(), display_width, display_height);
    renderer.set_font(&font_SUPERDIG_obj);
    renderer.draw_string_scaled(10, 270, line.c_str(), 1, 1);
    return frame;
}

TEST(DemoScreen, FirstFrameIsTitleAndPictureNegative) {
    const Frame frame = compose("", false);
    EXPECT_TRUE(pixel_pattern::matches(frame.data(), display_width, title_x, title_y, title));
    int title_pixels = 0;
    int wrong = 0;
    for (int y = 0; y < display_height; ++y) {
        for (int x = 0; x < display_width; ++x) {
            if (in_title_box(x, y)) {
                title_pixels += bit(frame, x, y);
                continue;
            }
            if (bit(frame, x, y) != picture_drawing(x, y) && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") outside the title";
        }
    }
    EXPECT_EQ(title_pixels, 1052);
    EXPECT_EQ(wrong, 0);
}

TEST(DemoScreen, TypedLineAtBottomLeftInCapitals) {
    // 'A' is 5 columns wide and '0' 6, one column apart.
    const std::vector<std::string> a0 = {
        "..............",
        "..............",
        "..####.######.",
        "..#..#.#...##.",
        ".#####.#...##.",
        ".##..#.#...#..",
        ".##....#####..",
        "..............",
    };
    const Frame upper = compose("A0", false);
    EXPECT_TRUE(pixel_pattern::matches(upper.data(), display_width, 9, 270, a0));
    EXPECT_EQ(compose("a0", false), upper);
}

TEST(DemoScreen, InvertedFrameIsExactComplement) {
    for (const std::string& line : {std::string(), std::string("HELLO, panel 42"), std::string(255, 'W')}) {
        SCOPED_TRACE(line);
        const Frame normal = compose(line, false);
        const Frame inverted = compose(line, true);
        int differing = 0;
        for (int i = 0; i < bit_buffer_size; ++i)
            differing += inverted[i] != static_cast<uint8_t>(~normal[i]);
        EXPECT_EQ(differing, 0);
    }
}

TEST(DemoScreen, OnlyTitleLineAndDrawingAreSet) {
    // A line this long runs into the desk from column 147 on; neither the
    // line nor the picture may erase the other.
    const std::string line(80, 'M');
    const Frame frame = compose(line, false);
    const Frame text = line_alone(line);
    ASSERT_GT(pixel_pattern::count_set(text.data(), display_width, display_height), 0);
    int overlap = 0;
    int wrong = 0;
    for (int y = 0; y < display_height; ++y) {
        for (int x = 0; x < display_width; ++x) {
            if (in_title_box(x, y)) continue;
            const bool line_pixel = bit(text, x, y);
            overlap += line_pixel && picture_drawing(x, y) && x >= 147;
            if (bit(frame, x, y) != (line_pixel || picture_drawing(x, y)) && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(overlap, 0) << "the line never met the drawing";
    EXPECT_TRUE(pixel_pattern::matches(frame.data(), display_width, title_x, title_y, title));
}

TEST(DemoScreen, EveryFrameStartsFromNothing) {
    // Whatever an earlier tick left in the buffer is gone.
    EXPECT_EQ(compose("", false, 0xa5), compose("", false));
    EXPECT_EQ(compose("", true, 0xff), compose("", true));
}

}  // namespace
