/*
 * Parses BDF text line by line into glyph bitmaps and font metrics, then hands them to
 * assemble_font to build the FontSource. Reader supplies the lines as words and turns a fault into
 * a SourceError carrying the current line number. The outer loop of read_bdf_text handles
 * font-level keywords, and a STARTCHAR enters an inner loop that consumes lines up to that glyph's
 * ENDCHAR. Keywords that neither loop tests for are skipped. The checks on a glyph as a whole wait
 * until its ENDCHAR, so ENCODING, DWIDTH and BBX may come in any order, except that BBX must
 * precede BITMAP.
 */
#include "bdf_import.h"

#include <fstream>
#include <map>
#include <sstream>

#include "imported_font.h"

namespace monopanel {
namespace font_compiler {

namespace {

// Glyph bitmaps of a BDF can be larger than any cell; these bound what is
// read before the cell's own limit says no.
constexpr int max_bitmap = 1024;

// Holds the position in the text: line, words and line_no all describe the line that next() read
// last, and each call overwrites them. A reference into words is therefore stale after the
// following next().
struct Reader {
    Reader(const std::string& file, const std::string& contents) : path(file), in(contents) {}

    // A reference, not a copy, so the string passed in must outlive the Reader.
    const std::string& path;
    std::istringstream in;
    int line_no = 0;
    std::string line;
    std::vector<std::string> words;

    [[noreturn]] void fail(const std::string& message) const {
        throw SourceError(path + ":" + std::to_string(line_no) + ": error: " + message);
    }

    // The next line that is not blank, split into words; false at the end.
    bool next() {
        // Blank lines are skipped but still counted, which keeps line_no equal to the line an
        // editor shows.
        while (std::getline(in, line)) {
            ++line_no;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::istringstream split(line);
            words.clear();
            for (std::string w; split >> w;) words.push_back(w);
            if (!words.empty()) return true;
        }
        return false;
    }

