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

/// True for a real day of the proleptic Gregorian calendar.
bool IsValidDate(int year, int month, int day);

/// Day of the week, 1 = Sunday .. 7 = Saturday (Gregorian calendar).
std::int32_t DayOfWeek(int year, int month, int day);

/// Today's date from the system clock, in local time.
CivilDate Today();

} // namespace rtl
