/*
 * Checks how dates and times are built from numbers or texts, taken apart again and mapped to
 * weekdays. Bad input ends differently by route: impossible date parts give 1900-01-01, a text
 * that is no date gives null, and a bad time gives midnight. Null input gives null throughout. The
 * last test walks the whole calendar and holds the weekday and the day count functions against a
 * plain count.
 */
#include "platform/builtins/civil_days.h"
#include "platform/builtins/date_time.h"
#include "platform/builtins/string_format.h"
#include "tests/platform/builtins/shown.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// Overloads the shared helper for dates. This declaration hides the one in rt from ordinary
// lookup, and the inner call finds it again through the namespace of its Str argument.
std::string shown(const CivilDate& d) {
    return shown(String(d));
}

TEST(DateTime, DateOfPartsGivesTheFixedDateForImpossiblePartsAndNullForANullPart) {
    // Years run from 1 to 9999 and the day must exist in its month. 2000 is a leap year because
    // 400 divides it, 1900 is not, so February 29 of 1900 falls back to the fixed date.
    const struct {
        int64_t y, m, d;
        const char* expected;
    } kCases[] = {
        {2011, 2, 6, "2011-02-06"},   {2012, 2, 29, "2012-02-29"}, {2000, 2, 29, "2000-02-29"},
        {1900, 2, 29, "1900-01-01"},  {2011, 2, 29, "1900-01-01"}, {2011, 13, 1, "1900-01-01"},
        {2011, 0, 1, "1900-01-01"},   {2011, 4, 31, "1900-01-01"}, {2011, 1, 0, "1900-01-01"},
        {0, 1, 1, "1900-01-01"},      {10000, 1, 1, "1900-01-01"}, {1, 1, 1, "0001-01-01"},
        {9999, 12, 31, "9999-12-31"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(shown(Date(c.y, c.m, c.d)), c.expected);
    }
    // A null part must not be mistaken for an impossible one: the result is null, not 1900-01-01.
    EXPECT_TRUE(Date(Int16::null(), 1, 1).is_null());
    EXPECT_TRUE(Date(2011, Int32::null(), 1).is_null());
    EXPECT_TRUE(Date(2011, 1, Int16::null()).is_null());
}

TEST(DateTime, DateOfTextAndIsDateAgree) {
    // The year needs four digits, month and day one or two, joined by dashes with nothing before
    // or after. A null date pointer marks a text that both functions must reject.
    const struct {
        const char* text;
        const char* date; // nullptr: no date
    } kCases[] = {
        {"2011-02-06", "2011-02-06"},
        {"2011-2-6", "2011-02-06"},
        {"2011-12-31", "2011-12-31"},
        {"2012-2-29", "2012-02-29"},
        {"2011-2-29", nullptr},
        {"2011-02-30", nullptr},
        {"2011-2-31", nullptr}, // the calendar's check of cells past a month's end
        {"1900-02-29", nullptr},
        {"2011-13-01", nullptr},
        {"2011-00-10", nullptr},
        {"0000-01-01", nullptr},
        {"11-02-06", nullptr},
        {"2011-002-06", nullptr},
        {"2011/02/06", nullptr},
        {" 2011-02-06", nullptr},
        {"2011-02-06 ", nullptr},
        {"2011-02-", nullptr},
        {"2011-2-", nullptr}, // a blank cell's text appended to year and month
        {"", nullptr},
        {"today", nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        const Str text = Str::from_bytes(c.text);
        // IsDate and Date are held against the same table entry, so a text accepted by only one of
        // them fails. For a text that is no date IsDate answers false, not null.
        EXPECT_EQ(IsDate(text).value(), c.date != nullptr);
        EXPECT_FALSE(IsDate(text).is_null());
        EXPECT_EQ(shown(Date(text)), c.date != nullptr ? c.date : "<null>");
    }
    EXPECT_TRUE(Date(Str::null()).is_null());
    EXPECT_TRUE(IsDate(Str::null()).is_null());
}

TEST(DateTime, TimeOfTextGivesMidnightForNoTime) {
    // The seconds may be left out, but a trailing colon or any extra character spoils the whole
    // text. Since midnight is also the answer for bad input, the result alone cannot tell 00:00:00
    // from an error.
    const struct {
        const char* text;
        const char* expected;
    } kCases[] = {
        {"08:05:09", "08:05:09"}, {"8:5:9", "08:05:09"},    {"23:59:59", "23:59:59"},
        {"12:30", "12:30:00"},    {"24:00:00", "00:00:00"}, {"12:60:00", "00:00:00"},
        {"12:00:60", "00:00:00"}, {"12", "00:00:00"},       {"12:30:", "00:00:00"},
        {"ab:cd:ef", "00:00:00"}, {"", "00:00:00"},         {"08:05:09x", "00:00:00"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shown(String(Time(Str::from_bytes(c.text)))), c.expected);
    }
    EXPECT_TRUE(Time(Str::null()).is_null());
    EXPECT_EQ(shown(String(Time(7, 8, 9))), "07:08:09");
    EXPECT_EQ(shown(String(Time(7, 60, 9))), "00:00:00");
    EXPECT_TRUE(Time(7, Int16::null(), 9).is_null());
}

TEST(DateTime, PartsAndDayNumber) {
    const CivilDate day(2011, 2, 6);
    EXPECT_EQ(Year(day).value(), 2011);
    EXPECT_EQ(Month(day).value(), 2);
    EXPECT_EQ(Day(day).value(), 6);
    // The expected weekdays follow the Gregorian rules carried back to year 1, with no gap at
    // historical calendar reforms.
    const struct {
        CivilDate date;
        int weekday; // 1 Sunday .. 7 Saturday
    } kCases[] = {
        {{2011, 2, 6}, 1},  {{2011, 2, 1}, 3},   {{2011, 2, 26}, 7},  {{1900, 1, 1}, 2},
        {{2000, 2, 29}, 3}, {{1970, 1, 1}, 5},   {{1, 1, 1}, 2},      {{1582, 10, 15}, 6},
        {{1752, 9, 14}, 5}, {{9999, 12, 31}, 6}, {{2024, 12, 31}, 3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(shown(c.date));
        EXPECT_EQ(DayNumber(c.date).value(), c.weekday);
    }
    // The braced list compiles only while the four functions share one result type.
    for (const auto& null_part : {Year(CivilDate::null()), Month(CivilDate::null()),
                                  Day(CivilDate::null()), DayNumber(CivilDate::null())}) {
        EXPECT_TRUE(null_part.is_null());
    }
}

// Every day from 0001-01-01 (a Monday) to 9999-12-31, counted one by one: the weekday steps by
// one, and the day count reads back as the same date.
TEST(DateTime, EveryDayOfTheTenThousandYears) {
    // Weekday 2 is Monday, as Sunday counts as 1.
    int weekday = 2;
    int64_t days = days_from_civil(1, 1, 1);
    for (int year = 1; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // The running day count steps together with the day and is not reset at a month's or
            // year's end, so a gap or repeat in the conversion shows at once.
            for (int day = 1; day <= days_in_month_of(year, month); ++day, ++days) {
                // An assertion that stops the test is used because one early slip would otherwise
                // be reported for millions of later days.
                ASSERT_EQ(DayNumber(CivilDate(year, month, day)).value(), weekday)
                    << year << "-" << month << "-" << day;
                const CivilDate back = civil_from_days(days);
                ASSERT_TRUE(back.year() == year && back.month() == month && back.day() == day);
                // Saturday, 7, wraps to Sunday: 7 % 7 + 1 is 1.
                weekday = weekday % 7 + 1;
            }
        }
    }
}

} // namespace
} // namespace rt
