#ifndef MONOPANEL_FONTS_TEXT_METRICS_H
#define MONOPANEL_FONTS_TEXT_METRICS_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "fonts/font.h"
#include "fonts/text_width.h"
#include "fonts/utf8.h"

// Where text's ink lies and where lines break, by the rules the renderer
// draws with (fonts/text_width.h). Everything but the std::string forms is
// constexpr, and nothing allocates, so layouts can be worked out on the
// target or at compile time.

namespace monopanel {

// The box a string's set pixels occupy, relative to the pen position (the
// top-left of the first character's cell), and the string's advance
// (text_width). A string without ink has width and height 0, left and top 0.
struct TextBounds {
    int left;
    int top;
    int width;
    int height;
    int advance;
};

namespace text_detail {

struct WideBounds {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = -1;  // last inked column; right < left: no ink
    int64_t bottom = -1;
    int64_t advance = 0;
};

// Adds the ink of [text, text + length) with its pen at `pen` to the bounds.
constexpr void add_ink(const Font& font, const char* text, size_t length, int scale, int spacing,
                       int64_t pen, WideBounds& b) {
    const int s = scale < 1 ? 1 : scale;
    const int64_t gap = int64_t{spacing} * scale;
    const char* p = text;
    const char* const end = text + length;
    while (p < end) {
        const int index = resolve_glyph_index(font, next_code_point(p, end));
        if (index >= 0) {
            const Glyph& g = font.glyph(index);
            if (g.width > 0) {
                const int64_t left = pen + int64_t{g.left} * s;
                const int64_t right = left + int64_t{g.width} * s - 1;
                const int64_t top = int64_t{g.top} * s;
                const int64_t bottom = top + int64_t{g.height} * s - 1;
                if (b.right < b.left) {
                    b.left = left;
                    b.right = right;
                    b.top = top;
                    b.bottom = bottom;
                } else {
                    b.left = left < b.left ? left : b.left;
                    b.right = right > b.right ? right : b.right;
                    b.top = top < b.top ? top : b.top;
                    b.bottom = bottom > b.bottom ? bottom : b.bottom;
                }
            }
        }
        pen = next_pen(pen, glyph_advance(font, index, scale), gap);
    }
    b.advance = pen;
}

constexpr TextBounds to_bounds(const WideBounds& b, int64_t origin) {
    if (b.right < b.left) return {0, 0, 0, 0, saturate(b.advance - origin)};
    return {saturate(b.left - origin), saturate(b.top), saturate(b.right - b.left + 1),
            saturate(b.bottom - b.top + 1), saturate(b.advance - origin)};
}

}  // namespace text_detail

// The ink bounds and advance of `length` bytes of UTF-8.
constexpr TextBounds text_bounds(const Font& font, const char* text, size_t length, int scale,
                                 int spacing) {
    text_detail::WideBounds b;
    if (text != nullptr) text_detail::add_ink(font, text, length, scale, spacing, 0, b);
    return text_detail::to_bounds(b, 0);
}

// The same over a NUL-terminated string; a null pointer has no ink.
constexpr TextBounds text_bounds(const Font& font, const char* text, int scale, int spacing) {
    return text == nullptr ? TextBounds{0, 0, 0, 0, 0}
                           : text_bounds(font, text, string_length(text), scale, spacing);
}

inline TextBounds text_bounds(const Font& font, const std::string& text, int scale, int spacing) {
    return text_bounds(font, text.data(), text.size(), scale, spacing);
}

// One line of a wrapped text: its bytes [begin, end) and where the next line
// starts. The spaces a line breaks at and the '\n' that ends it belong to
// neither line.
struct TextLine {
    size_t begin;
    size_t end;
    size_t next;
};

// The line that starts at byte `from` of [text, text + length), for lines
// whose ink is at most `width` pixels wide: as many words as fit, parted by
// spaces (U+0020); a word wider than the line alone is broken between
// characters, at least one character per line. A '\n' always ends a line.
// At `from` == length the line is empty and next is length.
constexpr TextLine next_text_line(const Font& font, const char* text, size_t length, size_t from,
                                  int width, int scale, int spacing) {
    // The ink of [from, k) is measured as k grows, each byte once: ink only
    // widens as text is added, so the first prefix too wide ends the search.
    struct Measure {
        text_detail::WideBounds bounds;
        size_t to;
    };
    const auto extend = [&](Measure& m, size_t to) {
        text_detail::add_ink(font, text + m.to, to - m.to, scale, spacing, m.bounds.advance,
                             m.bounds);
        m.to = to;
    };
    const auto too_wide = [&](const Measure& m) {
        return text_detail::to_bounds(m.bounds, 0).width > width;
    };
    size_t paragraph_end = from;
    while (paragraph_end < length && text[paragraph_end] != '\n') ++paragraph_end;
    const size_t after_paragraph = paragraph_end < length ? paragraph_end + 1 : length;

    // The longest run of whole words that fits: each space is a place to
    // break, and the whole paragraph when it fits.
    Measure words{{}, from};
    size_t best = from;
    bool fits = true;
    for (size_t i = from; i < paragraph_end && fits; ++i) {
        if (text[i] != ' ' || i == from) continue;
        size_t word_end = i;
        while (word_end > from && text[word_end - 1] == ' ') --word_end;
        if (word_end == from || word_end <= words.to) continue;
        extend(words, word_end);
        if (too_wide(words)) {
            fits = false;
        } else {
            best = word_end;
        }
    }
    if (fits) {
        extend(words, paragraph_end);
        if (!too_wide(words)) return {from, paragraph_end, after_paragraph};
    }
    if (best > from) {
        size_t next = best;
        while (next < paragraph_end && text[next] == ' ') ++next;
        if (next == paragraph_end) next = after_paragraph;
        return {from, best, next};
    }

    // The first word alone is too wide: as many characters as fit, at least
    // one, after the spaces the line may start with.
    const char* p = text + from;
    const char* const end = text + paragraph_end;
    while (p < end - 1 && *p == ' ') ++p;
    next_code_point(p, end);
    size_t cut = static_cast<size_t>(p - text);
    Measure chars{{}, from};
    extend(chars, cut);
    while (p < end && *p != ' ') {
        next_code_point(p, end);
        const size_t candidate = static_cast<size_t>(p - text);
        extend(chars, candidate);
        if (too_wide(chars)) break;
        cut = candidate;
    }
    size_t next = cut;
    while (next < paragraph_end && text[next] == ' ') ++next;
    if (next == paragraph_end) next = after_paragraph;
    return {from, cut, next};
}

}  // namespace monopanel

#endif
