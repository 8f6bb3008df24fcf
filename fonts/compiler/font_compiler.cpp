// Turns a glyph source (a .font file, the format of fonts/glyphs/README.md)
// into a constant font table and its Font object, or reports fonts' metrics.
//
//   font_compiler --output FONT.cpp [--name NAME] SOURCE
//   font_compiler --output FONT.cpp --header FONT.h [--name NAME] SOURCE
//   font_compiler --report SOURCE...
//
// The table is font_NAME and the object font_NAME_obj, NAME being the font's
// own name unless --name gives another. The source file includes
// "fonts/fonts.h", which declares the built-in fonts, or with --header a
// header written alongside that declares the two. One source per
// file, so a program links only the fonts it uses. Any fault in a source
// stops with "file:line: error: ..."; an output is replaced only once it has
// been written in full.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "generated_file.h"

namespace {

constexpr int first_code = 32;
constexpr int glyph_count = 96;

struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct FontSource {
    std::string path;
    std::string name;
    int width = 0;
    int height = 0;
    // glyph_count * width column bytes, bit 0 the top row.
    std::vector<uint8_t> table;
};

std::string trim_right(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

std::string trim(const std::string& s) {
    size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
    return trim_right(s.substr(b));
}

std::string char_name(int code) {
    if (code == 32) return "space";
    if (code == 127) return "del";
    return std::string("'") + static_cast<char>(code) + "'";
}

std::string base_name(const std::string& path) {
    const std::string file = file_name(path);
    size_t dot = file.rfind(".font");
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// Parses the character named on a "char" line: the character itself, or
// "space" / "del".
int parse_char_token(const std::string& token) {
    if (token == "space") return 32;
    if (token == "del") return 127;
    if (token.size() == 1 && token[0] > 32 && token[0] < 127) return token[0];
    return -1;
}

// Digits only: a sign or a space would let "+3" or " 3" through strtol.
bool parse_int(const std::string& text, int& value) {
    if (text.empty() || text.size() > 3) return false;
    int v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v <= 0 || v > 64) return false;
    value = v;
    return true;
}

// The name becomes part of C++ names (font_NAME, font_NAME_obj), so it may
// only hold letters, digits and underscores; it may start with a digit.
bool is_name(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// A line made of pixels only, which after a copied glyph can only be ink that
// the copy would silently drop.
bool is_pixel_row(const std::string& line) {
    return !line.empty() && line.find_first_not_of("#.") == std::string::npos;
}

bool is_char_line(const std::string& line) {
    return line.rfind("char", 0) == 0 && (line.size() == 4 || line[4] == ' ' || line[4] == '\t');
}

FontSource parse_font(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw SourceError(path + ": error: cannot open the file");

    FontSource font;
    font.path = path;
    int line_no = 0;
    std::string line;
    auto fail = [&](const std::string& message) {
        throw SourceError(path + ":" + std::to_string(line_no) + ": error: " + message);
    };

    int next_code = first_code;
    std::vector<bool> defined(glyph_count, false);
    bool header_done = false;
    std::map<std::string, int> header_lines;
    // The glyph that just ended, while the next line could still belong to
    // it: then only a blank line, another glyph or the end may follow.
    int just_drawn = -1;
    int just_copied = -1;
    std::string copied_from;

    while (std::getline(in, line)) {
        ++line_no;
        line = trim_right(line);
        if (just_drawn >= 0 && !line.empty() && !is_char_line(line)) {
            fail(char_name(just_drawn) + " has more than " + std::to_string(font.height) +
                 " rows (found \"" + line + "\"; a glyph has exactly 'height' rows)");
        }
        if (just_copied >= 0 && is_pixel_row(line)) {
            fail("ink after " + char_name(just_copied) + " = " + copied_from +
                 ": a copied glyph has no rows of its own");
        }
        just_drawn = -1;
        just_copied = -1;
        if (line.empty() || line[0] == '#') continue;

        std::istringstream words(line);
        std::string keyword;
        words >> keyword;

        if (keyword != "char") {
            if (header_done) fail("expected a 'char' line, found \"" + line + "\"");
            std::string value;
            words >> value;
            std::string extra;
            if (words >> extra) fail("unexpected text after the value of '" + keyword + "'");
            const bool known = keyword == "name" || keyword == "width" || keyword == "height";
            if (known && !header_lines.emplace(keyword, line_no).second) {
                fail("'" + keyword + "' is given twice (first on line " +
                     std::to_string(header_lines[keyword]) + ")");
            }
            if (known && keyword != "name" && !value.empty() &&
                (value[0] == '+' || value[0] == '-')) {
                fail(keyword + " is written without a sign, found '" + value + "'");
            }
            if (keyword == "name") {
                font.name = value;
                if (!is_name(font.name))
                    fail("font name '" + font.name +
                         "' cannot be part of a C++ name (use letters, digits and '_')");
                if (font.name != base_name(path))
                    fail("font name '" + font.name + "' does not match the file name '" +
                         base_name(path) + "'");
            } else if (keyword == "width") {
                if (!parse_int(value, font.width))
                    fail("width must be a whole number from 1 to 64");
            } else if (keyword == "height") {
                if (!parse_int(value, font.height) || font.height > 8)
                    fail("height must be a whole number from 1 to 8 (a column byte holds 8 rows)");
            } else {
                fail("unknown header line \"" + line + "\" (expected name, width, height or char)");
            }
            continue;
        }

        if (!header_done) {
            if (font.name.empty()) fail("the header has no 'name' line");
            if (font.width == 0) fail("the header has no 'width' line");
            if (font.height == 0) fail("the header has no 'height' line");
            font.table.assign(static_cast<size_t>(glyph_count) * font.width, 0);
            header_done = true;
        }

        // "char X" or "char X = Y".
        const std::string rest = trim(line.substr(4));
        std::string token = rest;
        std::string copy_of;
        const size_t eq = rest.find(" = ");
        if (eq != std::string::npos) {
            token = trim(rest.substr(0, eq));
            copy_of = trim(rest.substr(eq + 3));
        }
        const int code = parse_char_token(token);
        if (code < 0)
            fail("cannot read the character \"" + token +
                 "\" (use the character itself, space or del)");
        if (next_code >= first_code + glyph_count)
            fail("more than 96 glyphs: " + char_name(code) + " comes after del");
        if (code != next_code) {
            if (code < next_code && defined[code - first_code])
                fail(char_name(code) + " is defined twice");
            fail("expected " + char_name(next_code) + " (code " + std::to_string(next_code) +
                 ") here, found " + char_name(code) +
                 "; glyphs run from space to del in code order");
        }
        uint8_t* glyph = &font.table[static_cast<size_t>(code - first_code) * font.width];

        if (!copy_of.empty()) {
            const int source = parse_char_token(copy_of);
            if (source < 0) fail("cannot read the character \"" + copy_of + "\" to copy");
            if (source >= code || !defined[source - first_code])
                fail(char_name(code) + " copies " + char_name(source) +
                     ", which is not defined before it");
            const uint8_t* from =
                &font.table[static_cast<size_t>(source - first_code) * font.width];
            for (int j = 0; j < font.width; ++j) glyph[j] = from[j];
            just_copied = code;
            copied_from = char_name(source);
        } else {
            for (int row = 0; row < font.height; ++row) {
                if (!std::getline(in, line)) {
                    fail(char_name(code) + " has " + std::to_string(row) + " rows, expected " +
                         std::to_string(font.height));
                }
                ++line_no;
                line = trim_right(line);
                if (line.empty() || is_char_line(line)) {
                    fail(char_name(code) + " has " + std::to_string(row) + " rows, expected " +
                         std::to_string(font.height));
                }
                if (static_cast<int>(line.size()) != font.width) {
                    fail("row " + std::to_string(row) + " of " + char_name(code) + " is " +
                         std::to_string(line.size()) + " pixels wide, expected " +
                         std::to_string(font.width) +
                         (static_cast<int>(line.size()) > font.width ? " (glyph too wide)" : ""));
                }
                for (int j = 0; j < font.width; ++j) {
                    if (line[j] == '#') {
                        glyph[j] |= static_cast<uint8_t>(1u << row);
                    } else if (line[j] != '.') {
                        fail(std::string("unexpected '") + line[j] + "' in row " +
                             std::to_string(row) + " of " + char_name(code) +
                             " (use '#' for ink and '.' for blank)");
                    }
                }
            }
            just_drawn = code;
        }
        defined[code - first_code] = true;
        ++next_code;
    }

    if (!header_done) fail("no glyphs (expected 96 'char' blocks, space to del)");
    if (next_code < first_code + glyph_count) {
        fail("missing " + char_name(next_code) + " (code " + std::to_string(next_code) +
             ") and everything after it; a font has all 96 glyphs, space to del");
    }
    return font;
}

int drawn_width(const FontSource& font, int index) {
    const uint8_t* glyph = &font.table[static_cast<size_t>(index) * font.width];
    for (int j = font.width - 1; j >= 0; --j) {
        if (glyph[j] != 0) return j + 1;
    }
    return 0;
}

bool same_glyph(const FontSource& font, int a, int b) {
    for (int j = 0; j < font.width; ++j) {
        if (font.table[static_cast<size_t>(a) * font.width + j] !=
            font.table[static_cast<size_t>(b) * font.width + j])
            return false;
    }
    return true;
}

// Topmost and bottommost ink rows over the glyphs [from, to].
void ink_rows(const FontSource& font, int from, int to, int& top, int& bottom) {
    top = 99;
    bottom = -1;
    for (int i = from; i <= to; ++i) {
        for (int j = 0; j < font.width; ++j) {
            const uint8_t column = font.table[static_cast<size_t>(i) * font.width + j];
            for (int row = 0; row < 8; ++row) {
                if ((column >> row) & 1) {
                    if (row < top) top = row;
                    if (row > bottom) bottom = row;
                }
            }
        }
    }
}

std::string range_text(int lo, int hi) {
    if (hi < lo) return "none";
    return lo == hi ? std::to_string(lo) : std::to_string(lo) + "-" + std::to_string(hi);
}

void report(const FontSource& font) {
    int widest = 0;
    for (int i = 0; i < glyph_count; ++i) widest = std::max(widest, drawn_width(font, i));
    int cap_lo = 99;
    int cap_hi = 0;
    for (int c = 'A'; c <= 'Z'; ++c) {
        cap_lo = std::min(cap_lo, drawn_width(font, c - first_code));
        cap_hi = std::max(cap_hi, drawn_width(font, c - first_code));
    }
    int cap_top, cap_bottom, any_top, any_bottom;
    ink_rows(font, 'A' - first_code, 'Z' - first_code, cap_top, cap_bottom);
    ink_rows(font, 0, glyph_count - 1, any_top, any_bottom);
    int lower_same = 0;
    for (int c = 'a'; c <= 'z'; ++c)
        lower_same += same_glyph(font, c - first_code, c - 'a' + 'A' - first_code);

    std::string blanks;
    int non_blank = 0;
    int col0_blank = 0;
    int col01_blank = 0;
    int full_cell = 0;
    for (int i = 0; i < glyph_count; ++i) {
        const int w = drawn_width(font, i);
        if (w == 0) {
            blanks += " " + char_name(i + first_code);
            continue;
        }
        ++non_blank;
        const uint8_t* glyph = &font.table[static_cast<size_t>(i) * font.width];
        if (glyph[0] == 0) {
            ++col0_blank;
            if (font.width > 1 && glyph[1] == 0) ++col01_blank;
        }
        if (w == font.width) ++full_cell;
    }

    std::cout << font.name << "\n"
              << "  bytes per glyph     " << font.width << "\n"
              << "  height              " << font.height << "\n"
              << "  table bytes         " << font.table.size() << "\n"
              << "  widest glyph        " << widest << "\n"
              << "  capitals: widths    " << range_text(cap_lo, cap_hi) << "\n"
              << "  capitals: rows      " << range_text(cap_top, cap_bottom) << "\n"
              << "  rows of any glyph   " << range_text(any_top, any_bottom) << "\n"
              << "  lower case same     " << lower_same << " of 26\n"
              << "  blank glyphs       " << blanks << "\n"
              << "  non-blank glyphs    " << non_blank << "\n"
              << "  column 0 blank      " << col0_blank << " (columns 0 and 1: " << col01_blank
              << ")\n"
              << "  fill the whole cell " << full_cell << "\n";
}

void append_table(std::ostringstream& out, const FontSource& font, const std::string& name) {
    char hex[8];
    out << "\nnamespace monopanel {\n\nconst uint8_t font_" << name << "[" << font.table.size()
        << "] = {\n";
    for (int i = 0; i < glyph_count; ++i) {
        out << "   ";
        for (int j = 0; j < font.width; ++j) {
            std::snprintf(hex, sizeof hex, " 0x%02X,",
                          font.table[static_cast<size_t>(i) * font.width + j]);
            out << hex;
        }
        out << "  // " << char_name(i + first_code) << "\n";
    }
    // constexpr: built at compile time, so the object is read-only data like
    // its table and no start-up code has to run for it.
    out << "};\nconstexpr Font font_" << name << "_obj(font_" << name << ", " << glyph_count << ", "
        << font.width << ", " << font.height << ");\n\n}  // namespace monopanel\n";
}

struct Output {
    std::string source;  // the .cpp to write
    std::string header;  // a header to write beside it, or empty
    std::string name;    // the C++ name, when not the font's own
};

void write_font(const FontSource& font, const Output& output) {
    const std::string name = output.name.empty() ? font.name : output.name;
    const std::string origin = "// Generated by font_compiler from " + file_name(font.path) +
                               "; do not edit, edit the glyph source.\n";
    std::ostringstream out;
    out << origin << "#include \""
        << (output.header.empty() ? std::string("fonts/fonts.h") : file_name(output.header))
        << "\"\n";
    append_table(out, font, name);

    std::string error;
    if (!output.header.empty()) {
        std::ostringstream header;
        header << origin << "#pragma once\n\n#include <cstdint>\n\n#include \"fonts/font.h\"\n\n"
               << "// " << glyph_count << " glyphs (codes 32 to 127) of " << font.width
               << " columns and " << font.height << " rows.\n"
               << "namespace monopanel {\nextern const uint8_t font_" << name << "["
               << font.table.size() << "];\n"
               << "extern const Font font_" << name << "_obj;\n}  // namespace monopanel\n\n"
               << "#ifndef MONOPANEL_NO_GLOBAL_NAMES\nusing monopanel::font_" << name
               << ";\nusing monopanel::font_" << name << "_obj;\n#endif\n";
        if (!write_generated_file(output.header, header.str(), error)) throw SourceError(error);
    }
    if (!write_generated_file(output.source, out.str(), error)) throw SourceError(error);
}

}  // namespace

[[noreturn]] void usage() {
    std::cerr << "usage: font_compiler --output FONT.cpp [--name NAME] SOURCE\n"
                 "       font_compiler --output FONT.cpp --header FONT.h [--name NAME] SOURCE\n"
                 "       font_compiler --report SOURCE...\n";
    std::exit(2);
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Output output;
    bool report_only = false;
    std::vector<std::string> sources;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takes_value = arg == "--output" || arg == "--header" || arg == "--name";
        if (arg == "--report") {
            report_only = true;
        } else if (takes_value) {
            if (i + 1 >= args.size()) usage();
            const std::string& value = args[++i];
            if (arg == "--output") output.source = value;
            if (arg == "--header") output.header = value;
            if (arg == "--name") output.name = value;
        } else if (!arg.empty() && arg[0] == '-') {
            usage();
        } else {
            sources.push_back(arg);
        }
    }
    if (sources.empty() || (!report_only && (output.source.empty() || sources.size() != 1)))
        usage();
    if (!output.name.empty() && !is_name(output.name)) {
        std::cerr << "font_compiler: error: --name '" << output.name
                  << "' cannot be part of a C++ name (use letters, digits and '_')\n";
        return 2;
    }
    try {
        std::vector<FontSource> fonts;
        for (const auto& source : sources) fonts.push_back(parse_font(source));
        if (report_only) {
            for (const auto& font : fonts) report(font);
        } else {
            write_font(fonts[0], output);
        }
    } catch (const SourceError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
