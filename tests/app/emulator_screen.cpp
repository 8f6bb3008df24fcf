/*
 * Builds the pixels the emulator's window should show and polls the X display until a capture
 * equals one of them. Both sides are row-major arrays with one value per pixel, 1 for white and 0
 * for black. Captures are compared for exact equality while waiting; the slower conversion to text
 * rows is done only to explain a mismatch.
 */
#include "emulator_screen.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "app/demo_screen.h"
#include "app/display_size.h"
#include "host_process.h"
#include "pixel_pattern.h"
#include "renderer/low_level_render.h"

using namespace monopanel;

WindowPixels expected_screen(const std::string& line, bool inverted) {
    // The renderer and the composer are given the same buffer, which must outlive both uses; the
    // loop below then reads the finished frame from it.
    std::vector<uint8_t> bits(bit_buffer_size);
    LowLevelRenderer renderer(bits.data(), display_width, display_height);
    compose_demo_screen(renderer, bits.data(), line.c_str(), inverted);
    // The classic theme, written out here rather than taken from the
    // window's own conversion: a set pixel is white (1), a clear one black.
    WindowPixels screen(display_pixel_count);
    for (int y = 0; y < display_height; ++y) {
        for (int x = 0; x < display_width; ++x)
            screen[static_cast<size_t>(y) * display_width + x] =
                get_packed_pixel(bits.data(), display_width, x, y) ? 1 : 0;
    }
    return screen;
}

// Any value other than 0 makes this false, and an empty vector gives true.
bool all_black(const WindowPixels& s) {
    for (uint8_t v : s)
        if (v != 0) return false;
    return true;
}

namespace {

// White is the panel's set colour.
pixel_pattern::Art as_art(const WindowPixels& s) {
    // Indexes without checking the size, so the caller must pass display_pixel_count values, as
    // same_screen() makes sure. A value other than 0 or 1 becomes '?' and so stands out in the
    // report.
    pixel_pattern::Art rows;
    for (int y = 0; y < display_height; ++y) {
        std::string row;
        for (int x = 0; x < display_width; ++x) {
            const uint8_t v = s[static_cast<size_t>(y) * display_width + x];
            row += v == 1 ? '#' : v == 0 ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

::testing::AssertionResult same_screen(const WindowPixels& expected, const WindowPixels& actual) {
    const size_t pixels = display_pixel_count;
    if (expected.size() != pixels || actual.size() != pixels)
        return ::testing::AssertionFailure()
               << "a capture holds " << actual.size() << " pixels and the expected screen "
               << expected.size() << ", not " << display_pixel_count;
    return pixel_pattern::same_art(as_art(expected), as_art(actual));
}

// With several matching candidates the lowest index wins. A time-out adds a non-fatal failure, so
// the caller keeps running and has to handle -1 itself.
int wait_for_screen(XScreen& display, unsigned long window,
                    const std::vector<WindowPixels>& candidates, const char* what,
                    WindowPixels* last) {
    WindowPixels seen_last;
    int found = -1;
    const bool seen = wait_until([&] {
        seen_last = display.capture(window, display_width, display_height);
        // An empty capture is not an error here, just a reason to try again.
        if (seen_last.empty()) return false;
        for (size_t i = 0; i < candidates.size(); ++i) {
            // A half-drawn window equals no candidate and is simply captured again on the next
            // poll.
            if (seen_last == candidates[i]) {
                found = static_cast<int>(i);
                return true;
            }
        }
        return false;
    });
    if (!seen) {
        std::string report = std::string("never saw ") + what + "\n";
        // If the final capture was empty there is nothing to compare, and the report only names
        // what was awaited.
        if (!seen_last.empty()) {
            for (size_t i = 0; i < candidates.size(); ++i)
                report += "candidate " + std::to_string(i) + " against the last capture: " +
                          same_screen(candidates[i], seen_last).message() + "\n";
        }
        ADD_FAILURE() << report;
    }
    // Moved out only now, because the report above still reads it.
    if (last) *last = std::move(seen_last);
    return found;
}
