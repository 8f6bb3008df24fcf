#ifndef MONOPANEL_EMULATOR_RUN_PANEL_OPTIONS_H
#define MONOPANEL_EMULATOR_RUN_PANEL_OPTIONS_H

// The command line every program on the library takes, parsed into the
// settings of one run. Programs that run a screen with options of their own
// making (panel_view) include it; a screen author never needs to.

#include <string>
#include <vector>

#include "emulator/frames/panel_look.h"

namespace monopanel {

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
    // The glass: "ideal" shows the frame as it is; a controller runs the real
    // driver on its model and shows what that panel would.
    std::string panel = "ideal";
    bool status = false;       // a status strip below the panel
    long partial_limit = 10;   // warn after more partial refreshes in a row
    long full_limit_s = 1800;  // warn after this long without a full refresh
    bool help = false;         // --help was given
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

}  // namespace monopanel

#endif
