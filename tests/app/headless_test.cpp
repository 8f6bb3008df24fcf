// The emulator run headless, as a user's CI runs a screen: frames dumped,
// checked against references, and the same input always giving the same
// frames.

#include <gtest/gtest.h>

#include <gif_lib.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/demo_screen.h"
#include "app/display_size.h"
#include "image_file.h"
#include "renderer/low_level_render.h"
#include "renderer/packed_frame.h"
#include "temp_dir.h"

namespace {

using test_files::read_file;
using test_files::write_file;

bool exists(const std::string& path) { return std::ifstream(path).good(); }

// A fresh folder per test: the normal and the sanitizer suites run side by side.
class Headless : public ::testing::Test {
protected:
    // Runs the emulator through the shell in the test's folder, with input as
    // its standard input; standard output and error are kept for the test to
    // read.
    int run(const std::string& arguments, const std::string& input = "",
            const char* program = EMULATOR_PATH) {
        write_file(dir + "/input", input);
        const std::string command = "cd '" + dir + "' && " + program + " " + arguments + " <'" +
                                    dir + "/input' >'" + dir + "/stdout' 2>'" + dir + "/stderr'";
        const int raw = std::system(command.c_str());
        out = read_file(dir + "/stdout");
        err = read_file(dir + "/stderr");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::string frame(const std::string& folder, int tick, const char* suffix = ".pbm") {
        char name[32];
        std::snprintf(name, sizeof name, "/tick-%04d%s", tick, suffix);
        return dir + "/" + folder + name;
    }

    const test_files::TempDir scratch{"headless"};
    const std::string dir = scratch.path();
    std::string out, err;
};

// The P4 file of a demo frame: exact bits, a set bit is a 1.
std::string demo_pbm(const std::string& line, bool inverted) {
    std::vector<uint8_t> bits(bit_buffer_size);
    LowLevelRenderer renderer(bits.data(), display_width, display_height);
    compose_demo_screen(renderer, bits.data(), line.c_str(), inverted);
    return "P4\n400 300\n" + std::string(bits.begin(), bits.end());
}

TEST_F(Headless, DumpsTheDemoAsTheWindowShowsItThenChecksEqual) {
    // The tab is dropped and the rest typed, one byte a pass as in the
    // terminal; the 9 bytes are in before the first tick at 500 ms.
    ASSERT_EQ(run("--headless --ticks 8 --dump " + dir + "/frames", "Hi\tthere"), 0) << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(read_file(frame("frames", 1)), demo_pbm("Hithere", false));
    EXPECT_EQ(read_file(frame("frames", 7)), demo_pbm("Hithere", false));
    EXPECT_EQ(read_file(frame("frames", 8)), demo_pbm("Hithere", true));
    EXPECT_FALSE(exists(frame("frames", 9)));

    RgbaImage png;
    std::string error;
    ASSERT_TRUE(read_image(frame("frames", 8, ".png"), png, error)) << error;
    EXPECT_EQ(png.width, 400);
    EXPECT_EQ(png.height, 300);

    EXPECT_EQ(run("--headless --ticks 8 --check " + dir + "/frames", "Hi\tthere"), 0) << err;
    EXPECT_EQ(err, "checked 8 ticks against " + dir + "/frames: all equal\n");
    EXPECT_FALSE(exists(frame("frames", 1, ".diff.png")));
    EXPECT_FALSE(exists(dir + "/frames-diff"));
}

// Every way a check fails, each in one line, with the difference images in
// a folder of their own.
TEST_F(Headless, ChangedMissingOrUnproducedReferencesSayWhatHappened) {
    ASSERT_EQ(run("--headless --ticks 3 --dump gold"), 0) << err;
    // Tick 2's reference gains a set pixel at (5, 7), which the frame lacks;
    // tick 3's reference is gone; a tick 5 the run does not reach appears.
    std::string reference = read_file(frame("gold", 2));
    monopanel::set_packed_pixel(reinterpret_cast<uint8_t*>(&reference[11]), 400, 5, 7, true);
    write_file(frame("gold", 2), reference);
    write_file(frame("gold", 5), read_file(frame("gold", 3)));
    std::remove(frame("gold", 3).c_str());

    EXPECT_EQ(run("--headless --ticks 3 --check gold --diff diffs"), 1);
    EXPECT_EQ(err,
              "tick 2: 1 pixel differs (1 missing, 0 extra), first at (5, 7); diff: "
              "diffs/tick-0002.diff.png\n"
              "tick 3: cannot open gold/tick-0003.pbm: No such file or directory\n"
              "gold/tick-0005.pbm was not produced\n");
    // The references are left as they were, with no diff among them.
    EXPECT_FALSE(exists(frame("gold", 2, ".diff.png")));

    RgbaImage diff;
    std::string error;
    ASSERT_TRUE(read_image(frame("diffs", 2, ".diff.png"), diff, error)) << error;
    const auto at = [&diff](int x, int y) {
        return &diff.rgba[(static_cast<size_t>(y) * diff.width + x) * 4];
    };
    ASSERT_EQ(diff.width, 400);
    const uint8_t* missing = at(5, 7);
    EXPECT_GT(missing[0], 150);  // red
    EXPECT_LT(missing[1], 100);
    EXPECT_LT(missing[2], 100);
    // Equal pixels are dimmed: neither red nor blue.
    for (const auto& xy : {std::pair<int, int>{0, 0}, {200, 150}, {399, 299}}) {
        const uint8_t* p = at(xy.first, xy.second);
        EXPECT_EQ(p[0], p[2]) << xy.first << ", " << xy.second;
        EXPECT_EQ(p[1], p[2]) << xy.first << ", " << xy.second;
    }

    // Without --diff the images go to a folder here named after the references.
    EXPECT_EQ(run("--headless --ticks 2 --check " + dir + "/gold"), 1);
    EXPECT_EQ(err.rfind("tick 2: 1 pixel differs (1 missing, 0 extra), first at (5, 7); diff: "
                        "gold-diff/tick-0002.diff.png\n",
                        0),
              0u)
        << err;
    EXPECT_TRUE(exists(frame("gold-diff", 2, ".diff.png")));
}

// A dump into a folder first removes the tick files an earlier dump left
// there, and nothing else, so fewer ticks leave no stale ones behind.
TEST_F(Headless, DumpReplacesAnEarlierDump) {
    ASSERT_EQ(run("--headless --ticks 4 --dump frames"), 0) << err;
    write_file(dir + "/frames/notes.txt", "mine");
    ASSERT_EQ(run("--headless --ticks 2 --dump frames"), 0) << err;
    EXPECT_TRUE(exists(frame("frames", 2)));
    EXPECT_TRUE(exists(frame("frames", 2, ".png")));
    EXPECT_FALSE(exists(frame("frames", 3)));
    EXPECT_FALSE(exists(frame("frames", 4, ".png")));
    EXPECT_EQ(read_file(dir + "/frames/notes.txt"), "mine");
    EXPECT_EQ(run("--headless --ticks 2 --check frames"), 0) << err;
}

// The menu through ten scripted keys gives exactly the frames drawn by hand,
// at every run; without its keys the first tick already differs.
TEST_F(Headless, MenuThroughTenKeysMatchesItsGoldenFrames) {
    const std::string menu = MENU_DIR;
    const std::string keys = " --keys " + menu + "/keys.txt";
    EXPECT_EQ(run("--headless --ticks 7" + keys + " --check " + menu + "/golden --diff diffs", "",
                  MENU_SCREEN_PATH),
              0)
        << err;
    EXPECT_EQ(err, "checked 7 ticks against " + menu + "/golden: all equal\n");

    std::vector<std::string> runs;
    for (const char* folder : {"one", "two"}) {
        ASSERT_EQ(run("--headless --ticks 7" + keys + " --dump " + folder, "", MENU_SCREEN_PATH), 0)
            << err;
        std::string all;
        for (int tick = 1; tick <= 7; ++tick)
            all += read_file(frame(folder, tick)) + read_file(frame(folder, tick, ".png"));
        runs.push_back(all);
    }
    EXPECT_EQ(runs[0], runs[1]);

    EXPECT_EQ(
        run("--headless --ticks 1 --check " + menu + "/golden --diff diffs", "", MENU_SCREEN_PATH),
        1);
    EXPECT_EQ(err.rfind("tick 1: 8 pixels differ (4 missing, 4 extra), first at (0, 0); diff: "
                        "diffs/tick-0001.diff.png\n",
                        0),
              0u)
        << err;
}

// --input types the terminal line from a file, as standard input would.
TEST_F(Headless, InputFileTypesTheLine) {
    write_file(dir + "/typed.txt", "hello\rpanel");
    ASSERT_EQ(run("--headless --ticks 2 --input typed.txt --dump frames", "ignored"), 0) << err;
    EXPECT_EQ(out, "Command entered: hello\n");
    EXPECT_EQ(read_file(frame("frames", 2)), demo_pbm("panel", false));
}

TEST_F(Headless, SameInputGivesTheSameFramesThroughAPipe) {
    std::vector<std::string> runs;
    for (const char* folder : {"one", "two"}) {
        const std::string command = "printf 'abc\\r' | " + std::string(EMULATOR_PATH) +
                                    " --headless --ticks 3 --theme lcd --scale 2 --dump " + dir +
                                    "/" + folder + " >'" + dir + "/stdout'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(read_file(dir + "/stdout"), "Command entered: abc\n");
        std::string all;
        for (int tick = 1; tick <= 3; ++tick)
            all += read_file(frame(folder, tick)) + read_file(frame(folder, tick, ".png"));
        runs.push_back(all);
    }
    EXPECT_GT(runs[0].size(), 3u * (11 + bit_buffer_size));
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(Headless, WithoutTicksEndsAtTheFirstTickAfterInputEnds) {
    // 60 bytes take 60 passes of 10 ms: past the first tick, so the run ends
    // at the second one, which shows the whole line.
    const std::string line(60, 'W');
    ASSERT_EQ(run("--headless --dump " + dir + "/frames", line), 0) << err;
    EXPECT_TRUE(exists(frame("frames", 2)));
    EXPECT_FALSE(exists(frame("frames", 3)));
    EXPECT_EQ(read_file(frame("frames", 2)), demo_pbm(line, false));

    ASSERT_EQ(run("--headless --period 40 --dump " + dir + "/short"), 0) << err;
    EXPECT_TRUE(exists(frame("short", 1)));
    EXPECT_FALSE(exists(frame("short", 2)));
}

// The recording holds one picture per tick, each the tick's frame: the
// second tick of a typed line against the demo drawn here.
TEST_F(Headless, RecordsAGif) {
    ASSERT_EQ(run("--headless --ticks 2 --record " + dir + "/run.gif", "hi"), 0) << err;
    int code = 0;
    GifFileType* gif = DGifOpenFileName((dir + "/run.gif").c_str(), &code);
    ASSERT_NE(gif, nullptr) << GifErrorString(code);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    ASSERT_EQ(gif->ImageCount, 2);
    ASSERT_EQ(gif->SWidth, display_width);
    ASSERT_EQ(gif->SHeight, display_height);
    const std::string expected = demo_pbm("hi", false).substr(std::string("P4\n400 300\n").size());
    const GifByteType* pixels = gif->SavedImages[1].RasterBits;
    int wrong = 0;
    for (int i = 0; i < display_pixel_count; ++i) {
        const bool set =
            monopanel::get_packed_pixel(reinterpret_cast<const uint8_t*>(expected.data()),
                                        display_width, i % display_width, i / display_width);
        if ((pixels[i] == 1) != set && ++wrong <= 5)
            ADD_FAILURE() << "pixel (" << i % display_width << ", " << i / display_width << ")";
    }
    EXPECT_EQ(wrong, 0);
    DGifCloseFile(gif, &code);
}

// The message and one line that points at --help; nothing else.
TEST_F(Headless, BadCommandLinesPointAtHelpAndExitTwo) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"--scale 0", "--scale takes a whole number from 1 to 16, not '0'"},
        {"--theme sepia", "--theme 'sepia' is not one of classic, epaper, lcd, oled"},
        {"--colors '#FFFFFF,#00000'",
         "--colors takes SET,CLEAR as #RRGGBB,#RRGGBB, not '#FFFFFF,#00000'"},
        {"--bogus", "unknown option '--bogus'"},
        {"stray", "unexpected argument 'stray'"},
        {"--ticks", "--ticks needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(run(std::string("--headless ") + c.arguments), 2);
        EXPECT_EQ(err, std::string("emulator: ") + c.message +
                           "\nTry 'emulator --help' for the options.\n");
        EXPECT_EQ(out, "");
    }
    EXPECT_EQ(run("--help"), 0);
    EXPECT_EQ(out.rfind("usage: emulator [options]\n", 0), 0u) << out;
}

TEST_F(Headless, OutputsThatCannotBeWrittenFail) {
    write_file(dir + "/file", "");
    EXPECT_EQ(run("--headless --ticks 1 --dump " + dir + "/file/frames"), 1);
    EXPECT_EQ(err,
              "emulator: " + dir + "/file/frames: cannot make the dump folder: Not a directory\n");
    EXPECT_EQ(run("--headless --ticks 1 --check " + dir + "/nowhere"), 1);
    EXPECT_NE(err.find("no such folder"), std::string::npos) << err;
    EXPECT_EQ(run("--headless --ticks 1 --record " + dir + "/nowhere/run.gif"), 1);
    EXPECT_EQ(err, "emulator: cannot open " + dir +
                       "/nowhere/run.gif for writing: No such file or directory\n");
    EXPECT_EQ(run("--headless --ticks 1 --keys missing.txt"), 1);
    EXPECT_EQ(err, "emulator: cannot open missing.txt: No such file or directory\n");
    EXPECT_EQ(run("--headless --ticks 1 --input missing.txt"), 1);
    EXPECT_EQ(err, "emulator: cannot open missing.txt: No such file or directory\n");
    write_file(dir + "/keys.txt", "1 up\n1 jump\n");
    EXPECT_EQ(run("--headless --ticks 1 --keys keys.txt"), 1);
    EXPECT_EQ(err, "emulator: keys.txt:2: unknown key 'jump'\n");
}

}  // namespace
