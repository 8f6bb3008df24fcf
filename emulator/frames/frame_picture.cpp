/*
 * Turns a packed 1-bpp frame, or a pair of them, into picture rows of one palette index a byte.
 * The constructor brings the sizes, scale and rotation into range and works out the picture's size
 * once. Both row functions then divide picture coordinates by the scale and let frame_bit undo the
 * rotation to find the source bit. Nothing changes after construction, so rows can be asked for in
 * any order.
 */
#include "emulator/frames/frame_picture.h"

#include <cstring>

#include "renderer/packed_frame.h"

namespace monopanel {

FramePicture::FramePicture(int frame_width_, int frame_height_, int scale_, int rotation_,
                           bool grid_)
    : frame_width(frame_width_ < 0 ? 0 : frame_width_),
      frame_height(frame_height_ < 0 ? 0 : frame_height_),
      scale(scale_ < 1 ? 1 : scale_),
      rotation(rotation_ == 90 || rotation_ == 180 || rotation_ == 270 ? rotation_ : 0),
      grid(grid_) {
    // A quarter turn swaps the sides: a 400 x 240 frame at 90 and scale 2 makes a 480 x 800
    // picture.
    const bool turned = rotation == 90 || rotation == 270;
    picture_width = (turned ? frame_height : frame_width) * scale;
    picture_height = (turned ? frame_width : frame_height) * scale;
}

long FramePicture::frame_bit(int x, int y) const {
    // (x, y) are in unscaled picture pixels.
    int fx = x, fy = y;
    // At 270, picture pixel (0, 0) takes frame pixel (frame_width - 1, 0): the top right corner
    // lands at the top left.
    switch (rotation) {
        case 90: fx = y, fy = frame_height - 1 - x; break;
        case 180: fx = frame_width - 1 - x, fy = frame_height - 1 - y; break;
        case 270: fx = frame_width - 1 - y, fy = x; break;
        default: break;
    }
    return static_cast<long>(packed_bit_index(fx, fy, frame_width));
}

void FramePicture::row(const uint8_t* bits, int y, uint8_t* indices) const {
    const int py = y / scale;
    if (rotation == 0 && !grid) {
        // The common case, at every dumped tick: the frame's row as it is,
        // each pixel repeated scale times.
        const std::size_t first = packed_bit_index(0, py, frame_width);
        for (int fx = 0; fx < frame_width; ++fx) {
            const std::size_t bit = first + static_cast<std::size_t>(fx);
            const uint8_t index =
                (bits[packed_byte_index(bit)] & packed_bit_mask(bit)) ? set : clear;
            if (scale == 1) {
                indices[fx] = index;
            } else {
                std::memset(indices + static_cast<std::size_t>(fx) * scale, index,
                            static_cast<std::size_t>(scale));
            }
        }
        return;
    }
    // At scale 3 the grid falls on rows and columns 2, 5, 8 and so on; at 1 or 2 it would hide the
    // pixels.
    const bool grid_row = grid && scale > 2 && y % scale == scale - 1;
    for (int x = 0; x < picture_width; ++x) {
        const long bit = frame_bit(x / scale, py);
        const bool on = (bits[packed_byte_index(bit)] & packed_bit_mask(bit)) != 0;
        const bool edge = grid_row || (grid && scale > 2 && x % scale == scale - 1);
        indices[x] = static_cast<uint8_t>((edge ? grid_clear : clear) + (on ? 1 : 0));
    }
}

void FramePicture::diff_row(const uint8_t* expected, const uint8_t* actual, int y,
                            uint8_t* indices) const {
    const int py = y / scale;
    for (int x = 0; x < picture_width; ++x) {
        const long bit = frame_bit(x / scale, py);
        const uint8_t mask = packed_bit_mask(bit);
        const bool want = (expected[packed_byte_index(bit)] & mask) != 0;
        const bool got = (actual[packed_byte_index(bit)] & mask) != 0;
        // Relies on the order of DiffIndex: wanted but not got is 2 + 0, missing; got but not
        // wanted is 0 + 1, extra; both is 3.
        indices[x] = static_cast<uint8_t>((want ? missing : equal_clear) + (got ? 1 : 0));
    }
}

}  // namespace monopanel
