// CivilDate and TimeOfDay: the platform's date and time, each of which may be null.
//
// A date variable starts at 1900-01-01 (the platform's fixed initial date), a time at 00:00:00.
// Construction does not validate: the built-in Date() and Time() functions (platform/builtins)
// decide what an impossible date or time becomes. Dates order by year, month and day.
#pragma once

#include "platform/value/boolean.h"

#include <cstdint>

namespace rt {

class CivilDate {
public:
    constexpr CivilDate() = default;
    constexpr CivilDate(int year, int month, int day) : year_(year), month_(month), day_(day) {}

    static constexpr CivilDate null() {
        CivilDate d;
        d.null_ = true;
        return d;
    }

    constexpr bool is_null() const { return null_; }
    constexpr int year() const { return year_; }
    constexpr int month() const { return month_; }
    constexpr int day() const { return day_; }

    friend constexpr Bool operator==(const CivilDate& a, const CivilDate& b) {
        if (a.null_ || b.null_) {
            return Bool::null();
        }
        return a.key() == b.key();
    }
    friend constexpr Bool operator!=(const CivilDate& a, const CivilDate& b) {
        return not_(a == b);
    }
    friend constexpr Bool operator<(const CivilDate& a, const CivilDate& b) {
        if (a.null_ || b.null_) {
            return Bool::null();
        }
        return a.key() < b.key();
    }

private:
    constexpr int64_t key() const { return (int64_t{year_} * 16 + month_) * 64 + day_; }

    int year_ = 1900;
    int month_ = 1;
    int day_ = 1;
    bool null_ = false;
};

class TimeOfDay {
public:
    constexpr TimeOfDay() = default;
    constexpr TimeOfDay(int hour, int minute, int second)
        : hour_(hour), minute_(minute), second_(second) {}

    static constexpr TimeOfDay null() {
        TimeOfDay t;
        t.null_ = true;
        return t;
    }

    constexpr bool is_null() const { return null_; }
    constexpr int hour() const { return hour_; }
    constexpr int minute() const { return minute_; }
    constexpr int second() const { return second_; }
    constexpr int seconds_since_midnight() const { return (hour_ * 60 + minute_) * 60 + second_; }

    friend constexpr Bool operator==(const TimeOfDay& a, const TimeOfDay& b) {
        if (a.null_ || b.null_) {
            return Bool::null();
        }
        return a.seconds_since_midnight() == b.seconds_since_midnight();
    }
    friend constexpr Bool operator!=(const TimeOfDay& a, const TimeOfDay& b) {
        return not_(a == b);
    }

private:
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
    bool null_ = false;
};

} // namespace rt
