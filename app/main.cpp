// The emulator: the demo screen on the panel emulator.

#include "app/demo_screen.h"
#include "emulator/panel_emulator.h"

int main(int argc, char** argv) { return run_panel_emulator(argc, argv, demo_screen()); }
