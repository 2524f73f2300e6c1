// The date and time functions: Date, Time, IsDate, Today, Now, Year, Month, Day, DayNumber.
//
// Dates are of the Gregorian calendar for the years 1 to 9999.
// - Date(y, m, d) gives that date, 1900-01-01 for impossible parts (month 13, February 30, year 0)
//   and null when a part is null.
// - Date(text) reads "yyyy-mm-dd": four digits for the year, one or two for the month and the day,
//   nothing else around them; a text that is no valid date gives null. IsDate(text) is true
//   exactly when Date(text) would give a date. A null text gives null from both.
// - Time(text) reads "hh:mm:ss" or "hh:mm", one or two digits a field, hours 0 to 23; a text that
//   is no time gives 00:00:00. Time(h, m, s) gives 00:00:00 for impossible parts. Null gives null.
// - Today() and Now() read the process clock (platform/builtins/clock.h).
// - Year, Month, Day give the parts of a date; DayNumber its weekday, 1 Sunday to 7 Saturday.
//   A null date gives null from each; DayNumber also gives null for a date that is no calendar
//   date (one built directly, as CivilDate(2011, 2, 30)).
#pragma once

#include "platform/value/boolean.h"
#include "platform/value/date_time.h"
#include "platform/value/number.h"
#include "platform/value/str.h"

namespace rt {

CivilDate Date(const Int64& year, const Int64& month, const Int64& day);
CivilDate Date(const Str& text);
Bool IsDate(const Str& text);
TimeOfDay Time(const Str& text);
TimeOfDay Time(const Int64& hour, const Int64& minute, const Int64& second);

CivilDate Today();
TimeOfDay Now();

Int16 Year(const CivilDate& date);
Int16 Month(const CivilDate& date);
Int16 Day(const CivilDate& date);
Int16 DayNumber(const CivilDate& date);

} // namespace rt
