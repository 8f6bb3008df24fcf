#ifndef MONOPANEL_FONTS_FONT_H
#define MONOPANEL_FONTS_FONT_H

#include <cstdint>

namespace monopanel {

// One glyph: where its ink lies in the font's cell, its rows of ink, and how
// far it moves the pen. The ink box is cropped to the glyph's set pixels, so a
// blank glyph stores no rows at all and drawing touches only inked columns.
// Eight bytes, all single bytes but the row offset, so the array packs
// without padding.
struct Glyph {
    uint16_t rows_low;  // offset of the first row in the font's rows, low 16 bits
    uint8_t rows_high;  // and bits 16 to 23
    uint8_t advance;    // pen movement at scale 1, before the caller's spacing
    uint8_t left;       // first ink column in the cell
    uint8_t top;        // first ink row in the cell
    uint8_t width;      // ink columns; 0 for a blank glyph
    uint8_t height;     // ink rows; 0 for a blank glyph

    constexpr uint32_t rows_offset() const {
        return static_cast<uint32_t>(rows_low) | (static_cast<uint32_t>(rows_high) << 16);
    }
    // Bytes per row: each row is whole bytes, its first column in the most
    // significant bit, the order of a packed frame.
    constexpr int row_bytes() const { return (width + 7) >> 3; }
};

// A run of consecutive code points, first_code_point and on, whose glyphs are
// glyph_count entries of the glyph array from first_glyph on. Runs are sorted
// and do not overlap, so a lookup is a binary search over the runs.
struct GlyphRun {
    uint32_t first_code_point;
    uint16_t glyph_count;
    uint16_t first_glyph;
};

// Non-owning descriptor of a font's constant tables. Everything is constexpr,
// so a font defined in a header is constant data with no start-up code, and
// measuring text with it can happen at compile time.
class Font {
public:
    static constexpr int no_glyph = -1;

    constexpr Font(const GlyphRun* runs, int run_count, const Glyph* glyphs, const uint8_t* rows,
                   int cell_width, int cell_height, int ascent, int line_height, int fallback_glyph)
        : runs_(runs),
          glyphs_(glyphs),
          rows_(rows),
          run_count_(static_cast<uint16_t>(run_count)),
          fallback_(fallback_glyph < 0 ? no_fallback : static_cast<uint16_t>(fallback_glyph)),
          cell_width_(static_cast<uint8_t>(cell_width)),
          cell_height_(static_cast<uint8_t>(cell_height)),
          ascent_(static_cast<uint8_t>(ascent)),
          line_height_(static_cast<uint8_t>(line_height)) {}

    // The index of a code point's glyph, or no_glyph when the font has none.
    // Indices, not pointers, so that every compiler can follow a lookup in a
    // constant expression.
    constexpr int find_glyph_index(uint32_t code_point) const {
        int lo = 0;
        int hi = static_cast<int>(run_count_) - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) >> 1;
            const GlyphRun& run = runs_[mid];
            if (code_point < run.first_code_point) {
                hi = mid - 1;
            } else if (code_point - run.first_code_point >= run.glyph_count) {
                lo = mid + 1;
            } else {
                return run.first_glyph + static_cast<int>(code_point - run.first_code_point);
            }
        }
        return no_glyph;
    }

    // The glyph of a code point, or null when the font has none.
    constexpr const Glyph* find_glyph(uint32_t code_point) const {
        const int index = find_glyph_index(code_point);
        return index < 0 ? nullptr : glyphs_ + index;
    }

    // The glyph drawn for a code point the font lacks and for malformed
    // UTF-8, or no_glyph (null) when the font names none.
    constexpr int fallback_index() const {
        return fallback_ == no_fallback ? no_glyph : static_cast<int>(fallback_);
    }
    constexpr const Glyph* fallback_glyph() const {
        return fallback_ == no_fallback ? nullptr : glyphs_ + fallback_;
    }

    // The first row of a glyph's ink; rows follow each other, row_bytes()
    // bytes apart.
    constexpr const uint8_t* glyph_rows(const Glyph& glyph) const {
        return rows_ + glyph.rows_offset();
    }

    // Whether the pixel at (column, row) of the cell is ink.
    constexpr bool glyph_pixel(const Glyph& glyph, int column, int row) const {
        const int c = column - glyph.left;
        const int r = row - glyph.top;
        if (c < 0 || c >= glyph.width || r < 0 || r >= glyph.height) return false;
        const uint8_t byte = glyph_rows(glyph)[r * glyph.row_bytes() + (c >> 3)];
        return ((byte >> (7 - (c & 7))) & 1) != 0;
    }

    // The cell: the rows every glyph is drawn in, from the pen's y down, and
    // the widest glyph source's columns.
    constexpr int cell_width() const { return cell_width_; }
    constexpr int cell_height() const { return cell_height_; }
    // Rows from the top of the cell down to the baseline, which lies under
    // row ascent - 1.
    constexpr int ascent() const { return ascent_; }
    // Distance from one line's top to the next one's at scale 1.
    constexpr int line_height() const { return line_height_; }

    // For tools that go over every glyph: the runs in code point order.
    constexpr int run_count() const { return run_count_; }
    constexpr int glyph_count() const {
        return run_count_ == 0
                   ? 0
                   : runs_[run_count_ - 1].first_glyph + runs_[run_count_ - 1].glyph_count;
    }
    constexpr const GlyphRun& run(int index) const { return runs_[index]; }
    constexpr const Glyph& glyph(int index) const { return glyphs_[index]; }

private:
    const GlyphRun* runs_;
    const Glyph* glyphs_;
    const uint8_t* rows_;
    uint16_t run_count_;
    // A glyph index (a font has at most 65535 glyphs), or no_fallback.
    static constexpr uint16_t no_fallback = 0xFFFF;
    uint16_t fallback_;
    uint8_t cell_width_;
    uint8_t cell_height_;
    uint8_t ascent_;
    uint8_t line_height_;
};

}  // namespace monopanel

#ifndef MONOPANEL_NO_GLOBAL_NAMES
using monopanel::Font;
using monopanel::Glyph;
using monopanel::GlyphRun;
#endif

#endif
