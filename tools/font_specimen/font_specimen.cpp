// Draws a specimen sheet of every built-in font with the library itself and
// writes it as a PNG: each font's name and metrics (cell, space advance,
// glyph count), every printable ASCII character, every glyph beyond ASCII in
// code point order, a pangram and a line at scale 2 (scale 1 for the large
// fonts, which get the page's whole width).
//
//   font_specimen OUTPUT.png [ZOOM]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "emulator/frames/frame_picture.h"
#include "emulator/frames/png_writer.h"
#include "fonts/font.h"
#include "fonts/fonts.h"
#include "fonts/text_width.h"
#include "renderer/low_level_render.h"

using namespace monopanel;

namespace {

constexpr int margin = 8;
constexpr int column_width = 420;
constexpr int columns = 2;
// Fonts taller than this get a block across both columns.
constexpr int small_font_rows = 8;

// Characters of codes [from, to] as one string.
std::string codes(int from, int to) {
    std::string s;
    for (int c = from; c <= to; ++c) s += static_cast<char>(c);
    return s;
}

bool is_large(const Font& font) { return font.cell_height() > small_font_rows; }

void append_utf8(std::string& s, uint32_t code_point) {
    if (code_point < 0x80) {
        s += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        s += static_cast<char>(0xC0 | (code_point >> 6));
        s += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        s += static_cast<char>(0xE0 | (code_point >> 12));
        s += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (code_point >> 18));
        s += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

// The font's glyphs beyond ASCII (the symbols, the fallback, any Latin-1), in
// code point order, as lines that fit `width` pixels at scale 1 with two
// columns between glyphs, so that small marks stand apart.
std::vector<std::string> beyond_ascii(const Font& font, int width) {
    std::vector<std::string> lines;
    for (int r = 0; r < font.run_count(); ++r) {
        const GlyphRun& run = font.run(r);
        for (uint32_t k = 0; k < run.glyph_count; ++k) {
            const uint32_t code_point = run.first_code_point + k;
            if (code_point < 0xA0) continue;
            std::string glyph;
            append_utf8(glyph, code_point);
            if (lines.empty() || text_width(font, lines.back() + glyph, 1, 2) > width)
                lines.emplace_back();
            lines.back() += glyph;
        }
    }
    return lines;
}

// A block's height: the label, three lines of ASCII, the lines beyond ASCII
// and the pangram at scale 1, a line at scale 2 (scale 1 for a large font)
// and a gap.
int block_height(const Font& font, int width) {
    const int line = font.line_height() + 1;
    const int lines = 4 + static_cast<int>(beyond_ascii(font, width - 2 * margin).size());
    return 13 + lines * line + (is_large(font) ? line : 2 * line) + 4;
}

void draw_block(LowLevelRenderer& r, int x, int y, int width, const BuiltinFont& entry) {
    const Font& font = *entry.font;
    const Glyph* space = font.find_glyph(' ');
    char label[128];
    std::snprintf(label, sizeof label, "font_%s  %d x %d  space %d  %d glyphs", entry.name,
                  font.cell_width(), font.cell_height(), space ? space->advance : 0,
                  font.glyph_count());
    r.set_font(&font_5x5_obj);
    r.draw_string(x, y, label, 1);
    r.draw_line(x, y + 9, x + width - 2 * margin, y + 9, true);

    const int line = font.line_height() + 1;
    r.set_font(&font);
    int top = y + 13;
    r.draw_string(x, top, codes(33, 63), 1);
    r.draw_string(x, top += line, codes(64, 95), 1);
    r.draw_string(x, top += line, codes(96, 126), 1);
    for (const std::string& glyphs : beyond_ascii(font, width - 2 * margin))
        r.draw_string(x, top += line, glyphs, 2);
    r.draw_string(x, top += line, "The quick brown fox jumps over the lazy dog.", 1);
    r.draw_string_scaled(x, top += line, "Panel 0.5Hz 12:34", is_large(font) ? 1 : 2, 1);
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

    // The small fonts fill two columns, the first one up to half of them;
    // the large ones follow across the page.
    std::vector<const BuiltinFont*> small, large;
    for (int i = 0; i < builtin_font_count; ++i)
        (is_large(*builtin_fonts[i].font) ? large : small).push_back(&builtin_fonts[i]);
    const size_t first_column = (small.size() + 1) / 2;
    int column_heights[columns] = {0, 0};
    for (size_t i = 0; i < small.size(); ++i)
        column_heights[i < first_column ? 0 : 1] += block_height(*small[i]->font, column_width);
    int large_height = 0;
    for (const BuiltinFont* entry : large)
        large_height += block_height(*entry->font, columns * column_width);
    const int width = columns * column_width;
    const int height =
        margin + std::max(column_heights[0], column_heights[1]) + large_height + margin;
    std::vector<uint8_t> bits((static_cast<size_t>(width) * height + 7) / 8, 0);
    LowLevelRenderer r(bits.data(), width, height);
    int column_y[columns] = {margin, margin};
    for (size_t i = 0; i < small.size(); ++i) {
        const int col = i < first_column ? 0 : 1;
        draw_block(r, col * column_width + margin, column_y[col], column_width, *small[i]);
        column_y[col] += block_height(*small[i]->font, column_width);
    }
    int bottom = margin + std::max(column_heights[0], column_heights[1]);
    for (const BuiltinFont* entry : large) {
        draw_block(r, margin, bottom, width, *entry);
        bottom += block_height(*entry->font, width);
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
