/*
 * Converts between calendar dates and day counts by integer arithmetic alone, without any state.
 * Both directions shift by 719468, the days from 0000-03-01 to 1970-01-01, and let years start in
 * March, so they are inverses and must change together.
 */
#include "platform/builtins/civil_days.h"

namespace rt {

bool is_leap_year(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month_of(int64_t year, int64_t month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && is_leap_year(year)) {
        return 29;
    }
    return kDays[month - 1];
}

bool is_valid_civil_date(int64_t year, int64_t month, int64_t day) {
    // The month is tested before days_in_month_of uses it as a table index.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= days_in_month_of(year, month);
}

// The era-based algorithm: 400-year eras of 146097 days, years starting in March so that the leap
// day is the last day of a year.
int64_t days_from_civil(int64_t year, int64_t month, int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t year_of_era = year - era * 400;
    // March counts as month 0, and (153 * m + 2) / 5 is the days before month m: April, m = 1,
    // gives 31.
    const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

CivilDate civil_from_days(int64_t days) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t day_of_era = days - era * 146097;
    // Leap days are taken out before dividing by 365: day 1460, a February 29, gives (1460 - 1) /
    // 365 = 3, still year 3.
    const int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const int64_t day_of_year =
        day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const int64_t mp = (5 * day_of_year + 2) / 153;
    const int64_t day = day_of_year - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
    return CivilDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

} // namespace rt
