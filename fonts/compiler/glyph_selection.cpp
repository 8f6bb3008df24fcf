/*
 * Turns a written glyph list, or the built-in default, into inclusive code point ranges and
 * answers questions about them. parse_selection cuts the text into items and passes each end of an
 * item to parse_code_point, while default_selection fills the same structure without any text. The
 * ranges stay as given, even when they overlap; wants tests them directly, and code_points sorts
 * and merges them through a set. required_code_points filters that sorted result when is_default
 * is set.
 */
#include "glyph_selection.h"

#include <algorithm>
#include <set>

namespace monopanel {
namespace font_compiler {

namespace {

const uint32_t default_symbols[] = {0x00B0, 0x00B1, 0x00B5, 0x2022, 0x2026, 0x20AC,
                                    0x2190, 0x2191, 0x2192, 0x2193, 0xFFFD};

}  // namespace

bool parse_code_point(const std::string& text, uint32_t& code) {
    // Six to eight characters are U+ and 4 to 6 digits, so v never passes 0xFFFFFF and cannot
    // overflow before the upper limit is tested.
    if (text.size() < 6 || text.size() > 8 || text[0] != 'U' || text[1] != '+') return false;
    uint32_t v = 0;
    for (size_t i = 2; i < text.size(); ++i) {
        const int d = hex_digit(text[i]);
        if (d < 0) return false;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    if (v > 0x10FFFF) return false;
    code = v;
    return true;
}

bool is_default_symbol(uint32_t code_point) {
    return std::find(std::begin(default_symbols), std::end(default_symbols), code_point) !=
           std::end(default_symbols);
}

GlyphSelection default_selection() {
    GlyphSelection s;
    s.ranges.push_back({0x20, 0x7E});
    for (const uint32_t c : default_symbols) s.ranges.push_back({c, c});
    s.is_default = true;
    return s;
}

bool GlyphSelection::wants(uint32_t code_point) const {
    for (const auto& r : ranges) {
        if (code_point >= r.first && code_point <= r.second) return true;
    }
    return false;
}

std::vector<uint32_t> GlyphSelection::code_points() const {
    std::set<uint32_t> all;
    for (const auto& r : ranges) {
        // Needs r.second below 0xFFFFFFFF, or c would wrap to 0 and never end; parsed ranges stop
        // at 0x10FFFF.
        for (uint32_t c = r.first; c <= r.second; ++c) all.insert(c);
    }
    return {all.begin(), all.end()};
}

std::vector<uint32_t> GlyphSelection::required_code_points() const {
    std::vector<uint32_t> required;
    for (const uint32_t c : code_points())
        if (!(is_default && is_default_symbol(c))) required.push_back(c);
    return required;
}

bool parse_selection(const std::string& text, GlyphSelection& selection, std::string& error) {
    // Cleared before reading, so a failed parse leaves just the ranges that came before the bad
    // item.
    selection.ranges.clear();
    selection.is_default = false;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == ',' || text[at] == '\t' || text[at] == ';') {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != '\t' &&
               text[end] != ';')
            ++end;
        const std::string item = text.substr(at, end - at);
        at = end;
        const size_t dash = item.find('-');
        uint32_t first = 0, last = 0;
        // "U+0041-U+0043" splits at index 6 into 0x41 and 0x43; a lone code point becomes a range
        // with equal ends, and a reversed range is refused.
        const bool ok = dash == std::string::npos
                            ? parse_code_point(item, first) && (last = first, true)
                            : parse_code_point(item.substr(0, dash), first) &&
                                  parse_code_point(item.substr(dash + 1), last) && first <= last;
        if (!ok) {
            error = "cannot read \"" + item +
                    "\" in the glyph list (write U+XXXX or U+XXXX-U+YYYY, 4 to 6 hex digits)";
            return false;
        }
        selection.ranges.push_back({first, last});
    }
    if (selection.ranges.empty()) {
        error = "the glyph list is empty";
        return false;
    }
    return true;
}

}  // namespace font_compiler
}  // namespace monopanel
