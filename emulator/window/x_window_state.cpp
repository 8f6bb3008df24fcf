#include "emulator/window/x_window_state.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace monopanel {

namespace {

// The window belongs to the windowing library, which may destroy it (a close
// request) while a request of ours about it is on its way; the X library's
// default answer to the error that follows is to end the program. Errors on
// our own connection are therefore dropped, and every other connection's go
// to the handler that was there before.
Display* own_connection = nullptr;
XErrorHandler previous_handler = nullptr;

int drop_own_errors(Display* display, XErrorEvent* event) {
    if (display == own_connection) return 0;
    return previous_handler != nullptr ? previous_handler(display, event) : 0;
}

}  // namespace

XWindowState::XWindowState(unsigned long window_)
    : display(XOpenDisplay(nullptr)), window(window_) {
    if (!display) return;
    own_connection = display;
    previous_handler = XSetErrorHandler(drop_own_errors);
    // Several clients may listen to one window's exposures and size changes.
    XSelectInput(display, window, ExposureMask | StructureNotifyMask);

    // The modifier bit NumLock is mapped to (usually Mod2).
    const KeyCode num_lock = XKeysymToKeycode(display, XK_Num_Lock);
    if (XModifierKeymap* map = XGetModifierMapping(display)) {
        for (int modifier = 0; modifier < 8; ++modifier)
            for (int k = 0; k < map->max_keypermod; ++k)
                if (num_lock != 0 &&
                    map->modifiermap[modifier * map->max_keypermod + k] == num_lock)
                    num_lock_mask = 1u << modifier;
        XFreeModifiermap(map);
    }
    XFlush(display);
}

XWindowState::~XWindowState() {
    if (!display) return;
    XCloseDisplay(display);
    XSetErrorHandler(previous_handler);
    own_connection = nullptr;
}

bool XWindowState::take_exposed() {
    if (!display) return true;
    bool exposed = false;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose || event.type == ConfigureNotify || event.type == MapNotify)
            exposed = true;
    }
    return exposed;
}

bool XWindowState::num_lock_on() {
    if (!display || num_lock_mask == 0) return true;
    XkbStateRec state;
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return true;
    return (state.locked_mods & num_lock_mask) != 0;
}

void XWindowState::set_title(const std::string& utf8) {
    if (!display) return;
    const Atom utf8_string = XInternAtom(display, "UTF8_STRING", False);
    const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const int length = static_cast<int>(utf8.size());
    XChangeProperty(display, window, net_wm_name, utf8_string, 8, PropModeReplace, bytes, length);
    // WM_NAME in the form older window managers read: Latin-1 text as
    // STRING, anything beyond it as compound text, converted from UTF-8
    // without the locale's help.
    char* list[] = {const_cast<char*>(utf8.c_str())};
    XTextProperty property;
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property) >= Success) {
        XSetWMName(display, window, &property);
        XFree(property.value);
    } else {
        XChangeProperty(display, window, XA_WM_NAME, utf8_string, 8, PropModeReplace, bytes,
                        length);
    }
    XFlush(display);
}

}  // namespace monopanel
