#ifndef MONOPANEL_EMULATOR_FRAME_FILES_H
#define MONOPANEL_EMULATOR_FRAME_FILES_H

#include <cstdint>
#include <string>
#include <vector>

#include "emulator/frames/panel_look.h"
#include "emulator/frames/pbm_format.h"

namespace monopanel {

// Frames on disk, exact (PBM) and as they look (PNG), and their comparison.
// Frames are packed 1-bpp, rows not padded. Every function that writes a file
// returns false with a message in error when it cannot; output is the same
// bytes for the same pixels, so golden files stay stable.

// Binary PBM (P4): a set bit is written as 1, so the bits round-trip exactly.
bool write_pbm(const std::string& path, const uint8_t* bits, int width, int height,
               std::string& error);

// The first max_bytes (or fewer) of a regular file, the rest left unread.
// Anything else (a device, a FIFO, a directory) is refused with a message,
// without waiting and without reading a byte.
bool read_regular_file_start(const std::string& path, size_t max_bytes, std::vector<uint8_t>& bytes,
                             std::string& error);

// The most bytes a PBM file of one width x height image can need, in either
// form.
size_t pbm_file_limit(int width, int height);

// Reads the first image of a binary (P4) or plain (P1) PBM file. Only a
// regular file of at most max_bytes is read (a reference symlinked to a
// device or a FIFO, or a huge file, is refused with a message); the default
// is what the largest image the format allows can take.
bool read_pbm(const std::string& path, std::vector<uint8_t>& bits, int& width, int& height,
              std::string& error, size_t max_bytes = pbm_file_limit(pbm_max_side, pbm_max_side));

// The frame as the window shows it, theme colours and scale, as a PNG of
// one bit a pixel with the theme's two colours: quick to write at every
// tick, and the same bytes for the same frame.
bool write_frame_png(const std::string& path, const uint8_t* bits, int width, int height,
                     const PanelLook& look, std::string& error);

struct FrameDifference {
    long differing = 0;
    long missing = 0;                // set in expected, clear in actual
    long extra = 0;                  // clear in expected, set in actual
    int first_x = -1, first_y = -1;  // the first differing pixel in row-major order
};

FrameDifference compare_frames(const uint8_t* expected, const uint8_t* actual, int width,
                               int height);

// The colours of a difference image: pixels set in expected but clear in
// actual are missing, the reverse are extra; equal pixels are dimmed so the
// picture still shows behind the differences.
inline constexpr PanelColor diff_missing_color{0xFF, 0x00, 0x00};
inline constexpr PanelColor diff_extra_color{0x20, 0x70, 0xFF};  // pure blue hardly shows on black
inline constexpr PanelColor diff_equal_set_color{0x40, 0x40, 0x40};
inline constexpr PanelColor diff_equal_clear_color{0x00, 0x00, 0x00};

bool write_diff_png(const std::string& path, const uint8_t* expected, const uint8_t* actual,
                    int width, int height, std::string& error);

}  // namespace monopanel

#endif
