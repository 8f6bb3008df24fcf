/*
 * Turns a program's command line into one PanelOptions, and builds the usage error and the help
 * text that go with it. The parser walks the arguments once from left to right, so a later option
 * overrides an earlier one, and it stops at the first fault with a one-line message. Small helpers
 * at the top check numbers, colours and folders and leave their results untouched when they
 * refuse. Two things wait until the walk is over, because they depend on the whole line: the clash
 * between the dump and check folders, and the swapping of colours.
 */
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "emulator/run/glass_panel.h"
#include "emulator/run/panel_options.h"

namespace monopanel {

namespace {

// Whether two paths name one folder, however they are spelled (relative or
// absolute, through symbolic links, with a trailing slash); a folder that
// does not exist yet is compared by its name made absolute.
bool same_folder(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    // The overloads taking an error code report a failure instead of throwing. If one is left set,
    // the two names are compared as text alone, without the disk.
    std::error_code ea, eb;
    const fs::path pa = fs::weakly_canonical(fs::absolute(a, ea), ea);
    const fs::path pb = fs::weakly_canonical(fs::absolute(b, eb), eb);
    if (ea || eb) return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
    // A folder not made yet can keep its final slash through weakly_canonical, so "out" and "out/"
    // would differ. The root "/" is left whole.
    auto trimmed = [](fs::path p) {
        std::string s = p.string();
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        return s;
    };
    return trimmed(pa) == trimmed(pb);
}

// A whole decimal number from low to high, nothing before or after it.
bool parse_number(const char* text, long low, long high, long& value) {
    // strtol would skip leading spaces and accept a sign, so the first character must already be a
    // digit; this also turns away an empty text and "-5".
    if (*text < '0' || *text > '9') return false;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise look like
    // one of this number. For "12x" end stops at the 'x', and the number is refused.
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || n < low || n > high) return false;
    value = n;
    return true;
}

// "/usr/bin/demo" gives "demo"; a path without a slash comes back whole.
std::string base_name(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// "#RRGGBB", exactly.
bool parse_color(const std::string& text, PanelColor& color) {
    if (text.size() != 7 || text[0] != '#') return false;
    uint8_t bytes[3];
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        for (int digit = 0; digit < 2; ++digit) {
            // Skips the '#', then two digits a byte: i = 1 reads text[3] and text[4]. "#0A80ff"
            // gives 10, 8 * 16 + 0 = 128, and 15 * 16 + 15 = 255.
            const char c = text[1 + 2 * i + digit];
            const int nibble = c >= '0' && c <= '9'   ? c - '0'
                               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                      : -1;
            if (nibble < 0) return false;
            value = value * 16 + nibble;
        }
        bytes[i] = static_cast<uint8_t>(value);
    }
    // Written only once all six digits have passed, so a refused text leaves color as it was.
    color = PanelColor{bytes[0], bytes[1], bytes[2]};
    return true;
}

std::string theme_list() {
    std::string names;
    for (const std::string& name : panel_theme_names()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

}  // namespace

// options should arrive with its defaults, since only what the line names is changed. On false,
// settings read before the fault remain in it, and positional is added to without being cleared
// first.
bool parse_panel_options(int argc, char** argv, PanelOptions& options,
                         std::vector<std::string>& positional, std::string& error) {
    // A program may be started with no argv[0] or an empty one; the default name then stays for
    // the messages.
    if (argc > 0 && argv[0] && *argv[0]) options.program = base_name(argv[0]);
    bool options_ended = false;
    bool invert = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A lone "-" counts as positional, and so does an empty argument. After "--" everything
        // does, even "--scale".
        if (options_ended || arg == "-" || arg.compare(0, 1, "-") != 0) {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        // Both "--scale 2" and "--scale=2".
        std::string name = arg;
        std::string value;
        bool has_value = false;
        const size_t equals = arg.find('=');
        // Cut at the first '=', so "--dump=a=b" names the folder "a=b". Short options are not
        // split: "-h=1" stays whole and ends up as unknown.
        if (arg.compare(0, 2, "--") == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            has_value = true;
        }
        // Moves the outer loop's i past a separate value, so the loop doesn't read it again as an
        // argument. Call it at most once for an option. The next argument is taken even if it
        // starts with a dash.
        const auto take_value = [&]() {
            if (has_value) return true;
            if (i + 1 >= argc) {
                error = name + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        const auto no_value = [&]() {
            if (!has_value) return true;
            error = name + " takes no value";
            return false;
        };
        // what completes the message, as in "--scale takes a whole number from 1 to 16, not '0'".
        // When the value is absent, take_value has already set the error.
        const auto number = [&](long low, long high, long& n, const char* what) {
            if (!take_value()) return false;
            if (parse_number(value.c_str(), low, high, n)) return true;
            error = name + " " + what + ", not '" + value + "'";
            return false;
        };

        long n = 0;
        if (name == "--help" || name == "-h") {
            if (!no_value()) return false;
            options.help = true;
        } else if (name == "--headless") {
            if (!no_value()) return false;
            options.headless = true;
        } else if (name == "--scale") {
            // The message spells the range out, so it has to change together with the two
            // constants.
            if (!number(panel_min_scale, panel_max_scale, n, "takes a whole number from 1 to 16"))
                return false;
            options.look.scale = static_cast<int>(n);
        } else if (name == "--period") {
            if (!number(1, 60000, n, "takes milliseconds from 1 to 60000")) return false;
            options.period_ms = static_cast<int>(n);
        } else if (name == "--ticks") {
            // Zero is refused because in PanelOptions it means no limit. The upper bound keeps the
            // count within the int in which the loop counts its cycles.
            if (!number(1, 1000000000L, n, "takes a whole number of ticks from 1")) return false;
            options.ticks = n;
        } else if (name == "--theme") {
            if (!take_value()) return false;
            const PanelTheme* theme = find_panel_theme(value);
            if (!theme) {
                error = "--theme '" + value + "' is not one of " + theme_list();
                return false;
            }
            // Replaces the whole theme but not the scale. --colors does the same, so whichever of
            // the two comes last decides the colours.
            options.look.theme = *theme;
        } else if (name == "--colors") {
            if (!take_value()) return false;
            // Splits at the first comma; a second one would fall into the CLEAR part and fail its
            // length test.
            const size_t comma = value.find(',');
            PanelColor set{}, clear{};
            if (comma == std::string::npos || !parse_color(value.substr(0, comma), set) ||
                !parse_color(value.substr(comma + 1), clear)) {
                error = "--colors takes SET,CLEAR as #RRGGBB,#RRGGBB, not '" + value + "'";
                return false;
            }
            options.look.theme = PanelTheme{"custom", set, clear};
        } else if (name == "--invert") {
            if (!no_value()) return false;
            // Only noted here, so giving it twice still swaps once.
            invert = true;

        } else if (name == "--panel") {
            if (!take_value()) return false;
            // "ideal" means no controller, so it is tested apart from the known ones. The names in
            // the message are written by hand and must follow known_controller.
            if (value != "ideal" && !GlassPanel::known_controller(value)) {
                error = "--panel '" + value + "' is not one of ideal, ssd1683, uc8176";
                return false;
            }
            options.panel = value;
        } else if (name == "--status") {
            if (!no_value()) return false;
            options.status = true;
        } else if (name == "--partial-limit") {
            if (!number(1, 1000000, n, "takes a whole number of refreshes from 1")) return false;
            options.partial_limit = n;
        } else if (name == "--full-limit") {
            if (!number(1, 31536000, n, "takes seconds from 1")) return false;
            options.full_limit_s = n;
        } else if (name == "--dump" || name == "--check" || name == "--record" ||
                   name == "--diff" || name == "--keys" || name == "--input") {
            // The path options share one branch. A new one must be added both to the condition
            // above and to the chain below, or its path would land in input_path.
            if (!take_value()) return false;
            // An empty path stands for an option not given, as in the folder test after the loop,
            // so "--dump=" must not pass as a setting.
            if (value.empty()) {
                error = name + " needs a non-empty path";
                return false;
            }
            (name == "--dump"     ? options.dump_dir
             : name == "--check"  ? options.check_dir
             : name == "--record" ? options.record_path
             : name == "--diff"   ? options.diff_dir
             : name == "--keys"   ? options.keys_path
                                  : options.input_path) = value;
        } else {
            // Quotes arg rather than name, so the user sees the argument as typed, with any
            // "=value".
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Each dumped frame would overwrite its reference just before the
    // comparison, so every frame would pass.
    if (!options.dump_dir.empty() && !options.check_dir.empty() &&
        same_folder(options.dump_dir, options.check_dir)) {
        error = "--dump and --check name the same folder '" + options.check_dir +
                "': the references would be overwritten before they are compared";
        return false;
    }
    // Whichever colours were chosen, before or after it.
    if (invert) std::swap(options.look.theme.set, options.look.theme.clear);
    return true;
}

// The program's name appears twice, before the message and in the hint, so both lines make sense
// on their own.
void print_usage_error(const std::string& program, const std::string& error) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for the options.\n", program.c_str(),
                 error.c_str(), program.c_str());
}

// Builds the text without printing it. With a null positional_help the usage line ends at
// "[options]".
std::string panel_usage(const char* program, const char* positional_help) {
    std::string usage = std::string("usage: ") + program + " [options]";
    if (positional_help) usage += std::string(" ") + positional_help;
    // The theme names and the default theme, the first in the list, are read from the themes
    // themselves, so that list must not be empty. The other defaults and ranges are plain text,
    // such as 500 for --period, and must be kept in step with PanelOptions and the limits in the
    // parser.
    usage +=
        "\n"
        "\n"
        "Shows the panel in a window, recomposed at every tick; a line typed in the\n"
        "terminal reaches the screen, and Enter hands it over.\n"
        "\n"
        "  --scale N      show each panel pixel as an N x N block, 1 to 16 (default 1)\n"
        "  --theme NAME   the colours of set and clear pixels (default " +
        panel_theme_names().front() + "):\n                 " + theme_list() +
        "\n"
        "  --colors SET,CLEAR  the colours of set and clear pixels as #RRGGBB,#RRGGBB\n"
        "  --invert       swap the colours of set and clear pixels\n"
        "  --period MS    the tick period in milliseconds, 1 to 60000 (default 500)\n"
        "  --ticks N      end after N ticks with status 0; the window shows tick N for\n"
        "                 one period first\n"
        "  --headless     no window and no change to the terminal; a virtual clock in\n"
        "                 which every pass takes 10 ms; standard input (a file or a\n"
        "                 pipe, not a terminal) gives at most one byte a pass; ends after\n"
        "                 --ticks N, or without it at the first tick after input ends\n"
        "  --input FILE   read the terminal line from FILE instead of standard input\n"
        "  --keys FILE    give the screen keys and pointer actions by tick, one a line:\n"
        "                 '3 down', '4 shift+a', '5 pointer press X Y' (or move, release)\n"
        "  --dump DIR     after every tick write DIR/tick-NNNN.pbm (exact bits) and\n"
        "                 DIR/tick-NNNN.png (theme and scale); DIR is created if missing,\n"
        "                 and the tick files of an earlier dump in it are removed first\n"
        "  --check DIR    compare every tick with DIR/tick-NNNN.pbm and say what differs;\n"
        "                 a reference that is missing, differs or lies beyond the last\n"
        "                 tick makes the exit status 1\n"
        "  --diff DIR     where --check writes tick-NNNN.diff.png (missing red, extra\n"
        "                 blue); default: a folder here named after the --check folder,\n"
        "                 with -diff added\n"
        "  --record FILE  write an animated GIF of every tick at the tick period\n"
        "  --panel NAME   the glass: ideal (the frame as it is, default), ssd1683 or\n"
        "                 uc8176 (the real driver on a model of that controller: flashes,\n"
        "                 partial refreshes, ghosts, busy time; a 400 x 300 screen)\n"
        "  --status       a status strip below the panel: the last refresh, its window\n"
        "                 and busy time, partial refreshes since the last full one, and\n"
        "                 the latest warning\n"
        "  --partial-limit N  warn after more than N partial refreshes in a row (10)\n"
        "  --full-limit S     warn after S seconds without a full refresh (1800)\n"
        "  --help         show this text\n"
        "\n"
        "Keys pressed in the window go to the screen's on_key: arrows (the keypad's\n"
        "too, with NumLock off), Enter, Escape, space, Backspace, Tab, F1 to F12,\n"
        "letters and digits; the mouse's left button goes to its on_pointer. Window\n"
        "titles are UTF-8.\n";
    return usage;
}

}  // namespace monopanel
