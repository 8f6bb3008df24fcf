#ifndef MONOPANEL_TESTS_APP_EMULATOR_SCREEN_H
#define MONOPANEL_TESTS_APP_EMULATOR_SCREEN_H

// What the emulator's window should show, and waiting until it does.

#include <string>
#include <vector>

#include "x_screen.h"

// The demo screen with this command line, as the window shows it.
WindowPixels expected_screen(const std::string& line, bool inverted);

bool all_black(const WindowPixels& s);
int differing_pixels(const WindowPixels& a, const WindowPixels& b);

// What the screen shows where the command line goes, as rows of '#' and '.'.
std::string line_area(const WindowPixels& s);

// Waits until the window shows one of the candidates; returns its index, or
// -1 after a time-out, with what was last seen in the failure report. The
// last capture is left in last when it is given.
int wait_for_screen(XScreen& display, unsigned long window,
                    const std::vector<WindowPixels>& candidates, const char* what,
                    WindowPixels* last = nullptr);

#endif
