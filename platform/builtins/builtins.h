// The platform's built-in functions in one include, under their platform names in namespace rt:
// text (Len, Left, Right, Mid, Pos, Upper, Lower, Trim), conversions (Integer, Long, Asc, Char),
// String with and without a format, dates and times (Date, Time, IsDate, Today, Now, Year, Month,
// Day, DayNumber), numbers (Mod, Abs, Int, RGB), SetNull, text and char-array copies, and the
// clock that Today and Now read.
#pragma once

#include "platform/builtins/char_array.h"
#include "platform/builtins/clock.h"
#include "platform/builtins/convert.h"
#include "platform/builtins/date_time.h"
#include "platform/builtins/math.h"
#include "platform/builtins/set_null.h"
#include "platform/builtins/string_format.h"
#include "platform/builtins/text.h"
