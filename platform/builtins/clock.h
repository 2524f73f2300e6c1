// Clock: the one process-wide clock that Today() and Now() read.
//
// The platform runs headless and deterministic, so the clock does not run by itself: it starts at
// the system's local date and time when first read, a host or a test sets it, and the desktop
// moves it forward (advance) as its timers tick. Advancing past midnight rolls the date over;
// setting the date or the time leaves the other as it was. elapsed_milliseconds() counts every
// advance and is never changed by setting the clock, so timers can be scheduled on it.
//
//     Clock::set(CivilDate(2011, 2, 6), TimeOfDay(23, 59, 59));
//     Clock::advance(1);   // Today() is 2011-02-07, Now() 00:00:00
#pragma once

#include "platform/value/date_time.h"

#include <cstdint>

namespace rt {

class Clock {
public:
    Clock() = delete;

    static CivilDate today();
    static TimeOfDay now();

    // Invalid dates or times are ignored (the clock keeps what it had).
    static void set(const CivilDate& date, const TimeOfDay& time);
    static void set_today(const CivilDate& date);
    static void set_now(const TimeOfDay& time);

    // Moves the clock forward (or back, for a negative amount); whole seconds of the amount move
    // the time of day, and the date rolls over at midnight.
    static void advance(int64_t seconds);
    static void advance_seconds(int64_t seconds) { advance(seconds); }
    static void advance_milliseconds(int64_t milliseconds);

    // Milliseconds advanced forward since the process started; never set back.
    static int64_t elapsed_milliseconds();
};

} // namespace rt
