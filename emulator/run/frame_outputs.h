#ifndef MONOPANEL_EMULATOR_FRAME_OUTPUTS_H
#define MONOPANEL_EMULATOR_FRAME_OUTPUTS_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "emulator/run/panel_options.h"

namespace monopanel {

class GifRecorder;

// What happens to each ticked frame besides being shown: --dump, --check and
// --record. Messages go to standard error, prefixed with the program's name.
class FrameOutputs {
public:
    FrameOutputs(const PanelOptions& options, int width, int height);
    ~FrameOutputs();

    // Creates the dump folder, finds the check folder and starts the GIF;
    // false after printing why.
    bool open();

    // The frame of tick number tick (from 1). False, after printing why, when
    // an output cannot be written: the run should end. A frame that differs
    // from its reference prints its line and only sets differed().
    bool after_tick(int tick, const uint8_t* bits);

    // With a controller's glass: writes DIR/refresh.log for --dump, and for
    // --check compares it with the reference's, reporting the first line that
    // differs (which sets differed()). false when it cannot be written.
    bool refresh_log(const std::vector<std::string>& lines);

    // Finishes the GIF; false after printing why.
    bool close();

    bool differed() const { return any_difference; }

private:
    bool check(int tick, const uint8_t* bits);
    bool fail(const std::string& message);

    const PanelOptions& options;
    const int width, height;
    std::unique_ptr<GifRecorder> recorder;
    bool any_difference = false;
};

// "DIR/tick-0007.pbm" for folder DIR, tick 7 and suffix ".pbm".
std::string tick_file(const std::string& dir, int tick, const char* suffix);

}  // namespace monopanel

#endif
