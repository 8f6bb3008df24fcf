// Draws a specimen sheet of every built-in font with the library itself and
// writes it as a PNG: each font's name and metrics, every printable
// character, a pangram and a line at scale 2.
//
//   font_specimen OUTPUT.png [ZOOM]

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "emulator/frames/frame_picture.h"
#include "emulator/frames/png_writer.h"
#include "fonts/font.h"
#include "fonts/fonts.h"
#include "renderer/low_level_render.h"

using namespace monopanel;

namespace {

constexpr int margin = 8;
constexpr int column_width = 420;
constexpr int block_height = 76;
constexpr int columns = 2;

// Characters of codes [from, to] as one string.
std::string codes(int from, int to) {
    std::string s;
    for (int c = from; c <= to; ++c) s += static_cast<char>(c);
    return s;
}

void draw_block(LowLevelRenderer& r, int x, int y, const BuiltinFont& entry) {
    char label[96];
    std::snprintf(label, sizeof label, "font_%s  %d x 8", entry.name,
                  entry.font->get_bytes_per_char());
    r.set_font(&font_5x5_obj);
    r.draw_string(x, y, label, 1);
    r.draw_line(x, y + 9, x + column_width - 2 * margin, y + 9, true);

    r.set_font(entry.font);
    r.draw_string(x, y + 13, codes(33, 63), 1);
    r.draw_string(x, y + 23, codes(64, 95), 1);
    r.draw_string(x, y + 33, codes(96, 126), 1);
    r.draw_string(x, y + 45, "The quick brown fox jumps over the lazy dog.", 1);
    r.draw_string_scaled(x, y + 56, "Panel 0.5Hz 12:34", 2, 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: font_specimen OUTPUT.png [ZOOM]\n");
        return 2;
    }
    const int zoom = argc == 3 ? std::atoi(argv[2]) : 3;
    if (zoom < 1 || zoom > 16) {
        std::fprintf(stderr, "font_specimen: the zoom must be a whole number from 1 to 16\n");
        return 2;
    }

    const int rows = (builtin_font_count + columns - 1) / columns;
    const int width = columns * column_width;
    const int height = rows * block_height + margin;
    std::vector<uint8_t> bits((width * height + 7) / 8, 0);
    LowLevelRenderer r(bits.data(), width, height);
    for (int i = 0; i < builtin_font_count; ++i) {
        const int col = i / rows;
        const int row = i % rows;
        draw_block(r, col * column_width + margin, row * block_height + margin, builtin_fonts[i]);
    }

    // Dark ink on a pale panel, as the fonts would be printed.
    const PanelColor palette[2] = {{236, 236, 228}, {24, 24, 24}};
    const FramePicture picture(width, height, zoom);
    std::string error;
    if (!write_png(
            argv[1], picture.width(), picture.height(), palette, 2,
            [&](int y, uint8_t* indices) { picture.row(bits.data(), y, indices); }, error)) {
        std::fprintf(stderr, "font_specimen: %s\n", error.c_str());
        return 1;
    }
    std::printf("font_specimen: wrote %s (%d fonts, %d x %d at %dx)\n", argv[1], builtin_font_count,
                width, height, zoom);
    return 0;
}
