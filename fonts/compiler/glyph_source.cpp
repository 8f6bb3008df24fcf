/*
 * Converts between the text form of a font and a FontSource. read_glyph_source loads all lines,
 * then walks them with one shared index: a first loop takes the header and stops on the first
 * 'char' line, and a second loop takes glyph blocks from there. Faults end the read at once with a
 * SourceError that carries a line number. write_glyph_source goes the other way, and glyph_name
 * and parse_glyph_name are the matching pair that keeps glyph names readable in both directions.
 */
#include "glyph_source.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fonts/utf8.h"
#include "generated_file.h"
#include "glyph_selection.h"

namespace monopanel {
namespace font_compiler {

// Gives the spelling that parse_glyph_name accepts: printable ASCII as itself, the rest as U+ and
// at least four digits, since parse_code_point refuses fewer. For example 0xB0 becomes "U+00B0".
std::string glyph_name(uint32_t c) {
    if (c == 32) return "space";
    if (c == 127) return "del";
    if (c > 32 && c < 127) return std::string(1, static_cast<char>(c));
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

std::string quoted_glyph_name(uint32_t c) {
    if (c > 32 && c < 127) return "'" + glyph_name(c) + "'";
    return glyph_name(c);
}

namespace {

// Dropping '\r' lets files with CRLF line ends read the same as those with LF.
std::string trim_right(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

std::string trim(const std::string& s) {
    size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
    return trim_right(s.substr(b));
}

std::string base_name(const std::string& path) {
    const std::string file = file_name(path);
    // Cuts at the last ".font", so "tiny.font" gives "tiny"; a name without it is kept whole.
    const size_t dot = file.rfind(".font");
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// Digits only: a sign or a space would let "+3" or " 3" through strtol.
bool parse_number(const std::string& text, int lo, int hi, int& value) {
    // Three digits reach 999 at most, so v cannot overflow. Leading zeros count towards the limit:
    // "007" reads as 7, but "0255" is refused.
    if (text.empty() || text.size() > 3) return false;
    int v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) return false;
    value = v;
    return true;
}

// The code point a glyph name stands for, or an explanation of why it
// stands for none.
bool parse_glyph_name(const std::string& token, uint32_t& code, std::string& why) {
    if (token == "space") {
        code = 32;
        return true;
    }
    if (token == "del") {
        code = 127;
        return true;
    }
    // A lone "U" is the letter and skips this branch. A bare "U+" skips it too and is refused
    // further down as more than one character.
    if (token.size() > 2 && token[0] == 'U' && token[1] == '+') {
        uint32_t v = 0;
        // parse_code_point lets surrogates through, as a selection may span them, so they are
        // refused here.
        if (!parse_code_point(token, v) || (v >= 0xD800 && v <= 0xDFFF)) {
            why = "cannot read the code point \"" + token +
                  "\" (write U+ and 4 to 6 hex digits, up to U+10FFFF, no surrogates)";
            return false;
        }
        code = v;
        return true;
    }
    const char* p = token.data();
    const char* const end = p + token.size();
    // The empty test comes first so that the decoder is not called without input. On malformed
    // input code has already been overwritten, so callers must not use it after false.
    if (token.empty() || (code = next_code_point(p, end)) == malformed_code_point) {
        why = "cannot read the character \"" + token + "\" (it is not UTF-8)";
        return false;
    }
    // The decoder moves p past the character it read; if p is short of the end, the token holds
    // more than one.
    if (p != end) {
        why = "the glyph name \"" + token +
              "\" is not one character (write the character itself, U+ and its code, space or "
              "del)";
        return false;
    }
    // This applies to characters typed directly. The U+ form returned earlier, so "U+0007" is a
    // valid name while the raw control character is not.
    if (code <= 32 || (code >= 127 && code < 160)) {
        why = "cannot name a glyph by the control character in \"" + token +
              "\" (write U+ and its code)";
        return false;
    }
    return true;
}

// A line made of pixels only, which after a copied glyph can only be ink that
// the copy would silently drop.
bool is_pixel_row(const std::string& line) {
    return !line.empty() && line.find_first_not_of("#.") == std::string::npos;
}

// The word must start the line and be followed by a blank or the end: "char A" and "char" match,
// "charm" does not.
bool starts_with_word(const std::string& line, const std::string& word) {
    return line.rfind(word, 0) == 0 &&
           (line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t');
}

bool is_char_line(const std::string& line) { return starts_with_word(line, "char"); }

}  // namespace

bool is_name(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

FontSource read_glyph_source(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw SourceError(path + ": error: cannot open the file");
    std::vector<std::string> lines;
    // Trimming here means that a line of blanks counts as empty in all the checks below.
    for (std::string line; std::getline(in, line);) lines.push_back(trim_right(line));

    FontSource font;
    font.path = path;
    size_t i = 0;  // index of the line being read; its number is i + 1
    // This and fail always throw, and the code below relies on it: values are used right after a
    // failed check would have called them, with no else or return.
    auto fail_at = [&](size_t line_no, const std::string& message) {
        throw SourceError(path + ":" + std::to_string(line_no) + ": error: " + message);
    };
    auto fail = [&](const std::string& message) { fail_at(i + 1, message); };

    // Where each header keyword was first seen, for the messages about duplicates and about the
    // ascent.
    std::map<std::string, size_t> header_lines;
    std::string fallback_name;
    size_t fallback_line = 0;
    for (; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        // Leaves i on this line, so that the glyph loop reads the same 'char' line again.
        if (keyword == "char") break;
        if (keyword == "advance")
            fail("'advance' belongs on the line right after its glyph's 'char' line");
        std::string value;
        words >> value;
        std::string extra;
        if (words >> extra) fail("unexpected text after the value of '" + keyword + "'");
        const bool known = keyword == "name" || keyword == "width" || keyword == "height" ||
                           keyword == "ascent" || keyword == "line_height" || keyword == "fallback";
        if (!known) {
            fail("unknown header line \"" + line +
                 "\" (expected name, width, height, ascent, line_height, fallback or char)");
        }
        // emplace keeps the existing entry when the keyword is already there, so the message can
        // still name the first line.
        if (!header_lines.emplace(keyword, i + 1).second) {
            fail("'" + keyword + "' is given twice (first on line " +
                 std::to_string(header_lines[keyword]) + ")");
        }
        const bool numeric = keyword != "name" && keyword != "fallback";
        // parse_number would refuse a sign anyway; testing it here gives a clearer message.
        if (numeric && !value.empty() && (value[0] == '+' || value[0] == '-'))
            fail(keyword + " is written without a sign, found '" + value + "'");
        if (keyword == "name") {
            font.name = value;
            if (!is_name(font.name))
                fail("font name '" + font.name +
                     "' cannot be part of a C++ name (use letters, digits and '_')");
            if (font.name != base_name(path))
                fail("font name '" + font.name + "' does not match the file name '" +
                     base_name(path) + "'");
        } else if (keyword == "width") {
            if (!parse_number(value, 1, max_cell, font.width))
                fail("width must be a whole number from 1 to 64");
        } else if (keyword == "height") {
            if (!parse_number(value, 1, max_cell, font.height))
                fail("height must be a whole number from 1 to 64");
        } else if (keyword == "ascent") {
            // Header lines may come in any order, so the height may not be known yet. The limit
            // here is the largest cell, and the real comparison waits until the header is
            // complete.
            if (!parse_number(value, 0, max_cell, font.ascent))
                fail("ascent must be a whole number from 0 to the height");
        } else if (keyword == "line_height") {
            if (!parse_number(value, 1, max_line_height, font.line_height))
                fail("line_height must be a whole number from 1 to 255");
        } else {
            std::string why;
            if (!parse_glyph_name(value, font.fallback, why)) fail(why);
            fallback_name = value;
            // The glyphs come after the header, so whether the fallback exists can be checked only
            // at the end; the line is kept for that message.
            fallback_line = i + 1;
            font.has_fallback = true;
        }
    }
    const bool header_done = i < lines.size();
    if (font.name.empty())
        fail_at(header_done ? i + 1 : lines.size(), "the header has no 'name' line");
    // A 'width' line cannot set less than 1, so 0 means that none was read. The same holds for the
    // height.
    if (font.width == 0)
        fail_at(header_done ? i + 1 : lines.size(), "the header has no 'width' line");
    if (font.height == 0)
        fail_at(header_done ? i + 1 : lines.size(), "the header has no 'height' line");
    // Catches what the range check let through, such as ascent 12 with height 10. An ascent above
    // the height must come from an 'ascent' line, so the lookup finds its number.
    if (font.ascent > font.height) {
        fail_at(header_lines["ascent"], "ascent " + std::to_string(font.ascent) +
                                            " is below the cell (height " +
                                            std::to_string(font.height) + ")");
    }
    if (!header_done) fail_at(lines.size(), "no glyphs (expected 'char' blocks after the header)");

    // The glyph that just ended, while the next line could still belong to
    // it: then only a blank line, another glyph or the end may follow.
    uint32_t just_drawn = 0;
    bool after_drawn = false;
    bool after_copy = false;
    std::string copy_text;
    for (; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (starts_with_word(line, "advance"))
            fail("'advance' belongs on the line right after its glyph's 'char' line");
        // A '#' comment directly after the last row is refused too, because it could be one more
        // row of ink. A blank line between them makes it a comment again.
        if (after_drawn && !line.empty() && !is_char_line(line)) {
            fail(quoted_glyph_name(just_drawn) + " has more than " + std::to_string(font.height) +
                 " rows (found \"" + line + "\"; a glyph has exactly 'height' rows)");
        }
        // Only lines made wholly of '#' and '.' count here, so "# note" may follow a copied glyph
        // but "##" may not.
        if (after_copy && is_pixel_row(line)) {
            fail("ink after " + copy_text + ": a copied glyph has no rows of its own");
        }
        // Both flags cover just the one line after a glyph, so they are dropped before that line
        // is handled.
        after_drawn = false;
        after_copy = false;
        if (line.empty() || line[0] == '#') continue;
        if (!is_char_line(line)) fail("expected a 'char' line, found \"" + line + "\"");

        // "char X" or "char X = Y".
        const std::string rest = trim(line.substr(4));
        std::string token = rest;
        std::string copy_of;
        // The blanks around '=' are required, which keeps '=' usable as a glyph: "char =" defines
        // it, and "char = = -" copies '-' into it. As rest has no trailing blanks, a match always
        // leaves a name to copy.
        const size_t eq = rest.find(" = ");
        if (eq != std::string::npos) {
            token = trim(rest.substr(0, eq));
            copy_of = trim(rest.substr(eq + 3));
        }
        uint32_t code = 0;
        std::string why;
        if (!parse_glyph_name(token, code, why)) fail(why);
        const auto earlier = font.glyphs.find(code);
        if (earlier != font.glyphs.end()) {
            fail(quoted_glyph_name(code) + " is defined twice (first on line " +
                 std::to_string(earlier->second.line) + ")");
        }
        SourceGlyph glyph;
        glyph.line = static_cast<int>(i + 1);
        uint32_t source = 0;
        if (!copy_of.empty()) {
            if (!parse_glyph_name(copy_of, source, why)) fail(why + " to copy");
            // The new glyph is stored only at the end of this pass, so a glyph cannot copy itself
            // and copies cannot form a loop.
            const auto from = font.glyphs.find(source);
            if (from == font.glyphs.end())
                fail(quoted_glyph_name(code) + " copies " + quoted_glyph_name(source) +
                     ", which is not defined before it");
            // Rows and advance are copied by value; an 'advance' line below replaces the inherited
            // advance and leaves the source glyph alone.
            glyph.rows = from->second.rows;
            glyph.advance = from->second.advance;
        }
        // An advance of its own, on the next line.
        if (i + 1 < lines.size() && starts_with_word(lines[i + 1], "advance")) {
            // Steps onto the 'advance' line, so that the row loop or the next pass starts after
            // it.
            ++i;
            std::istringstream words(lines[i]);
            std::string keyword, value, extra;
            words >> keyword >> value;
            if ((words >> extra) || !parse_number(value, 0, max_advance, glyph.advance))
                fail("advance must be a whole number from 0 to 255, found \"" + lines[i] + "\"");
        }
        if (!copy_of.empty()) {
            after_copy = true;
            copy_text = quoted_glyph_name(code) + " = " + quoted_glyph_name(source);
        } else {
            // One 64-bit word for each row, which is enough because the width is at most max_cell,
            // 64.
            glyph.rows.assign(static_cast<size_t>(font.height), 0);
            for (int row = 0; row < font.height; ++row) {
                ++i;
                // A blank line, a 'char' line or the end of the file means too few rows. Comments
                // are not skipped inside a glyph, since '#' is ink there.
                if (i >= lines.size() || lines[i].empty() || is_char_line(lines[i])) {
                    fail_at(i >= lines.size() ? lines.size() : i + 1,
                            quoted_glyph_name(code) + " has " + std::to_string(row) +
                                " rows, expected " + std::to_string(font.height));
                }
                const std::string& pixels = lines[i];
                if (static_cast<int>(pixels.size()) != font.width) {
                    fail("row " + std::to_string(row) + " of " + quoted_glyph_name(code) + " is " +
                         std::to_string(pixels.size()) + " pixels wide, expected " +
                         std::to_string(font.width) +
                         (static_cast<int>(pixels.size()) > font.width ? " (glyph too wide)" : ""));
                }
                for (int j = 0; j < font.width; ++j) {
                    if (pixels[j] == '#') {
                        // Bit j is column j, so the leftmost pixel is the lowest bit: "#.." gives
                        // 1 and "#.#" gives 5. The 64-bit one is needed for columns past 31.
                        glyph.rows[row] |= uint64_t{1} << j;
                    } else if (pixels[j] != '.') {
                        fail(std::string("unexpected '") + pixels[j] + "' in row " +
                             std::to_string(row) + " of " + quoted_glyph_name(code) +
                             " (use '#' for ink and '.' for blank)");
                    }
                }
            }
            after_drawn = true;
            just_drawn = code;
        }
        // i now rests on the last line of this glyph, and the loop's own step moves to the line
        // after it.
        font.glyphs.emplace(code, glyph);
    }

    if (font.has_fallback && font.glyphs.count(font.fallback) == 0) {
        fail_at(fallback_line,
                "the fallback glyph " + fallback_name + " is not defined in the font");
    }
    return font;
}

// Copied glyphs come out with their rows in full, as a FontSource does not record that they were
// copies. The blank line before each 'char' is optional for the reader.
std::string write_glyph_source(const FontSource& font, const std::string& comment) {
    std::ostringstream out;
    std::istringstream lines(comment);
    for (std::string line; std::getline(lines, line);) out << "# " << line << "\n";
    out << "name " << font.name << "\nwidth " << font.width << "\nheight " << font.height << "\n";
    // A negative ascent, line height or advance stands for "not given", so its line is left out;
    // zero is a real value for ascent and advance.
    if (font.ascent >= 0) out << "ascent " << font.ascent << "\n";
    if (font.line_height >= 0) out << "line_height " << font.line_height << "\n";
    if (font.has_fallback) out << "fallback " << glyph_name(font.fallback) << "\n";
    for (const auto& [code, glyph] : font.glyphs) {
        out << "\nchar " << glyph_name(code) << "\n";
        if (glyph.advance >= 0) out << "advance " << glyph.advance << "\n";
        for (const uint64_t row : glyph.rows) {
            // Lowest bit first, the same column order as the reader.
            for (int j = 0; j < font.width; ++j) out << (((row >> j) & 1) ? '#' : '.');
            out << "\n";
        }
    }
    return out.str();
}

}  // namespace font_compiler
}  // namespace monopanel
