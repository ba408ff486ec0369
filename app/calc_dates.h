// Dates as torvik-calc's files write them, and the day arithmetic they need.
// Every date is one of the proleptic Gregorian calendar (std::chrono's civil
// calendar), before 1582 too.
#pragma once

#include "rtl/civil_date.h"

#include <string>

namespace torvik {

/// The date `days` after `date` (before it for a negative count).
rtl::CivilDate AddDays(const rtl::CivilDate &date, long days);

/// ISO 8601: "2002-06-21".
std::string IsoDate(const rtl::CivilDate &date);

/// iCalendar's DATE: "20020621".
std::string CompactDate(const rtl::CivilDate &date);

/// As the program's lines write a date: "21.6.2002".
std::string DottedDate(const rtl::CivilDate &date);

/// The calendar's day of the year (the ISO 8601 ordinal day: 15 April 1900
/// is day 105), not the window's count, which makes 1900 a leap year.
int CalendarDayOfYear(const rtl::CivilDate &date);

/// A clock's hour or minute with a leading zero: "07".
std::string TwoDigits(long value);

} // namespace torvik
