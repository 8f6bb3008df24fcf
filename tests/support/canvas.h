#ifndef MONOPANEL_TESTS_CANVAS_H
#define MONOPANEL_TESTS_CANVAS_H

#include "renderer/low_level_render.h"
#include "renderer/packed_frame.h"

#include <gtest/gtest.h>
#include <pixel_pattern.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Shared by every test that draws through the renderer, the font tests too.
namespace renderer_test {

using pixel_pattern::Art;
using Point = std::pair<int, int>;
using Points = std::vector<Point>;

// A packed buffer of the given size with a renderer `r` over it, between
// guard bytes that catch writes past either end. The expected side of a
// comparison is built with put(), which writes bits directly so that it does
// not lean on the renderer under test.
//
// The canvas remembers an earlier image, the one it started with until
// remember() is called; art compared with shows() uses it for its ' '
// (untouched) pixels.
class Canvas {
public:
    Canvas(int w, int h, uint8_t fill_byte = 0)
        : width(w),
          height(h),
          fill(fill_byte),
          memory(guard + byte_count() + guard, guard_byte),
          r(bits(), width, height) {
        std::fill(bits(), bits() + byte_count(), fill);
        remember();
    }
    // A copy has the same pixels and a renderer of its own, without clip or font.
    Canvas(const Canvas& other)
        : width(other.width),
          height(other.height),
          fill(other.fill),
          memory(other.memory),
          before(other.before),
          r(bits(), width, height) {}
    Canvas& operator=(const Canvas& other) {
        width = other.width;
        height = other.height;
        fill = other.fill;
        memory = other.memory;
        before = other.before;
        r = LowLevelRenderer(bits(), width, height);
        return *this;
    }

    uint8_t* bits() { return memory.data() + guard; }
    const uint8_t* bits() const { return memory.data() + guard; }
    size_t byte_count() const { return (static_cast<size_t>(width) * height + 7) / 8; }

    // The packed buffer as bytes.
    std::vector<uint8_t> bytes() const { return {bits(), bits() + byte_count()}; }

    // Starts the canvas from other bytes (as many as the buffer holds) and
    // remembers them as the earlier image.
    void set_bytes(const std::vector<uint8_t>& values) {
        std::copy(values.begin(), values.begin() + std::min(values.size(), byte_count()), bits());
        remember();
    }

    bool inside(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }

    // False outside the buffer.
    bool at(int x, int y) const {
        return inside(x, y) && pixel_pattern::get_bit(bits(), width, x, y);
    }

    // Sets (or clears) a pixel if it lies in the buffer.
    void put(int x, int y, bool on = true) {
        if (!inside(x, y)) return;
        monopanel::set_packed_pixel(bits(), width, x, y, on);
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

    int count() const { return pixel_pattern::count_set(bits(), width, height); }

    Art image() const { return pixel_pattern::region(bits(), width, 0, 0, width, height); }

    // Keeps the current image as the one ' ' in art refers to.
    void remember() { before.assign(bits(), bits() + byte_count()); }

    // The art lies at (x0, y0).
    ::testing::AssertionResult shows(int x0, int y0, const Art& art) const {
        return pixel_pattern::matches(bits(), width, height, x0, y0, art, before.data());
    }

    // Like shows(), and every pixel outside the art is as it was before.
    ::testing::AssertionResult shows_only(int x0, int y0, const Art& art) const {
        auto result = shows(x0, y0, art);
        if (!result) return result;
        Art expected = pixel_pattern::region(before.data(), width, 0, 0, width, height);
        for (size_t y = 0; y < art.size(); ++y)
            for (size_t x = 0; x < art[y].size(); ++x)
                if (art[y][x] != ' ') expected[y0 + y][x0 + x] = art[y][x];
        result = pixel_pattern::same_art(expected, image());
        if (!result)
            return ::testing::AssertionFailure() << "pixels outside the art at (" << x0 << ", "
                                                 << y0 << ") changed: " << result.message();
        return result;
    }

    // Neither the guard bytes nor the spare bits after the last pixel changed.
    ::testing::AssertionResult untouched_outside() const {
        for (size_t i = 0; i < guard; ++i) {
            if (memory[i] != guard_byte)
                return ::testing::AssertionFailure()
                       << "guard byte " << guard - i << " before the buffer changed";
            if (memory[guard + byte_count() + i] != guard_byte)
                return ::testing::AssertionFailure()
                       << "guard byte " << i << " after the buffer changed";
        }
        const int spare = static_cast<int>(byte_count() * 8 - static_cast<size_t>(width) * height);
        const uint8_t spare_mask = static_cast<uint8_t>((1u << spare) - 1);
        if ((bits()[byte_count() - 1] & spare_mask) != (fill & spare_mask))
            return ::testing::AssertionFailure() << "spare bits of the last byte changed";
        return ::testing::AssertionSuccess();
    }

    int width;
    int height;

private:
    static constexpr size_t guard = 16;
    static constexpr uint8_t guard_byte = 0xA5;

    uint8_t fill;
    std::vector<uint8_t> memory;
    std::vector<uint8_t> before;

public:
    LowLevelRenderer r;
};

// Compares two canvases pixel by pixel.
inline ::testing::AssertionResult same_image(const Canvas& expected, const Canvas& actual) {
    if (expected.width != actual.width || expected.height != actual.height)
        return ::testing::AssertionFailure()
               << "sizes differ: " << expected.width << " x " << expected.height << " expected, "
               << actual.width << " x " << actual.height << " drawn";
    return pixel_pattern::same_pixels(expected.bits(), actual.bits(), expected.width,
                                      expected.height);
}

// The pixels set in either canvas.
inline Canvas united(const Canvas& a, const Canvas& b) {
    Canvas out = a;
    for (size_t i = 0; i < out.byte_count(); ++i) out.bits()[i] |= b.bits()[i];
    return out;
}

// Every pixel set in `a` is set in `b`.
inline bool subset(const Canvas& a, const Canvas& b) {
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) && !b.at(x, y)) return false;
    return true;
}

// Points given as offsets from a centre.
inline Points around(int cx, int cy, const Points& offsets) {
    Points out;
    for (const auto& [dx, dy] : offsets) out.emplace_back(cx + dx, cy + dy);
    return out;
}

}  // namespace renderer_test

#endif
