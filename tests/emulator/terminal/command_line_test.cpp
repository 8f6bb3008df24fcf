/*
 * Feeds bytes one at a time to apply_command_char and checks the edited line, its index and what
 * enter prints. A table of cases runs through one parameterised test, where a helper owns the
 * buffer, index and capture file and checks the buffer's invariants after each byte. Separate
 * tests cover erased bytes, flushing into a pipe and a null stream.
 */
#include "emulator/terminal/command_line.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

using namespace monopanel;

namespace {

// The line editor with its output captured in a temporary file.
struct Line {
    // Zero-filled, so the terminator expected at index already holds before the first byte.
    char buffer[command_buffer_size] = {};
    int index = 0;
    std::FILE* out = std::tmpfile();

    ~Line() { std::fclose(out); }

    void type(const std::string& bytes) {
        for (char c : bytes) {
            apply_command_char(buffer, index, c, out);
            check_invariants();
        }
    }

    // Returns void because gtest's ASSERT macros need it; a failure leaves only this function, so
    // type() still feeds the remaining bytes.
    void check_invariants() const {
        ASSERT_GE(index, 0);
        ASSERT_LE(index, command_buffer_size - 1);
        ASSERT_EQ(buffer[index], '\0');
        for (int i = 0; i < index; ++i) {
            ASSERT_GE(buffer[i], 32) << "at " << i;
            ASSERT_LE(buffer[i], 126) << "at " << i;
        }
    }

    std::string printed() const {
        std::fflush(out);
        std::string text;
        std::rewind(out);
        for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
        return text;
    }
};

struct EditCase {
    const char* name;
    std::string typed;
    std::string line;
    std::string printed;
};

// Names the case in test output instead of dumping the struct's bytes.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

// The longest line the cases expect to be kept, one less than the buffer to leave room for the
// NUL. Defined before edit_cases, whose initialisers read it.
const std::string full(255, 'x');

// In full_line_erase_makes_room, y is dropped at 255 characters, the backspace leaves 254 and z
// becomes the 255th. The control character literal is split after \x1b because the following c
// would otherwise be read as another hex digit.
const EditCase edit_cases[] = {
    {"letters_append", "abc", "abc", ""},
    {"enter_prints_and_empties", "abc\n", "", "Command entered: abc\n"},
    {"carriage_return_is_enter", "abc\r", "", "Command entered: abc\n"},
    {"enter_on_empty_line", "\n", "", "Command entered: \n"},
    {"cr_lf_prints_line_then_empty_line", "ab\r\n", "", "Command entered: ab\nCommand entered: \n"},
    {"typing_goes_on_after_enter", "ab\ncd", "cd", "Command entered: ab\n"},
    {"backspace_erases", "abc\b", "ab", ""},
    {"delete_erases", "abc\x7f", "ab", ""},
    {"erase_on_empty_line_does_nothing", "\b\x7f\ba", "a", ""},
    {"erase_everything_then_more", "ab\b\b\b\x7fz", "z", ""},
    {"space_and_tilde_are_printable", " ~", " ~", ""},
    {"control_characters_dropped",
     std::string("a\tb\x1b"
                 "c\x01\x1f",
                 7) +
         std::string(1, '\0') + "d",
     "abcd", ""},
    {"cursor_key_loses_only_escape", "\x1b[A", "[A", ""},
    {"bytes_from_128_dropped", "caf\xc3\xa9!\x80\xff", "caf!", ""},
    {"full_line_drops_more", full + "yz", full, ""},
    {"full_line_erase_makes_room", full + "y\bz", full.substr(0, 254) + "z", ""},
    {"full_line_prints_whole", full + "y\n", "", "Command entered: " + full + "\n"},
};

class EditRules : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditRules, LineAndOutput) {
    const EditCase& c = GetParam();
    Line line;
    line.type(c.typed);
    EXPECT_EQ(std::string(line.buffer), c.line);
    // The string above stops at the first NUL, so the index needs its own check.
    EXPECT_EQ(line.index, static_cast<int>(c.line.size()));
    EXPECT_EQ(line.printed(), c.printed);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, EditRules, ::testing::ValuesIn(edit_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(CommandLine, ErasedCharacterLeavesNoTrace) {
    // The byte after the line must be NUL again, not the erased letter.
    Line line;
    // Index goes from 3 to 1: the first erase must clear slot 2, the second slot 1.
    line.type("abc\b\b");
    EXPECT_EQ(line.buffer[1], '\0');
    EXPECT_EQ(line.buffer[2], '\0');
}

TEST(CommandLine, EnteredLineReachesAPipeAtOnce) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // A pipe's stream is fully buffered: only an explicit flush delivers the
    // line before the buffer fills.
    std::FILE* out = fdopen(fds[1], "w");
    ASSERT_NE(out, nullptr);
    // Without this, a missing flush would hang the read below instead of failing the comparison.
    ASSERT_EQ(fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);

    char buffer[command_buffer_size] = {};
    int index = 0;
    for (char c : std::string("hi\n")) apply_command_char(buffer, index, c, out);

    char received[64] = {};
    // Read before fclose, which would itself flush the line and hide a missing flush.
    const ssize_t n = read(fds[0], received, sizeof received - 1);
    EXPECT_EQ(std::string(received, n > 0 ? n : 0), "Command entered: hi\n");
    std::fclose(out);
    close(fds[0]);
}

TEST(CommandLine, NoStreamEmptiesWithoutPrinting) {
    char buffer[command_buffer_size] = {};
    int index = 0;
    for (char c : std::string("hi\n")) apply_command_char(buffer, index, c, nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_STREQ(buffer, "");
}

}  // namespace
