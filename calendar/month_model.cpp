/*
 * Works out where the days of a month fall in the 42-cell grid. Month length and first weekday are
 * found first, and the cell functions take those two numbers as input, so they need no date
 * themselves.
 */
#include "calendar/month_model.h"

#include "platform/builtins/builtins.h"

namespace tool {

namespace {

// The array is bounded 1 to 12, so a month number indexes it directly; the C++ table behind it
// starts at 0.
const BoundedArray<Int16>& month_lengths() {
    static const BoundedArray<Int16> li_days = [] {
        BoundedArray<Int16> days(1, 12);
        const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int month = 1; month <= 12; ++month) {
            days[month] = lengths[month - 1];
        }
        return days;
    }();
    return li_days;
}

// A null year is no leap year, so February keeps 28 days.
bool is_leap(const Int16& year) {
    if (year.is_null()) {
        return false;
    }
    const int y = year.value();
    // So 2000 is a leap year and 1900 is not.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

} // namespace

Int16 days_in_month(const Int16& month, const Int16& year) {
    const Int16 looked_up = month_lengths()[month];
    if (month == 2 && is_leap(year)) {
        return 29;
    }
    return looked_up;
}

Int16 get_month_number(const Str& as_month) {
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int month = 1; month <= 12; ++month) {
        if (as_month == Str::from_bytes(kMonths[month - 1])) {
            return month;
        }
    }
    return 0;
}

Int16 first_day_number(const Int16& year, const Int16& month) {
    return DayNumber(Date(year, month, 1));
}

Int16 cell_of_day(const Int16& first_day, const Int16& day) {
    return first_day + day - 1;
}

// The inverse of cell_of_day. With first day 4 and 30 days, cell 4 gives 1, cell 33 gives 30, and
// cells 3 and 34 give 0.
Int16 day_in_cell(const Int16& cell, const Int16& first_day, const Int16& days) {
    const Int16 d = cell - first_day + 1;
    if (d >= 1 && d <= days) {
        return d;
    }
    return 0;
}

std::array<Str, kCellCount> month_cell_texts(const Int16& first_day, const Int16& days) {
    std::array<Str, kCellCount> texts;
    for (int cell = 1; cell <= kCellCount; ++cell) {
        const Int16 day = day_in_cell(cell, first_day, days);
        texts[cell - 1] = day == 0 ? Str("") : String(day);
    }
    return texts;
}

Int16 clamp_day(const Int16& day, const Int16& month, const Int16& year) {
    // Day 31 carried into April becomes 30; day 0, meaning none selected, passes through
    // unchanged.
    const Int16 last = days_in_month(month, year);
    if (day > last) {
        return last;
    }
    return day;
}

Int16 cell_number(const Str& column_name) {
    return Integer(Mid(column_name, 5));
}

Str cell_name(const Int64& n) {
    return "cell" + String(n);
}

Int16 step_back_cell(const Int16& cell, const Int16& first_day, const Int16& days) {
    if (cell <= kLastFullCell) {
        return cell;
    }
    Int16 stepped = cell;
    // With first day 4 and 30 days, cell 35 steps to 33. The lower bound ends the loop at cell 28
    // at the latest.
    while (stepped > kLastFullCell && day_in_cell(stepped, first_day, days) == 0) {
        stepped = stepped - 1;
    }
    return stepped;
}

} // namespace tool
