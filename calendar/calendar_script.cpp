/*
 * Turns one line of text into a ScriptLine without touching any window or keeping state between
 * calls. parse_script_line trims the line, looks up its first word as the verb, and lets that
 * verb's case take its arguments off the front of the same shrinking view. Whatever is left over
 * at the end is an error. The helpers report failure as false or 0, and parse_script_line words
 * the message. Views point into the caller's text, but the result holds its own strings, so it may
 * outlive the line.
 */
#include "calendar/calendar_script.h"

#include <cctype>

namespace tool {

namespace {

// One day. The message for a bad tick count spells this number out, so the two must change
// together.
constexpr int64_t kMaxTickSeconds = 86400;

bool same_word(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter for UTF-8 input: std::tolower is undefined for negative values, which
        // bytes above 127 are where char is signed.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Splits off the next word; `rest` keeps what follows it, without the separating blanks.
std::string_view next_word(std::string_view& rest) {
    size_t start = 0;
    while (start < rest.size() && is_blank(rest[start])) {
        ++start;
    }
    size_t end = start;
    while (end < rest.size() && !is_blank(rest[end])) {
        ++end;
    }
    const std::string_view word = rest.substr(start, end - start);
    // Removes text up to the end of the word, so `rest` still starts with the blank that ended it;
    // the type command counts on that.
    rest.remove_prefix(end);
    return word;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (is_blank(s.front()) || s.front() == '\r' || s.front() == '\n')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (is_blank(s.back()) || s.back() == '\r' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    return s;
}

ScriptLine failed(std::string message) {
    return ScriptLine{std::nullopt, std::move(message)};
}

// Strips modifiers from the left until no "+" with text after it remains: "Ctrl+Shift+A" sets two
// flags and leaves "A". "Ctrl+" keeps its plus and fails as a key name, and "+A" fails on its
// empty modifier. After a failure the chord may be partly filled.
bool parse_chord(std::string_view word, KeyChord& chord) {
    for (;;) {
        const size_t plus = word.find('+');
        if (plus == std::string_view::npos || plus + 1 == word.size()) {
            break;
        }
        const std::string_view modifier = word.substr(0, plus);
        if (same_word(modifier, "Ctrl")) {
            chord.ctrl = true;
        } else if (same_word(modifier, "Alt")) {
            chord.alt = true;
        } else if (same_word(modifier, "Shift")) {
            chord.shift = true;
        } else {
            return false;
        }
        word.remove_prefix(plus + 1);
    }
    chord.key = key_code_of(word);
    return chord.key != 0;
}

bool parse_count(std::string_view word, int64_t& count) {
    // Six digits at most rule out overflow before the range check; "0000001" is refused for its
    // length, and a sign for not being a digit.
    if (word.empty() || word.size() > 6) {
        return false;
    }
    count = 0;
    for (const char c : word) {
        if (c < '0' || c > '9') {
            return false;
        }
        count = count * 10 + (c - '0');
    }
    return count <= kMaxTickSeconds;
}

} // namespace

int key_code_of(std::string_view name) {
    static constexpr struct {
        std::string_view name;
        int code;
    } kKeys[] = {
        {"Up", 38},    {"Down", 40}, {"Left", 37}, {"Right", 39}, {"Enter", 13}, {"Esc", 27},
        {"Space", 32}, {"Tab", 9},   {"Ctrl", 17}, {"Alt", 18},   {"Shift", 16},
    };
    for (const auto& key : kKeys) {
        if (same_word(name, key.name)) {
            return key.code;
        }
    }
    if (name.size() == 1) {
        const auto c = static_cast<unsigned char>(name[0]);
        if (std::isalpha(c) || std::isdigit(c)) {
            // The virtual-key codes of letters and digits equal their ASCII capitals and digits,
            // so "a" gives 65 and "7" gives 55.
            return std::toupper(c);
        }
    }
    return 0;
}

ScriptLine parse_script_line(std::string_view line) {
    std::string_view rest = trim(line);
    if (rest.empty() || rest.front() == '#') {
        // Here ok() is true although there is no command, so a caller must test `command` before
        // using it.
        return ScriptLine{};
    }
    const std::string_view verb_word = next_word(rest);
    ScriptCommand command;
    static constexpr struct {
        std::string_view word;
        ScriptVerb verb;
    } kVerbs[] = {
        {"key", ScriptVerb::Key},
        {"hold", ScriptVerb::Hold},
        {"release", ScriptVerb::Release},
        {"click", ScriptVerb::Click},
        {"dblclick", ScriptVerb::DoubleClick},
        {"spin", ScriptVerb::Spin},
        {"type", ScriptVerb::Type},
        {"hover", ScriptVerb::Hover},
        {"tick", ScriptVerb::Tick},
        {"show", ScriptVerb::Show},
    };
    bool known = false;
    for (const auto& v : kVerbs) {
        if (same_word(verb_word, v.word)) {
            command.verb = v.verb;
            known = true;
        }
    }
    if (!known) {
        return failed("unknown command \"" + std::string(verb_word) + "\"");
    }

    switch (command.verb) {
    case ScriptVerb::Key:
    case ScriptVerb::Hold:
    case ScriptVerb::Release: {
        const std::string_view name = next_word(rest);
        if (name.empty()) {
            return failed(std::string(verb_word) + " needs a key name");
        }
        if (!parse_chord(name, command.chord)) {
            return failed("unknown key \"" + std::string(name) + "\"");
        }
        break;
    }
    case ScriptVerb::Click:
    case ScriptVerb::DoubleClick:
    case ScriptVerb::Hover:
        command.target = std::string(next_word(rest));
        if (command.target.empty()) {
            return failed(std::string(verb_word) + " needs an object name");
        }
        break;
    case ScriptVerb::Spin: {
        command.target = std::string(next_word(rest));
        const std::string_view direction = next_word(rest);
        // Control names are compared exactly, unlike the direction: "spin em_year UP" passes,
        // "spin EM_YEAR up" does not.
        if (command.target != "em_month" && command.target != "em_year") {
            return failed("spin needs em_month or em_year");
        }
        if (same_word(direction, "up")) {
            command.spin_up = true;
        } else if (same_word(direction, "down")) {
            command.spin_up = false;
        } else {
            return failed("spin needs up or down");
        }
        break;
    }
    case ScriptVerb::Type: {
        command.target = std::string(next_word(rest));
        if (command.target.empty()) {
            return failed("type needs a control name");
        }
        // The text is the rest of the line after one separating blank, blanks inside kept.
        if (!rest.empty()) {
            // One blank goes and further ones belong to the text: two blanks before 2011 give "
            // 2011". Trailing blanks were already trimmed with the line.
            rest.remove_prefix(1);
        }
        command.text = std::string(rest);
        rest = {};
        break;
    }
    case ScriptVerb::Tick: {
        const std::string_view count = next_word(rest);
        // Without a count, `seconds` keeps its default of 1.
        if (!count.empty() && !parse_count(count, command.seconds)) {
            return failed("tick needs a number of seconds from 0 to 86400");
        }
        break;
    }
    case ScriptVerb::Show:
        break;
    }
    if (!trim(rest).empty()) {
        return failed("unexpected \"" + std::string(trim(rest)) + "\" after " +
                      std::string(verb_word));
    }
    return ScriptLine{command, {}};
}

} // namespace tool
