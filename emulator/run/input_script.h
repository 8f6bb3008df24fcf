#ifndef MONOPANEL_EMULATOR_RUN_INPUT_SCRIPT_H
#define MONOPANEL_EMULATOR_RUN_INPUT_SCRIPT_H

#include <string>
#include <utility>
#include <vector>

#include "emulator/run/panel_screen.h"

namespace monopanel {

// Keys and pointer actions read from a --keys file, so that a headless run
// gives the screen the same input at the same ticks every time. One event a
// line, its tick first:
//
//   # comments and blank lines are skipped
//   3 down              the key "down" before tick 3 is composed
//   4 shift+a           modifiers: ctrl+, alt+ and shift+, in any order
//   5 pointer press 120 80    press, move or release at panel (x, y)
//
// Key names are the ones panel_key_name gives. Ticks start at 1 and never go
// down from one line to the next; events of one tick keep their order.
struct ScriptedEvent {
    enum class Kind { key, pointer };
    long tick = 0;
    Kind kind = Kind::key;
    PanelKey key;          // for Kind::key
    PanelPointer pointer;  // for Kind::pointer
};

// The key a name such as "left", "q", "f5" or "ctrl+shift+x" stands for;
// false for anything else.
bool parse_panel_key(const std::string& text, PanelKey& key);

// The key with its modifiers, the way a script names it: "shift+a",
// "ctrl+alt+left", "7".
std::string panel_key_label(const PanelKey& key);

// Parses a whole script; on a fault, false with "PATH:LINE: what" in error.
bool parse_input_script(const std::string& text, const std::string& path,
                        std::vector<ScriptedEvent>& events, std::string& error);

// Reads and parses the file at path.
bool read_input_script(const std::string& path, std::vector<ScriptedEvent>& events,
                       std::string& error);

// Hands a parsed script to a screen tick by tick.
class InputScript {
public:
    InputScript() = default;
    explicit InputScript(std::vector<ScriptedEvent> script) : events(std::move(script)) {}

    // Calls the screen's on_key and on_pointer with every event of this tick
    // and of earlier ones not yet given. A screen without the callback drops
    // those events.
    void deliver(long tick, const PanelScreen& screen);

private:
    std::vector<ScriptedEvent> events;
    size_t next = 0;
};

}  // namespace monopanel

#endif
