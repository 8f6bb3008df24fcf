#include "emulator/run/frame_outputs.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "emulator/frames/frame_files.h"
#include "emulator/frames/gif_recorder.h"
#include "emulator/frames/pbm_format.h"
#include "renderer/packed_frame.h"

namespace monopanel {

FrameOutputs::FrameOutputs(const PanelOptions& options_, int width_, int height_)
    : options(options_), width(width_), height(height_) {}

FrameOutputs::~FrameOutputs() = default;

std::string tick_file(const std::string& dir, int tick, const char* suffix) {
    char name[32];
    std::snprintf(name, sizeof name, "tick-%04d%s", tick, suffix);
    return dir + "/" + name;
}

bool FrameOutputs::fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", options.program.c_str(), message.c_str());
    return false;
}

bool FrameOutputs::open() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!options.dump_dir.empty()) {
        fs::create_directories(options.dump_dir, ec);
        if (ec || !fs::is_directory(options.dump_dir, ec))
            return fail(options.dump_dir + ": cannot make the dump folder" +
                        (ec ? ": " + ec.message() : ""));
    }
    if (!options.check_dir.empty() && !fs::is_directory(options.check_dir, ec))
        return fail(options.check_dir + ": no such folder of reference frames");
    if (!options.record_path.empty()) {
        recorder = std::make_unique<GifRecorder>();
        std::string error;
        if (!recorder->open(options.record_path, width, height, options.look, options.period_ms,
                            error)) {
            recorder.reset();
            return fail(error);
        }
    }
    return true;
}

bool FrameOutputs::after_tick(int tick, const uint8_t* bits) {
    std::string error;
    if (!options.dump_dir.empty()) {
        if (!write_pbm(tick_file(options.dump_dir, tick, ".pbm"), bits, width, height, error) ||
            !write_frame_png(tick_file(options.dump_dir, tick, ".png"), bits, width, height,
                             options.look, error))
            return fail(error);
    }
    if (!options.check_dir.empty() && !check(tick, bits)) return false;
    if (recorder && !recorder->add_frame(bits, error)) return fail(error);
    return true;
}

bool FrameOutputs::check(int tick, const uint8_t* bits) {
    const std::string reference = tick_file(options.check_dir, tick, ".pbm");
    const std::string diff_path = tick_file(options.check_dir, tick, ".diff.png");
    std::vector<uint8_t> expected;
    int ref_width = 0, ref_height = 0;
    std::string error;
    FrameDifference difference;
    // At most what a reference of the panel's size can take: a reference
    // that is a device, a FIFO or a huge file is refused, not read.
    if (!read_pbm(reference, expected, ref_width, ref_height, error,
                  pbm_file_limit(width, height)) ||
        ref_width != width || ref_height != height) {
        if (error.empty())
            error = reference + ": " + std::to_string(ref_width) + " x " +
                    std::to_string(ref_height) + ", but the panel is " + std::to_string(width) +
                    " x " + std::to_string(height);
        std::fprintf(stderr, "tick %d: no usable reference: %s\n", tick, error.c_str());
        // Without a reference every pixel is in question; the diff then
        // shows the frame itself in blue on red.
        expected.assign(bits, bits + packed_frame_size(width, height));
        for (uint8_t& byte : expected) byte = static_cast<uint8_t>(~byte);
        difference.differing = static_cast<long>(width) * height;
        difference.first_x = 0;
        difference.first_y = 0;
    } else {
        difference = compare_frames(expected.data(), bits, width, height);
    }

    if (difference.differing == 0) {
        // A diff left from an earlier failing run would only mislead.
        std::remove(diff_path.c_str());
        return true;
    }
    any_difference = true;
    std::fprintf(stderr, "tick %d: %ld pixels differ, first at (%d, %d)\n", tick,
                 difference.differing, difference.first_x, difference.first_y);
    if (!write_diff_png(diff_path, expected.data(), bits, width, height, error)) return fail(error);
    return true;
}

bool FrameOutputs::close() {
    if (!recorder) return true;
    std::string error;
    const bool closed = recorder->close(error);
    recorder.reset();
    return closed || fail(error);
}

}  // namespace monopanel
