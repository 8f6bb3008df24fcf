#ifndef MONOPANEL_EMULATOR_PANEL_EMULATOR_H
#define MONOPANEL_EMULATOR_PANEL_EMULATOR_H

// The panel emulator as a library: give it a screen that draws a frame and it
// shows that frame in a window at every tick, the way the slow 1-bpp panel
// would, with the line typed in the terminal handed to the screen. The same
// program runs headless for golden-frame checks in CI.
//
//   int main(int argc, char** argv) {
//       PanelScreen screen;
//       screen.compose = [](LowLevelRenderer& r, const PanelTick& tick) { ... };
//       return run_panel_emulator(argc, argv, screen);
//   }

#include <functional>
#include <string>
#include <vector>

#include "emulator/frames/panel_look.h"
#include "renderer/low_level_render.h"

namespace monopanel {

// What a screen is given at each tick.
struct PanelTick {
    int cycle = 0;             // 1 at the first tick, then one more at each
    std::string command_line;  // the line being typed in the terminal
};

// A key pressed while the window has focus.
//
// Letters come as code letter with character 'a' to 'z' (shift tells the
// case), digits as code digit with '0' to '9', the space bar as code space
// with ' '. Arrow keys, Enter, Escape, Backspace, Tab and F1 to F12 have their
// own codes; every other key is code other. Shift, Control, Alt and System
// pressed alone are not reported: they come as the flags of the next key.
// panel_key_name gives the key's name: "left", "right", "up", "down",
// "enter", "escape", "space", "backspace", "tab", "f1" ... "f12", the letter
// or digit itself, or "other".
struct PanelKey {
    enum class Code {
        other,
        letter,
        digit,
        space,
        left,
        right,
        up,
        down,
        enter,
        escape,
        backspace,
        tab,
        function
    };
    Code code = Code::other;
    char character = 0;  // letters, digits and space; 0 otherwise
    int function = 0;    // 1 to 12 for F1 to F12; 0 otherwise
    bool shift = false, control = false, alt = false;
};
std::string panel_key_name(const PanelKey& key);

// A touch or a mouse button on the panel, in panel pixels: the window's
// position divided by the scale. A press starts a touch, moves come while
// it lasts, a release ends it.
struct PanelPointer {
    enum class Action { press, move, release };
    Action action = Action::press;
    int x = 0, y = 0;
};

struct PanelScreen {
    int width = 400, height = 300;                // any panel size
    std::string title = "0.5Hz Update Emulator";  // the window's title
    // Required: draws the whole frame into a cleared buffer at every tick.
    std::function<void(LowLevelRenderer&, const PanelTick&)> compose;
    // Called on Enter with the line; when empty, "Command entered: %s\n" is
    // printed on standard output and flushed.
    std::function<void(const std::string&)> on_command;
    // Keys pressed in the window, and in any run those of a --keys script
    // before the compose of their tick; when empty they are ignored.
    std::function<void(const PanelKey&)> on_key;
    // Optional, for touch panels: the mouse's left button in the window, and
    // the pointer lines of a --keys script; when empty they are ignored.
    std::function<void(const PanelPointer&)> on_pointer;
};

struct PanelOptions {
    std::string program = "emulator";  // for messages: the base name of argv[0]
    PanelLook look;                    // theme and scale (N x N blocks) of the window, PNGs and GIF
    int period_ms = 500;
    long ticks = 0;  // end after this many ticks; 0: run until closed
    bool headless = false;
    std::string dump_dir, check_dir, record_path;
    std::string diff_dir;       // difference images of --check; empty: DIR-diff here
    std::string keys_path;      // a script of keys and pointer actions by tick
    std::string input_path;     // the terminal line from this file instead of standard input
    bool read_terminal = true;  // false: standard input is left alone
    bool help = false;          // --help was given
};

// Parses the options every program built on the library takes. Returns false
// with a one-line message for an unknown option or a bad value; positional
// arguments are handed back for programs that take them ("--" ends options).
bool parse_panel_options(int argc, char** argv, PanelOptions& options,
                         std::vector<std::string>& positional, std::string& error);

// The two lines a bad command line prints on standard error: the message and
// where to look, "Try 'PROGRAM --help' for the options."
void print_usage_error(const std::string& program, const std::string& error);

// The --help text. positional_help, when given, is appended to the usage
// line and described by the program itself.
std::string panel_usage(const char* program, const char* positional_help = nullptr);

// Runs the screen until the window is closed, --ticks ticks have passed or,
// headless without --ticks, the first tick after standard input ends.
// Returns 0, 1 when a frame differs from its reference under --check or an
// output cannot be written.
int run_panel_emulator(const PanelOptions& options, const PanelScreen& screen);

// Parses the command line and runs. A bad command line prints the message
// and a line that points at --help on standard error and returns 2 before
// the terminal is touched; --help prints the usage on standard output and
// returns 0.
int run_panel_emulator(int argc, char** argv, const PanelScreen& screen);

}  // namespace monopanel

#ifndef MONOPANEL_NO_GLOBAL_NAMES
using monopanel::panel_key_name;
using monopanel::panel_usage;
using monopanel::PanelKey;
using monopanel::PanelOptions;
using monopanel::PanelScreen;
using monopanel::PanelTick;
using monopanel::parse_panel_options;
using monopanel::run_panel_emulator;
#endif

#endif
