/*
 * Opens the default X display and closes it at once, so the answer holds for that moment; an empty
 * DISPLAY is reported as unset, and reason is written only on failure.
 */
#include "emulator/display_probe.h"

#include <cstdlib>

#include <X11/Xlib.h>

bool display_reachable(std::string& reason) {
    if (Display* display = XOpenDisplay(nullptr)) {
        XCloseDisplay(display);
        return true;
    }
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        reason = "cannot open the window: no display is reachable (DISPLAY is unset)";
    } else {
        reason = std::string("cannot open the window: display \"") + name + "\" is not reachable";
    }
    return false;
}
