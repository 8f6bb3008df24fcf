/*
 * Feeds made-up command lines to the option parser and compares either the resulting settings or
 * the exact error text. A helper builds an argv like the one main receives and returns everything
 * the parser wrote, and a second helper flattens that into one string, so a table row can state a
 * whole outcome. Colours are compared separately, because that string carries the theme's name but
 * not its colours. The last two tests do without the parser: one searches the usage text, the
 * other checks that key names are distinct and plainly spelled.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "emulator/run/panel_options.h"
#include "emulator/run/panel_screen.h"

using namespace monopanel;

namespace {

using monopanel::PanelColor;

// Everything one call of the parser hands back. error is compared only for command lines that are
// refused, and printed when a good one fails.
struct Parsed {
    bool ok = false;
    PanelOptions options;
    std::vector<std::string> positional;
    std::string error;
};

// Takes the arguments by value, since it puts the program path in front and hands the parser
// writable pointers into the strings.
Parsed parse(std::vector<std::string> args) {
    // A full path, so that "program=emulator" in the expected strings shows that the directories
    // are cut off.
    args.insert(args.begin(), "/some/where/emulator");
    // The pointers are collected only after the insert above, which moves the strings and would
    // leave earlier pointers dangling.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(&arg[0]);
    // As in main, argv ends with a null pointer that the count leaves out; hence args.size() below
    // and not argv.size(), which is one larger.
    argv.push_back(nullptr);
    Parsed parsed;
    parsed.ok = parse_panel_options(static_cast<int>(args.size()), argv.data(), parsed.options,
                                    parsed.positional, parsed.error);
    return parsed;
}

// Every field, so a case shows what it changed.
std::string describe(const Parsed& p) {
    const PanelOptions& o = p.options;
    std::string s = "program=" + o.program + " scale=" + std::to_string(o.look.scale) +
                    " theme=" + o.look.theme.name + " period=" + std::to_string(o.period_ms) +
                    " ticks=" + std::to_string(o.ticks) + (o.headless ? " headless" : "") +
                    (o.help ? " help" : "");
    // Paths are added only when set, so a row that leaves them alone can be compared with defaults
    // or with a short string.
    if (!o.dump_dir.empty()) s += " dump=" + o.dump_dir;
    if (!o.check_dir.empty()) s += " check=" + o.check_dir;
    if (!o.record_path.empty()) s += " record=" + o.record_path;
    if (!o.diff_dir.empty()) s += " diff=" + o.diff_dir;
    if (!o.keys_path.empty()) s += " keys=" + o.keys_path;
    if (!o.input_path.empty()) s += " input=" + o.input_path;
    for (const std::string& arg : p.positional) s += " [" + arg + "]";
    return s;
}

// What an empty command line gives. ticks=0 can only mean that the option was left out, because
// "--ticks 0" is refused.
const std::string defaults = "program=emulator scale=1 theme=classic period=500 ticks=0";

TEST(PanelOptions, GoodCommandLines) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // Values are accepted both as "--scale 2" and as "--scale=16", and a repeated option takes its
    // last value, so oled followed by lcd ends as lcd. A lone "-" is a positional argument, and
    // after "--" even "--scale" is one, while the "--" itself is not kept.
    const Case cases[] = {
        {{}, defaults},
        {{"--scale", "2"}, "program=emulator scale=2 theme=classic period=500 ticks=0"},
        {{"--scale=16"}, "program=emulator scale=16 theme=classic period=500 ticks=0"},
        {{"--scale", "1"}, defaults},
        {{"--theme", "epaper"}, "program=emulator scale=1 theme=epaper period=500 ticks=0"},
        {{"--theme=oled", "--theme", "lcd"},
         "program=emulator scale=1 theme=lcd period=500 ticks=0"},
        {{"--period", "1"}, "program=emulator scale=1 theme=classic period=1 ticks=0"},
        {{"--period=60000"}, "program=emulator scale=1 theme=classic period=60000 ticks=0"},
        {{"--ticks", "3", "--headless"},
         "program=emulator scale=1 theme=classic period=500 ticks=3 headless"},
        {{"--dump", "out", "--check=gold", "--record", "a.gif"},
         defaults + " dump=out check=gold record=a.gif"},
        {{"--diff", "d", "--keys=k.txt", "--input", "typed.txt"},
         defaults + " diff=d keys=k.txt input=typed.txt"},
        {{"--help"}, defaults + " help"},
        {{"-h"}, defaults + " help"},
        {{"frames.pbm", "--scale", "3", "-"},
         "program=emulator scale=3 theme=classic period=500 ticks=0 [frames.pbm] [-]"},
        {{"--", "--scale"}, defaults + " [--scale]"},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.args);
        EXPECT_TRUE(p.ok) << p.error;
        EXPECT_EQ(describe(p), c.expected);
    }
}

TEST(PanelOptions, BadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The numeric rows sit just outside the limits, such as 0 and 17 for a range of 1 to 16, or
    // are not purely a number, such as "2x" and " 2". The period of twenty nines does not fit in
    // 64 bits and must give the ordinary range message instead of wrapping to some accepted value.
    // A missing value and an empty one are told apart: "--dump" needs a value, "--check=" needs a
    // non-empty path.
    const Case cases[] = {
        {{"--scale", "0"}, "--scale takes a whole number from 1 to 16, not '0'"},
        {{"--scale", "17"}, "--scale takes a whole number from 1 to 16, not '17'"},
        {{"--scale", "2x"}, "--scale takes a whole number from 1 to 16, not '2x'"},
        {{"--scale", "-2"}, "--scale takes a whole number from 1 to 16, not '-2'"},
        {{"--scale", " 2"}, "--scale takes a whole number from 1 to 16, not ' 2'"},
        {{"--scale"}, "--scale needs a value"},
        {{"--period", "0"}, "--period takes milliseconds from 1 to 60000, not '0'"},
        {{"--period", "60001"}, "--period takes milliseconds from 1 to 60000, not '60001'"},
        {{"--period", "99999999999999999999"},
         "--period takes milliseconds from 1 to 60000, not '99999999999999999999'"},
        {{"--ticks", "0"}, "--ticks takes a whole number of ticks from 1, not '0'"},
        {{"--ticks="}, "--ticks takes a whole number of ticks from 1, not ''"},
        {{"--theme", "sepia"}, "--theme 'sepia' is not one of classic, epaper, lcd, oled"},
        {{"--colors", "#FFFFFF"}, "--colors takes SET,CLEAR as #RRGGBB,#RRGGBB, not '#FFFFFF'"},
        {{"--colors", "#FFFFF,#000000"},
         "--colors takes SET,CLEAR as #RRGGBB,#RRGGBB, not '#FFFFF,#000000'"},
        {{"--colors", "#FFFFFF,#00000G"},
         "--colors takes SET,CLEAR as #RRGGBB,#RRGGBB, not '#FFFFFF,#00000G'"},
        {{"--colors", "white,black"},
         "--colors takes SET,CLEAR as #RRGGBB,#RRGGBB, not 'white,black'"},
        {{"--colors", "#FFFFFF,#000000,#111111"},
         "--colors takes SET,CLEAR as #RRGGBB,#RRGGBB, not '#FFFFFF,#000000,#111111'"},
        {{"--invert=yes"}, "--invert takes no value"},
        {{"--keys"}, "--keys needs a value"},
        {{"--input="}, "--input needs a non-empty path"},
        {{"--dump"}, "--dump needs a value"},
        {{"--check="}, "--check needs a non-empty path"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"-x"}, "unknown option '-x'"},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.args);
        // If a bad line is accepted after all, the message shows what it was read as.
        EXPECT_FALSE(p.ok) << describe(p);
        EXPECT_EQ(p.error, c.error);
    }
}

// The colours a look ends with, whatever the order of the options.
TEST(PanelOptions, ThemeColoursAndInvert) {
    struct Case {
        std::vector<std::string> args;
        const char* theme;
        PanelColor set, clear;
    };
    // Inverting swaps the two colours of the theme finally chosen, so "--invert" also takes effect
    // when it stands before "--theme". With "--colors" the theme is named custom, and the swap
    // turns 102030 on A0B0C0 into A0B0C0 on 102030. Hex digits may mix upper and lower case.
    const Case cases[] = {
        {{}, "classic", {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}},
        {{"--invert"}, "classic", {0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}},
        {{"--theme", "epaper", "--invert"}, "epaper", {0xE8, 0xE6, 0xDF}, {0x26, 0x26, 0x2B}},
        {{"--invert", "--theme", "lcd"}, "lcd", {0xB7, 0xC2, 0xA5}, {0x2E, 0x36, 0x26}},
        {{"--colors", "#102030,#a0B0c0"}, "custom", {0x10, 0x20, 0x30}, {0xA0, 0xB0, 0xC0}},
        {{"--colors=#102030,#A0B0C0", "--invert"},
         "custom",
         {0xA0, 0xB0, 0xC0},
         {0x10, 0x20, 0x30}},
        // The last of --theme and --colors wins.
        {{"--colors", "#102030,#A0B0C0", "--theme", "oled"},
         "oled",
         {0x5A, 0xC8, 0xFF},
         {0x00, 0x08, 0x14}},
    };
    // Comparing text makes a failed check print a readable colour such as "A0B0C0". The buffer of
    // 8 holds the six digits and the terminating zero.
    const auto hex = [](PanelColor c) {
        char text[8];
        std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
        return std::string(text);
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.args);
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_STREQ(p.options.look.theme.name, c.theme);
        EXPECT_EQ(hex(p.options.look.theme.set), hex(c.set)) << describe(p);
        EXPECT_EQ(hex(p.options.look.theme.clear), hex(c.clear)) << describe(p);
    }
}

TEST(PanelOptions, UsageNamesEveryOptionAndTheme) {
    const std::string usage = panel_usage("panel_view", "PATH");
    // rfind with position 0 can match only at the very start, so this checks what the usage text
    // begins with.
    EXPECT_EQ(usage.rfind("usage: panel_view [options] PATH\n", 0), 0u) << usage;
    for (const char* word : {"--scale", "--theme", "--period", "--ticks", "--headless", "--dump",
                             "--check", "--diff", "--keys", "--input", "--colors", "--invert",
                             "--record", "--help", "classic", "epaper", "lcd", "oled"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

// Key names are what scripts and logs write: each key that can be told
// apart has its own name, of lower-case letters and digits only.
TEST(PanelKeys, Names) {
    using C = PanelKey::Code;
    std::vector<PanelKey> keys;
    // Sets only the fields that tell keys apart here; the modifiers keep their defaults, as
    // panel_key_name is tested without them.
    const auto add = [&](C code, char character = 0, int function = 0) {
        PanelKey k;
        k.code = code;
        k.character = character;
        k.function = function;
        keys.push_back(k);
    };
    for (char c = 'a'; c <= 'z'; ++c) add(C::letter, c);
    for (char c = '0'; c <= '9'; ++c) add(C::digit, c);
    // Space is the one key in this list that carries a character, the same one the key parser
    // gives it.
    for (C code : {C::space, C::left, C::right, C::up, C::down, C::enter, C::escape, C::backspace,
                   C::tab, C::other})
        add(code, code == C::space ? ' ' : 0);
    for (int f = 1; f <= 12; ++f) add(C::function, 0, f);
    std::set<std::string> names;
    for (const PanelKey& k : keys) {
        const std::string name = panel_key_name(k);
        SCOPED_TRACE(name);
        EXPECT_FALSE(name.empty());
        // insert reports false in second when the name is already in the set, which is how two of
        // the 58 keys sharing a name would show up.
        EXPECT_TRUE(names.insert(name).second) << "two keys are called " << name;
        // An empty name would pass this loop unnoticed, hence the separate check above. The
        // allowed characters also keep out "+", which joins modifiers to a key in scripts.
        for (const char c : name) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    }
    EXPECT_EQ(panel_key_name(keys.front()), "a");
}

}  // namespace
