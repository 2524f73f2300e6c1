/*
 * Checks the arithmetic that places a month in a grid of 42 cells, seven to a row. One test
 * compares every month of the year range with std::chrono; the others pin down hand-picked
 * layouts, nulls, errors and limits. Cells, days and weekdays count from 1, with Sunday as weekday
 * 1, so day d of a month whose first weekday is f stands in cell f + d - 1.
 */
#include "calendar/month_model.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>

namespace tool {
namespace {

// A null is spelled out so that it cannot pass for the empty text of a blank cell.
std::string text(const Str& s) {
    return s.is_null() ? "(null)" : s.bytes();
}

// Every month the year field can show, against the standard library's Gregorian calendar.
TEST(MonthModel, EveryMonthFrom1900To2999) {
    using namespace std::chrono;
    for (int y = 1900; y <= 2999; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            SCOPED_TRACE(std::to_string(y) + "-" + std::to_string(m));
            const year_month_day_last last{year{y} / month{m} / std::chrono::last};
            const int days = static_cast<int>(static_cast<unsigned>(last.day()));
            // c_encoding counts from Sunday as 0, so one is added: the Tuesday that begins
            // February 2011 is 2 there and 3 here.
            const int first =
                static_cast<int>(weekday{sys_days{year{y} / month{m} / 1}}.c_encoding()) + 1;
            ASSERT_EQ(days_in_month(Int16(m), Int16(y)).value(), days);
            ASSERT_EQ(first_day_number(Int16(y), Int16(m)).value(), first);

            const auto texts = month_cell_texts(first, days);
            for (int cell = 1; cell <= kCellCount; ++cell) {
                // With a first weekday of 3 and 28 days, cell 2 gives 0 and is blank, cell 3 gives
                // day 1, cell 30 gives day 28 and cell 31 gives 29, blank again.
                const int day = cell - first + 1;
                const std::string want = day >= 1 && day <= days ? std::to_string(day) : "";
                ASSERT_EQ(text(texts[cell - 1]), want) << "cell " << cell;
                ASSERT_EQ(day_in_cell(cell, first, days).value(), want.empty() ? 0 : day);
                // Blank cells only in the first row and after cell 28.
                ASSERT_TRUE(!want.empty() || cell < 8 || cell > kLastFullCell);
                // Only a blank cell after the last day steps back, and it goes to the cell of that
                // day. Blank cells before day 1 stay as they are.
                const int back = step_back_cell(cell, first, days).value();
                ASSERT_EQ(back, cell <= kLastFullCell || !want.empty() ? cell : first + days - 1);
            }
            ASSERT_EQ(cell_of_day(first, days).value(), first + days - 1);
        }
    }
}

TEST(MonthModel, DaysInMonth) {
    // 1900 and 2100 divide by 100 but not by 400 and so are not leap years, while 2000 is. A null
    // year still yields a length, with February counted as 28 days.
    const struct {
        int month;
        Int16 year;
        int days;
    } kCases[] = {
        {2, 2000, 29},          {2, 1900, 28},          {2, 2004, 29},
        {2, 2100, 28},          {2, 2011, 28},          {4, 2011, 30},
        {4, Int16::null(), 30}, {1, Int16::null(), 31}, {2, Int16::null(), 28},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.month);
        EXPECT_EQ(days_in_month(c.month, c.year).value(), c.days);
    }
}

// Each bad month is tried twice: first the error arrives as a thrown ScriptFailure, then, in
// Continue mode, as a null result with the code left for take_last_error.
TEST(MonthModel, DaysInMonthOutsideTheTableRaises) {
    const struct {
        Int16 month;
        RuntimeErrorCode error;
    } kCases[] = {
        {13, RuntimeErrorCode::ArrayBound},
        {0, RuntimeErrorCode::ArrayBound},
        {Int16::null(), RuntimeErrorCode::NullIndex},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.error));
        try {
            days_in_month(c.month, 2011);
            ADD_FAILURE() << "no error raised";
        } catch (const ScriptFailure& failure) {
            EXPECT_EQ(failure.code(), c.error);
        }
        // Going on after the error, the looked-up length is null.
        ScopedErrorMode go_on(ErrorMode::Continue);
        EXPECT_TRUE(days_in_month(c.month, 2011).is_null());
        EXPECT_EQ(take_last_error(), c.error);
    }
}

