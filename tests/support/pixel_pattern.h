#ifndef MONOPANEL_TESTS_PIXEL_PATTERN_H
#define MONOPANEL_TESTS_PIXEL_PATTERN_H

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// Helpers for comparing a packed 1-bpp buffer with ASCII art: '#' is a set
// pixel, '.' a clear one.
namespace pixel_pattern {

inline bool get_bit(const uint8_t* buffer, int width, int x, int y) {
    const long i = static_cast<long>(y) * width + x;
    return (buffer[i / 8] >> (7 - i % 8)) & 1;
}

// The w x h region at (x0, y0) as rows of '#' and '.'.
inline std::vector<std::string> region(const uint8_t* buffer, int width, int x0, int y0, int w,
                                       int h) {
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + h; ++y) {
        std::string row;
        for (int x = x0; x < x0 + w; ++x) row += get_bit(buffer, width, x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Compares the region at (x0, y0) that the pattern covers; on a mismatch the
// message shows both images side by side.
inline ::testing::AssertionResult matches(const uint8_t* buffer, int width, int x0, int y0,
                                          const std::vector<std::string>& expected) {
    const int h = static_cast<int>(expected.size());
    const int w = h ? static_cast<int>(expected[0].size()) : 0;
    for (const auto& row : expected) {
        if (static_cast<int>(row.size()) != w)
            return ::testing::AssertionFailure() << "pattern rows differ in length";
    }
    const auto actual = region(buffer, width, x0, y0, w, h);
    if (actual == expected) return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << "pixels at (" << x0 << ", " << y0 << ") differ\n";
    out << "expected" << std::string(w > 8 ? w - 8 + 2 : 2, ' ') << "actual\n";
    for (int r = 0; r < h; ++r) {
        out << expected[r] << "  " << actual[r] << (expected[r] == actual[r] ? "" : "   <-")
            << '\n';
    }
    return ::testing::AssertionFailure() << out.str();
}

// Number of set pixels in the whole image.
inline int count_set(const uint8_t* buffer, int width, int height) {
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) n += get_bit(buffer, width, x, y);
    return n;
}

}  // namespace pixel_pattern

#endif
