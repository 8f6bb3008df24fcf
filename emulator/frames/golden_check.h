#ifndef MONOPANEL_EMULATOR_FRAMES_GOLDEN_CHECK_H
#define MONOPANEL_EMULATOR_FRAMES_GOLDEN_CHECK_H

#include <cstdint>
#include <cstdio>
#include <string>

namespace monopanel {

// Compares the frames of a run with the reference frames in a folder
// (tick-0001.pbm, tick-0002.pbm, ...) and says what happened, one line each,
// such as
//
//   checked 4 ticks against golden: all equal
//
// or, for a frame that differs, a reference that is missing and a frame that
// was not produced,
//
//   tick 7: 3 pixels differ (1 missing, 2 extra), first at (200, 200); diff: ...
//   tick 3: cannot open golden/tick-0003.pbm: No such file or directory
//   golden/tick-0005.pbm was not produced
//
// A difference image goes to the diff folder, never to the references.
class GoldenCheck {
public:
    GoldenCheck(std::string reference_dir, std::string diff_dir, int width, int height,
                std::FILE* messages);

    // Compares the frame of one tick with its reference. False, with the
    // reason in error, only when the difference image cannot be written.
    bool check(int tick, const uint8_t* bits, std::string& error);

    // After the last tick: a reference beyond it is a failure; when nothing
    // failed, the one line that says so.
    void finish(int ticks_run);

    bool failed() const { return any_failure; }

private:
    const std::string reference_dir, diff_dir;
    const int width, height;
    std::FILE* const messages;
    bool any_failure = false;
};

// Where difference images go unless --diff says: a folder in the current
// directory named after the reference folder ("golden" gives "golden-diff").
std::string default_diff_dir(const std::string& reference_dir);

}  // namespace monopanel

#endif
