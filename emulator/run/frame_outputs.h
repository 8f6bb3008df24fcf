#ifndef MONOPANEL_EMULATOR_FRAME_OUTPUTS_H
#define MONOPANEL_EMULATOR_FRAME_OUTPUTS_H

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "emulator/frames/golden_check.h"
#include "emulator/run/panel_options.h"

namespace monopanel {

class GifRecorder;

// What happens to each ticked frame besides being shown: --dump, --check and
// --record. Messages go to standard error, those of --check as they are and
// the others prefixed with the program's name.
class FrameOutputs {
public:
    FrameOutputs(const PanelOptions& options, int width, int height);
    ~FrameOutputs();

    // Creates the dump folder and removes an earlier dump's tick files from
    // it, finds the check folder and starts the GIF; false after printing why.
    bool open();

    // Writes the dump and the GIF on a thread of their own from now on, so
    // that a window's loop never waits for them; the check stays in the
    // caller's thread, in tick order with its messages.
    void write_in_background();

    // The frame of tick number tick (from 1). False, after printing why, when
    // an output cannot be written: the run should end. A frame that differs
    // from its reference prints its line and only sets differed().
    bool after_tick(int tick, const uint8_t* bits);

    // With a controller's glass and --record: a picture of the glass during
    // a refresh, shown in the GIF for delay_ms before the tick's own frame.
    bool record_moment(const uint8_t* bits, int delay_ms);

    // With a controller's glass: writes DIR/refresh.log for --dump, and for
    // --check compares it with the reference's, reporting the first line that
    // differs (which sets differed()). false when it cannot be written.
    bool refresh_log(const std::vector<std::string>& lines);

    // Waits for the writes still under way and finishes the GIF; after a
    // completed run also reports the references beyond the last tick and,
    // when all were equal, says so. False after printing why an output
    // failed.
    bool close(bool completed = true);

    bool differed() const { return log_differed || (check_ && check_->failed()); }

private:
    bool write_frame(int tick, const uint8_t* bits, std::string& error);
    // Hands a job to the background writer once there is room in its queue;
    // false, with the failure reported, when the writer has failed.
    bool queue(std::function<bool(std::string&)> job);
    // Runs a job on the frame now, or queues it with a copy of the frame
    // when the background writer is running; false, reported, on failure.
    bool run_or_queue(const uint8_t* bits, std::function<bool(const uint8_t*, std::string&)> job);
    // Ends the background writer once its queue is done, if it runs.
    void stop_writer();
    bool fail(const std::string& message);
    void background_loop();

    const PanelOptions& options;
    const int width, height;
    std::unique_ptr<GifRecorder> recorder;
    std::unique_ptr<monopanel::GoldenCheck> check_;
    int last_tick = 0;
    bool write_failed = false;
    bool log_differed = false;  // refresh.log differs from its reference

    // The background writer: frames waiting in tick order, and the first
    // error it met.
    std::thread writer;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<bool(std::string&)>> jobs;
    bool stopping = false;
    std::string background_error;
};

}  // namespace monopanel

#endif
