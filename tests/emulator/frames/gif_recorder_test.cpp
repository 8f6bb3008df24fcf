/*
 * Records tiny hand-drawn frames to a GIF in a temporary folder, then reads the file back with
 * giflib and compares size, palette, delays, looping and pixels with the drawing. The calls run
 * open, add_frame once a frame, then close or the recorder's destruction, and only after that is
 * the file decoded, since an unfinished GIF has no proper end. Failed calls return false and put
 * their text in the error string passed in.
 */
#include "emulator/frames/gif_recorder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_test_support.h"

using namespace monopanel;

namespace {

using frame_test::pack;
using frame_test::read_file;
using frame_test::TempDir;

// A GIF as giflib's reader sees it.
struct DecodedGif {
    int width = 0, height = 0;
    std::vector<std::string> palette;  // "RRGGBB"
    std::vector<int> delays;           // centiseconds, one a frame
    std::vector<std::vector<uint8_t>> frames;
    bool loops_forever = false;
};

// Six digits and the terminating zero take 7 of the 8 bytes. The palette can then be compared as
// readable text.
std::string hex(const GifColorType& c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.Red, c.Green, c.Blue);
    return text;
}

// A file that cannot be opened fails the test and gives an empty result, with no frames and zero
// sizes.
DecodedGif decode(const std::string& path) {
    DecodedGif out;
    int code = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
    if (gif == nullptr) {
        ADD_FAILURE() << "cannot open " << path << ": " << GifErrorString(code);
        return out;
    }
    if (DGifSlurp(gif) != GIF_OK)
        ADD_FAILURE() << "cannot read " << path << ": " << GifErrorString(gif->Error);
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    if (gif->SColorMap != nullptr)
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i)
            out.palette.push_back(hex(gif->SColorMap->Colors[i]));
    // Extensions before an image are saved with that image.
    const int count = gif->ImageCount > 0 ? gif->SavedImages[0].ExtensionBlockCount : 0;
    const ExtensionBlock* blocks =
        gif->ImageCount > 0 ? gif->SavedImages[0].ExtensionBlocks : nullptr;
    // The loop count is in the block after the one that carries the name, so the search stops one
    // short of the end and blocks[i + 1] stays in range.
    for (int i = 0; i + 1 < count; ++i) {
        if (blocks[i].Function == APPLICATION_EXT_FUNC_CODE && blocks[i].ByteCount == 11 &&
            std::string(reinterpret_cast<char*>(blocks[i].Bytes), 11) == "NETSCAPE2.0") {
            const ExtensionBlock& data = blocks[i + 1];
            // The data is a 1 followed by a 16-bit repeat count, low byte first. A count of 0
            // means endless repetition.
            out.loops_forever = data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 &&
                                data.Bytes[2] == 0;
        }
    }
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control;
        // A frame without a graphics control block gets -1, which no stored delay can equal.
        out.delays.push_back(DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK ? control.DelayTime
                                                                                 : -1);
        const SavedImage& image = gif->SavedImages[i];
        EXPECT_EQ(image.ImageDesc.Width, out.width);
        EXPECT_EQ(image.ImageDesc.Height, out.height);
        // giflib unpacks to one palette index a byte, so a full-size frame is width * height
        // bytes.
        out.frames.emplace_back(image.RasterBits, image.RasterBits + out.width * out.height);
    }
    DGifCloseFile(gif, &code);
    return out;
}

