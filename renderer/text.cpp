// Text: glyphs of the current font from UTF-8 strings, at integer scales.
//
// A glyph stores only its ink box, row by row, each row whole bytes with the
// first pixel in the most significant bit: the order of the packed frame. So
// at scale 1 a row is shifted onto the frame and written a byte at a time,
// touching only the bytes under the glyph's visible ink, with 32-bit words
// throughout (the cost on a 32-bit core is a few instructions per row).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fonts/font.h"
#include "fonts/text_width.h"
#include "fonts/utf8.h"
#include "renderer/low_level_render.h"
#include "renderer/raster.h"

namespace monopanel {

using raster::max64;
using raster::min64;

namespace {

// Up to 32 pixels of a glyph row from its byte `first` on, the first pixel in
// the most significant bit; bytes past the row read as blank.
inline uint32_t row_word(const uint8_t* row, int row_bytes, int first) {
    if (row_bytes == 1) return static_cast<uint32_t>(row[0]) << 24;
    uint32_t v = 0;
    const int n = row_bytes - first < 4 ? row_bytes - first : 4;
    for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(row[first + i]) << (24 - 8 * i);
    return v;
}

// The `count` (1 to 32) pixels of a glyph row from column `column` on, the
// first in the most significant bit.
inline uint32_t row_pixels(const uint8_t* row, int row_bytes, int column, int count) {
    const int byte = column >> 3;
    const int shift = column & 7;
    uint32_t v = row_word(row, row_bytes, byte) << shift;
    if (shift != 0 && byte + 4 < row_bytes)
        v |= static_cast<uint32_t>(row[byte + 4]) >> (8 - shift);
    return v & (~0u << (32 - count));
}

inline bool row_pixel(const uint8_t* row, int column) {
    return ((row[column >> 3] >> (7 - (column & 7))) & 1) != 0;
}

}  // namespace

int LowLevelRenderer::draw_char_vcol(int x, int y, char c) { return draw_char_scaled(x, y, c, 1); }

int LowLevelRenderer::draw_char_scaled(int x, int y, char c, int scale) {
    if (current_font == nullptr) return 0;
    return draw_char_scaled(x, y, static_cast<char32_t>(text_detail::byte_code_point(c)), scale);
}

int LowLevelRenderer::draw_char_scaled(int x, int y, char32_t code_point, int scale) {
    if (current_font == nullptr) return 0;
    const Glyph* glyph = resolve_glyph(*current_font, code_point);
    if (text_background != nullptr && glyph != nullptr)
        (this->*text_background)(x, y, nullptr, 0, glyph, scale, 0);
    return draw_glyph(x, y, glyph, scale, drawable_area());
}

// Through a pointer, so that an image that never asks for a background
// carries neither the fill nor the measuring it needs.
void LowLevelRenderer::set_text_background(bool opaque) {
    text_background = opaque ? &LowLevelRenderer::fill_text_background : nullptr;
}

void LowLevelRenderer::fill_text_background(int x, int y, const char* text, size_t length,
                                            const Glyph* glyph, int scale, int spacing) {
    // The advance box, from the pen to where the next string would start
    // (either side of the pen: spacing may be negative).
    const int s = scale < 1 ? 1 : scale;
    const int64_t advance = glyph != nullptr
                                ? text_detail::glyph_advance(glyph, s)
                                : text_width(*current_font, text, length, scale, spacing);
    const int64_t from = advance < 0 ? int64_t{x} + advance : int64_t{x};
    const int64_t span = advance < 0 ? -advance : advance;
    if (span == 0) return;
    draw_filled_rectangle(text_detail::saturate(from), y, text_detail::saturate(span),
                          text_detail::saturate(int64_t{current_font->cell_height()} * s),
                          !text_color_bit);
}

int LowLevelRenderer::draw_glyph(int x, int y, const Glyph* glyph, int scale, const Area& area) {
    if (glyph == nullptr) return 0;
    if (scale < 1) scale = 1;
    const int advance =
        monopanel::text_detail::saturate(monopanel::text_detail::glyph_advance(glyph, scale));
    if (glyph->width == 0 || glyph->height == 0) return advance;
    if (area.left > area.right || area.top > area.bottom) return advance;

    // The ink box on the frame, and the part of it the area keeps, relative
    // to its top-left corner. Wide values: the scale may be anything.
    const int64_t s = scale;
    const int64_t left = int64_t{x} + glyph->left * s;
    const int64_t top = int64_t{y} + glyph->top * s;
    const int64_t columns = glyph->width * s;
    const int64_t rows = glyph->height * s;
    const int64_t first_column = max64(0, int64_t{area.left} - left);
    const int64_t last_column = min64(columns - 1, int64_t{area.right} - left);
    const int64_t first_row = max64(0, int64_t{area.top} - top);
    const int64_t last_row = min64(rows - 1, int64_t{area.bottom} - top);
    if (first_column > last_column || first_row > last_row) return advance;

    const uint8_t* data = current_font->glyph_rows(*glyph);
    const int row_bytes = glyph->row_bytes();
    // The visible top-left pixel is inside the frame, so these are small.
    const int from = static_cast<int>(first_column);
    const int to = static_cast<int>(last_column);
    // Frame coordinates of ink box pixels that the area keeps.
    auto view_x = [&](int64_t column) { return static_cast<int>(left + column); };
    auto view_y = [&](int64_t row) { return static_cast<int>(top + row); };

    if (bit_step_y == 1 || bit_step_y == 0 - size_t{1}) {
        // Turned sideways, a column of the glyph runs along a row of the
        // frame's memory: each visible glyph column is gathered into patterns
        // of up to 57 pixels, magnified row by row, and blended bytes at a
        // time into each of the `scale` view columns it covers.
        const int last = static_cast<int>(last_row);
        for (int r = static_cast<int>(first_row); r <= last; r += 57) {
            const unsigned n = static_cast<unsigned>(last - r + 1 < 57 ? last - r + 1 : 57);
            for (int column = from / scale; column <= to / scale; ++column) {
                int glyph_row = r / scale;
                int within = r % scale;
                uint64_t ink = 0;
                for (unsigned i = 0; i < n; ++i) {
                    if (row_pixel(data + glyph_row * row_bytes, column))
                        ink |= uint64_t{1} << (63 - i);
                    if (++within == scale) {
                        within = 0;
                        ++glyph_row;
                    }
                }
                if (ink == 0) continue;
                const int64_t first_c = max64(from, int64_t{column} * scale);
                const int64_t last_c = min64(to, int64_t{column} * scale + scale - 1);
                for (int64_t c = first_c; c <= last_c; ++c)
                    write_column_pattern(view_x(c), view_y(r), ink, n, text_color_bit);
            }
        }
        return advance;
    }

    if (scale == 1) {
        const int first = static_cast<int>(first_row);
        const int last = static_cast<int>(last_row);
        const uint8_t* row = data + first * row_bytes;
        if (to < 32 && bit_step_x == 1) {
            // The common case: the visible part of each row is one word, and
            // the rows run along the buffer, so the frame position steps by
            // one buffer row and nothing is worked out per row but the bits.
            const unsigned count = static_cast<unsigned>(to - from + 1);
            const uint32_t keep = ~0u << (32 - count);
            size_t bit = bit_of(view_x(from), view_y(first));
            for (int r = first; r <= last; ++r, row += row_bytes, bit += bit_step_y) {
                const uint32_t bits = (row_word(row, row_bytes, 0) << from) & keep;
                if (bits == 0) continue;
                raster::blend_word(frame_bits + (bit >> 3), static_cast<unsigned>(bit & 7), bits,
                                   count, text_color_bit);
            }
            return advance;
        }
        // Each visible row in chunks of up to 32 columns.
        for (int r = first; r <= last; ++r, row += row_bytes) {
            for (int c = from; c <= to; c += 32) {
                const int count = to - c + 1 < 32 ? to - c + 1 : 32;
                const uint32_t bits = row_pixels(row, row_bytes, c, count);
                if (bits == 0) continue;
                write_row_word(view_x(c), view_y(r), bits, static_cast<unsigned>(count),
                               text_color_bit);
            }
        }
        return advance;
    }

    if (columns <= 32) {
        // Each glyph row magnified once into a word, cut to the area, then
        // written to each of its visible frame rows.
        const int n = static_cast<int>(s);
        const uint32_t cell = ~0u << (32 - n);
        const unsigned count = static_cast<unsigned>(to - from + 1);
        const uint32_t keep = ~0u << (32 - count);
        const int last = static_cast<int>(last_row);
        const int first = static_cast<int>(first_row);
        for (int r = 0; r < glyph->height; ++r) {
            const int row_top = r * n;
            const int y_from = row_top > first ? row_top : first;
            const int y_to = row_top + n - 1 < last ? row_top + n - 1 : last;
            if (y_from > y_to) continue;
            // Only the set pixels are visited, the leftmost first.
            uint32_t pixels = row_word(data + r * row_bytes, row_bytes, 0);
            uint32_t magnified = 0;
            while (pixels != 0) {
                const int j = __builtin_clz(pixels);
                magnified |= cell >> (j * n);
                pixels &= ~(0x80000000u >> j);
            }
            magnified = (magnified << from) & keep;
            if (magnified == 0) continue;
            if (bit_step_x == 1) {
                size_t bit = bit_of(view_x(from), view_y(y_from));
                for (int yy = y_from; yy <= y_to; ++yy, bit += bit_step_y) {
                    raster::blend_word(frame_bits + (bit >> 3), static_cast<unsigned>(bit & 7),
                                       magnified, count, text_color_bit);
                }
            } else {
                for (int yy = y_from; yy <= y_to; ++yy) {
                    write_row_word(view_x(from), view_y(yy), magnified, count, text_color_bit);
                }
            }
        }
        return advance;
    }

    // Wider magnified glyphs: each run of set pixels one span per frame row.
    for (int r = 0; r < glyph->height; ++r) {
        const int64_t y_from = max64(r * s, first_row);
        const int64_t y_to = min64(r * s + s - 1, last_row);
        if (y_from > y_to) continue;
        const uint8_t* row = data + r * row_bytes;
        int j = 0;
        while (j < glyph->width) {
            if (!row_pixel(row, j)) {
                ++j;
                continue;
            }
            const int run_first = j;
            while (j < glyph->width && row_pixel(row, j)) ++j;
            for (int64_t yy = y_from; yy <= y_to; ++yy) {
                fill_row(area, top + yy, left + run_first * s, left + j * s - 1, text_color_bit);
            }
        }
    }
    return advance;
}

void LowLevelRenderer::draw_string(int x, int y, const std::string& text, int spacing) {
    draw_text(x, y, text.data(), text.size(), 1, spacing);
}

void LowLevelRenderer::draw_string(int x, int y, const char* text, int spacing) {
    if (text == nullptr) return;
    draw_text(x, y, text, std::strlen(text), 1, spacing);
}

void LowLevelRenderer::draw_string_scaled(int x, int y, const char* text, int scale, int spacing) {
    if (text == nullptr) return;
    draw_text(x, y, text, std::strlen(text), scale, spacing);
}

void LowLevelRenderer::draw_text(int x, int y, const char* text, size_t length, int scale,
                                 int spacing) {
    if (current_font == nullptr) return;
    if (text_background != nullptr)
        (this->*text_background)(x, y, text, length, nullptr, scale, spacing);
    draw_glyphs(x, y, text, length, scale, spacing);
}

void LowLevelRenderer::draw_glyphs(int x, int y, const char* text, size_t length, int scale,
                                   int spacing) {
    // The cursor moves by the measured advance, so text_width() is always
    // where drawing ends. Undrawn characters still advance by the spacing,
    // which scales by the factor as given even where the glyph itself is drawn
    // at no less than scale 1.
    int64_t cursor = x;
    const int64_t gap = int64_t{spacing} * scale;
    const char* p = text;
    const char* const end = text + length;
    const Area area = drawable_area();
    while (p < end) {
        const Glyph* glyph = resolve_glyph(*current_font, next_code_point(p, end));
        draw_glyph(text_detail::saturate(cursor), y, glyph, scale, area);
        cursor = text_detail::next_pen(cursor, text_detail::glyph_advance(glyph, scale), gap);
    }
}

}  // namespace monopanel
