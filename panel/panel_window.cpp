/*
 * Two independent, stateless functions yield windows of whole byte columns, one by clipping a
 * requested rectangle, the other by scanning two frames for differences.
 */
#include "panel/panel_window.h"

namespace monopanel {
namespace {

uint32_t bits_set(uint8_t byte) {
    uint32_t count = 0;
    // Each pass clears the lowest set bit, so 0x28 goes to 0x20, then 0: two passes.
    for (; byte != 0; byte = static_cast<uint8_t>(byte & (byte - 1))) ++count;
    return count;
}

}  // namespace

PanelWindow clip_to_bytes(int32_t x, int32_t y, int32_t w, int32_t h, int32_t panel_width,
                          int32_t panel_height) {
    // Sizes are tested before they are added to a negative start, and ends
    // are compared as distances from the start, so nothing overflows.
    if (w <= 0 || h <= 0) return {};
    if (x < 0) {
        // Cuts the columns left of the panel: x = -5, w = 20 becomes x = 0, w = 15. w can drop to
        // zero or below, hence the second test.
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    if (w <= 0 || h <= 0 || x >= panel_width || y >= panel_height) return {};
    if (w > panel_width - x) w = panel_width - x;
    if (h > panel_height - y) h = panel_height - y;
    const int32_t first = x & ~7;
    // x = 13, w = 6 gives first 8 and end 24; a panel_width that is a multiple of 8 keeps end on
    // the panel.
    const int32_t end = (x + w + 7) & ~7;
    return {first, y, end - first, h};
}

PanelWindow changed_window(const uint8_t* before, const uint8_t* after, int32_t width,
                           int32_t height, uint32_t* changed_pixels) {
    const int32_t row_bytes = width / 8;
    // Inverted bounds: the first difference replaces them all, and last_row stays -1 without one.
    int32_t first_row = height, last_row = -1, first_byte = row_bytes, last_byte = -1;
    uint32_t changed = 0;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* a = before + y * row_bytes;
        const uint8_t* b = after + y * row_bytes;
        for (int32_t i = 0; i < row_bytes; ++i) {
            const uint8_t difference = static_cast<uint8_t>(a[i] ^ b[i]);
            if (difference == 0) continue;
            changed += bits_set(difference);
            if (i < first_byte) first_byte = i;
            if (i > last_byte) last_byte = i;
            if (y < first_row) first_row = y;
            last_row = y;
        }
    }
    // Stored before the early return, so equal frames report 0.
    if (changed_pixels) *changed_pixels = changed;
    if (last_row < 0) return {};
    return {first_byte * 8, first_row, (last_byte - first_byte + 1) * 8, last_row - first_row + 1};
}

}  // namespace monopanel
