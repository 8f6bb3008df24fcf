#ifndef MONOPANEL_EMULATOR_CONTROLLER_MODELS_PANEL_STREAM_H
#define MONOPANEL_EMULATOR_CONTROLLER_MODELS_PANEL_STREAM_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "emulator/controller_models/controller_model.h"

namespace monopanel {

// Plays a recorded panel stream (panel/README.md) into a controller model,
// one line a record:
//
//   R           the reset pulse
//   C 12        a command byte
//   D 3 2B0100  data bytes: the count, then the bytes in hex
//   T 1234      optional: the following records arrive at 1234 ms
//   # text      a note; blank lines are skipped too
//
// Without T lines each record is taken to arrive once BUSY has released, as
// a driver waits for it; once a stream gives times, records arrive at them,
// and one that comes while BUSY is held is the model's protocol error.
class PanelStreamReader {
public:
    explicit PanelStreamReader(ControllerModel& model) : model_(model) {}

    // Feeds text in pieces of any size; every complete line is played.
    // False, with the line number, at the first malformed line.
    bool feed(const char* text, std::size_t size, std::string& error);
    // Plays a last line that has no newline.
    bool finish(std::string& error);

    long lines() const { return line_number_; }

private:
    bool play(const std::string& line, std::string& error);

    ControllerModel& model_;
    std::string partial_;
    long line_number_ = 0;
    bool timed_ = false;
};

}  // namespace monopanel

#endif
