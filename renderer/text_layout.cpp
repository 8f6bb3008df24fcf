// Text placed by alignment about a point, and text set into a box: wrapped
// lines, each aligned, with what does not fit cut at the box or ended by an
// ellipsis. The measuring is fonts/text_metrics.h's, so a layout worked out
// with those functions is the one drawn here.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fonts/font.h"
#include "fonts/text_metrics.h"
#include "fonts/text_width.h"
#include "renderer/low_level_render.h"

namespace monopanel {

namespace {

// The first column of ink that an alignment asks for, for ink `width` wide.
int64_t ink_left(HorizontalAlign align, int64_t x, int64_t box_width, int64_t width) {
    switch (align) {
        case HorizontalAlign::center: return x + (box_width - width) / 2;
        case HorizontalAlign::right: return x + box_width - width;
        case HorizontalAlign::left: break;
    }
    return x;
}

// The ink of text[a, b) followed by `suffix`, as one line.
text_detail::WideBounds line_ink(const Font& font, const char* text, size_t a, size_t b,
                                 const char* suffix, int scale, int spacing) {
    text_detail::WideBounds bounds;
    text_detail::add_ink(font, text + a, b - a, scale, spacing, 0, bounds);
    if (suffix != nullptr)
        text_detail::add_ink(font, suffix, std::strlen(suffix), scale, spacing, bounds.advance,
                             bounds);
    return bounds;
}

int64_t ink_width(const text_detail::WideBounds& b) {
    return b.right < b.left ? 0 : b.right - b.left + 1;
}

// The start of the last character of text[from, end).
size_t last_character(const char* text, size_t from, size_t end) {
    size_t at = from;
    const char* p = text + from;
    while (p < text + end) {
        at = static_cast<size_t>(p - text);
        next_code_point(p, text + end);
    }
    return at;
}

}  // namespace

LowLevelRenderer::InkBox LowLevelRenderer::draw_text_aligned(int x, int y, const char* text,
                                                             HorizontalAlign horizontal,
                                                             VerticalAlign vertical, int scale,
                                                             int spacing) {
    if (text == nullptr) return {x, y, 0, 0};
    return draw_aligned(x, y, text, std::strlen(text), horizontal, vertical, scale, spacing);
}

LowLevelRenderer::InkBox LowLevelRenderer::draw_text_aligned(int x, int y, const std::string& text,
                                                             HorizontalAlign horizontal,
                                                             VerticalAlign vertical, int scale,
                                                             int spacing) {
    return draw_aligned(x, y, text.data(), text.size(), horizontal, vertical, scale, spacing);
}

LowLevelRenderer::InkBox LowLevelRenderer::draw_aligned(int x, int y, const char* text,
                                                        size_t length, HorizontalAlign horizontal,
                                                        VerticalAlign vertical, int scale,
                                                        int spacing) {
    if (current_font == nullptr) return {x, y, 0, 0};
    const TextBounds ink = text_bounds(*current_font, text, length, scale, spacing);
    const int64_t s = scale < 1 ? 1 : scale;
    // Horizontally the ink, about x.
    int64_t first = x;
    if (horizontal == HorizontalAlign::center) first = int64_t{x} - ink.width / 2;
    if (horizontal == HorizontalAlign::right) first = int64_t{x} - ink.width + 1;
    const int64_t pen = first - ink.left;
    // Vertically the cell, about y.
    const int64_t cell = int64_t{current_font->cell_height()} * s;
    int64_t top = y;
    if (vertical == VerticalAlign::bottom) top = int64_t{y} - cell + 1;
    if (vertical == VerticalAlign::middle) top = int64_t{y} - cell / 2;
    if (vertical == VerticalAlign::baseline)
        top = int64_t{y} - int64_t{current_font->ascent()} * s + 1;
    draw_text(text_detail::saturate(pen), text_detail::saturate(top), text, length, scale, spacing);
    return {text_detail::saturate(first), text_detail::saturate(top + ink.top), ink.width,
            ink.height};
}

TextBoxResult LowLevelRenderer::draw_text_box(int x, int y, int w, int h, const char* text,
                                              const TextBoxStyle& style) {
    if (text == nullptr) return {0, true};
    return draw_box(x, y, w, h, text, std::strlen(text), style);
}

TextBoxResult LowLevelRenderer::draw_text_box(int x, int y, int w, int h, const std::string& text,
                                              const TextBoxStyle& style) {
    return draw_box(x, y, w, h, text.data(), text.size(), style);
}

TextBoxResult LowLevelRenderer::draw_box(int x, int y, int w, int h, const char* text,
                                         size_t length, const TextBoxStyle& style) {
    if (length == 0) return {0, true};
    if (current_font == nullptr || w <= 0 || h <= 0) return {0, false};
    const Font& font = *current_font;
    const int scale = style.scale;
    const int spacing = style.spacing;
    const int64_t s = scale < 1 ? 1 : scale;
    const int64_t cell = int64_t{font.cell_height()} * s;
    const int64_t step = int64_t{font.line_height()} * s + style.line_spacing;
    const int64_t box_bottom = int64_t{y} + h;  // first row below the box
    const char* ellipsis = font.find_glyph(0x2026) != nullptr ? "\xE2\x80\xA6" : "...";

    // Nothing outside the box: the clip narrowed to it for the while.
    const bool saved_enabled = clip_enabled;
    const int saved[4] = {clip_x, clip_y, clip_width, clip_height};
    int64_t left = x, top_edge = y, right = int64_t{x} + w, bottom = box_bottom;
    if (clip_enabled) {
        const int64_t cl = clip_x, ct = clip_y;
        const int64_t cr = clip_width > 0 ? cl + clip_width : cl;
        const int64_t cb = clip_height > 0 ? ct + clip_height : ct;
        left = left > cl ? left : cl;
        top_edge = top_edge > ct ? top_edge : ct;
        right = right < cr ? right : cr;
        bottom = bottom < cb ? bottom : cb;
    }
    clip_enabled = true;
    clip_x = static_cast<int>(left);
    clip_y = static_cast<int>(top_edge);
    clip_width = right > left ? static_cast<int>(right - left) : 0;
    clip_height = bottom > top_edge ? static_cast<int>(bottom - top_edge) : 0;

    // Draws text[a, b) (and the suffix) as one line aligned in the box.
    const auto draw_line = [&](int64_t line_top, size_t a, size_t b, const char* suffix) {
        const text_detail::WideBounds ink = line_ink(font, text, a, b, suffix, scale, spacing);
        if (ink.right < ink.left) return;
        const int64_t pen = ink_left(style.align, x, w, ink_width(ink)) - ink.left;
        draw_text(text_detail::saturate(pen), text_detail::saturate(line_top), text + a, b - a,
                  scale, spacing);
        if (suffix != nullptr) {
            const int64_t after = pen + text_width(font, text + a, b - a, scale, spacing);
            draw_text(text_detail::saturate(after), text_detail::saturate(line_top), suffix,
                      std::strlen(suffix), scale, spacing);
        }
    };

    TextBoxResult result{0, true};
    int64_t line_top = y;
    size_t from = 0;
    for (;;) {
        const TextLine line = next_text_line(font, text, length, from, w, scale, spacing);
        const bool more = line.next < length;
        if (line_top + cell > box_bottom) {
            // This line does not fit: cut, it shows as far as the box goes.
            if (style.overflow == TextOverflow::cut && line_top < box_bottom) {
                draw_line(line_top, line.begin, line.end, nullptr);
                ++result.lines;
            }
            result.fitted = false;
            break;
        }
        const bool next_fits = line_top + step + cell <= box_bottom;
        if (more && !next_fits && style.overflow == TextOverflow::ellipsis) {
            // The last line that fits ends the text: as much of it as leaves
            // room for the ellipsis, spaces before the ellipsis dropped.
            size_t end = line.end;
            for (;;) {
                size_t kept = end;
                while (kept > line.begin && text[kept - 1] == ' ') --kept;
                if (kept == line.begin || ink_width(line_ink(font, text, line.begin, kept, ellipsis,
                                                             scale, spacing)) <= w) {
                    end = kept;
                    break;
                }
                end = last_character(text, line.begin, kept);
            }
            draw_line(line_top, line.begin, end, ellipsis);
            ++result.lines;
            result.fitted = false;
            break;
        }
        draw_line(line_top, line.begin, line.end, nullptr);
        ++result.lines;
        if (!more) break;
        from = line.next;
        line_top += step;
    }

    clip_enabled = saved_enabled;
    clip_x = saved[0];
    clip_y = saved[1];
    clip_width = saved[2];
    clip_height = saved[3];
    return result;
}

}  // namespace monopanel
