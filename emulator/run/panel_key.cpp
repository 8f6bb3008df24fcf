/*
 * Turns a key's code into its lower-case name. Shift, control and alt are not looked at, so a
 * shifted letter gets the same name as a plain one.
 */
#include <string>

#include "emulator/run/panel_screen.h"

namespace monopanel {

std::string panel_key_name(const PanelKey& key) {
    using C = PanelKey::Code;
    // No default case, so a compiler can warn about a code left out here.
    switch (key.code) {
        case C::letter:
        case C::digit: return std::string(1, key.character);
        case C::space: return "space";
        case C::left: return "left";
        case C::right: return "right";
        case C::up: return "up";
        case C::down: return "down";
        case C::enter: return "enter";
        case C::escape: return "escape";
        case C::backspace: return "backspace";
        case C::tab: return "tab";
        case C::function: return "f" + std::to_string(key.function);
        case C::other: break;
    }
    return "other";
}

}  // namespace monopanel
