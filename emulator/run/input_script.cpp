/*
 * Reads a text script of keys and pointer actions, each with its tick, and plays it into a
 * screen's handlers. read_input_script() loads the file and parse_input_script() checks it line by
 * line, using parse_panel_key() for keys. Parsing is all or nothing: the caller's list changes
 * only when the whole script is valid. It also guarantees that ticks never go backwards, which
 * deliver() relies on to walk the list once with a single index.
 */
#include "emulator/run/input_script.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace monopanel {

namespace {

// Names of the keys without a character of their own, by code.
struct NamedKey {
    const char* name;
    PanelKey::Code code;
    // 0 for a key that produces no character.
    char character;
};
constexpr NamedKey named_keys[] = {
    {"space", PanelKey::Code::space, ' '}, {"left", PanelKey::Code::left, 0},
    {"right", PanelKey::Code::right, 0},   {"up", PanelKey::Code::up, 0},
    {"down", PanelKey::Code::down, 0},     {"enter", PanelKey::Code::enter, 0},
    {"escape", PanelKey::Code::escape, 0}, {"backspace", PanelKey::Code::backspace, 0},
    {"tab", PanelKey::Code::tab, 0},
};

// Accepts digits alone, so the signs and leading spaces that strtol would take are refused. The
// length limit keeps huge inputs away from strtol, and value is untouched on failure.
bool parse_whole_number(const std::string& text, long low, long high, long& value) {
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const long n = std::strtol(text.c_str(), nullptr, 10);
    if (n < low || n > high) return false;
    value = n;
    return true;
}

// A coordinate may lie off the panel (a drag that leaves it) but stays in int.
bool parse_coordinate(const std::string& text, int& value) {
    // The sign is taken off before the digits are checked: "-12" is parsed as 12 and negated,
    // while "-" leaves an empty string and "--5" a second sign, and both are refused.
    const bool negative = !text.empty() && text[0] == '-';
    long n = 0;
    if (!parse_whole_number(negative ? text.substr(1) : text, 0, 1000000, n)) return false;
    value = static_cast<int>(negative ? -n : n);
    return true;
}

// Expects a name that is not empty. Capital letters are refused, and key is written only on a
// match.
bool key_without_modifiers(const std::string& name, PanelKey& key) {
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z') {
            key.code = PanelKey::Code::letter;
            key.character = c;
            return true;
        }
        if (c >= '0' && c <= '9') {
            key.code = PanelKey::Code::digit;
            key.character = c;
            return true;
        }
        return false;
    }
    for (const NamedKey& named : named_keys) {
        if (name == named.name) {
            key.code = named.code;
            key.character = named.character;
            return true;
        }
    }
    long n = 0;
    // Single characters were dealt with above, so name[1] exists and a lone "f" is the letter.
    // "f1" to "f12" pass; "f01" and "f13" do not.
    if (name[0] == 'f' && name[1] != '0' && parse_whole_number(name.substr(1), 1, 12, n)) {
        key.code = PanelKey::Code::function;
        key.function = static_cast<int>(n);
        return true;
    }
    return false;
}

}  // namespace

// Strips modifiers from the front up to each '+', in any order, and takes what is left as the key.
// "ctrl+" fails for want of a key and "+a" for an empty modifier. key changes only on success.
bool parse_panel_key(const std::string& text, PanelKey& key) {
    PanelKey parsed;
    std::string rest = text;
    for (;;) {
        const size_t plus = rest.find('+');
        if (plus == std::string::npos) break;
        const std::string modifier = rest.substr(0, plus);
        bool* flag = modifier == "shift"  ? &parsed.shift
                     : modifier == "ctrl" ? &parsed.control
                     : modifier == "alt"  ? &parsed.alt
                                          : nullptr;
        // Refuses an unknown modifier and also one given twice, such as "shift+shift+a".
        if (!flag || *flag) return false;
        *flag = true;
        rest = rest.substr(plus + 1);
    }
    if (rest.empty() || !key_without_modifiers(rest, parsed)) return false;
    key = parsed;
    return true;
}

