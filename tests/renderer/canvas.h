#ifndef MONOPANEL_TESTS_RENDERER_CANVAS_H
#define MONOPANEL_TESTS_RENDERER_CANVAS_H

#include "renderer/low_level_render.h"

#include <gtest/gtest.h>
#include <pixel_pattern.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace renderer_test {

using Point = std::pair<int, int>;
using Points = std::vector<Point>;
using Art = std::vector<std::string>;

// A buffer of the given size with a renderer over it. The expected side of a
// comparison is built with put(), which writes bits directly so that it does
// not lean on the renderer under test.
class Canvas {
public:
    Canvas(int width, int height, uint8_t fill = 0)
        : width(width),
          height(height),
          bytes((static_cast<size_t>(width) * height + 7) / 8, fill),
          r(bytes.data(), width, height) {}
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool inside(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }

    bool at(int x, int y) const { return pixel_pattern::get_bit(bytes.data(), width, x, y); }

    // Sets (or clears) a pixel if it lies in the buffer.
    void put(int x, int y, bool on = true) {
        if (!inside(x, y)) return;
        const long i = static_cast<long>(y) * width + x;
        const uint8_t mask = static_cast<uint8_t>(0x80 >> (i % 8));
        if (on)
            bytes[i / 8] |= mask;
        else
            bytes[i / 8] &= static_cast<uint8_t>(~mask);
    }

    void put_all(const Points& points, bool on = true) {
        for (const auto& [x, y] : points) put(x, y, on);
    }

    // The set pixels, row by row.
    Points lit() const {
        Points out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y)) out.emplace_back(x, y);
        return out;
    }

    int count() const { return pixel_pattern::count_set(bytes.data(), width, height); }

    ::testing::AssertionResult shows(int x0, int y0, const Art& rows) const {
        return pixel_pattern::matches(bytes.data(), width, x0, y0, rows);
    }

    // Like shows(), and no pixel outside the art is set.
    ::testing::AssertionResult shows_only(int x0, int y0, const Art& rows) const {
        auto result = shows(x0, y0, rows);
        if (!result) return result;
        int inked = 0;
        for (const auto& row : rows)
            for (const char ch : row) inked += ch == '#';
        if (count() != inked)
            return ::testing::AssertionFailure()
                   << count() - inked << " pixels set outside the art at (" << x0 << ", " << y0
                   << ")";
        return result;
    }

    Art image() const { return pixel_pattern::region(bytes.data(), width, 0, 0, width, height); }

    const int width;
    const int height;
    std::vector<uint8_t> bytes;
    LowLevelRenderer r;
};

// Compares two canvases of the same size pixel by pixel; on a mismatch lists
// the first differing pixels and, for small images, prints both.
inline ::testing::AssertionResult same_image(const Canvas& expected, const Canvas& actual) {
    if (expected.width != actual.width || expected.height != actual.height)
        return ::testing::AssertionFailure() << "sizes differ";
    std::ostringstream diff;
    int differing = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (expected.at(x, y) != actual.at(x, y)) {
                if (differing < 12)
                    diff << " (" << x << ", " << y << ") expected " << expected.at(x, y) << '\n';
                ++differing;
            }
    if (differing == 0) return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << differing << " pixels differ:\n" << diff.str();
    if (expected.width <= 100 && expected.height <= 100) {
        const Art e = expected.image();
        const Art a = actual.image();
        out << "expected" << std::string(expected.width > 8 ? expected.width - 6 : 2, ' ')
            << "actual\n";
        for (size_t i = 0; i < e.size(); ++i)
            out << e[i] << "  " << a[i] << (e[i] == a[i] ? "" : "   <-") << '\n';
    }
    return ::testing::AssertionFailure() << out.str();
}

// Points given as offsets from a centre.
inline Points around(int cx, int cy, const Points& offsets) {
    Points out;
    for (const auto& [dx, dy] : offsets) out.emplace_back(cx + dx, cy + dy);
    return out;
}

}  // namespace renderer_test

#endif
