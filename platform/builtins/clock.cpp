/*
 * Keeps the local date and time as a single millisecond count, which the readers split into a day
 * and a time of day. The count is taken from the system clock by the first call that needs it;
 * after that only the setters and the advance functions change it. A second counter sums the
 * forward moves alone.
 */
#include "platform/builtins/clock.h"

#include "platform/builtins/civil_days.h"

#include <algorithm>
#include <ctime>

namespace rt {
namespace {

struct ClockState {
    int64_t local_ms = 0; // milliseconds since 1970-01-01 00:00:00 local time
    int64_t elapsed_ms = 0;
};

constexpr int64_t kMsPerDay = 86'400'000;

int64_t floor_div(int64_t a, int64_t b) {
    // Division truncates toward zero, and the subtraction turns that into a floor: -1 ms falls on
    // day -1, and time_part_ms then gives 86399999 instead of a negative time.
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

ClockState& state() {
    static ClockState clock = [] {
        ClockState initial;
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const int64_t days = days_from_civil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        // A leap second (tm_sec 60) is held at 59, which keeps the time of day below 24 hours.
        const int seconds = (local.tm_hour * 60 + local.tm_min) * 60 + std::min(local.tm_sec, 59);
        initial.local_ms = days * kMsPerDay + int64_t{seconds} * 1000;
        return initial;
    }();
    return clock;
}

int64_t day_part(int64_t ms) {
    return floor_div(ms, kMsPerDay);
}
int64_t time_part_ms(int64_t ms) {
    return ms - day_part(ms) * kMsPerDay;
}

bool valid_time(const TimeOfDay& t) {
    return !t.is_null() && t.hour() >= 0 && t.hour() < 24 && t.minute() >= 0 && t.minute() < 60 &&
           t.second() >= 0 && t.second() < 60;
}

bool valid_date(const CivilDate& d) {
    return !d.is_null() && is_valid_civil_date(d.year(), d.month(), d.day());
}

} // namespace

CivilDate Clock::today() {
    return civil_from_days(day_part(state().local_ms));
}

TimeOfDay Clock::now() {
    // Milliseconds are dropped from the result but stay in local_ms, so two advances of 500 ms add
    // up to one second.
    const int64_t seconds = time_part_ms(state().local_ms) / 1000;
    return TimeOfDay(static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                     static_cast<int>(seconds % 60));
}

void Clock::set(const CivilDate& date, const TimeOfDay& time) {
    // Each half is checked by itself: an invalid date does not stop a valid time from being set.
    set_today(date);
    set_now(time);
}

void Clock::set_today(const CivilDate& date) {
    if (!valid_date(date)) {
        return;
    }
    ClockState& clock = state();
    clock.local_ms = days_from_civil(date.year(), date.month(), date.day()) * kMsPerDay +
                     time_part_ms(clock.local_ms);
}

void Clock::set_now(const TimeOfDay& time) {
    if (!valid_time(time)) {
        return;
    }
    ClockState& clock = state();
    // Milliseconds left by earlier advances are cleared here, while set_today keeps them.
    clock.local_ms =
        day_part(clock.local_ms) * kMsPerDay + int64_t{time.seconds_since_midnight()} * 1000;
}

void Clock::advance(int64_t seconds) {
    advance_milliseconds(seconds * 1000);
}

void Clock::advance_milliseconds(int64_t milliseconds) {
    ClockState& clock = state();
    clock.local_ms += milliseconds;
    clock.elapsed_ms += std::max<int64_t>(milliseconds, 0);
}

int64_t Clock::elapsed_milliseconds() {
    return state().elapsed_ms;
}

} // namespace rt