// The modifiers come out in a fixed order however they were written: "shift+ctrl+" becomes
// "ctrl+shift+".
std::string panel_key_label(const PanelKey& key) {
    std::string label;
    if (key.control) label += "ctrl+";
    if (key.alt) label += "alt+";
    if (key.shift) label += "shift+";
    return label + panel_key_name(key);
}

bool parse_input_script(const std::string& text, const std::string& path,
                        std::vector<ScriptedEvent>& events, std::string& error) {
    std::vector<ScriptedEvent> parsed;
    std::istringstream lines(text);
    std::string line;
    long line_number = 0;
    // Also the lowest tick allowed, so the first event passes the order check below.
    long last_tick = 1;
    while (std::getline(lines, line)) {
        ++line_number;
        const auto fail = [&](const std::string& what) {
            error = path + ":" + std::to_string(line_number) + ": " + what;
            return false;
        };
        // getline leaves the '\r' of a CRLF ending in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> word;
        for (std::string w; words >> w;) word.push_back(w);
        // A comment takes a whole line: '#' counts only at the start of the first word. Skipped
        // lines still count in the line numbers of messages.
        if (word.empty() || word[0][0] == '#') continue;

        ScriptedEvent event;
        if (!parse_whole_number(word[0], 1, 1000000000L, event.tick))
            return fail("'" + word[0] + "' is not a tick number from 1");
        // Equal ticks are allowed and keep the order of the file.
        if (event.tick < last_tick)
            return fail("tick " + word[0] + " comes after tick " + std::to_string(last_tick));
        last_tick = event.tick;
        if (word.size() < 2) return fail("a key or a pointer action is needed after the tick");

        if (word[1] == "pointer") {
            // The count is exact, so extra words after the point, even a trailing remark, are an
            // error.
            if (word.size() != 5) return fail("expected 'TICK pointer press|move|release X Y'");
            event.kind = ScriptedEvent::Kind::pointer;
            if (word[2] == "press") {
                event.pointer.action = PanelPointer::Action::press;
            } else if (word[2] == "move") {
                event.pointer.action = PanelPointer::Action::move;
            } else if (word[2] == "release") {
                event.pointer.action = PanelPointer::Action::release;
            } else {
                return fail("unknown pointer action '" + word[2] + "' (press, move or release)");
            }
            if (!parse_coordinate(word[3], event.pointer.x) ||
                !parse_coordinate(word[4], event.pointer.y))
                return fail("'" + word[3] + " " + word[4] + "' is not a point X Y");
        } else {
            if (word.size() != 2) return fail("one key a line, not '" + word[2] + "'");
            if (!parse_panel_key(word[1], event.key)) return fail("unknown key '" + word[1] + "'");
        }
        parsed.push_back(event);
    }
    // Reached only when no line failed, so an error leaves the caller's earlier events as they
    // were.
    events = std::move(parsed);
    return true;
}

bool read_input_script(const std::string& path, std::vector<ScriptedEvent>& events,
                       std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // Tests the file and not the text stream: copying an empty file sets the text stream's fail
    // bit, yet it is a valid script without events.
    if (file.bad()) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    return parse_input_script(text.str(), path, events, error);
}

// Hands over every event due by tick, including those of ticks that were passed over. With events
// at 3, 3 and 5, a first call for tick 4 delivers both at 3 and leaves next at the third. An event
// whose handler is not set is used up without effect.
void InputScript::deliver(long tick, const PanelScreen& screen) {
    for (; next < events.size() && events[next].tick <= tick; ++next) {
        const ScriptedEvent& event = events[next];
        switch (event.kind) {
            case ScriptedEvent::Kind::key:
                if (screen.on_key) screen.on_key(event.key);
                break;
            case ScriptedEvent::Kind::pointer:
                if (screen.on_pointer) screen.on_pointer(event.pointer);
                break;
        }
    }
}

}  // namespace monopanel
