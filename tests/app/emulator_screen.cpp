#include "emulator_screen.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "app/demo_screen.h"
#include "emulator/display_size.h"
#include "emulator/panel_look.h"
#include "host_process.h"
#include "renderer/low_level_render.h"

WindowPixels expected_screen(const std::string& line, bool inverted) {
    std::vector<uint8_t> bits(bit_buffer_size);
    std::vector<uint8_t> rgba(rgba_buffer_size);
    LowLevelRenderer renderer(bits.data(), display_width, display_height);
    compose_demo_screen(renderer, bits.data(), line.c_str(), inverted);
    convert_to_rgba(bits.data(), display_width, display_height, PanelLook{}, rgba.data());
    WindowPixels screen(display_pixel_count);
    for (int i = 0; i < display_pixel_count; ++i) screen[i] = rgba[4 * i] ? 1 : 0;
    return screen;
}

bool all_black(const WindowPixels& s) {
    for (uint8_t v : s)
        if (v != 0) return false;
    return true;
}

int differing_pixels(const WindowPixels& a, const WindowPixels& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

std::string line_area(const WindowPixels& s) {
    std::string out;
    for (int y = 268; y < 280; ++y) {
        for (int x = 0; x < 140; ++x) {
            const uint8_t v = s[y * display_width + x];
            out += v == 1 ? '#' : v == 0 ? '.' : '?';
        }
        out += '\n';
    }
    return out;
}

int wait_for_screen(XScreen& display, unsigned long window,
                    const std::vector<WindowPixels>& candidates, const char* what,
                    WindowPixels* last) {
    WindowPixels seen_last;
    int found = -1;
    const bool seen = wait_until([&] {
        seen_last = display.capture(window, display_width, display_height);
        if (seen_last.empty()) return false;
        for (size_t i = 0; i < candidates.size(); ++i) {
            if (seen_last == candidates[i]) {
                found = static_cast<int>(i);
                return true;
            }
        }
        return false;
    });
    if (!seen) {
        std::string report = std::string("never saw ") + what + "\n";
        if (!seen_last.empty()) {
            for (size_t i = 0; i < candidates.size(); ++i) {
                report += "candidate " + std::to_string(i) + ": " +
                          std::to_string(differing_pixels(seen_last, candidates[i])) +
                          " pixels differ\n";
            }
            report += "command line area as last seen:\n" + line_area(seen_last);
        }
        ADD_FAILURE() << report;
    }
    if (last) *last = std::move(seen_last);
    return found;
}
