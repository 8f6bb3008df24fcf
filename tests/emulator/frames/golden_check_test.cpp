// Golden checks say what happened, one line each, and keep their difference
// images out of the reference folder.

#include "emulator/frames/golden_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "emulator/frames/tick_files.h"
#include "frame_test_support.h"

namespace {

using frame_test::pack;
using frame_test::read_image_or_fail;
using frame_test::TempDir;
using frame_test::write_file;
using monopanel::GoldenCheck;

// The reference frame of the cases: a 4 x 2 panel, written by hand as a
// plain PBM (1 is a set pixel).
const char* const reference_pbm = "P1\n4 2\n1 1 0 0\n0 0 1 1\n";

// What a check printed, read back from a temporary stream.
class Messages {
public:
    // The stream belongs to this object and is closed with it, so a Messages has to outlive the
    // check that prints to it. Callers declare it first for that reason.
    Messages() : file(std::tmpfile()) {}
    ~Messages() { std::fclose(file); }
    std::FILE* stream() { return file; }
    // Flushes before rewinding, because C requires that step between writing and reading one
    // stream. Reading runs to the end of the file and returns all that was printed so far.
    std::string text() {
        std::fflush(file);
        std::rewind(file);
        std::string all;
        // c is an int so that EOF stays distinct from every byte value.
        for (int c; (c = std::fgetc(file)) != EOF;) all += static_cast<char>(c);
        return all;
    }

private:
    std::FILE* file;
};

struct CheckRun {
    std::string messages;
    bool failed = false;
};

// Checks the frames, one a tick, against a folder that holds reference_pbm
// for each of reference_ticks.
CheckRun check_run(const TempDir& dir, const std::vector<long>& reference_ticks,
                   const std::vector<std::vector<std::string>>& frames) {
    // The references and the difference images get sibling folders, so a test can look at each
    // alone. Only the reference folder is made here.
    const std::string golden = dir.file("golden");
    std::filesystem::create_directories(golden);
    for (long tick : reference_ticks)
        write_file(monopanel::tick_file(golden, static_cast<int>(tick), ".pbm"), reference_pbm);
    Messages messages;
    GoldenCheck check(golden, dir.file("diff"), 4, 2, messages.stream());
    // Ticks count from 1: the increment comes before the call, so the first frame is checked as
    // tick 1 and tick ends as the number of the last one.
    int tick = 0;
    for (const auto& art : frames) {
        std::string error;
        // A differing frame or a missing reference still returns true. Such results show in the
        // messages and in failed(), not in error.
        EXPECT_TRUE(check.check(++tick, pack(art).data(), error)) << error;
    }
    // The closing step prints the summary, or names the references past the last tick. It can turn
    // a run of equal frames into a failed one, so failed() is read after it.
    check.finish(tick);
    return {messages.text(), check.failed()};
}

// Compares the whole output, so an additional line fails as well. The "checked" summary appears
// only in the cases where nothing went wrong.
TEST(GoldenCheck, SaysWhatHappenedInOneLineEach) {
    const std::vector<std::string> same = {"##..", "..##"};
    struct Case {
        const char* what;
        std::vector<long> references;
        std::vector<std::vector<std::string>> frames;
        std::string expected;  // GOLDEN and DIFF stand for the folders
        bool failed;
    };
    // Pixels are counted row by row from the top left, and "first" is the earliest in that order.
    // In "missing and extra", (1, 0) is missing while (3, 0) and (0, 1) are extra: 3 pixels, the
    // first at (1, 0).
    const Case cases[] = {
        {"all equal", {1, 2}, {same, same}, "checked 2 ticks against GOLDEN: all equal\n", false},
        {"one tick", {1}, {same}, "checked 1 tick against GOLDEN: all equal\n", false},
        {"one extra pixel",
         {1, 2},
         {same, {"##..", ".###"}},
         "tick 2: 1 pixel differs (0 missing, 1 extra), first at (1, 1); diff: "
         "DIFF/tick-0002.diff.png\n",
         true},
        {"missing and extra",
         {1},
         {{"#..#", "#.##"}},
         "tick 1: 3 pixels differ (1 missing, 2 extra), first at (1, 0); diff: "
         "DIFF/tick-0001.diff.png\n",
         true},
        {"a missing reference",
         {1},
         {same, same},
         "tick 2: cannot open GOLDEN/tick-0002.pbm: No such file or directory\n",
         true},
        {"references beyond the run",
         {1, 2, 3, 12},
         {same, same},
         "GOLDEN/tick-0003.pbm was not produced\nGOLDEN/tick-0012.pbm was not produced\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps references and difference images of one case from
        // counting in the next.
        TempDir dir("golden");
        const CheckRun run = check_run(dir, c.references, c.frames);
        std::string expected = c.expected;
        // The temporary path is known only at run time, so the words are swapped for the real
        // folders here. The inner loop repeats because a word can occur twice, as GOLDEN does when
        // two references were not produced.
        for (const auto& [word, path] :
             {std::pair<std::string, std::string>{"GOLDEN", dir.file("golden")},
              {"DIFF", dir.file("diff")}})
            for (size_t at; (at = expected.find(word)) != std::string::npos;)
                expected.replace(at, word.size(), path);
        EXPECT_EQ(run.messages, expected);
        EXPECT_EQ(run.failed, c.failed);
    }
}

TEST(GoldenCheck, ReferenceOfAnotherSizeIsOneLine) {
    TempDir dir("golden");
    const std::string golden = dir.file("golden");
    std::filesystem::create_directories(golden);
    // A valid 2 x 2 picture, so the complaint is about its size and not its format.
    write_file(golden + "/tick-0001.pbm", "P1\n2 2\n1 1 0 0\n");
    Messages messages;
    GoldenCheck check(golden, dir.file("diff"), 4, 2, messages.stream());
    std::string error;
    ASSERT_TRUE(check.check(1, pack({"....", "...."}).data(), error)) << error;
    // finish() is not called, so this is the output of the one check alone.
    EXPECT_EQ(messages.text(),
              "tick 1: " + golden + "/tick-0001.pbm is 2 x 2, but the panel is 4 x 2\n");
    EXPECT_TRUE(check.failed());
    // Pictures of different sizes are not compared pixel by pixel, so there is no difference to
    // draw and the folder is not even created.
    EXPECT_FALSE(std::filesystem::exists(dir.file("diff")));
}

// The difference image lies in the diff folder and shows which pixels went
// missing and which came extra; the reference folder gains nothing.
TEST(GoldenCheck, DiffImageGoesToItsOwnFolder) {
    TempDir dir("golden");
    check_run(dir, {1}, {{"#..#", "#.##"}});
    EXPECT_EQ(monopanel::ticks_in_folder(dir.file("golden"), ".diff.png"), std::vector<long>{});
    // The count catches a stray file under any name, where the line above looks for difference
    // images only. The one entry is the reference itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("golden")),
                            std::filesystem::directory_iterator()),
              1);
    const RgbaImage diff = read_image_or_fail(dir.file("diff/tick-0001.diff.png"));
    // One picture pixel for each panel pixel. These must hold before hex_at reads fixed positions.
    ASSERT_EQ(diff.width, 4);
    ASSERT_EQ(diff.height, 2);
    // Reference ##.. / ..##, frame #..# / #.##: (1,0) missing, (3,0) and (0,1) extra.
    const std::string missing = "FF0000", extra = "2070FF", equal_set = "404040",
                      equal_clear = "000000";
    const std::string expected[2][4] = {{equal_set, missing, equal_clear, extra},
                                        {extra, equal_clear, equal_set, equal_set}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(frame_test::hex_at(diff, x, y), expected[y][x])
                << "(" << x << ", " << y << ")";
}

// A diff from an earlier failing run is removed once the tick is equal again.
TEST(GoldenCheck, EqualTickRemovesItsOldDiff) {
    TempDir dir("golden");
    std::filesystem::create_directories(dir.file("diff"));
    // Only the name matters here: the old file is removed without being a real PNG.
    write_file(dir.file("diff/tick-0001.diff.png"), "old");
    const CheckRun run = check_run(dir, {1}, {{"##..", "..##"}});
    EXPECT_FALSE(run.failed);
    EXPECT_FALSE(std::filesystem::exists(dir.file("diff/tick-0001.diff.png")));
}

TEST(GoldenCheck, DefaultDiffFolderIsNamedAfterTheReferences) {
    struct Case {
        const char* reference;
        const char* diff;
    };
    // Only the last part of the path is used, a closing slash is ignored, and the result has no
    // folder of its own, so it is relative to the working directory. "." and ".." give no usable
    // name and fall back to "golden".
    const Case cases[] = {
        {"golden", "golden-diff"},
        {"golden/", "golden-diff"},
        {"/src/app/frames", "frames-diff"},
        {"../tests/golden/", "golden-diff"},
        {".", "golden-diff"},
        {"..", "golden-diff"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(monopanel::default_diff_dir(c.reference), c.diff) << c.reference;
}

TEST(TickFiles, OnlyTheirOwnNamesCount) {
    struct Case {
        const char* name;
        const char* suffix;
        long tick;
    };
    // 0 means "not a tick file", which works because ticks start at 1. Numbers are padded to four
    // digits and grow longer only when needed, so tick 7 has one valid name: 007 is too short and
    // 00007 too long. A difference image is not taken for a dumped .png.
    const Case cases[] = {
        {"tick-0007.pbm", ".pbm", 7},
        {"tick-12345.pbm", ".pbm", 12345},
        {"tick-0007.png", ".png", 7},
        {"tick-0007.diff.png", ".png", 0},
        {"tick-0007.diff.png", ".diff.png", 7},
        {"tick-007.pbm", ".pbm", 0},
        {"tick-00007.pbm", ".pbm", 0},
        {"tick-0000.pbm", ".pbm", 0},
        {"tick-0007.pbm.partial", ".pbm", 0},
        {"Tick-0007.pbm", ".pbm", 0},
        {"tick-00a7.pbm", ".pbm", 0},
        {"tick-0007.pbm", ".png", 0},
        {"notes.pbm", ".pbm", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(monopanel::tick_of_file_name(c.name, c.suffix), c.tick)
            << c.name << " " << c.suffix;
}

// A dump removes only the tick frames an earlier dump left, so a folder
// re-dumped with fewer ticks holds no stale ones; other files stay.
TEST(TickFiles, RemovingAnEarlierDumpLeavesOtherFiles) {
    TempDir dir("dump");
    // Ticks 1 and 9 have a .pbm and a .png each, and those four go. The other four differ in
    // suffix, padding or name.
    for (const char* name : {"tick-0001.pbm", "tick-0001.png", "tick-0009.pbm", "tick-0009.png",
                             "tick-0002.diff.png", "README", "tick-1.pbm", "typed.txt"})
        write_file(dir.file(name), "x");
    std::string error;
    ASSERT_TRUE(monopanel::remove_dumped_ticks(dir.path(), error)) << error;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"README", "tick-0002.diff.png", "tick-1.pbm",
                                              "typed.txt"}));
}

}  // namespace
