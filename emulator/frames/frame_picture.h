#ifndef MONOPANEL_EMULATOR_FRAMES_FRAME_PICTURE_H
#define MONOPANEL_EMULATOR_FRAMES_FRAME_PICTURE_H

#include <cstdint>

namespace monopanel {

// How a packed frame becomes a picture: the one path behind the window's
// texture, the PNG dumps, the GIF frames and the difference images, so they
// cannot disagree on scale or orientation. A picture pixel is an index into
// the caller's palette; the caller's colours make it a picture.
//
// Each frame pixel becomes a scale x scale block. A rotation (0, 90, 180 or
// 270, clockwise) shows the frame as a panel mounted turned that far would
// be seen: at 90 the frame's top row becomes the picture's right column, so
// picture pixel (x, y) shows frame pixel (y, frame_height - 1 - x).
class FramePicture {
public:
    // Index of a frame pixel in a picture row: clear and set, and with a grid
    // the last row and column of each block (scale 3 and up) as grid_clear
    // and grid_set, so that single pixels can be counted.
    enum Index : uint8_t { clear = 0, set = 1, grid_clear = 2, grid_set = 3 };
    // Index of a difference row: equal pixels by their value, missing pixels
    // (set in expected only) and extra ones (set in actual only).
    enum DiffIndex : uint8_t { equal_clear = 0, extra = 1, missing = 2, equal_set = 3 };

    // A scale below 1 is 1; a rotation other than 90, 180 or 270 is 0.
    FramePicture(int frame_width, int frame_height, int scale, int rotation = 0, bool grid = false);

    int width() const { return picture_width; }
    int height() const { return picture_height; }

    // Row y (0 to height() - 1) of the picture of bits, width() indices.
    void row(const uint8_t* bits, int y, uint8_t* indices) const;

    // Row y of the difference between two frames of this size, as DiffIndex.
    void diff_row(const uint8_t* expected, const uint8_t* actual, int y, uint8_t* indices) const;

private:
    // The frame pixel shown at picture column x of the row whose frame
    // coordinate along the other axis is given.
    long frame_bit(int x, int y) const;

    int frame_width, frame_height, scale, rotation;
    bool grid;
    int picture_width, picture_height;
};

}  // namespace monopanel

#endif
