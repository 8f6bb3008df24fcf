/*
 * Checks a screen and its options, sets up input and outputs, then runs the screen headless or in
 * a window and turns the outcome into an exit status. The overload taking a command line only
 * parses it and hands over to the other one. Checks come before anything is opened, and the
 * outputs are opened last, so a refused screen or an unreadable input leaves them untouched. Once
 * the outputs are open, their closing and comparison results can still turn a successful run into
 * a failed one.
 */
#include "emulator/panel_emulator.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "emulator/run/frame_outputs.h"
#include "emulator/run/panel_run.h"
#include "emulator/terminal/process_guards.h"
#include "emulator/window/panel_window.h"

namespace monopanel {

namespace {

// Closes the descriptor it holds when the run ends.
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    // Copying is ruled out because two holders would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

int run_panel_emulator(const PanelOptions& options, const PanelScreen& screen) {
    const char* program = options.program.c_str();
    if (!screen.compose) {
        std::fprintf(stderr, "%s: the screen has no compose function\n", program);
        return 1;
    }
    if (screen.width < 1 || screen.height < 1 || screen.width > largest_panel_side ||
        screen.height > largest_panel_side) {
        std::fprintf(stderr, "%s: a panel of %d x %d pixels cannot be shown\n", program,
                     screen.width, screen.height);
        return 1;
    }
    if (screen.rotation != 0 && screen.rotation != 90 && screen.rotation != 180 &&
        screen.rotation != 270) {
        std::fprintf(stderr, "%s: a panel cannot be turned by %d degrees (0, 90, 180 or 270)\n",
                     program, screen.rotation);
        return 1;
    }
    // Panels other than "ideal" come in one size and position, so even a 300 x 400 screen or one
    // turned by 180 degrees is refused for them.
    if (options.panel != "ideal" &&
        (screen.width != 400 || screen.height != 300 || screen.rotation != 0)) {
        std::fprintf(stderr,
                     "%s: --panel %s drives a 400 x 300 panel mounted upright, not %d x %d%s\n",
                     program, options.panel.c_str(), screen.width, screen.height,
                     screen.rotation != 0 ? " turned" : "");
        return 1;
    }
    // Before any file is opened, so none of them becomes standard output.
    open_missing_standard_descriptors();
    RunInput input;
    if (!options.keys_path.empty()) {
        std::vector<monopanel::ScriptedEvent> events;
        std::string error;
        if (!monopanel::read_input_script(options.keys_path, events, error)) {
            std::fprintf(stderr, "%s: %s\n", program, error.c_str());
            return 1;
        }
        input.script = monopanel::InputScript(std::move(events));
    }
    // Declared outside the branch so that the file stays open for the whole run: input.line_fd
    // only borrows the number.
    Descriptor line_file;
    if (!options.input_path.empty()) {
        line_file.fd = open(options.input_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (line_file.fd < 0) {
            std::fprintf(stderr, "%s: cannot open %s: %s\n", program, options.input_path.c_str(),
                         std::strerror(errno));
            return 1;
        }
        input.line_fd = line_file.fd;
        input.line_is_file = true;
    } else if (options.read_terminal) {
        // Not put into line_file, whose destructor would close standard input.
        input.line_fd = STDIN_FILENO;
    }

    // The outputs show the view upright.
    FrameOutputs outputs(options, view_width(screen), view_height(screen));
    if (!outputs.open()) return 1;
    int status = options.headless ? run_headless(options, screen, outputs, input)
                                  : run_in_window(options, screen, outputs, input);
    // Closing happens after a failed run too, and is told which it was. A failure to close turns 0
    // into 1 but never hides an earlier failure.
    if (!outputs.close(status == 0)) status = 1;
    // Asked only after a clean run and close; a frame that differs then gives 1.
    if (status == 0 && outputs.differed()) status = 1;
    return status;
}

int run_panel_emulator(int argc, char** argv, const PanelScreen& screen) {
    PanelOptions options;
    std::vector<std::string> positional;
    std::string error;
    const bool parsed = parse_panel_options(argc, argv, options, positional, error);
    // Set only when parsing succeeded, so the parser's own message is not overwritten. Only the
    // first stray argument is named.
    if (parsed && !positional.empty()) error = "unexpected argument '" + positional.front() + "'";
    if (!parsed || !positional.empty()) {
        print_usage_error(options.program, error);
        return 2;
    }
    // Comes after the error check: a command line found to be bad returns 2 even when help was
    // asked for.
    if (options.help) {
        std::fputs(panel_usage(options.program.c_str()).c_str(), stdout);
        return 0;
    }
    return run_panel_emulator(options, screen);
}

}  // namespace monopanel
