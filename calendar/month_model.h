// The calendar's month arithmetic: month lengths, the weekday a month begins on, and the fixed
// grid of 42 cells ("cell1" to "cell42", seven a row, Sunday first) every month is laid out in.
//
// Weekdays run 1 = Sunday to 7 = Saturday, as DayNumber gives them. A month whose first day has
// weekday f and which has D days puts day d in cell f + d - 1; the other cells are blank (""). All
// functions are pure and follow the platform's null rules: a null operand gives null, a null
// condition counts as false. days_in_month looks the month up in a table of twelve, so a month
// outside 1 to 12 raises error 3 and a null month error 8 (null if the script goes on).
#pragma once

#include "platform/value/value.h"

#include <array>

namespace tool {

using namespace rt;

inline constexpr int kCellCount = 42;
// Cells 8 to 28 always hold a day; only cells above 28 can be blank after the last day.
inline constexpr int kLastFullCell = 28;

// The number of days of a month; the year matters only for February (Gregorian leap rule).
Int16 days_in_month(const Int16& month, const Int16& year);

// "Jan" to "Dec" give 1 to 12; any other text, and null, give 0.
Int16 get_month_number(const Str& as_month);

// The weekday number (1 = Sunday) of the month's first day.
Int16 first_day_number(const Int16& year, const Int16& month);

Int16 cell_of_day(const Int16& first_day, const Int16& day);

// The day shown in a cell, or 0 for a blank cell.
Int16 day_in_cell(const Int16& cell, const Int16& first_day, const Int16& days);

// The texts of the 42 cells, cell 1 first: "1" to "31", or "" for a blank cell.
std::array<Str, kCellCount> month_cell_texts(const Int16& first_day, const Int16& days);

// A remembered day carried into another month: a day past the month's end becomes its last day;
// no day is ever moved forward.
Int16 clamp_day(const Int16& day, const Int16& month, const Int16& year);

// The number in a cell's name ("cell7" gives 7): Integer of the text from the fifth byte on.
Int16 cell_number(const Str& column_name);

// The name of cell n: "cell" followed by n.
Str cell_name(const Int64& n);

// A cell above 28 that holds no day steps back to the month's last day; every other cell stays,
// a blank one of the first row included.
Int16 step_back_cell(const Int16& cell, const Int16& first_day, const Int16& days);

} // namespace tool
