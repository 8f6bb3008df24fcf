/*
 * Checks each tick's frame against its PBM reference and keeps one flag that any mismatch sets for
 * good. check is called for each tick and finish once afterwards, since only then is it known
 * which references were never reached. A bad or missing reference is a finding, printed and
 * counted while the run goes on; a false return is kept for a diff that cannot be written.
 */
#include "emulator/frames/golden_check.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "emulator/frames/frame_files.h"
#include "emulator/frames/tick_files.h"

namespace monopanel {

GoldenCheck::GoldenCheck(std::string reference_dir_, std::string diff_dir_, int width_, int height_,
                         std::FILE* messages_)
    : reference_dir(std::move(reference_dir_)),
      diff_dir(std::move(diff_dir_)),
      width(width_),
      height(height_),
      messages(messages_) {}

bool GoldenCheck::check(int tick, const uint8_t* bits, std::string& error) {
    const std::string reference = tick_file(reference_dir, tick, ".pbm");
    const std::string diff_path = tick_file(diff_dir, tick, ".diff.png");
    std::vector<uint8_t> expected;
    int ref_width = 0, ref_height = 0;
    // Kept apart from error, because a reference that cannot be read is reported in messages and
    // still returns true.
    std::string why;
    // At most what a reference of the panel's size can take: a reference
    // that is a device, a FIFO or a huge file is refused, not read.
    if (!read_pbm(reference, expected, ref_width, ref_height, why, pbm_file_limit(width, height))) {
        any_failure = true;
        std::fprintf(messages, "tick %d: %s\n", tick, why.c_str());
        return true;
    }
    // Must come before compare_frames, which reads both buffers at the panel's size; a smaller
    // reference would be read past its end.
    if (ref_width != width || ref_height != height) {
        any_failure = true;
        std::fprintf(messages, "tick %d: %s is %d x %d, but the panel is %d x %d\n", tick,
                     reference.c_str(), ref_width, ref_height, width, height);
        return true;
    }

    const FrameDifference difference = compare_frames(expected.data(), bits, width, height);
    std::error_code ec;
    if (difference.differing == 0) {
        // A diff left from an earlier failing run would only mislead.
        std::filesystem::remove(diff_path, ec);
        return true;
    }
    // Set before the diff is written, so failed() holds even if writing it fails.
    any_failure = true;
    std::filesystem::create_directories(diff_dir, ec);
    if (ec) {
        error = "cannot make the diff folder " + diff_dir + ": " + ec.message();
        return false;
    }
    if (!write_diff_png(diff_path, expected.data(), bits, width, height, error)) return false;
    std::fprintf(messages,
                 "tick %d: %ld %s (%ld missing, %ld extra), first at (%d, %d); diff: %s\n", tick,
                 difference.differing,
                 difference.differing == 1 ? "pixel differs" : "pixels differ", difference.missing,
                 difference.extra, difference.first_x, difference.first_y, diff_path.c_str());
    return true;
}

void GoldenCheck::finish(int ticks_run) {
    for (long tick : ticks_in_folder(reference_dir, ".pbm")) {
        // After 4 ticks, a reference for tick 5 is reported here; one missing among the first 4
        // was already reported by check.
        if (tick <= ticks_run) continue;
        any_failure = true;
        std::fprintf(messages, "%s was not produced\n",
                     tick_file(reference_dir, static_cast<int>(tick), ".pbm").c_str());
    }
    if (!any_failure)
        std::fprintf(messages, "checked %d %s against %s: all equal\n", ticks_run,
                     ticks_run == 1 ? "tick" : "ticks", reference_dir.c_str());
}

std::string default_diff_dir(const std::string& reference_dir) {
    // Normalising first lets "a/b/../golden/" become "a/golden/", whose empty file name is dropped
    // below, giving "golden-diff". Paths with no usable name, such as "." or "/", give the same.
    std::filesystem::path path = std::filesystem::path(reference_dir).lexically_normal();
    if (!path.has_filename()) path = path.parent_path();  // "golden/"
    std::string name = path.filename().string();
    if (name.empty() || name == "." || name == "..") name = "golden";
    return name + "-diff";
}

}  // namespace monopanel
