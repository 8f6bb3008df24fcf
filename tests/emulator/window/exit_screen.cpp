// A tiny program on the panel emulator for the tests of its ways out: at the
// first tick its screen ends the run the way its argument says.
//
//   exit_screen return|big|throw|exit|raise-N [emulator options]
//
// return: the run ends after one tick; big: the same on an 8192 x 8192 panel; throw: compose
// throws, main catches it and says whether the emulator's signal handlers are still there; exit:
// compose calls exit(7); raise-N: compose raises signal N.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "emulator/panel_emulator.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string how = argv[1];
    PanelScreen screen;
    screen.width = how == "big" ? 8192 : 40;
    screen.height = how == "big" ? 8192 : 20;
    screen.title = "exit screen";
    screen.compose = [how](LowLevelRenderer& r, const PanelTick&) {
        r.draw_rectangle(0, 0, 40, 20, true);
        if (how == "throw") throw std::runtime_error("compose failed");
        if (how == "exit") std::exit(7);
        if (how.rfind("raise-", 0) == 0) std::raise(std::atoi(how.c_str() + 6));
    };
    std::vector<char*> rest = {argv[0]};
    rest.insert(rest.end(), argv + 2, argv + argc);
    rest.push_back(nullptr);
    try {
        return run_panel_emulator(static_cast<int>(rest.size()) - 1, rest.data(), screen);
    } catch (const std::exception& e) {
        int ours = 0;
        for (int sig : {SIGINT, SIGTERM, SIGUSR1, SIGTSTP}) {
            struct sigaction action {};
            sigaction(sig, nullptr, &action);
            ours += action.sa_handler != SIG_DFL;
        }
        std::printf("caught \"%s\"; %d handlers left\n", e.what(), ours);
        return 3;
    }
}
