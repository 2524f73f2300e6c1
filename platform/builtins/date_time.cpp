/*
 * Builds, parses and takes apart dates and times of day. The text readers eat a string view from
 * the front, digits and separators in turn, and succeed only when nothing is left over. The
 * functions that call them turn a failed read into a fallback: null for a date, midnight for a
 * time. IsDate runs the same reader as Date, which keeps the two in agreement. The current date
 * and time come from the shared Clock.
 */
#include "platform/builtins/date_time.h"

#include "platform/builtins/civil_days.h"
#include "platform/builtins/clock.h"

#include <optional>
#include <string_view>

namespace rt {
namespace {

// Reads min_digits to max_digits decimal digits from the front of text.
std::optional<int> take_digits(std::string_view& text, size_t min_digits, size_t max_digits) {
    size_t n = 0;
    int value = 0;
    // Stopping at max_digits leaves a surplus digit in the text, where the next separator or end
    // test fails on it: in "2011-123-1" the month reads as 12 and the 3 is no dash.
    while (n < text.size() && n < max_digits && text[n] >= '0' && text[n] <= '9') {
        value = value * 10 + (text[n] - '0');
        ++n;
    }
    // On failure the text is left untouched; digits are removed only once enough were found.
    if (n < min_digits) {
        return std::nullopt;
    }
    text.remove_prefix(n);
    return value;
}

// Consumes the separator only if it is there, so read_time can use it to probe for the optional
// seconds.
bool take_separator(std::string_view& text, char separator) {
    if (text.empty() || text.front() != separator) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

std::optional<CivilDate> read_date(std::string_view text) {
    const auto year = take_digits(text, 4, 4);
    if (!year || !take_separator(text, '-')) {
        return std::nullopt;
    }
    const auto month = take_digits(text, 1, 2);
    if (!month || !take_separator(text, '-')) {
        return std::nullopt;
    }
    const auto day = take_digits(text, 1, 2);
    // Leftover characters, even one trailing blank, refuse the date. The calendar check comes last
    // because it needs all three parts to be present.
    if (!day || !text.empty() || !is_valid_civil_date(*year, *month, *day)) {
        return std::nullopt;
    }
    return CivilDate(*year, *month, *day);
}

bool is_valid_time(int64_t hour, int64_t minute, int64_t second) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

std::optional<TimeOfDay> read_time(std::string_view text) {
    const auto hour = take_digits(text, 1, 2);
    if (!hour || !take_separator(text, ':')) {
        return std::nullopt;
    }
    const auto minute = take_digits(text, 1, 2);
    if (!minute) {
        return std::nullopt;
    }
    // The 0 serves the form without seconds. After a second colon digits are required, so "12:30:"
    // empties this value and is refused below.
    std::optional<int> second = 0;
    if (take_separator(text, ':')) {
        second = take_digits(text, 1, 2);
    }
    if (!second || !text.empty() || !is_valid_time(*hour, *minute, *second)) {
        return std::nullopt;
    }
    return TimeOfDay(*hour, *minute, *second);
}

bool is_real_date(const CivilDate& d) {
    return is_valid_civil_date(d.year(), d.month(), d.day());
}

} // namespace

CivilDate Date(const Int64& year, const Int64& month, const Int64& day) {
    if (year.is_null() || month.is_null() || day.is_null()) {
        return CivilDate::null();
    }
    // The check runs on the 64-bit values, before the casts to int, so a huge year cannot be cut
    // down to a valid one.
    if (!is_valid_civil_date(year.value(), month.value(), day.value())) {
        return CivilDate(1900, 1, 1);
    }
    return CivilDate(static_cast<int>(year.value()), static_cast<int>(month.value()),
                     static_cast<int>(day.value()));
}

CivilDate Date(const Str& text) {
    if (text.is_null()) {
        return CivilDate::null();
    }
    return read_date(text.view()).value_or(CivilDate::null());
}

Bool IsDate(const Str& text) {
    if (text.is_null()) {
        return Bool::null();
    }
    return read_date(text.view()).has_value();
}

TimeOfDay Time(const Str& text) {
    if (text.is_null()) {
        return TimeOfDay::null();
    }
    // "00:00" gives the same value, so the result alone does not show whether the text was a time.
    return read_time(text.view()).value_or(TimeOfDay(0, 0, 0));
}

TimeOfDay Time(const Int64& hour, const Int64& minute, const Int64& second) {
    if (hour.is_null() || minute.is_null() || second.is_null()) {
        return TimeOfDay::null();
    }
    if (!is_valid_time(hour.value(), minute.value(), second.value())) {
        return TimeOfDay(0, 0, 0);
    }
    return TimeOfDay(static_cast<int>(hour.value()), static_cast<int>(minute.value()),
                     static_cast<int>(second.value()));
}

CivilDate Today() {
    return Clock::today();
}
TimeOfDay Now() {
    return Clock::now();
}

Int16 Year(const CivilDate& date) {
    return date.is_null() ? Int16::null() : Int16(date.year());
}
Int16 Month(const CivilDate& date) {
    return date.is_null() ? Int16::null() : Int16(date.month());
}
Int16 Day(const CivilDate& date) {
    return date.is_null() ? Int16::null() : Int16(date.day());
}

Int16 DayNumber(const CivilDate& date) {
    if (date.is_null()) {
        return Int16::null();
    }
    // Year, Month and Day return the stored parts unchecked, but a weekday needs a real date:
    // days_from_civil would count 2011-02-30 as March 2.
    if (!is_real_date(date)) {
        return Int16::null();
    }
    // 1970-01-01 was a Thursday (5).
    const int64_t days = days_from_civil(date.year(), date.month(), date.day());
    // Day 0 gives 4, returned as 5. Adding 7 and reducing again serves dates before 1970, where %
    // can be negative: day -5 gives -1, then 6, returned as 7, a Saturday.
    const int64_t weekday = ((days + 4) % 7 + 7) % 7; // 0 Sunday
    return Int16(weekday + 1);
}

} // namespace rt
