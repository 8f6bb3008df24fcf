// Turns a font into the constant tables and Font object of fonts/font.h,
// writes an imported font as a glyph source to edit and keep, or reports
// fonts' metrics.
//
//   font_compiler --header FONT.h [--output FONT.cpp] [--name NAME] [IMPORT] SOURCE
//   font_compiler --import SOURCE [IMPORT] -o NAME.font
//   font_compiler --report [IMPORT] SOURCE...
//
// SOURCE is a glyph source (.font, the format of fonts/glyphs/README.md), a
// BDF bitmap font (.bdf) or, rasterised by FreeType, a TrueType or OpenType
// font (.ttf, .otf), which needs --size PIXELS. IMPORT is --size PIXELS and
// --glyphs "U+0020-U+007E U+00B0": the code points to take from an imported
// font (by default printable ASCII and whichever of the built-in fonts'
// symbols it has). The header defines font_NAME (the tables) and
// font_NAME_obj (the Font) as inline constexpr data, NAME being the font's
// own name unless --name gives another; --output writes a source file that
// includes it. Any fault in a source stops with "file:line: error: ...";
// requested glyphs a font lacks are listed in one warning. An output is
// replaced only once it has been written in full.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "bdf_import.h"
#include "font_source.h"
#include "font_tables.h"
#include "generated_file.h"
#include "glyph_selection.h"
#include "glyph_source.h"
#include "imported_font.h"
#include "outline_import.h"

