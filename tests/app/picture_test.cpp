#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "app/display_size.h"
#include "app/picture/girl_at_desk.h"
#include "image_file.h"
#include "pixel_pattern.h"
#include "temp_dir.h"

namespace {

// The embedded picture is the committed PBM, pixel for pixel, with the
// drawing (PBM's black) as set bits: read back by the tests' own reader, so a
// fault in the embedder's repacking or polarity shows here.
TEST(Picture, EmbeddedPictureIsTheCommittedPbm) {
    static_assert(sizeof girl_at_desk == bit_buffer_size, "one full screen");
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(read_image(PICTURE_PBM_PATH, image, error)) << error;
    ASSERT_EQ(image.width, display_width);
    ASSERT_EQ(image.height, display_height);
    int wrong = 0, drawing = 0;
    for (int y = 0; y < display_height; ++y) {
        for (int x = 0; x < display_width; ++x) {
            const bool black = image.rgba[(static_cast<size_t>(y) * display_width + x) * 4] == 0;
            const bool set = pixel_pattern::get_bit(girl_at_desk, display_width, x, y);
            drawing += set;
            if (set != black && ++wrong <= 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(wrong, 0);
    // A picture, not an empty or a black frame.
    EXPECT_GT(drawing, display_pixel_count / 10);
    EXPECT_LT(drawing, display_pixel_count / 2);
}

// Runs the picture generator on a small PBM and keeps what it says.
struct EmbedRun {
    int status = -1;
    std::string header;
    std::string errors;
};

using test_files::read_file;

EmbedRun embed(const std::string& pbm, const std::string& options) {
    const test_files::TempDir dir("embed_pbm");
    const std::string input = dir.file("small_fixture.pbm");
    const std::string output = dir.file("small_fixture.h");
    const std::string errors = dir.file("small_fixture.err");
    std::ofstream(input, std::ios::binary) << pbm;
    const std::string command =
        std::string(EMBED_PBM_PATH) + " " + options + " " + input + " " + output + " 2>" + errors;
    EmbedRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.header = read_file(output);
    run.errors = read_file(errors);
    return run;
}

// 5 x 2 pixels; PBM pads each row to a byte, the packed layout does not:
// rows 10110 and 01101 become the bits 1011001101.
const std::string small_pbm = std::string("P4\n# a comment\n5 2\n") + "\xb0\x68";

TEST(EmbedPbm, RepacksRowsWithoutPadding) {
    const EmbedRun plain = embed(small_pbm, "--name pic --width 5 --height 2");
    ASSERT_EQ(plain.status, 0) << plain.errors;
    EXPECT_EQ(plain.header.rfind("// Generated", 0), 0u) << plain.header;
    EXPECT_NE(plain.header.find("inline constexpr uint8_t pic[2] = {\n    0xb3, 0x40,\n};"),
              std::string::npos)
        << plain.header;

    const EmbedRun inverted = embed(small_pbm, "--invert --name pic --width 5 --height 2");
    ASSERT_EQ(inverted.status, 0) << inverted.errors;
    EXPECT_NE(inverted.header.find("0x4c, 0x80,"), std::string::npos) << inverted.header;
}

TEST(EmbedPbm, MalformedPicturesStopTheBuild) {
    const struct {
        const char* name;
        std::string pbm;
        const char* says;
    } cases[] = {
        {"grey_map", "P2\n5 2\n1\n1 0 1 1 0\n0 1 1 0 1\n", "P4"},
        {"wrong_size", std::string("P4\n4 2\n") + "\xb0\x68", "4 x 2"},
        {"cut_short", std::string("P4\n5 2\n") + "\xb0", "cut short"},
        {"trailing_bytes", std::string("P4\n5 2\n") + std::string("\xb0\x68\x00", 3), "follow"},
        {"no_height", "P4\n5", "height"},
        {"empty_file", "", "P4"},
        // The emulator's rules: whitespace must follow the magic.
        {"no_space_after_magic", "P12 1\n01", "byte 2: expected whitespace before the width"},
        // Refused by its header, before anything is made for its pixels.
        {"beyond_the_limit", std::string("P4\n16384 16384\n") + "\xb0\x68",
         "more than the 16777216 (4096 x 4096)"},
        {"side_beyond_the_format", std::string("P4\n46340 46340\n") + "\xb0\x68",
         "the width is larger than 16384"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EmbedRun run = embed(c.pbm, "--name pic --width 5 --height 2");
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("_fixture.pbm"), std::string::npos) << run.errors;
        EXPECT_TRUE(run.header.empty()) << "no header is left behind";
    }
}

TEST(EmbedPbm, ReadsPlainPicturesOfAnySize) {
    // The same 5 x 2 picture as plain text; without --width and --height any
    // size is taken.
    const EmbedRun plain = embed("P1\n# a comment\n5 2\n10110\n0 1 1 0\n1\n", "--name pic");
    ASSERT_EQ(plain.status, 0) << plain.errors;
    EXPECT_NE(plain.header.find(
                  "inline constexpr int pic_width = 5;\ninline constexpr int pic_height = 2;\n"
                  "inline constexpr uint8_t pic[2] = {\n    0xb3, 0x40,\n};"),
              std::string::npos)
        << plain.header;

    const struct {
        const char* name;
        const char* pbm;
        const char* options;
        int status;
        const char* says;
    } cases[] = {
        {"not_a_pixel", "P1\n5 2\n1 0 1 2 0\n0 1 1 0 1\n", "--name pic", 1, "unexpected '2'"},
        {"plain_cut_short", "P1\n5 2\n1 0 1 1 0\n0 1\n", "--name pic", 1, "cut short"},
        {"plain_trailing", "P1\n5 2\n1011001101 1\n", "--name pic", 1, "follows the pixels"},
        {"no_pixels", "P1\n0 2\n", "--name pic", 1, "the width is 0"},
        {"name_not_cpp", "P1\n1 1\n1\n", "--name 9pic", 2, "not a C++ name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EmbedRun run = embed(c.pbm, c.options);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        EXPECT_TRUE(run.header.empty()) << "no header is left behind";
    }
}

// A full disk fails the run instead of leaving an empty header behind.
TEST(EmbedPbm, FullDiskFailsTheRun) {
    const test_files::TempDir dir("embed_pbm");
    const std::string input = dir.file("small.pbm");
    std::ofstream(input, std::ios::binary) << small_pbm;
    const std::string command =
        std::string(EMBED_PBM_PATH) + " --name pic " + input + " /dev/full 2>/dev/null";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
}

}  // namespace
