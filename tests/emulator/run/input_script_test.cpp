// Keys and pointer actions by tick, read from a --keys script and handed to
// the screen before the compose of their tick.

#include "emulator/run/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulator/run/panel_loop.h"

namespace monopanel {
namespace {

// Each row is parsed and the resulting key is then named back, so one table covers both
// directions. The text need not come back unchanged: "shift+ctrl+alt+enter" returns as
// "ctrl+alt+shift+enter", because the label has its own fixed order of modifiers.
TEST(ScriptedKeys, NamesAndModifiersBothWays) {
    using C = PanelKey::Code;
    struct Case {
        const char* text;
        C code;
        char character;
        int function;
        bool shift, control, alt;
        const char* label;  // how the key is named back
    };
    // character is filled for letters, digits and space, function for the f keys; in the other
    // rows both must stay 0.
    const Case cases[] = {
        {"up", C::up, 0, 0, false, false, false, "up"},
        {"a", C::letter, 'a', 0, false, false, false, "a"},
        {"shift+a", C::letter, 'a', 0, true, false, false, "shift+a"},
        {"7", C::digit, '7', 0, false, false, false, "7"},
        {"space", C::space, ' ', 0, false, false, false, "space"},
        {"f1", C::function, 0, 1, false, false, false, "f1"},
        {"f12", C::function, 0, 12, false, false, false, "f12"},
        {"ctrl+left", C::left, 0, 0, false, true, false, "ctrl+left"},
        {"shift+ctrl+alt+enter", C::enter, 0, 0, true, true, true, "ctrl+alt+shift+enter"},
        {"backspace", C::backspace, 0, 0, false, false, false, "backspace"},
        {"escape", C::escape, 0, 0, false, false, false, "escape"},
        {"tab", C::tab, 0, 0, false, false, false, "tab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh key for each row, so a modifier set by one row cannot carry over into the next.
        PanelKey key;
        ASSERT_TRUE(parse_panel_key(c.text, key));
        EXPECT_EQ(key.code, c.code);
        EXPECT_EQ(key.character, c.character);
        EXPECT_EQ(key.function, c.function);
        EXPECT_EQ(key.shift, c.shift);
        EXPECT_EQ(key.control, c.control);
        EXPECT_EQ(key.alt, c.alt);
        EXPECT_EQ(panel_key_label(key), c.label);
    }
    // Names are matched exactly: upper case, f numbers outside 1 to 12 or with a leading zero, and
    // dangling or doubled modifiers are refused. "other" is refused too, although the code
    // PanelKey::Code::other exists.
    for (const char* bad : {"", "A", "Up", "f0", "f13", "f01", "shift+", "+a", "shift+shift+a",
                            "meta+a", "other", "ab", "shift", "é"}) {
        PanelKey key;
        EXPECT_FALSE(parse_panel_key(bad, key)) << "'" << bad << "'";
    }
}

TEST(ScriptedKeys, ScriptLinesAndTheirFaults) {
    std::vector<ScriptedEvent> events;
    std::string error;
    // Six lines give four events: the comment and the blank line are skipped, and the carriage
    // return and extra spaces are dropped. Two events may share tick 2, and a pointer coordinate
    // may be negative.
    ASSERT_TRUE(
        parse_input_script("# a comment\n\n1 down\r\n  2   shift+x  \n2 pointer press 10 -3\n"
                           "9 pointer release 400 300\n",
                           "keys.txt", events, error))
        << error;
    // An assertion, because the indexing below would read past the end of a shorter vector.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].tick, 1);
    EXPECT_EQ(events[0].key.code, PanelKey::Code::down);
    EXPECT_EQ(events[1].tick, 2);
    EXPECT_TRUE(events[1].key.shift);
    EXPECT_EQ(events[2].kind, ScriptedEvent::Kind::pointer);
    EXPECT_EQ(events[2].pointer.action, PanelPointer::Action::press);
    EXPECT_EQ(events[2].pointer.x, 10);
    EXPECT_EQ(events[2].pointer.y, -3);
    EXPECT_EQ(events[3].pointer.action, PanelPointer::Action::release);

    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0 up\n", "keys.txt:1: '0' is not a tick number from 1"},
        {"x up\n", "keys.txt:1: 'x' is not a tick number from 1"},
        {"1 up\n-2 up\n", "keys.txt:2: '-2' is not a tick number from 1"},
        {"3 up\n2 up\n", "keys.txt:2: tick 2 comes after tick 3"},
        {"\n5\n", "keys.txt:2: a key or a pointer action is needed after the tick"},
        {"1 Up\n", "keys.txt:1: unknown key 'Up'"},
        {"1 up down\n", "keys.txt:1: one key a line, not 'down'"},
        {"1 pointer tap 3 4\n",
         "keys.txt:1: unknown pointer action 'tap' (press, move or release)"},
        {"1 pointer press 3\n", "keys.txt:1: expected 'TICK pointer press|move|release X Y'"},
        {"1 pointer move 3 y\n", "keys.txt:1: '3 y' is not a point X Y"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptedEvent> none;
        std::string why;
        EXPECT_FALSE(parse_input_script(c.text, "keys.txt", none, why)) << c.text;
        EXPECT_EQ(why, c.error);
    }
}

// Each tick's keys reach on_key before that tick is composed, in order, and
// pointer actions reach on_pointer; nothing is given twice.
TEST(ScriptedKeys, DeliveredBeforeTheirTicksCompose) {
    std::vector<ScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(
        parse_input_script("1 a\n1 b\n3 c\n3 pointer move 5 6\n5 d\n", "keys", events, error))
        << error;
    // Declared before the loop that gets its address, so it is still alive during every pass.
    InputScript script(events);
    std::string log;
    PanelScreen screen;
    screen.on_key = [&](const PanelKey& key) { log += panel_key_name(key); };
    screen.on_pointer = [&](const PanelPointer& p) {
        log += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    };
    // The cycle number is written between two spaces, so whatever stands to its left in the log
    // was delivered before that compose.
    screen.compose = [&](LowLevelRenderer&, const PanelTick& tick) {
        log += " " + std::to_string(tick.cycle) + " ";
    };
    PanelLoop loop(screen, 50);
    loop.set_script(&script);
    // 20 passes of 10 ms make 200 ms, which at a period of 50 ms gives ticks at passes 5, 10, 15
    // and 20. The key for tick 5 is never due, so no d appears in the log.
    for (int pass = 0; pass < 20; ++pass) loop.pass(10);  // four ticks
    EXPECT_EQ(log, "ab 1  2 c(5,6) 3  4 ");
}

}  // namespace
}  // namespace monopanel
