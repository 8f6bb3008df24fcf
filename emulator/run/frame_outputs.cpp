/*
 * Sends each ticked frame to the dump files, the GIF and the comparison with references, and keeps
 * one failure state for them all. open() prepares the outputs, write_in_background() may then
 * start a writer thread, after_tick() and record_moment() hand over frames, and close() ends the
 * run. Dump and GIF work goes through run_or_queue(), which runs it at once or puts it in a
 * bounded queue that background_loop() empties in order. The mutex guards the queue, stopping and
 * background_error; write_failed, log_differed and check_ are touched from the caller's side
 * alone. A write error ends the run, while a difference from a reference is just remembered.
 */
#include "emulator/run/frame_outputs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "emulator/frames/frame_files.h"
#include "emulator/frames/gif_recorder.h"
#include "emulator/frames/pbm_format.h"
#include "emulator/frames/png_writer.h"
#include "emulator/frames/tick_files.h"
#include "renderer/packed_frame.h"

namespace {

// Frames the background writer may hold before a tick waits for it: enough
// to ride out a slow disk, few enough that memory stays small at any scale.
constexpr size_t most_waiting_frames = 8;

}  // namespace

namespace monopanel {

// The options are kept by reference, so they must outlive this object.
FrameOutputs::FrameOutputs(const PanelOptions& options_, int width_, int height_)
    : options(options_), width(width_), height(height_) {}

FrameOutputs::~FrameOutputs() { stop_writer(); }

// Lets the writer finish what is queued and then joins it. The joinable() test makes a second call
// do nothing, which happens when close() has run before the destructor.
void FrameOutputs::stop_writer() {
    if (!writer.joinable()) return;
    {
        // Set under the mutex so that the writer cannot test its wait condition, miss the change
        // and then sleep through the notification.
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    writer.join();
}

// Returns false so that a caller can report and give up in one statement.
bool FrameOutputs::fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", options.program.c_str(), message.c_str());
    return false;
}

bool FrameOutputs::open() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!options.dump_dir.empty()) {
        fs::create_directories(options.dump_dir, ec);
        // When ec is clear but the path is no folder there is no system message to show, so the
        // text for ENOTDIR stands in.
        if (ec || !fs::is_directory(options.dump_dir, ec))
            return fail(options.dump_dir + ": cannot make the dump folder: " +
                        (ec ? ec.message() : std::string(std::strerror(ENOTDIR))));
        // Ticks of an earlier, longer dump would pass for this run's.
        std::string error;
        if (!monopanel::remove_dumped_ticks(options.dump_dir, error)) return fail(error);
    }
    if (!options.check_dir.empty()) {
        if (!fs::is_directory(options.check_dir, ec))
            return fail(options.check_dir + ": no such folder of reference frames");
        // Without a chosen folder for differences, one is derived from the reference folder's
        // name.
        check_ = std::make_unique<monopanel::GoldenCheck>(
            options.check_dir,
            options.diff_dir.empty() ? monopanel::default_diff_dir(options.check_dir)
                                     : options.diff_dir,
            width, height, stderr);
    }
    if (!options.record_path.empty()) {
        recorder = std::make_unique<GifRecorder>();
        std::string error;
        if (!recorder->open(options.record_path, width, height, options.look, options.period_ms,
                            error)) {
            // Dropped so that the other methods, which test recorder, behave as if no recording
            // was asked for.
            recorder.reset();
            return fail(error);
        }
    }
    return true;
}

void FrameOutputs::write_in_background() {
    // Call this after open(), which makes the recorder tested here. With neither a dump nor a GIF
    // there is nothing to write, so no thread starts and frames take the direct path.
    if (writer.joinable() || (options.dump_dir.empty() && !recorder)) return;
    writer = std::thread([this] { background_loop(); });
}

// The writer thread's body. It holds the lock except while a job runs, and it goes on with later
// jobs after a failure, so a caller waiting in queue() still gets room.
void FrameOutputs::background_loop() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !jobs.empty(); });
        // The wait ends with an empty queue only when stopping is set; jobs still queued at that
        // point are run first.
        if (jobs.empty()) return;
        // The job is moved out but its emptied slot stays in the queue until the write is over.
        // The limit of 8 therefore counts the job being written: one running and at most seven
        // behind it.
        auto job = std::move(jobs.front());
        lock.unlock();
        std::string error;
        const bool written = job(error);
        lock.lock();
        jobs.pop_front();
        // Later errors are dropped, since they often follow from the first.
        if (!written && background_error.empty()) background_error = error;
        // The one condition variable serves both sides: this wakes a caller waiting for room, as
        // queue() wakes the writer.
        changed.notify_all();
    }
}

// Runs on the caller's thread or the writer's. The first failure skips the rest, so a PBM that
// cannot be written leaves the PNG and the GIF frame of that tick undone.
bool FrameOutputs::write_frame(int tick, const uint8_t* bits, std::string& error) {
    if (!options.dump_dir.empty()) {
        if (!write_pbm(monopanel::tick_file(options.dump_dir, tick, ".pbm"), bits, width, height,
                       error) ||
            !write_frame_png(monopanel::tick_file(options.dump_dir, tick, ".png"), bits, width,
                             height, options.look, error))
            return false;
    }
    return !recorder || recorder->add_frame(bits, error);
}

