#include "emulator/panel_emulator.h"

#include <cstdio>

#include "emulator/run/frame_outputs.h"
#include "emulator/run/panel_run.h"
#include "emulator/terminal/process_guards.h"
#include "emulator/window/panel_window.h"

namespace monopanel {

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
    // Before any file is opened, so none of them becomes standard output.
    open_missing_standard_descriptors();
    // The outputs show the view upright.
    FrameOutputs outputs(options, view_width(screen), view_height(screen));
    if (!outputs.open()) return 1;
    int status = options.headless ? run_headless(options, screen, outputs)
                                  : run_in_window(options, screen, outputs);
    if (!outputs.close()) status = 1;
    if (status == 0 && outputs.differed()) status = 1;
    return status;
}

int run_panel_emulator(int argc, char** argv, const PanelScreen& screen) {
    PanelOptions options;
    std::vector<std::string> positional;
    std::string error;
    const bool parsed = parse_panel_options(argc, argv, options, positional, error);
    if (parsed && !positional.empty()) error = "unexpected argument '" + positional.front() + "'";
    if (!parsed || !positional.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", options.program.c_str(), error.c_str(),
                     panel_usage(options.program.c_str()).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(panel_usage(options.program.c_str()).c_str(), stdout);
        return 0;
    }
    return run_panel_emulator(options, screen);
}

}  // namespace monopanel
