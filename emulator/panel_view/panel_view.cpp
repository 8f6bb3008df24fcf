// panel_view: shows the frames that another program writes, in any language,
// as binary PBM (P4) images one after another on a FIFO, in a regular file or
// on standard input.

#include <cstdio>
#include <string>
#include <vector>

#include "emulator/panel_emulator.h"
#include "emulator/panel_view/frame_source.h"
#include "emulator/panel_view/stream_view.h"
#include "emulator/run/input_script.h"
#include "emulator/run/panel_options.h"
#include "renderer/low_level_render.h"

using namespace monopanel;

namespace {

// Sorts the command line into one of two ways of showing frames and hands the chosen one to the
// emulator loop. The stream option is pulled out first and the remaining arguments go to the
// shared option parser; a panel other than "ideal" together with a stream path leaves for
// run_stream_view, which runs to the end by itself. Otherwise a FrameSource is opened and waited
// on until one image has fixed the size, and a PanelScreen is filled with callbacks that pull
// images from it at each tick and print keys and commands to standard output. Usage errors end
// with status 2, a source that yields no image with 1.
const char* const path_help =
    "PATH\n"
    "\n"
    "PATH is a FIFO, a regular file or - for standard input, holding binary PBM\n"
    "(P4) images one after another. The first image sets the panel size; a later\n"
    "image of another size, or a malformed one, is reported with its byte offset\n"
    "and skipped. In the window, each tick shows the latest complete image, a\n"
    "regular file is read again whenever it changes, and a FIFO stays open for\n"
    "writer after writer; an image a writer leaves unfinished is dropped. With\n"
    "--headless, each tick takes the next image (the first tick the first),\n"
    "waiting for it until the stream ends (a FIFO ends when its writers have\n"
    "gone); later ticks repeat the last image, and --ticks N says how many to\n"
    "take.\n"
    "\n"
    "What is typed goes back out, one line each on standard output, so that the\n"
    "program drawing the frames can follow it through a pipe: a key pressed in\n"
    "the window as 'key NAME' (key up, key enter, key shift+a, key ctrl+f5), and\n"
    "a line typed in the terminal (or read with --input) as 'command LINE' once\n"
    "Enter ends it (command set 22.5). With -, the terminal line is not read.";

std::string usage(const std::string& program) { return panel_usage(program.c_str(), path_help); }

}  // namespace

int main(int argc, char** argv) {
    // --stream PATH is panel_view's own; the rest are every program's, and
    // after "--" every argument is a path.
    std::vector<char*> arguments;
    std::string stream_path, error;
    // Kept apart from the path, so that "--stream=" with nothing after it still counts as given
    // and is refused below for its empty path.
    bool stream = false;
    bool options_ended = false;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i == 0 || options_ended) {
            arguments.push_back(argv[i]);
        } else if (arg == "--") {
            options_ended = true;
            // The separator is passed on as well, since the shared parser has to see where the
            // options end.
            arguments.push_back(argv[i]);
        } else if (arg == "--stream" && i + 1 < argc) {
            stream = true;
            // Takes the following argument whatever it looks like and steps over it, so it never
            // reaches the shared parser. When the option is repeated, the last path wins.
            stream_path = argv[++i];
        } else if (arg.rfind("--stream=", 0) == 0) {
            stream = true;
            // "--stream=" is 9 characters long, so "--stream=a.log" leaves "a.log".
            stream_path = arg.substr(9);
        } else if (arg == "--stream") {
            error = "--stream needs a value";
        } else {
            arguments.push_back(argv[i]);
        }
    }
    PanelOptions options;
    std::vector<std::string> positional;
    // An error from the loop above skips the shared parser, so its message is the one reported.
    bool parsed =
        error.empty() && parse_panel_options(static_cast<int>(arguments.size()), arguments.data(),
                                             options, positional, error);
    // A request for help passes this block by, so help is printed even beside a bad stream
    // combination.
    if (parsed && stream && !options.help) {
        if (options.panel == "ideal")
            error = "--stream needs --panel ssd1683 or --panel uc8176";
        else if (!positional.empty())
            error = "unexpected argument '" + positional.front() + "'";
        else if (stream_path.empty())
            error = "--stream needs a non-empty path";
        if (error.empty()) return run_stream_view(options, stream_path);
        // Sends the message just set to the usage error below.
        parsed = false;
    }
    if (parsed && options.help) {
        std::fputs(usage(options.program).c_str(), stdout);
        return 0;
    }
    if (parsed && options.panel != "ideal" && !stream)
        error = "--panel " + options.panel + " shows a recorded stream: give --stream PATH";
    else if (parsed && positional.size() != 1)
        error = positional.empty() ? "a PATH to read frames from is needed"
                                   : "unexpected argument '" + positional[1] + "'";
    // Each message set above comes with one of these three conditions, so past this point there is
    // exactly one path and the panel is "ideal".
    if (!parsed || positional.size() != 1 || options.panel != "ideal") {
        print_usage_error(options.program, error);
        return 2;
    }
    const std::string& path = positional.front();
    // Standard input carries the frames, so it cannot be the terminal line.
    if (path == "-") options.read_terminal = false;

    FrameSource source;
    // The window follows the source and keeps only the latest image; a headless run takes every
    // image in turn. The wait must come before the size is read below.
    if (!source.open(path, !options.headless, error) || !source.wait_first(error)) {
        std::fprintf(stderr, "%s: %s\n", options.program.c_str(), error.c_str());
        return 1;
    }

    PanelScreen screen;
    screen.width = source.width();
    screen.height = source.height();
    screen.title = "panel_view: " + source.name();
    // Back to whoever draws the frames, a line at a time as it happens.
    screen.on_key = [](const PanelKey& key) {
        std::printf("key %s\n", monopanel::panel_key_label(key).c_str());
        // Standard output into a pipe is buffered in blocks, so without the flush the reading
        // program would get the line late.
        std::fflush(stdout);
    };
    screen.on_command = [](const std::string& line) {
        std::printf("command %s\n", line.c_str());
        std::fflush(stdout);
    };
    const bool headless = options.headless;
    // The source is captured by reference and so has to outlive the run; it does, as both are
    // locals of main.
    screen.compose = [&source, headless](LowLevelRenderer& renderer, const PanelTick& tick) {
        // The first tick shows the image that set the panel size.
        if (headless) {
            // With images A, B and C, tick 1 draws A, already current from the wait, tick 2 takes
            // B and tick 3 takes C. From tick 4 on the call returns false and C stays current, so
            // the result needs no check.
            if (tick.cycle > 1) source.take_next();
        } else {
            source.take_latest();
        }
        renderer.set_text_color(true);
        renderer.draw_bitmap(source.current().data(), 0, 0, source.width(), source.height(), false);
    };
    return run_panel_emulator(options, screen);
}
