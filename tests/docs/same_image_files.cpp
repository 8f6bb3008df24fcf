// Compares two image files pixel by pixel, whatever encoder wrote them.
//
//   same_image_files EXPECTED ACTUAL
//
// Exits 0 when both have the same size and pixels; otherwise says where they
// differ and exits 1 (2 when a file cannot be read).

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "image_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: same_image_files EXPECTED ACTUAL\n");
        return 2;
    }
    RgbaImage expected, actual;
    std::string error;
    // The second file is read only if the first succeeded, so error describes the file that
    // failed.
    if (!read_image(argv[1], expected, error) || !read_image(argv[2], actual, error)) {
        std::fprintf(stderr, "same_image_files: %s\n", error.c_str());
        return 2;
    }
    // The loop below indexes both images by the expected size, so it could read past the end of a
    // smaller actual image.
    if (expected.width != actual.width || expected.height != actual.height) {
        std::fprintf(stderr, "%s is %d x %d, %s is %d x %d\n", argv[1], expected.width,
                     expected.height, argv[2], actual.width, actual.height);
        return 1;
    }
    long differing = 0;
    // The box starts inside out, so the first differing pixel sets all four edges. Differences at
    // (3, 1) and (5, 0) end as x 3..5, y 0..1.
    int left = expected.width, right = -1, top = expected.height, bottom = -1;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * expected.width + x) * 4;
            // All four bytes count, so a difference in alpha alone is reported too.
            if (std::memcmp(&expected.rgba[i], &actual.rgba[i], 4) == 0) continue;
            // Only the first five are printed, but the count and the box go on to cover the rest.
            if (++differing <= 5) {
                const uint8_t* e = &expected.rgba[i];
                const uint8_t* a = &actual.rgba[i];
                std::fprintf(stderr, "pixel (%d, %d): %d %d %d %d expected, %d %d %d %d drawn\n", x,
                             y, e[0], e[1], e[2], e[3], a[0], a[1], a[2], a[3]);
            }
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    // Past this point at least one pixel differed, so the box holds real coordinates.
    if (differing == 0) return 0;
    std::fprintf(stderr, "%ld pixels differ, within x %d..%d, y %d..%d\n", differing, left, right,
                 top, bottom);
    return 1;
}
