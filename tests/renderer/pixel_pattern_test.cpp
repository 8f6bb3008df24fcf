#include <canvas.h>

#include <string>

// The comparison helpers themselves: art that cannot be compared fails with
// its reason, and a mismatch shows where and what.
namespace renderer_test {
namespace {

// The failure message, or a note that there was no failure.
std::string failure_of(const ::testing::AssertionResult& result) {
    return result ? std::string("(no failure)") : std::string(result.message());
}

#define EXPECT_MENTIONS(result, text) \
    EXPECT_NE(failure_of(result).find(text), std::string::npos) << failure_of(result)

TEST(PixelPattern, ArtThatCannotBeComparedFailsWithItsReason) {
    const Canvas c(10, 4);
    struct Case {
        const char* name;
        int x0, y0;
        Art art;
        const char* reason;
    };
    const Case cases[] = {
        {"past the right edge", 8, 0, {"...", "..."}, "3 x 2 art at (8, 0) does not lie inside"},
        {"past the bottom", 0, 3, {"..", ".."}, "at (0, 3) does not lie inside the 10 x 4 image"},
        {"left of the image", -1, 0, {"."}, "does not lie inside"},
        {"above the image", 0, -1, {"."}, "does not lie inside"},
        {"ragged", 0, 0, {"...", "...", "..", "..."}, "art row 2 is 2 characters long, row 0 is 3"},
        {"unknown character", 0, 0, {"..", ".x"}, "art row 1, column 1 holds 'x'"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        EXPECT_MENTIONS(c.shows(t.x0, t.y0, t.art), t.reason);
        EXPECT_MENTIONS(c.shows_only(t.x0, t.y0, t.art), t.reason);
    }
    // The buffer alone, with no earlier image for ' ' to refer to.
    EXPECT_MENTIONS(pixel_pattern::matches(c.bits(), 10, 4, 0, 0, {". "}),
                    "marks untouched pixels (' ') but no earlier image");
}

TEST(PixelPattern, SpaceMeansThePixelKeepsItsEarlierValue) {
    Canvas c(8, 2);
    c.put(1, 0);
    c.put(2, 1);
    c.remember();
    c.r.set_pixel(5, 0, true);
    EXPECT_TRUE(c.shows(0, 0, {"     #  ", "        "}));
    EXPECT_TRUE(c.shows(0, 0, {".#...#..", "  #     "}));
    EXPECT_TRUE(c.shows_only(4, 0, {".#"}));

    c.r.set_pixel(1, 0, false);
    EXPECT_MENTIONS(c.shows(0, 0, {"     #  ", "        "}), "1 pixel differs: (1, 0)");
    EXPECT_MENTIONS(c.shows_only(4, 0, {".#"}), "pixels outside the art at (4, 0) changed");
}

TEST(PixelPattern, MismatchShowsExpectedActualAndDifferenceAroundTheChange) {
    Canvas c(8, 3);
    c.r.set_pixel(2, 1, true);
    const auto result = c.shows(0, 0, {"........", "...#....", "........"});
    EXPECT_MENTIONS(result, "2 pixels differ: (2, 1) (3, 1)");
    EXPECT_MENTIONS(result, "within x 2..3, y 1..1; shown: x 0..5, y 0..2");
    EXPECT_MENTIONS(result, "     expected    actual      difference\n");
    EXPECT_MENTIONS(result, "   1 ...#..      ..#...      ..+-..\n");
}

TEST(PixelPattern, LargeImagesPrintOnlyTheAreaThatChanged) {
    Canvas expected(400, 300), actual(400, 300);
    actual.r.set_pixel(250, 200, true);
    const auto result = same_image(expected, actual);
    EXPECT_MENTIONS(result, "1 pixel differs: (250, 200)");
    EXPECT_MENTIONS(result, "shown: x 248..252, y 198..202");
    EXPECT_MENTIONS(result, " 200 .....       ..#..       ..+..\n");

    // A stray pixel far from the art is located and drawn too.
    EXPECT_TRUE(actual.shows(10, 10, {"..", ".."}));
    EXPECT_MENTIONS(actual.shows_only(10, 10, {"..", ".."}), "1 pixel differs: (250, 200)");

    // Changes too far apart for one view are listed and the view is capped.
    actual.r.set_pixel(0, 0, true);
    const std::string message = failure_of(same_image(expected, actual));
    EXPECT_MENTIONS(same_image(expected, actual), "2 pixels differ: (0, 0) (250, 200)");
    EXPECT_MENTIONS(same_image(expected, actual), "shown: x 0..119, y 0..79");
    EXPECT_LT(message.size(), 40000u);
}

TEST(PixelPattern, CanvasNoticesWritesOutsideItsPixels) {
    Canvas c(10, 3);  // 30 pixels in 4 bytes: the last two bits are spare
    EXPECT_TRUE(c.untouched_outside());
    c.bits()[3] |= 0x01;
    EXPECT_MENTIONS(c.untouched_outside(), "spare bits of the last byte changed");
    c.bits()[3] &= 0xFE;
    c.bits()[4] = 0;
    EXPECT_MENTIONS(c.untouched_outside(), "guard byte 0 after the buffer changed");
    c.bits()[4] = 0xA5;
    c.bits()[-1] = 0;
    EXPECT_MENTIONS(c.untouched_outside(), "guard byte 1 before the buffer changed");
}

}  // namespace
}  // namespace renderer_test
