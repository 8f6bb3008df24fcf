#ifndef MONOPANEL_TESTS_PIXEL_PATTERN_H
#define MONOPANEL_TESTS_PIXEL_PATTERN_H

// Comparing packed 1-bpp images (rows of `width` pixels one after another,
// the most significant bit of a byte first) with ASCII art, one string a row:
//
//   '#'  the pixel is set
//   '.'  the pixel is clear
//   ' '  the pixel is untouched: it still has the value it has in the
//        `before` image passed with the art. Art with a ' ' and no `before`
//        image is a failure, never a pass.
//
// Art must lie wholly inside the image, have rows of one length and no other
// characters; anything else fails and says why, rather than comparing other
// pixels. Every mismatch prints the expected pixels, the actual ones and a
// difference view ('+' set but should be clear, '-' clear but should be set,
// '.' right), cropped to the area that differs with a small margin and
// labelled with the coordinates it covers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "renderer/packed_frame.h"

namespace pixel_pattern {

using Art = std::vector<std::string>;

inline bool get_bit(const uint8_t* buffer, int width, int x, int y) {
    return monopanel::get_packed_pixel(buffer, width, x, y);
}

// The w x h region at (x0, y0) as rows of '#' and '.'; the caller keeps it
// inside the image.
inline Art region(const uint8_t* buffer, int width, int x0, int y0, int w, int h) {
    Art rows;
    for (int y = y0; y < y0 + h; ++y) {
        std::string row;
        for (int x = x0; x < x0 + w; ++x) row += get_bit(buffer, width, x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Number of set pixels in the whole image.
inline int count_set(const uint8_t* buffer, int width, int height) {
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) n += get_bit(buffer, width, x, y);
    return n;
}

namespace detail {

// Views wider than this are printed one under another instead of side by side.
constexpr int side_by_side_width = 40;
// The most columns and rows of a view printed; the header gives the full box.
constexpr int max_view_width = 120;
constexpr int max_view_height = 80;
constexpr int margin = 2;
constexpr int listed_pixels = 8;

// Checks the art's shape and characters; empty when it is well formed.
inline std::string art_fault(const Art& art) {
    std::ostringstream out;
    for (size_t r = 0; r < art.size(); ++r) {
        if (art[r].size() != art[0].size()) {
            out << "art row " << r << " is " << art[r].size() << " characters long, row 0 is "
                << art[0].size() << ": \"" << art[r] << "\"";
            return out.str();
        }
        const size_t bad = art[r].find_first_not_of("#. ");
        if (bad != std::string::npos) {
            out << "art row " << r << ", column " << bad << " holds '" << art[r][bad]
                << "'; only '#', '.' and ' ' are pixels";
            return out.str();
        }
    }
    return "";
}

inline void print_rows(std::ostringstream& out, const char* title, const Art& view, int y0) {
    out << "     " << title << '\n';
    for (size_t r = 0; r < view.size(); ++r)
        out << std::setw(4) << y0 + static_cast<int>(r) << ' ' << view[r] << '\n';
}

}  // namespace detail

// Compares two images of equal size given as rows of '#' and '.' whose top
// left pixel is (x0, y0) in the image they come from. Images read back from
// elsewhere may hold other characters (a colour that is neither); where the
// actual image has one, the difference view shows '?'.
inline ::testing::AssertionResult same_art(const Art& expected, const Art& actual, int x0 = 0,
                                           int y0 = 0) {
    if (expected.size() != actual.size() ||
        (!expected.empty() && expected[0].size() != actual[0].size()))
        return ::testing::AssertionFailure() << "the images differ in size";
    const int h = static_cast<int>(expected.size());
    const int w = h ? static_cast<int>(expected[0].size()) : 0;
    int differing = 0;
    int left = w, right = -1, top = h, bottom = -1;
    std::ostringstream listed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (expected[y][x] == actual[y][x]) continue;
            if (differing++ < detail::listed_pixels)
                listed << " (" << x0 + x << ", " << y0 + y << ")";
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (differing == 0) return ::testing::AssertionSuccess();

    // The differing box with a margin, clipped to the images and capped.
    const int vx0 = std::max(0, left - detail::margin);
    const int vy0 = std::max(0, top - detail::margin);
    const int vx1 = std::min({w - 1, right + detail::margin, vx0 + detail::max_view_width - 1});
    const int vy1 = std::min({h - 1, bottom + detail::margin, vy0 + detail::max_view_height - 1});
    Art want, got, diff;
    for (int y = vy0; y <= vy1; ++y) {
        const std::string e = expected[y].substr(vx0, vx1 - vx0 + 1);
        const std::string a = actual[y].substr(vx0, vx1 - vx0 + 1);
        std::string d;
        for (size_t i = 0; i < e.size(); ++i)
            d += e[i] == a[i] ? '.' : a[i] == '#' ? '+' : a[i] == '.' ? '-' : '?';
        want.push_back(e);
        got.push_back(a);
        diff.push_back(d);
    }

    std::ostringstream out;
    out << differing << (differing == 1 ? " pixel differs" : " pixels differ") << ":"
        << listed.str() << (differing > detail::listed_pixels ? " ..." : "") << "\nwithin x "
        << x0 + left << ".." << x0 + right << ", y " << y0 + top << ".." << y0 + bottom
        << "; shown: x " << x0 + vx0 << ".." << x0 + vx1 << ", y " << y0 + vy0 << ".." << y0 + vy1
        << " ('+' set but should be clear, '-' clear but should be set)\n";
    const int view_width = vx1 - vx0 + 1;
    if (view_width <= detail::side_by_side_width) {
        const size_t column = std::max(view_width, 10);
        const auto padded = [column](const std::string& text) {
            return text + std::string(column - text.size() + 2, ' ');
        };
        out << "     " << padded("expected") << padded("actual") << "difference\n";
        for (size_t r = 0; r < want.size(); ++r)
            out << std::setw(4) << y0 + vy0 + static_cast<int>(r) << ' ' << padded(want[r])
                << padded(got[r]) << diff[r] << '\n';
    } else {
        detail::print_rows(out, "expected", want, y0 + vy0);
        detail::print_rows(out, "actual", got, y0 + vy0);
        detail::print_rows(out, "difference", diff, y0 + vy0);
    }
    return ::testing::AssertionFailure() << out.str();
}

// Compares the part of a width x height image at (x0, y0) that the art
// covers. `before`, an image of the same size, gives the values the art's
// ' ' pixels must keep.
inline ::testing::AssertionResult matches(const uint8_t* buffer, int width, int height, int x0,
                                          int y0, const Art& art, const uint8_t* before = nullptr) {
    const std::string fault = detail::art_fault(art);
    if (!fault.empty()) return ::testing::AssertionFailure() << fault;
    const int h = static_cast<int>(art.size());
    const int w = h ? static_cast<int>(art[0].size()) : 0;
    if (x0 < 0 || y0 < 0 || x0 > width - w || y0 > height - h)
        return ::testing::AssertionFailure()
               << "the " << w << " x " << h << " art at (" << x0 << ", " << y0
               << ") does not lie inside the " << width << " x " << height << " image";
    Art expected = art;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (expected[y][x] != ' ') continue;
            if (before == nullptr)
                return ::testing::AssertionFailure()
                       << "art row " << y
                       << " marks untouched pixels (' ') but no earlier image "
                          "was given to compare them with";
            expected[y][x] = get_bit(before, width, x0 + x, y0 + y) ? '#' : '.';
        }
    auto result = same_art(expected, region(buffer, width, x0, y0, w, h), x0, y0);
    if (!result)
        return ::testing::AssertionFailure()
               << "art at (" << x0 << ", " << y0 << "): " << result.message();
    return result;
}

// Compares two width x height images pixel by pixel.
inline ::testing::AssertionResult same_pixels(const uint8_t* expected, const uint8_t* actual,
                                              int width, int height) {
    return same_art(region(expected, width, 0, 0, width, height),
                    region(actual, width, 0, 0, width, height));
}

}  // namespace pixel_pattern

#endif
