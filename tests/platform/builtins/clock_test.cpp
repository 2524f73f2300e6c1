/*
 * Drives the settable clock behind Today and Now and reads it back as text. The clock is static
 * state shared by the tests, so each one sets date and time before it reads. Setting and advancing
 * both move the displayed time, while the elapsed milliseconds are a separate count that only
 * forward steps change here.
 */
#include "platform/builtins/clock.h"
#include "platform/builtins/date_time.h"
#include "platform/builtins/string_format.h"
#include "tests/platform/builtins/shown.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

std::string reading() {
    return shown(String(Today())) + " " + shown(String(Now()));
}

TEST(Clock, TodayAndNowReadTheSetClock) {
    Clock::set(CivilDate(2011, 2, 6), TimeOfDay(8, 5, 9));
    EXPECT_EQ(reading(), "2011-02-06 08:05:09");
    Clock::set_today(CivilDate(2012, 3, 4));
    EXPECT_EQ(reading(), "2012-03-04 08:05:09"); // the time stays
    Clock::set_now(TimeOfDay(23, 0, 0));
    EXPECT_EQ(reading(), "2012-03-04 23:00:00"); // the date stays
    // What is no date or time is ignored.
    Clock::set_today(CivilDate(2011, 2, 30));
    Clock::set_today(CivilDate::null());
    Clock::set_now(TimeOfDay(24, 0, 0));
    EXPECT_EQ(reading(), "2012-03-04 23:00:00");
}

TEST(Clock, AdvancingRollsTheDateOverAtMidnight) {
    // The cases carry over a day, a month, a leap day and a year. Three days plus 61 seconds takes
    // 8:00:00 to 8:01:01 on the 9th, and a step of -1 borrows from the previous year.
    const struct {
        CivilDate date;
        TimeOfDay time;
        int64_t seconds;
        const char* expected;
    } kCases[] = {
        {{2011, 2, 6}, {23, 59, 59}, 1, "2011-02-07 00:00:00"},
        {{2011, 2, 28}, {23, 59, 59}, 1, "2011-03-01 00:00:00"},
        {{2012, 2, 28}, {23, 59, 59}, 1, "2012-02-29 00:00:00"},
        {{2011, 12, 31}, {23, 59, 30}, 45, "2012-01-01 00:00:15"},
        {{2011, 2, 6}, {8, 0, 0}, 3 * 86400 + 61, "2011-02-09 08:01:01"},
        {{2011, 1, 1}, {0, 0, 0}, -1, "2010-12-31 23:59:59"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.expected);
        Clock::set(c.date, c.time);
        Clock::advance(c.seconds);
        EXPECT_EQ(reading(), c.expected);
    }
}

TEST(Clock, MillisecondsAddUpAndElapsedTimeIsNeverSetBack) {
    Clock::set(CivilDate(2011, 2, 6), TimeOfDay(8, 0, 0));
    const int64_t start = Clock::elapsed_milliseconds();
    // The first 600 ms show no change, the second make 1200 ms and carry one full second into the
    // time.
    Clock::advance_milliseconds(600);
    EXPECT_EQ(reading(), "2011-02-06 08:00:00");
    Clock::advance_milliseconds(600);
    EXPECT_EQ(reading(), "2011-02-06 08:00:01");
    Clock::set(CivilDate(2000, 1, 1), TimeOfDay(0, 0, 0));
    Clock::advance_seconds(2);
    Clock::advance(-5);
    // 600 + 600 + 2000 gives 3200. Neither setting the clock back to the year 2000 nor advancing
    // by -5 seconds takes anything off.
    EXPECT_EQ(Clock::elapsed_milliseconds() - start, 3200);
}

} // namespace
} // namespace rt