    // Reads words[index] as a decimal integer and accepts lo to hi inclusive. Index 0 is the
    // keyword, so arguments start at 1. It parses by hand so that trailing characters, as in
    // "12x", are an error and not silently dropped.
    int number(size_t index, long lo, long hi, const char* what) const {
        if (index >= words.size()) fail(words[0] + " needs " + what);
        const std::string& text = words[index];
        size_t at = text[0] == '-' || text[0] == '+' ? 1 : 0;
        // The first test catches a lone sign, which has no digits after it.
        if (at == text.size() || text.size() > 12)
            fail("cannot read " + std::string(what) + " \"" + text + "\"");
        long v = 0;
        for (; at < text.size(); ++at) {
            if (text[at] < '0' || text[at] > '9')
                fail("cannot read " + std::string(what) + " \"" + text + "\"");
            v = v * 10 + (text[at] - '0');
        }
        if (text[0] == '-') v = -v;
        if (v < lo || v > hi)
            fail(std::string(what) + " " + text + " is outside " + std::to_string(lo) + " to " +
                 std::to_string(hi));
        return static_cast<int>(v);
    }
};

}  // namespace

FontSource read_bdf_text(const std::string& path, const std::string& contents,
                         const std::string& name, const GlyphSelection& selection,
                         std::vector<uint32_t>& missing) {
    Reader r(path, contents);
    if (!r.next() || r.words[0] != "STARTFONT")
        r.fail("not a BDF font (it must begin with STARTFONT)");
    // -1 marks a metric the font has not given; number() is called with a lower bound of 0 for
    // both, so no input can produce it.
    int ascent = -1, descent = -1;
    int box_height = 0, box_y = 0;
    bool bounding_box = false;
    std::map<uint32_t, ImportedGlyph> glyphs;
    std::map<uint32_t, int> glyph_lines;
    bool ended = false;
    while (r.next()) {
        const std::string& key = r.words[0];
        if (key == "FONTBOUNDINGBOX") {
            // The width and x offset are not kept; reading them only checks that they are present
            // and in range.
            r.number(1, 0, max_bitmap, "a width");
            box_height = r.number(2, 0, max_bitmap, "a height");
            r.number(3, -max_bitmap, max_bitmap, "an x offset");
            box_y = r.number(4, -max_bitmap, max_bitmap, "a y offset");
            bounding_box = true;
        } else if (key == "FONT_ASCENT") {
            ascent = r.number(1, 0, max_bitmap, "an ascent");
        } else if (key == "FONT_DESCENT") {
            descent = r.number(1, 0, max_bitmap, "a descent");
        } else if (key == "STARTCHAR") {
            if (!bounding_box) r.fail("STARTCHAR before the font's FONTBOUNDINGBOX");
            const int start_line = r.line_no;
            // -2 means no ENCODING line was seen, since -1 is a value the line itself may hold.
            long encoding = -2;
            bool has_box = false, has_width = false;
            ImportedGlyph g;
            for (;;) {
                if (!r.next()) r.fail("the file ends inside a glyph (no ENDCHAR)");
                const std::string& k = r.words[0];
                if (k == "ENCODING") {
                    encoding = r.number(1, -1, 0x7FFFFFFF, "an encoding");
                    // "ENCODING -1 n": a glyph outside the standard encoding.
                    if (encoding == -1 && r.words.size() > 2) encoding = -1;
                } else if (k == "DWIDTH") {
                    g.advance = r.number(1, -max_bitmap, max_bitmap, "an advance");
                    has_width = true;
                } else if (k == "BBX") {
                    g.width = r.number(1, 0, max_bitmap, "a width");
                    g.height = r.number(2, 0, max_bitmap, "a height");
                    g.left = r.number(3, -max_bitmap, max_bitmap, "an x offset");
                    const int y = r.number(4, -max_bitmap, max_bitmap, "a y offset");
                    // Height of the glyph's upper edge above the baseline: "BBX 5 7 0 -2" gives -2
                    // + 7 = 5.
                    g.top = y + g.height;
                    has_box = true;
                } else if (k == "BITMAP") {
                    if (!has_box) r.fail("BITMAP before the glyph's BBX");
                    // Each row is kept in one 64-bit word, so a wider glyph would shift past its
                    // end below. A glyph of height 0 has no rows to store and passes at any width.
                    if (g.width > 64 && g.height > 0)
                        r.fail("a glyph " + std::to_string(g.width) +
                               " pixels wide; a font's cell is at most 64 wide");
                    // Rows are padded to whole bytes, two digits each: a width of 9 needs (9 + 7)
                    // / 8 * 2 = 4 digits. Longer rows are accepted, and their extra digits are
                    // checked but not used.
                    const size_t digits = static_cast<size_t>((g.width + 7) / 8 * 2);
                    g.rows.assign(static_cast<size_t>(g.height), 0);
                    for (int row = 0; row < g.height; ++row) {
                        if (!r.next())
                            r.fail("the file ends inside a bitmap (" + std::to_string(row) +
                                   " of " + std::to_string(g.height) + " rows)");
                        const std::string& hex = r.words[0];
                        // Tested ahead of the digit checks so that a short bitmap is reported as
                        // missing rows, not as a bad hex row.
                        if (hex == "ENDCHAR")
                            r.fail("the bitmap has " + std::to_string(row) + " rows, BBX says " +
                                   std::to_string(g.height));
                        if (r.words.size() != 1 || hex.size() < digits)
                            r.fail("bitmap row \"" + r.line + "\" should be " +
                                   std::to_string(digits) + " hex digits");
                        for (size_t i = 0; i < hex.size(); ++i) {
                            if (hex_digit(hex[i]) < 0)
                                r.fail("bitmap row \"" + hex + "\" is not hex digits");
                        }
                        // BDF puts the leftmost pixel in the highest bit, while rows keep column c
                        // in bit c, so the order is reversed here. With width 5, "A0" is 1010
                        // 0000: columns 0 and 2 are set and the row becomes 5.
                        for (int c = 0; c < g.width; ++c) {
                            const int nibble = hex_digit(hex[static_cast<size_t>(c / 4)]);
                            if ((nibble >> (3 - c % 4)) & 1)
                                g.rows[static_cast<size_t>(row)] |= uint64_t{1} << c;
                        }
                    }
                } else if (k == "ENDCHAR") {
                    break;
                } else if (k == "STARTCHAR" || k == "ENDFONT") {
                    r.fail(k + " inside a glyph (no ENDCHAR since line " +
                           std::to_string(start_line) + ")");
                }
            }
            if (encoding == -2)
                r.fail("a glyph without ENCODING (from line " + std::to_string(start_line) + ")");
            // The glyph has been read through its ENDCHAR, so the outer loop resumes cleanly at
            // the next line. Glyphs skipped here need no DWIDTH or BBX.
            if (encoding < 0 || encoding > 0x10FFFF) continue;  // not in Unicode's range
            if (!has_width)
                r.fail("a glyph without DWIDTH (from line " + std::to_string(start_line) + ")");
            if (!has_box)
                r.fail("a glyph without BBX (from line " + std::to_string(start_line) + ")");
            g.code_point = static_cast<uint32_t>(encoding);
            // A glyph of height 0 passes without a BITMAP, as both sides are 0.
            if (g.rows.size() != static_cast<size_t>(g.height))
                r.fail("a glyph without BITMAP (from line " + std::to_string(start_line) + ")");
            const auto earlier = glyph_lines.find(g.code_point);
            if (earlier != glyph_lines.end())
                r.fail("encoding " + std::to_string(encoding) + " is given twice (first on line " +
                       std::to_string(earlier->second) + ")");
            // Recorded for unselected glyphs too, so a repeated encoding is an error whatever the
            // selection.
            glyph_lines[g.code_point] = start_line;
            if (selection.wants(g.code_point)) glyphs[g.code_point] = g;
        } else if (key == "ENDFONT") {
            ended = true;
            break;
        }
    }
    if (!ended) r.fail("the file ends before ENDFONT");
    // Metrics not given come from the font's bounding box: height 16 with y offset -4 gives ascent
    // 12 and descent 4, which add up to the box height again.
    if (ascent < 0) ascent = box_height + box_y;
    if (descent < 0) descent = -box_y;

    missing.clear();
    for (const uint32_t c : selection.required_code_points())
        if (glyphs.count(c) == 0) missing.push_back(c);
    std::vector<ImportedGlyph> list;
    // The map is ordered by key, so the list comes out in ascending code point order.
    for (auto& entry : glyphs) list.push_back(entry.second);
    if (list.empty()) r.fail("none of the requested glyphs is in the font");
    return assemble_font(path, name, list, ascent, descent, 0);
}

FontSource read_bdf(const std::string& path, const std::string& name,
                    const GlyphSelection& selection, std::vector<uint32_t>& missing) {
    // An empty file opens without error and yields empty text, which then fails the STARTFONT
    // check.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError(path + ": error: cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    return read_bdf_text(path, text.str(), name, selection, missing);
}

}  // namespace font_compiler
}  // namespace monopanel
