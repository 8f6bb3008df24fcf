// The panel stream reader: records played into a model, in pieces of any
// size, with or without times, and malformed lines named by number.

#include <gtest/gtest.h>

#include <string>

#include "emulator/controller_models/panel_stream.h"
#include "emulator/controller_models/ssd1683_model.h"

namespace {

using monopanel::PanelStreamReader;
using monopanel::Ssd1683Model;

// The stream holds a comment, a blank line, hex digits in both cases and a last line with no
// newline, which stays incomplete until finish() is called.
TEST(PanelStream, PlaysRecordsFedInAnyPieces) {
    const std::string stream =
        "# begin\nR\nC 44\nD 2 0203\nC 45\nD 4 0A000B00\nC 4E\nD 1 02\nC 4f\nD 2 0a00\n"
        "C 24\nD 3 AABBCC\n\nC 12\nC 11\nD 1 03";
    // Pieces of one byte cut inside every record, pieces of seven cut at shifting places, and the
    // last size hands over the stream at once. All three must leave the same model.
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, stream.size()}) {
        SCOPED_TRACE(piece);
        Ssd1683Model model;
        PanelStreamReader reader(model);
        std::string error;
        for (std::size_t at = 0; at < stream.size(); at += piece)
            ASSERT_TRUE(reader.feed(stream.data() + at, std::min(piece, stream.size() - at), error))
                << error;
        ASSERT_TRUE(reader.finish(error)) << error;
        // The window is bytes 2 to 3 of rows 10 to 11, so AA and BB fill row 10 and CC wraps to
        // byte 2 of row 11. It is read after command 12, so the RAM has to survive the software
        // reset.
        EXPECT_EQ(model.new_ram()[11 * 50 + 2], 0xCC);
        // Without times the command after the software reset waits for BUSY.
        EXPECT_TRUE(model.pending_errors().empty());
        EXPECT_EQ(model.data_entry(), 0x03);
        // The comment line and the blank line count too, so that line numbers in errors agree with
        // a text editor.
        EXPECT_EQ(reader.lines(), 16);
    }
}

TEST(PanelStream, WithTimesAWriteWhileBusyIsTheModelsError) {
    Ssd1683Model model;
    PanelStreamReader reader(model);
    std::string error;
    // Only command and data bytes have offsets: C 12 is byte 0 and the C 11 at 105 ms is byte 1.
    // The C 11 at 200 ms comes after BUSY has ended and adds no error.
    const std::string stream = "R\nT 100\nC 12\nT 105\nC 11\nT 200\nC 11\n";
    ASSERT_TRUE(reader.feed(stream.data(), stream.size(), error)) << error;
    const auto errors = model.take_errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].offset, 1u);
    EXPECT_EQ(model.now(), 200u);
}

TEST(PanelStream, MalformedLinesAreNamed) {
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"X 12", "line 2: not a record"},
        {"C 1", "line 2: C takes one byte in two hex digits"},
        {"C 1G", "line 2: C takes one byte in two hex digits"},
        {"D 2 AB", "line 2: D's bytes do not match its count"},
        {"D 0 ", "line 2: D takes a count and the bytes"},
        {"D 999999999 AB", "line 2: D's bytes do not match its count"},
        {"D 1 G0", "line 2: D's bytes are not hexadecimal"},
        {"C12", "line 2: a record is a letter and a space"},
        {"T soon", "line 2: T takes milliseconds"},
        {"R now", "line 2: R takes nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Ssd1683Model model;
        PanelStreamReader reader(model);
        std::string error;
        // The good R line in front makes the bad line number 2, which shows that lines are really
        // counted.
        const std::string stream = std::string("R\n") + c.line + "\n";
        EXPECT_FALSE(reader.feed(stream.data(), stream.size(), error));
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
    }
    Ssd1683Model model;
    PanelStreamReader reader(model);
    std::string error;
    // There is no newline here, so feed() itself must refuse the line instead of storing it until
    // one arrives.
    const std::string endless(5000, 'C');
    EXPECT_FALSE(reader.feed(endless.data(), endless.size(), error));
    EXPECT_EQ(error, "line 1: longer than any record");
}

}  // namespace
