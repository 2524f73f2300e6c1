/*
 * Turns the argument list of the calendar command into a CalendarOptions, or into nothing plus an
 * error text at the first problem. The parser walks the list as option and value pairs, starting
 * from the struct's defaults, and hands each value to a small strict reader that accepts the whole
 * text or nothing. Checks that involve two options wait until all arguments are read, so the
 * options may come in any order.
 */
#include "host/calendar_options.h"

#include "platform/builtins/civil_days.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

namespace host {

namespace {

// A decimal number within [low, high], nothing else around it.
bool read_number(std::string_view text, int low, int high, int& out) {
    // Seven characters hold at most 9999999, so the value fits an int; leading zeros count towards
    // the limit.
    if (text.empty() || text.size() > 7) {
        return false;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing the end pointer rejects trailing characters: "10px" parses as 10 but stops at the
    // "p".
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

// Two numbers separated by `separator`, as in 1024x768 or 10,20.
bool read_pair(std::string_view text, char separator, int low, int high, int& a, int& b) {
    // The split is at the first separator, so "10,20,30" leaves "20,30" for the second number,
    // which fails. The first output may already be set when the second fails.
    const size_t at = text.find(separator);
    return at != std::string_view::npos && read_number(text.substr(0, at), low, high, a) &&
           read_number(text.substr(at + 1), low, high, b);
}

// Exactly `count` decimal digits at `at`.
bool fixed_digits(std::string_view text, size_t at, size_t count, int& out) {
    // There is no bounds check here: the caller must have made sure that the text reaches at least
    // to at + count.
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

std::optional<rt::CivilDate> read_date(std::string_view text) {
    int y = 0, m = 0, d = 0;
    // The length test comes first because the indexing and the digit reads after it rely on it.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !fixed_digits(text, 0, 4, y) ||
        !fixed_digits(text, 5, 2, m) || !fixed_digits(text, 8, 2, d)) {
        return std::nullopt;
    }
    // Digits alone let 2024-13-45 through, so the date is checked before a CivilDate is built from
    // it.
    if (!rt::is_valid_civil_date(y, m, d)) {
        return std::nullopt;
    }
    return rt::CivilDate(y, m, d);
}

std::optional<rt::TimeOfDay> read_time(std::string_view text) {
    int h = 0, m = 0, s = 0;
    // The fixed length makes leading zeros compulsory: "9:05:00" is refused, as are 24:00:00 and a
    // leap second such as 23:59:60.
    if (text.size() != 8 || text[2] != ':' || text[5] != ':' || !fixed_digits(text, 0, 2, h) ||
        !fixed_digits(text, 3, 2, m) || !fixed_digits(text, 6, 2, s) || h > 23 || m > 59 ||
        s > 59) {
        return std::nullopt;
    }
    return rt::TimeOfDay(h, m, s);
}

} // namespace

std::optional<CalendarOptions> parse_calendar_options(const Arguments& args, std::string& error) {
    static constexpr std::string_view kOptions[] = {"--param",  "--today",   "--now",
                                                    "--screen", "--pointer", "--script"};
    CalendarOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (std::find(std::begin(kOptions), std::end(kOptions), option) == std::end(kOptions)) {
            error = option.rfind("--", 0) == 0 ? "unknown option \"" + option + "\""
                                               : "unexpected argument \"" + option + "\"";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like, so "--param --today"
        // sets the parameter to the text "--today". A repeated option overwrites its earlier
        // value.
        const std::string& value = args[++i];
        if (option == "--param") {
            std::optional<rt::Str> gbk = rt::str_from_utf8(value);
            if (!gbk) {
                error = "--param is no text that the calendar can hold (UTF-8 that GBK has)";
                return std::nullopt;
            }
            options.param = *gbk;
        } else if (option == "--today") {
            options.today = read_date(value);
            if (!options.today) {
                error = "--today needs a date YYYY-MM-DD, not \"" + value + "\"";
                return std::nullopt;
            }
        } else if (option == "--now") {
            options.now = read_time(value);
            if (!options.now) {
                error = "--now needs a time HH:MM:SS, not \"" + value + "\"";
                return std::nullopt;
            }
        } else if (option == "--screen") {
            if (!read_pair(value, 'x', 1, 100000, options.screen_width, options.screen_height)) {
                error =
                    "--screen needs WIDTHxHEIGHT in pixels (1 to 100000), not \"" + value + "\"";
                return std::nullopt;
            }
        } else if (option == "--pointer") {
            if (!read_pair(value, ',', 0, 100000, options.pointer_x, options.pointer_y)) {
                error = "--pointer needs X,Y in pixels (0 to 100000), not \"" + value + "\"";
                return std::nullopt;
            }
        } else {
            // Only --script is left here, because the search above let nothing but the names in
            // kOptions through. A name added there needs its own branch, or its value would land
            // in the script.
            options.script = value;
        }
    }
    // The pointer is a point of the screen.
    if (options.pointer_x >= options.screen_width || options.pointer_y >= options.screen_height) {
        // Coordinates count from 0, so on the default 1024x768 screen the last valid point is
        // 1023,767. The screen's default size applies when only --pointer is given.
        error = "--pointer " + std::to_string(options.pointer_x) + "," +
                std::to_string(options.pointer_y) + " lies outside the " +
                std::to_string(options.screen_width) + "x" + std::to_string(options.screen_height) +
                " screen";
        return std::nullopt;
    }
    return options;
}

} // namespace host