namespace {

using namespace monopanel::font_compiler;

const SourceGlyph* find(const FontSource& font, uint32_t code) {
    const auto it = font.glyphs.find(code);
    return it == font.glyphs.end() ? nullptr : &it->second;
}

std::string range_text(int lo, int hi) {
    if (hi < lo) return "none";
    return lo == hi ? std::to_string(lo) : std::to_string(lo) + "-" + std::to_string(hi);
}

// Topmost and bottommost ink rows over the glyphs of [from, to].
void ink_rows(const FontSource& font, uint32_t from, uint32_t to, int& top, int& bottom) {
    top = 999;
    bottom = -1;
    for (const auto& [code, glyph] : font.glyphs) {
        if (code < from || code > to) continue;
        for (size_t r = 0; r < glyph.rows.size(); ++r) {
            if (glyph.rows[r] == 0) continue;
            top = std::min(top, static_cast<int>(r));
            bottom = std::max(bottom, static_cast<int>(r));
        }
    }
}

void report(const FontSource& font) {
    int widest = 0;
    for (const auto& entry : font.glyphs) widest = std::max(widest, drawn_width(entry.second));
    int cap_lo = 999, cap_hi = 0;
    for (uint32_t c = 'A'; c <= 'Z'; ++c) {
        if (const SourceGlyph* g = find(font, c)) {
            cap_lo = std::min(cap_lo, drawn_width(*g));
            cap_hi = std::max(cap_hi, drawn_width(*g));
        }
    }
    int cap_top, cap_bottom, any_top, any_bottom;
    ink_rows(font, 'A', 'Z', cap_top, cap_bottom);
    ink_rows(font, 0, 0x10FFFF, any_top, any_bottom);
    int lower_same = 0;
    for (uint32_t c = 'a'; c <= 'z'; ++c) {
        const SourceGlyph* lower = find(font, c);
        const SourceGlyph* upper = find(font, c - 'a' + 'A');
        lower_same += lower != nullptr && upper != nullptr && lower->rows == upper->rows;
    }
    std::string blanks;
    for (const auto& [code, glyph] : font.glyphs) {
        if (drawn_width(glyph) == 0) blanks += " " + glyph_name(code);
    }
    const SourceGlyph* space = find(font, ' ');
    std::cout << font.name << "\n"
              << "  cell                " << font.width << " x " << font.height << "\n"
              << "  ascent              " << font.real_ascent() << "\n"
              << "  line height         " << font.real_line_height() << "\n"
              << "  glyphs              " << font.glyphs.size() << "\n"
              << "  table bytes         " << font_table_bytes(font) << "\n"
              << "  space advance       " << (space ? std::to_string(advance_of(*space)) : "none")
              << "\n"
              << "  widest glyph        " << widest << "\n"
              << "  capitals: widths    " << range_text(cap_lo, cap_hi) << "\n"
              << "  capitals: rows      " << range_text(cap_top, cap_bottom) << "\n"
              << "  rows of any glyph   " << range_text(any_top, any_bottom) << "\n"
              << "  lower case same     " << lower_same << " of 26\n"
              << "  blank glyphs       " << blanks << "\n"
              << "  fallback            "
              << (font.has_fallback ? glyph_name(font.fallback) : std::string("none")) << "\n";
}

struct Output {
    std::string source;  // a .cpp that includes the header, or empty
    std::string header;  // the header that defines the font
    std::string name;    // the C++ name, when not the font's own
};

void write_font(const FontSource& font, const Output& output) {
    const std::string name = output.name.empty() ? font.name : output.name;
    std::string error;
    if (!write_generated_file(output.header, font_header(font, name), error))
        throw SourceError(error);
    if (!output.source.empty()) {
        const std::string source = "// Generated by font_compiler from " + file_name(font.path) +
                                   "; do not edit, edit the glyph source.\n#include \"" +
                                   file_name(output.header) + "\"\n";
        if (!write_generated_file(output.source, source, error)) throw SourceError(error);
    }
}

[[noreturn]] void usage() {
    std::cerr << "usage: font_compiler --header FONT.h [--output FONT.cpp] [--name NAME] "
                 "[--size PIXELS] [--glyphs LIST] SOURCE\n"
                 "       font_compiler --import SOURCE [--size PIXELS] [--glyphs LIST] -o "
                 "NAME.font\n"
                 "       font_compiler --report [--size PIXELS] [--glyphs LIST] SOURCE...\n"
                 "SOURCE is a .font glyph source, a .bdf font, or a .ttf or .otf font with "
                 "--size\n";
    std::exit(2);
}

bool ends_with(const std::string& text, const std::string& end) {
    if (text.size() < end.size()) return false;
    std::string tail = text.substr(text.size() - end.size());
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == end;
}

bool is_outline_font(const std::string& path) {
    return ends_with(path, ".ttf") || ends_with(path, ".otf");
}

struct Import {
    int size = 0;  // pixels; 0: not given
    GlyphSelection selection = default_selection();
    bool selection_given = false;
};

// The font in any of the formats, named `name` where it is imported.
FontSource read_font(const std::string& path, const std::string& name, const Import& import) {
    std::vector<uint32_t> missing;
    FontSource font;
    if (ends_with(path, ".bdf")) {
        if (import.size > 0) {
            throw SourceError(path +
                              ": error: a BDF font has its own size; --size is for "
                              "TrueType and OpenType fonts");
        }
        font = read_bdf(path, name, import.selection, missing);
    } else if (is_outline_font(path)) {
        if (import.size <= 0) {
            throw SourceError(path + ": error: a TrueType or OpenType font needs --size PIXELS");
        }
        font = read_outline_font(path, import.size, name, import.selection, missing);
    } else {
        if (import.selection_given || import.size > 0) {
            throw SourceError(path +
                              ": error: --size and --glyphs are for imported fonts (.bdf, .ttf, "
                              ".otf), not for a glyph source");
        }
        return read_glyph_source(path);
    }
    if (!missing.empty()) {
        const size_t requested = import.selection.required_code_points().size();
        std::cerr << missing_glyphs_warning(path, missing, requested) << "\n";
    }
    return font;
}

// The last part of a path without its extension.
std::string stem(const std::string& path) {
    const std::string file = file_name(path);
    const size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Output output;
    Import import;
    bool report_only = false;
    std::string import_source;
    std::string glyph_source_out;
    std::vector<std::string> sources;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takes_value = arg == "--output" || arg == "--header" || arg == "--name" ||
                                 arg == "--import" || arg == "-o" || arg == "--size" ||
                                 arg == "--glyphs";
        if (arg == "--report") {
            report_only = true;
        } else if (takes_value) {
            if (i + 1 >= args.size()) usage();
            const std::string& value = args[++i];
            if (arg == "--output") output.source = value;
            if (arg == "--header") output.header = value;
            if (arg == "--name") output.name = value;
            if (arg == "--import") import_source = value;
            if (arg == "-o") glyph_source_out = value;
            if (arg == "--size") {
                import.size = value.size() <= 3 && !value.empty() &&
                                      value.find_first_not_of("0123456789") == std::string::npos
                                  ? std::atoi(value.c_str())
                                  : 0;
                if (import.size < 1 || import.size > 256) {
                    std::cerr << "font_compiler: error: --size must be a whole number of pixels "
                                 "from 1 to 256, found '"
                              << value << "'\n";
                    return 2;
                }
            }
            if (arg == "--glyphs") {
                std::string error;
                if (!parse_selection(value, import.selection, error)) {
                    std::cerr << "font_compiler: error: --glyphs: " << error << "\n";
                    return 2;
                }
                import.selection_given = true;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            usage();
        } else {
            sources.push_back(arg);
        }
    }
    const bool importing = !import_source.empty();
    if (importing) {
        if (glyph_source_out.empty() || !sources.empty() || report_only || !output.header.empty() ||
            !output.source.empty())
            usage();
    } else if (sources.empty() || !glyph_source_out.empty() ||
               (!report_only && (output.header.empty() || sources.size() != 1))) {
        usage();
    }
    if (!output.name.empty() && !is_name(output.name)) {
        std::cerr << "font_compiler: error: --name '" << output.name
                  << "' cannot be part of a C++ name (use letters, digits and '_')\n";
        return 2;
    }
    try {
        if (importing) {
            const std::string name = stem(glyph_source_out);
            if (!is_name(name) || !ends_with(glyph_source_out, ".font")) {
                std::cerr << "font_compiler: error: -o '" << glyph_source_out
                          << "' must be NAME.font, NAME made of letters, digits and '_'\n";
                return 2;
            }
            const FontSource font = read_font(import_source, name, import);
            const std::string comment =
                "Imported by font_compiler from " + file_name(import_source) +
                (import.size > 0 ? " at " + std::to_string(import.size) + " pixels" : "") +
                "; edit it as any glyph source.";
            std::string error;
            if (!write_generated_file(glyph_source_out, write_glyph_source(font, comment), error))
                throw SourceError(error);
            return 0;
        }
        std::vector<FontSource> fonts;
        for (const auto& source : sources) {
            const std::string name = !output.name.empty()    ? output.name
                                     : is_name(stem(source)) ? stem(source)
                                                             : std::string("imported");
            fonts.push_back(read_font(source, name, import));
        }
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
