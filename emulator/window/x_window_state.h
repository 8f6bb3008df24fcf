#ifndef MONOPANEL_EMULATOR_WINDOW_X_WINDOW_STATE_H
#define MONOPANEL_EMULATOR_WINDOW_X_WINDOW_STATE_H

#include <string>

struct _XDisplay;

namespace monopanel {

// What the windowing library does not tell about its window, asked of the
// X server on a connection of our own: whether the window was uncovered
// (so an idle window can skip redrawing until then), whether NumLock is on
// (the keypad's keys are arrows or digits by it), and the window's names set
// from UTF-8 text whatever the locale. Without a connection every answer is
// the safe one: always exposed, NumLock on.
class XWindowState {
public:
    // window: the X window id of the window shown.
    explicit XWindowState(unsigned long window);
    ~XWindowState();
    XWindowState(const XWindowState&) = delete;
    XWindowState& operator=(const XWindowState&) = delete;

    // True when part of the window has been exposed or its size has changed
    // since the last call; takes the events that say so.
    bool take_exposed();

    bool num_lock_on();

    // Sets both names a window manager reads, WM_NAME and _NET_WM_NAME, from
    // UTF-8 text.
    void set_title(const std::string& utf8);

private:
    _XDisplay* display = nullptr;
    unsigned long window;
    unsigned int num_lock_mask = 0;
};

}  // namespace monopanel

#endif
