// The script language of the host's calendar command: one command a line, each of which the host
// injects as real input through the desktop.
//
//     key [Ctrl+|Alt+|Shift+]NAME    a key; NAME: Up Down Left Right Enter Esc Space Tab, A-Z, 0-9
//     hold NAME / release NAME       a key (or Ctrl, Alt, Shift) held down across commands
//     click NAME / dblclick NAME     an object of the grid (cell1, compute_today, ...) or a control
//     spin em_month|em_year up|down  a press on the field's spin arrow
//     type CONTROL TEXT              replaces the field's text as typing would (TEXT may be empty)
//     hover CONTROL                  moves the pointer over the control
//     tick [N]                       advances the clock N seconds (1 by default, at most 86400)
//     show                           prints the calendar's state
//
// Blank lines and lines starting with '#' are no commands and are skipped. Words are separated by
// blanks or tabs; key names and command words are matched without regard to case. Parsing only
// checks the form of a line: whether a named object exists is for the host to find out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tool {

enum class ScriptVerb { Key, Hold, Release, Click, DoubleClick, Spin, Type, Hover, Tick, Show };

// A key with the modifiers pressed before it, as virtual-key codes.
struct KeyChord {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    int key = 0;
};

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Show;
    KeyChord chord;      // key, hold, release
    std::string target;  // click, dblclick, spin, type, hover
    bool spin_up = true; // spin
    std::string text;    // type, as written (UTF-8)
    int64_t seconds = 1; // tick
};

// One parsed line: a command, nothing (a blank or comment line), or an error saying what is wrong.
struct ScriptLine {
    std::optional<ScriptCommand> command;
    std::string error;
    bool ok() const { return error.empty(); }
};

ScriptLine parse_script_line(std::string_view line);

// The virtual-key code of a key name ("Up", "Enter", "A", "7", "Ctrl", ...), or 0 for none.
int key_code_of(std::string_view name);

} // namespace tool
