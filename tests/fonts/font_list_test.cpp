// The one list of built-in fonts, made from the glyph sources, against the
// README's font table: every font there once, none that is not, with its
// cell, space advance, glyph count and table size as the build made them.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fonts/fonts.h"

namespace {

struct Row {
    std::vector<std::string> cells;
};

// The rows of the README table whose header begins "| font | cell columns |",
// by font name (without "font_").
std::map<std::string, Row> readme_font_table(int& repeated) {
    std::ifstream in(MONOPANEL_README);
    std::map<std::string, Row> rows;
    repeated = 0;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| font | cell columns |", 0) == 0) {
            inside = true;
            continue;
        }
        if (!inside) continue;
        if (line.rfind("|---", 0) == 0) continue;
        if (line.rfind("| `font_", 0) != 0) break;
        Row row;
        std::istringstream cells(line.substr(1));
        for (std::string cell; std::getline(cells, cell, '|');) {
            const size_t b = cell.find_first_not_of(' ');
            const size_t e = cell.find_last_not_of(' ');
            row.cells.push_back(b == std::string::npos ? "" : cell.substr(b, e - b + 1));
        }
        const std::string name = row.cells[0].substr(6, row.cells[0].size() - 7);  // `font_X`
        repeated += rows.count(name) != 0;
        rows[name] = row;
    }
    return rows;
}

TEST(FontList, TheReadmeTableListsEveryBuiltinFontAsBuilt) {
    int repeated = 0;
    const auto table = readme_font_table(repeated);
    EXPECT_EQ(repeated, 0) << "a font listed twice";
    EXPECT_EQ(static_cast<int>(table.size()), builtin_font_count)
        << "the README's font table and fonts/glyphs/ differ";
    for (int i = 0; i < builtin_font_count; ++i) {
        const BuiltinFont& entry = builtin_fonts[i];
        SCOPED_TRACE(entry.name);
        const auto row = table.find(entry.name);
        ASSERT_NE(row, table.end()) << "font_" << entry.name << " is not in the README's table";
        const auto& cells = row->second.cells;
        ASSERT_GE(cells.size(), 5u);
        const Glyph* space = entry.font->find_glyph(' ');
        EXPECT_EQ(cells[1], std::to_string(entry.font->cell_width())) << "cell columns";
        EXPECT_EQ(cells[2], std::to_string(space ? space->advance : 0)) << "space advance";
        EXPECT_EQ(cells[3], std::to_string(entry.font->glyph_count())) << "glyphs";
        EXPECT_EQ(cells[4], std::to_string(entry.table_bytes)) << "table bytes";
    }
}

}  // namespace
