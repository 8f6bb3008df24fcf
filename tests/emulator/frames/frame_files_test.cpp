/*
 * Checks the frame files through real files in a temporary directory: reading and writing PBM,
 * comparing two frames, and the PNG pictures of a frame and of a difference. Frames in memory are
 * packed without row padding while binary PBM pads each row to a byte, so most pictures here have
 * widths that are no multiple of 8. Each test builds its frames from text art, calls the function
 * and compares bits, bytes, pixels or the error text.
 */
#include "emulator/frames/frame_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_test_support.h"
#include "pixel_pattern.h"

using namespace monopanel;

namespace {

using frame_test::pack;
using frame_test::read_file;
using frame_test::read_image_or_fail;
using frame_test::TempDir;
using frame_test::write_file;

// Five pixels a row, so that the second and third rows start in the middle of a byte when packed.
const std::vector<std::string> small_art = {
    "#...#",
    ".#.#.",
    "..#..",
};

TEST(ReadPbm, AcceptsTheHeadersAndRastersOfBothKinds) {
    // 5 x 3: binary rows are padded to a byte each.
    const std::string raster = "\x88\x50\x20";
    struct Case {
        const char* label;
        std::string file;
    };
    // A binary header ends with exactly one whitespace character after the height, and the raster
    // begins right behind it. That character may be a space, a carriage return or the newline that
    // closes a comment. In the plain kind the pixels need no separators, but the header fields do.
    const Case cases[] = {
        {"binary", "P4\n5 3\n" + raster},
        {"spaces and tabs", "P4 \t5\t 3 " + raster},
        {"comments between fields",
         "P4# made by hand\n5 # width\n# a line of its own\n3\n" + raster},
        {"comment right after the height", "P4\n5 3# its newline ends the header\n" + raster},
        {"carriage returns", "P4\r\n5 3\r" + raster},
        {"trailing data after the image", "P4\n5 3\n" + raster + "P4\n1 1\n\x80"},
        {"plain", "P1\n5 3\n1 0 0 0 1\n0 1 0 1 0\n0 0 1 0 0\n"},
        {"plain without separators", "P1 5 3 100010101000100"},
        {"plain with a comment", "P1\n5 3\n10001\n# middle row\n01010 00100"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = dir.file("image.pbm");
        write_file(path, c.file);
        std::vector<uint8_t> bits;
        int width = 0, height = 0;
        std::string error;
        ASSERT_TRUE(read_pbm(path, bits, width, height, error)) << error;
        ASSERT_EQ(width, 5);
        ASSERT_EQ(height, 3);
        // One picture serves all the cases, so the binary and the plain kind must come out as the
        // same packed bits.
        EXPECT_TRUE(pixel_pattern::matches(bits.data(), 5, 3, 0, 0, small_art));
    }
}

TEST(ReadPbm, RefusesBrokenFilesWithTheReason) {
    struct Case {
        std::string file;
        const char* message;
    };
    // Byte positions count from 0: in "P4\n5 -3\n" the minus sign is byte 5. Text that stops early
    // is reported as ending, while a wrong character is named with its position. The three rows of
    // a 5 x 3 binary image take one byte each, hence 2 of 3; the plain one counts pixels, hence 14
    // of 15.
    const Case cases[] = {
        {"", "ends inside the header"},
        {"P4\n5", "ends inside the header"},
        {"P5\n5 3\n255\n", "byte 0: not a PBM image"},
        {"GIF89a", "byte 0: not a PBM image"},
        {"P4\nx 3\n", "byte 3: expected the width, found 'x'"},
        {"P4\n5 -3\n", "byte 5: expected the height, found '-'"},
        {"P45 3\n", "byte 2: expected whitespace before the width, found '5'"},
        {"P4\n0 3\n", "byte 3: the width is 0"},
        {"P4\n5 99999\n", "byte 5: the height is larger than 16384"},
        {"P4\n5 3x", "byte 6: expected whitespace after the height, found 'x'"},
        {"P4\n5 3\n\x88\x50", "the image ends after 2 of 3 raster bytes"},
        {"P1\n5 3\n10001 01010 0010", "the image ends after 14 of 15 pixels"},
        {"P1\n2 1\n1 2", "byte 9: expected '0' or '1' in the pixels, found '2'"},
        {"P4\n" + std::string(5000, ' ') + "5 3\n", "the header is longer than 4096 bytes"},
    };
    TempDir dir;
    const std::string path = dir.file("bad.pbm");
    for (const Case& c : cases) {
        // The label is cut short because one of the files holds 5000 spaces.
        SCOPED_TRACE(c.file.substr(0, 20));
        write_file(path, c.file);
        std::vector<uint8_t> bits;
        int width = 0, height = 0;
        std::string error;
        EXPECT_FALSE(read_pbm(path, bits, width, height, error));
        // The message must name the file as well as the reason, so both are searched for and the
        // words around them are left free.
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::vector<uint8_t> bits;
    int width = 0, height = 0;
    std::string error;
    EXPECT_FALSE(read_pbm(dir.file("missing.pbm"), bits, width, height, error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST(WritePbm, WritesPaddedRowsAndReadsBackTheExactBits) {
    TempDir dir;
    const std::string path = dir.file("frame.pbm");
    std::string error;
    // Packed, the 15 pixels are the two bytes 0x8A 0x88; in the file each row has its own byte,
    // 0x88 0x50 0x20. The writer therefore has to shift rows and cannot copy the buffer.
    const std::vector<uint8_t> bits = pack(small_art);
    ASSERT_TRUE(write_pbm(path, bits.data(), 5, 3, error)) << error;
    EXPECT_EQ(read_file(path), "P4\n5 3\n\x88\x50\x20");

    // A whole panel, with bits that the padding of narrow rows would shift.
    for (int width : {400, 13}) {
        SCOPED_TRACE("width " + std::to_string(width));
        const int height = 7;
        // At width 13 the frame has 91 bits in 12 bytes, and the last byte holds 3 pixels. The
        // mask 0xFF << 5 keeps those three, 0xE0, and clears the 5 spare bits.
        std::vector<uint8_t> frame((width * height + 7) / 8);
        // As 73 is odd, the values do not repeat within 256 bytes, so a row read from the wrong
        // place shows up.
        for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 73 + 11);
        // The bits after the last pixel are not part of the frame.
        if (width * height % 8)
            frame.back() &= static_cast<uint8_t>(0xFF << (8 - width * height % 8));
        ASSERT_TRUE(write_pbm(path, frame.data(), width, height, error)) << error;
        std::vector<uint8_t> back;
        int w = 0, h = 0;
        ASSERT_TRUE(read_pbm(path, back, w, h, error)) << error;
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        // Whole bytes are compared, spare bits included, so the reader must leave the bits after
        // the last pixel clear.
        EXPECT_EQ(back, frame);
    }

    // A missing directory is an error; the writer does not create it.
    EXPECT_FALSE(write_pbm(dir.file("no/such/dir/frame.pbm"), bits.data(), 5, 3, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(CompareFrames, CountsDifferencesAndFindsTheFirst) {
    struct Case {
        const char* label;
        std::vector<std::string> expected, actual;
        long differing;
        int first_x, first_y;
    };
    // Equal frames give -1, -1 as the first position. In the row order case the pixels (0, 1) and
    // (2, 0) differ, and (2, 0) is first because its row comes first, although its x is larger.
    const Case cases[] = {
        {"equal", {"#..", ".#."}, {"#..", ".#."}, 0, -1, -1},
        {"one missing", {"#..", ".#."}, {"#..", "..."}, 1, 1, 1},
        {"one extra", {"#..", ".#."}, {"#.#", ".#."}, 1, 2, 0},
        {"first in row order", {"...", "#.."}, {"..#", "..."}, 2, 2, 0},
        {"all", {"###", "###"}, {"...", "..."}, 6, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto expected = pack(c.expected), actual = pack(c.actual);
        const FrameDifference d = compare_frames(expected.data(), actual.data(), 3, 2);
        EXPECT_EQ(d.differing, c.differing);
        EXPECT_EQ(d.first_x, c.first_x);
        EXPECT_EQ(d.first_y, c.first_y);
    }
    // Padding after the last pixel (6 pixels, 2 bits spare) is not compared.
    const uint8_t a[] = {0xA4}, b[] = {0xA7};
    // 0xA4 is 10100100 and 0xA7 is 10100111: the six pixels agree and only the two spare bits
    // differ.
    EXPECT_EQ(compare_frames(a, b, 3, 2).differing, 0);
}

TEST(FramePng, ShowsTheThemeAtScaleAndIsReproducible) {
    TempDir dir;
    const std::vector<uint8_t> bits = pack(small_art);
    PanelLook look;
    // The lookup returns a pointer that is used unchecked, so the name must be that of an existing
    // theme.
    look.theme = *find_panel_theme("epaper");
    look.scale = 3;
    std::string error;
    ASSERT_TRUE(write_frame_png(dir.file("a.png"), bits.data(), 5, 3, look, error)) << error;
    ASSERT_TRUE(write_frame_png(dir.file("b.png"), bits.data(), 5, 3, look, error)) << error;
    // Equal bytes mean that nothing which changes between runs, such as a time, gets into the
    // file.
    EXPECT_EQ(read_file(dir.file("a.png")), read_file(dir.file("b.png")));

    const auto image = read_image_or_fail(dir.file("a.png"));
    // These are ASSERTs because the loops below index the image by these sizes.
    ASSERT_EQ(image.width, 15);
    ASSERT_EQ(image.height, 9);
    // Each frame pixel becomes a block of 3 x 3, so image pixel (14, 2) shows column 4 of row 0,
    // which is set and has the ink colour.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 15; ++x)
            EXPECT_EQ(frame_test::hex_at(image, x, y),
                      small_art[y / 3][x / 3] == '#' ? "26262B" : "E8E6DF")
                << x << "," << y;
}

TEST(DiffPng, MarksMissingRedExtraBlueAndDimsEqualPixels) {
    TempDir dir;
    // The first row holds the four combinations in order: set in both, only expected, only actual,
    // clear in both. The second row is equal in both frames and must show no marking colour.
    const auto expected = pack({"##..", "#.#."});
    const auto actual = pack({"#.#.", "#.#."});
    std::string error;
    ASSERT_TRUE(write_diff_png(dir.file("diff.png"), expected.data(), actual.data(), 4, 2, error))
        << error;
    const auto image = read_image_or_fail(dir.file("diff.png"));
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 2);
    // Laid out like the picture, one colour per pixel, since the difference image is not enlarged.
    const std::vector<std::vector<std::string>> want = {
        {"404040", "FF0000", "2070FF", "000000"},
        {"404040", "000000", "404040", "000000"},
    };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(frame_test::hex_at(image, x, y), want[y][x]) << x << "," << y;
}

}  // namespace
