#ifndef MONOPANEL_EMULATOR_RUN_PANEL_SCREEN_H
#define MONOPANEL_EMULATOR_RUN_PANEL_SCREEN_H

// What a screen author writes: the screen, and what it is given at each tick
// and on each key. The public header emulator/panel_emulator.h brings it in.

#include <functional>
#include <string>

#include "renderer/low_level_render.h"

namespace monopanel {

// What a screen is given at each tick.
struct PanelTick {
    int cycle = 0;             // 1 at the first tick, then one more at each
    std::string command_line;  // the line being typed in the terminal
};

// A key pressed while the window has focus, or given by a --keys script.
//
// Letters come as code letter with character 'a' to 'z' (shift tells the
// case), digits as code digit with '0' to '9', the space bar as code space
// with ' '. Arrow keys, Enter, Escape, Backspace, Tab and F1 to F12 have their
// own codes; every other key is code other. Shift, Control, Alt and System
// pressed alone are not reported: they come as the flags of the next key.
// panel_key_name gives the key's name: "left", "right", "up", "down",
// "enter", "escape", "space", "backspace", "tab", "f1" ... "f12", the letter
// or digit itself, or "other".
struct PanelKey {
    enum class Code {
        other,
        letter,
        digit,
        space,
        left,
        right,
        up,
        down,
        enter,
        escape,
        backspace,
        tab,
        function
    };
    Code code = Code::other;
    char character = 0;  // letters, digits and space; 0 otherwise
    int function = 0;    // 1 to 12 for F1 to F12; 0 otherwise
    bool shift = false, control = false, alt = false;
};
std::string panel_key_name(const PanelKey& key);

// Panels of more than this many pixels a side are a mistake, not a panel.
constexpr int largest_panel_side = 8192;

// A touch or a mouse button on the panel, in the pixels compose draws with:
// the window's position divided by the scale, on the turned view of a
// rotated screen. A press starts a touch, moves come while it lasts, a
// release ends it.
struct PanelPointer {
    enum class Action { press, move, release };
    Action action = Action::press;
    int x = 0, y = 0;
};

struct PanelScreen {
    int width = 400, height = 300;  // any panel size, as its memory is laid out
    // How the panel is mounted, turned clockwise: 0, 90, 180 or 270 degrees.
    // compose draws on the turned view (the renderer's width() x height():
    // height x width at 90 and 270), and the window and every output, PNG,
    // GIF and PBM, show that view upright, as the mounted panel is read. At
    // 90 the panel's first row of memory is the picture's right column.
    int rotation = 0;
    std::string title = "0.5Hz Update Emulator";  // the window's title
    // Required: draws the whole frame into a cleared buffer at every tick.
    std::function<void(LowLevelRenderer&, const PanelTick&)> compose;
    // Called on Enter with the line; when empty, "Command entered: %s\n" is
    // printed on standard output and flushed.
    std::function<void(const std::string&)> on_command;
    // Keys pressed in the window, and in any run those of a --keys script
    // before the compose of their tick; when empty they are ignored.
    std::function<void(const PanelKey&)> on_key;
    // Optional, for touch panels: the mouse's left button in the window, and
    // the pointer lines of a --keys script; when empty they are ignored.
    std::function<void(const PanelPointer&)> on_pointer;
};

// The size of the screen's view: the panel's, exchanged at 90 and 270.
inline int view_width(const PanelScreen& screen) {
    return screen.rotation % 180 != 0 ? screen.height : screen.width;
}
inline int view_height(const PanelScreen& screen) {
    return screen.rotation % 180 != 0 ? screen.width : screen.height;
}

}  // namespace monopanel

#endif
