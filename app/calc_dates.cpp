/*
 * Converts rtl::CivilDate to std::chrono day counts for date arithmetic, and writes dates in the
 * program's three text forms.
 */
#include "calc_dates.h"

#include <chrono>
#include <cstdio>

namespace torvik {

namespace {

std::chrono::sys_days Days(const rtl::CivilDate &date)
{
    // DaysSinceUnixEpoch counts from 1970-01-01, the same epoch that sys_days uses.
    return std::chrono::sys_days{std::chrono::days{rtl::DaysSinceUnixEpoch(date)}};
}

} // namespace

rtl::CivilDate AddDays(const rtl::CivilDate &date, long days)
{
    const std::chrono::year_month_day later{Days(date) + std::chrono::days{days}};
    // year_month_day carries over into months and years: AddDays of 31.12.2002 and 1 gives
    // 1.1.2003.
    return {int(later.year()), int(unsigned(later.month())), int(unsigned(later.day()))};
}

std::string IsoDate(const rtl::CivilDate &date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string CompactDate(const rtl::CivilDate &date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}

std::string DottedDate(const rtl::CivilDate &date)
{
    return std::to_string(date.day) + "." + std::to_string(date.month) + "." + std::to_string(date.year);
}

// The result is the days since 1 January of the same year, plus one: 15.4.1900 is 104 days after
// 1.1.1900, so it is day 105.
int CalendarDayOfYear(const rtl::CivilDate &date) { return int((Days(date) - Days({date.year, 1, 1})).count()) + 1; }

std::string TwoDigits(long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

} // namespace torvik
