// Day arithmetic of the proleptic Gregorian calendar, shared by the date functions and the clock.
//
// Days are counted from 1970-01-01 (day 0) and work for every year from 1 to 9999 and beyond.
#pragma once

#include "platform/value/date_time.h"

#include <cstdint>

namespace rt {

bool is_leap_year(int64_t year);
// The number of days in a month of a year (month 1 to 12).
int days_in_month_of(int64_t year, int64_t month);
// A year 1 to 9999, a month 1 to 12 and a day that the month has.
bool is_valid_civil_date(int64_t year, int64_t month, int64_t day);

int64_t days_from_civil(int64_t year, int64_t month, int64_t day);
CivilDate civil_from_days(int64_t days);

} // namespace rt
