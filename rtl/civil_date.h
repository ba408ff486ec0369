// Calendar dates as the run-time library hands them out: year, month, day
// and the day of the week with 1 = Sunday .. 7 = Saturday.
#pragma once

#include <cstdint>

namespace rtl {

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// The date travels whole, its fields named, so that year, month and day
// cannot change places on the way: IsValidDate({.year = y, .month = m,
// .day = d}).

/// True for a real day of the proleptic Gregorian calendar.
bool IsValidDate(const CivilDate &date);

/// Days from 1 January 1970 to `date` in the proleptic Gregorian calendar
/// (negative before); `date` must be valid. The one day count of the
/// program: date arithmetic, Unix time and Julian days are built on it.
long DaysSinceUnixEpoch(const CivilDate &date);

/// Day of the week, 1 = Sunday .. 7 = Saturday (Gregorian calendar); `date`
/// must be valid.
std::int32_t DayOfWeek(const CivilDate &date);

/// Today's date from the system clock, in local time.
CivilDate Today();

} // namespace rtl