TEST(GifRecorder, RecordsEveryFrameInTheThemeAtScale) {
    TempDir dir;
    const std::string path = dir.file("run.gif");
    const std::vector<std::vector<std::string>> arts = {
        {"#..", ".#."},
        {"###", "..."},
        {"...", "..#"},
    };
    PanelLook look;
    look.theme = *find_panel_theme("oled");
    look.scale = 2;
    std::string error;
    {
        GifRecorder recorder;
        ASSERT_TRUE(recorder.open(path, 3, 2, look, 500, error)) << error;
        for (const auto& art : arts)
            ASSERT_TRUE(recorder.add_frame(pack(art).data(), error)) << error;
        EXPECT_EQ(recorder.frame_count(), 3);
        // Closing by hand, rather than leaving it to the destructor, lets the test see an error
        // from finishing the file.
        ASSERT_TRUE(recorder.close(error)) << error;
    }
    const DecodedGif gif = decode(path);
    EXPECT_EQ(gif.width, 6);
    EXPECT_EQ(gif.height, 4);
    EXPECT_EQ(gif.palette, (std::vector<std::string>{"000814", "5AC8FF"}));
    EXPECT_TRUE(gif.loops_forever);
    EXPECT_EQ(gif.delays, (std::vector<int>{50, 50, 50}));
    ASSERT_EQ(gif.frames.size(), arts.size());
    // At scale 2 each panel pixel fills a 2 x 2 block. Picture pixel (5, 3) is index 3 * 6 + 5 =
    // 23 and comes from art column 2, row 1. Index 1 is the set colour and 0 the clear one, in
    // palette order.
    for (size_t f = 0; f < arts.size(); ++f)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(gif.frames[f][y * 6 + x], arts[f][y / 2][x / 2] == '#' ? 1 : 0)
                    << "frame " << f << " at " << x << "," << y;
}

TEST(GifRecorder, CarriesTheRoundingOfDelays) {
    struct Case {
        int delay_ms;
        std::vector<int> delays;
    };
    // GIF delays are whole centiseconds, so the end time of each frame is rounded, not its length.
    // At 15 ms the ends 1.5, 3, 4.5 and 6 cs become 2, 3, 5 and 6, which leaves delays of 2, 1, 2,
    // 1. Rounding each length alone would give 2 every time, 8 cs in place of 6.
    const Case cases[] = {
        {15, {2, 1, 2, 1}},  // 60 ms in all, as four ticks of 15 ms take
        {33, {3, 4, 3, 3}},  // 3, 7, 10, 13 cs after 33, 66, 99, 132 ms
        {1000, {100, 100, 100, 100}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE("delay " + std::to_string(c.delay_ms));
        const std::string path = dir.file("delays.gif");
        std::string error;
        GifRecorder recorder;
        ASSERT_TRUE(recorder.open(path, 8, 1, PanelLook{}, c.delay_ms, error)) << error;
        // The same picture is added each time, so the test also requires that equal neighbours
        // stay separate frames.
        const uint8_t frame[] = {0x5A};
        for (size_t i = 0; i < c.delays.size(); ++i)
            ASSERT_TRUE(recorder.add_frame(frame, error)) << error;
        ASSERT_TRUE(recorder.close(error)) << error;
        EXPECT_EQ(decode(path).delays, c.delays);
    }
}

TEST(GifRecorder, FinishesOnDestructionAndIsReproducible) {
    TempDir dir;
    // 4 x 4 pixels are 16 bits, exactly these two bytes.
    const uint8_t frame[] = {0xF0, 0x0F};
    for (const char* name : {"a.gif", "b.gif"}) {
        // Declared inside the loop and never closed by hand, so the destructor has to finish the
        // file before the reads below.
        GifRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.open(dir.file(name), 4, 4, PanelLook{}, 500, error)) << error;
        ASSERT_TRUE(recorder.add_frame(frame, error)) << error;
    }
    EXPECT_EQ(read_file(dir.file("a.gif")), read_file(dir.file("b.gif")));
    EXPECT_EQ(decode(dir.file("a.gif")).frames.size(), 1u);
}

TEST(GifRecorder, ReportsWhatItCannotDo) {
    TempDir dir;
    GifRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.open(dir.file("no/such/dir/run.gif"), 4, 4, PanelLook{}, 500, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    PanelLook huge;
    // 5000 * 16 is 80000 pixels, more than the 65535 that GIF's 16-bit width can hold.
    huge.scale = 16;
    EXPECT_FALSE(recorder.open(dir.file("huge.gif"), 5000, 10, huge, 500, error));
    EXPECT_NE(error.find("cannot record a 5000 x 10 panel at scale 16"), std::string::npos)
        << error;
    // Both opens failed, so the recorder has no file: adding a frame is an error, while closing
    // counts as success.
    const uint8_t frame[] = {0};
    EXPECT_FALSE(recorder.add_frame(frame, error));
    EXPECT_TRUE(recorder.close(error));
}

}  // namespace
