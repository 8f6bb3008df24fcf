// The emulator run headless with a controller's glass: the real driver on
// its model, frames of the glass after each refresh, refresh.log beside
// them, and the refresh-policy warnings.

#include <gtest/gtest.h>

#include <gif_lib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "temp_dir.h"

namespace {

using test_files::read_file;
using test_files::write_file;

class Glass : public ::testing::Test {
protected:
    int run(const std::string& arguments, const std::string& input = "") {
        write_file(dir + "/input", input);
        const std::string command = std::string(EMULATOR_PATH) + " --headless " + arguments +
                                    " <'" + dir + "/input' >'" + dir + "/stdout' 2>'" + dir +
                                    "/stderr'";
        const int raw = std::system(command.c_str());
        err = read_file(dir + "/stderr");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string frame(const std::string& folder, int tick) {
        char name[32];
        std::snprintf(name, sizeof name, "/tick-%04d.pbm", tick);
        return dir + "/" + folder + name;
    }
    std::string line(const std::string& text, int number) {
        std::size_t start = 0;
        for (int i = 1; i < number && start != std::string::npos; ++i) {
            start = text.find('\n', start);
            if (start != std::string::npos) ++start;
        }
        if (start == std::string::npos || start >= text.size()) return "";
        return text.substr(start, text.find('\n', start) - start);
    }

    const test_files::TempDir scratch{"glass"};
    const std::string dir = scratch.path();
    std::string err;
};

TEST_F(Glass, TheGlassShowsEachTicksFrameAndTheLogTellsTheRefreshes) {
    ASSERT_EQ(run("--ticks 10 --dump " + dir + "/ideal"), 0) << err;
    ASSERT_EQ(run("--ticks 10 --panel ssd1683 --dump " + dir + "/glass"), 0) << err;
    for (int tick = 1; tick <= 10; ++tick)
        EXPECT_EQ(read_file(frame("glass", tick)), read_file(frame("ideal", tick))) << tick;

    // begin: 11 bytes; a full refresh: two planes of 15000 bytes behind
    // 13 bytes of window each, then 8 bytes of update control.
    const std::string log = read_file(dir + "/glass/refresh.log");
    EXPECT_EQ(line(log, 1),
              "tick 1 full 0,0 400x300 busy 1200 ms, 30047 bytes; the refresh took 1200 ms, "
              "longer than the tick period of 500 ms");
    // The demo does not change until it inverts at tick 8; tick 2 waited for
    // the first refresh to end (at 500 + 1200 ms and a little for begin).
    EXPECT_EQ(line(log, 2).rfind("tick 2 none; composed ", 0), 0u) << log;
    EXPECT_EQ(line(log, 3).rfind("tick 8 full 0,0 400x300 busy 1200 ms, 30036 bytes", 0), 0u)
        << log;
    EXPECT_NE(err.find("emulator: tick 1: the refresh took 1200 ms"), std::string::npos) << err;

    // The same run again gives the same frames and log; --check passes.
    ASSERT_EQ(run("--ticks 10 --panel ssd1683 --check " + dir + "/glass"), 0) << err;

    // A changed log line fails the check, naming the line and its tick.
    std::string changed = log;
    changed.replace(changed.find("30036"), 5, "30037");
    write_file(dir + "/glass/refresh.log", changed);
    EXPECT_EQ(run("--ticks 10 --panel ssd1683 --check " + dir + "/glass"), 1);
    EXPECT_NE(err.find("refresh.log: line 3 differs\n  expected: tick 8 full 0,0 400x300 busy "
                       "1200 ms, 30037 bytes"),
              std::string::npos)
        << err;
}

TEST_F(Glass, TypingRefreshesPartiallyAndTheLimitWarns) {
    // Lines of 40 letters and Enter arrive one byte a pass (10 ms), so the
    // line on the screen differs at every tick: a full refresh, then partial
    // ones of the line's window.
    std::string typed;
    for (int i = 0; i < 15; ++i) typed += std::string(40, static_cast<char>('a' + i)) + "\n";
    ASSERT_EQ(run("--ticks 6 --panel uc8176 --partial-limit 1 --dump " + dir + "/uc", typed), 0)
        << err;
    const std::string log = read_file(dir + "/uc/refresh.log");
    EXPECT_EQ(line(log, 1).rfind("tick 1 full 0,0 400x300 busy 1600 ms", 0), 0u) << log;
    EXPECT_NE(log.find(" partial "), std::string::npos) << log;
    EXPECT_NE(log.find("busy 560 ms"), std::string::npos) << "the loaded waveform's time\n" << log;
    EXPECT_NE(log.find("2 partial refreshes in a row (limit 1): ghosts build up"),
              std::string::npos)
        << log;
    EXPECT_NE(err.find("2 partial refreshes in a row (limit 1)"), std::string::npos) << err;
}

// --record shows the flash: the five phases of tick 1's full refresh,
// 240 ms each, then tick 1's glass and tick 2's at the period.
TEST_F(Glass, RecordingShowsTheFlash) {
    ASSERT_EQ(run("--ticks 2 --panel ssd1683 --record " + dir + "/run.gif"), 0) << err;
    int code = 0;
    GifFileType* gif = DGifOpenFileName((dir + "/run.gif").c_str(), &code);
    ASSERT_NE(gif, nullptr) << GifErrorString(code);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    ASSERT_EQ(gif->ImageCount, 7);
    const auto count_set = [&](int image) {
        int set = 0;
        for (int i = 0; i < 400 * 300; ++i) set += gif->SavedImages[image].RasterBits[i] == 1;
        return set;
    };
    const auto delay = [&](int image) {
        GraphicsControlBlock control;
        DGifSavedExtensionToGCB(gif, image, &control);
        return control.DelayTime;
    };
    // Old (blank), inverted (all ink), all ink, all paper, new.
    EXPECT_EQ(count_set(0), 0);
    EXPECT_EQ(count_set(1), 120000);
    EXPECT_EQ(count_set(2), 120000);
    EXPECT_EQ(count_set(3), 0);
    EXPECT_GT(count_set(4), 0);
    EXPECT_LT(count_set(4), 120000);
    for (int image = 0; image < 5; ++image) EXPECT_EQ(delay(image), 24) << image;
    EXPECT_EQ(delay(5), 50);
    DGifCloseFile(gif, &code);
}

TEST_F(Glass, BadPanelNamesAreRefused) {
    EXPECT_EQ(run("--panel epd"), 2);
    EXPECT_NE(err.find("--panel 'epd' is not one of ideal, ssd1683, uc8176"), std::string::npos)
        << err;
}

}  // namespace