TEST(MonthModel, MonthNumber) {
    // Only the exact three-letter form matches, case included. Anything else gives 0, and so does
    // a null text, so the result is never null for these inputs.
    const struct {
        Str text;
        int number;
    } kCases[] = {
        {"Jan", 1}, {"Feb", 2}, {"Jun", 6}, {"Dec", 12},      {"January", 0},
        {"jan", 0}, {"", 0},    {"Ja", 0},  {Str::null(), 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(text(c.text));
        const Int16 number = get_month_number(c.text);
        ASSERT_FALSE(number.is_null());
        EXPECT_EQ(number.value(), c.number);
    }
}

TEST(MonthModel, KnownLayouts) {
    // February 2011 begins on a Tuesday: day 1 in cell 3, 26 in 28, 28 in 30.
    EXPECT_EQ(first_day_number(2011, 2).value(), 3);
    EXPECT_EQ(cell_of_day(3, 1).value(), 3);
    EXPECT_EQ(cell_of_day(3, 26).value(), 28);
    // The texts are indexed from 0, so cell n is at n - 1: index 2 is cell 3 and index 29 is cell
    // 30.
    const auto feb2011 = month_cell_texts(3, 28);
    EXPECT_EQ(text(feb2011[0]), "");
    EXPECT_EQ(text(feb2011[1]), "");
    EXPECT_EQ(text(feb2011[2]), "1");
    EXPECT_EQ(text(feb2011[29]), "28");
    EXPECT_EQ(text(feb2011[30]), "");
    // February 2015 fills exactly cells 1 to 28.
    EXPECT_EQ(first_day_number(2015, 2).value(), 1);
    EXPECT_EQ(text(month_cell_texts(1, 28)[27]), "28");
    EXPECT_EQ(text(month_cell_texts(1, 28)[28]), "");
    // The sixth row: January 2011 ends in cell 37, September 2012 in cell 36.
    EXPECT_EQ(first_day_number(2011, 1).value(), 7);
    EXPECT_EQ(cell_of_day(7, 31).value(), 37);
    EXPECT_EQ(first_day_number(2012, 9).value(), 7);
    EXPECT_EQ(cell_of_day(7, 30).value(), 36);
}

// Only the upper end is limited: 31 becomes 29 in February 2012, while a day of 0 passes through
// unchanged.
TEST(MonthModel, ClampDay) {
    const struct {
        int day, month, year, want;
    } kCases[] = {
        {31, 2, 2011, 28}, {31, 2, 2012, 29}, {31, 4, 2011, 30},
        {15, 2, 2011, 15}, {30, 1, 2011, 30}, {0, 2, 2011, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.day) + " in " + std::to_string(c.month));
        EXPECT_EQ(clamp_day(c.day, c.month, c.year).value(), c.want);
    }
}

// A name without a number, or one that is no cell's, gives 0, which is not a valid cell. A null
// name gives null instead.
TEST(MonthModel, CellNames) {
    EXPECT_EQ(cell_number("cell7").value(), 7);
    EXPECT_EQ(cell_number("cell42").value(), 42);
    EXPECT_EQ(cell_number("cell").value(), 0);
    EXPECT_EQ(cell_number("compute_today").value(), 0);
    EXPECT_TRUE(cell_number(Str::null()).is_null());
    EXPECT_EQ(text(cell_name(1)), "cell1");
    EXPECT_EQ(text(cell_name(42)), "cell42");
}

// The last day is in cell 30, so cells 31, 40 and 42 come back to it. Cell 29 holds day 27 and
// stays, and so does cell 2, blank but before day 1.
TEST(MonthModel, StepBackCellInFebruary2011) {
    const struct {
        int cell, want;
    } kCases[] = {{40, 30}, {31, 30}, {30, 30}, {29, 29}, {28, 28}, {2, 2}, {42, 30}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(step_back_cell(c.cell, 3, 28).value(), c.want);
    }
    EXPECT_TRUE(step_back_cell(Int16::null(), 3, 28).is_null());
}

} // namespace
} // namespace tool