// A failed write surfaces here at a later call than the one that queued it. The new job is then
// discarded.
bool FrameOutputs::queue(std::function<bool(std::string&)> job) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return jobs.size() < most_waiting_frames; });
    if (!background_error.empty()) {
        // Marks the error as reported, so close() does not print it a second time.
        write_failed = true;
        return fail(background_error);
    }
    jobs.push_back(std::move(job));
    changed.notify_all();
    return true;
}

bool FrameOutputs::run_or_queue(const uint8_t* bits,
                                std::function<bool(const uint8_t*, std::string&)> job) {
    // Whether the thread is joinable serves as the switch between the two modes.
    if (writer.joinable()) {
        // The job owns its copy: the loop reuses its frame at the next tick.
        return queue([job = std::move(job),
                      frame = std::vector<uint8_t>(bits, bits + packed_frame_size(width, height))](
                         std::string& why) { return job(frame.data(), why); });
    }
    std::string error;
    if (job(bits, error)) return true;
    write_failed = true;
    return fail(error);
}

bool FrameOutputs::after_tick(int tick, const uint8_t* bits) {
    // Kept before anything can fail; close() passes it on as the end of the checked range.
    last_tick = tick;
    if (!run_or_queue(bits, [this, tick](const uint8_t* frame, std::string& why) {
            return write_frame(tick, frame, why);
        }))
        return false;
    std::string error;
    // Here false means that the check itself could not do its work. A frame that merely differs
    // comes back as true and shows up through differed().
    if (check_ && !check_->check(tick, bits, error)) {
        write_failed = true;
        return fail(error);
    }
    return true;
}

bool FrameOutputs::record_moment(const uint8_t* bits, int delay_ms) {
    if (!recorder) return true;
    // In the frames' order, on the writer's thread when there is one, like
    // every GIF frame.
    return run_or_queue(bits, [this, delay_ms](const uint8_t* frame, std::string& why) {
        return recorder->add_frame(frame, delay_ms, why);
    });
}

// The lines bring their own newlines, so they are joined as they are. Only a failed dump returns
// false; a missing, unreadable or different reference sets log_differed and returns true.
bool FrameOutputs::refresh_log(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    if (!options.dump_dir.empty()) {
        std::string error;
        if (!write_file_bytes(options.dump_dir + "/refresh.log",
                              std::vector<uint8_t>(text.begin(), text.end()), error))
            return fail(error);
    }
    if (options.check_dir.empty()) return true;
    const std::string path = options.check_dir + "/refresh.log";
    std::error_code missing;
    // symlink_status does not follow links, so a link whose target is gone counts as present and
    // gets its message from the read below.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, missing))) {
        log_differed = true;
        std::fprintf(stderr, "refresh.log: no reference %s\n", path.c_str());
        return true;
    }
    // Like the frames' references, only a regular file, and no more of it
    // than the log and a margin: past that it differs anyway, and the first
    // line that differs is within what was read.
    std::vector<uint8_t> bytes;
    std::string error;
    if (!read_regular_file_start(path, text.size() + 4096, bytes, error)) {
        log_differed = true;
        std::fprintf(stderr, "refresh.log: %s\n", error.c_str());
        return true;
    }
    const std::string expected(bytes.begin(), bytes.end());
    if (expected == text) return true;
    log_differed = true;
    // The first line that differs, with its number (the line names its tick).
    std::size_t line = 1, start = 0;
    while (true) {
        const std::size_t a_end = expected.find('\n', start), b_end = text.find('\n', start);
        const std::string a =
            expected.substr(start, a_end == std::string::npos ? std::string::npos : a_end - start);
        const std::string b =
            text.substr(start, b_end == std::string::npos ? std::string::npos : b_end - start);
        if (a != b || a_end != b_end) {
            std::fprintf(stderr, "refresh.log: line %zu differs\n  expected: %s\n  actual:   %s\n",
                         line, start < expected.size() ? a.c_str() : "(no more lines)",
                         start < text.size() ? b.c_str() : "(no more lines)");
            return true;
        }
        // Never reached with npos: two equal last lines would make the whole texts equal, and that
        // case returned earlier.
        start = a_end + 1;
        ++line;
    }
}

bool FrameOutputs::close(bool completed) {
    bool closed = true;
    if (writer.joinable()) {
        // The writer must end before the recorder is closed, as queued jobs still add frames to
        // it. After the join, background_error can be read without the lock.
        stop_writer();
        if (!background_error.empty() && !write_failed) {
            write_failed = true;
            closed = fail(background_error);
        }
    }
    if (recorder) {
        std::string error;
        if (!recorder->close(error)) closed = fail(error);
        recorder.reset();
    }
    // A run that was cut short or failed has not reached all its ticks, so references beyond the
    // last one would mean nothing.
    if (check_ && completed && !write_failed) check_->finish(last_tick);
    return closed;
}

}  // namespace monopanel
