// Easter Sunday of the Julian computus, kept by the Orthodox and the
// Greek-Catholic churches, given as a date of the Gregorian calendar.
#pragma once

#include "rtl/civil_date.h"

#include <cstdint>

namespace easter {

/// The years for which the date holds: the Gregorian calendar begins on
/// 15 October 1582, and years have four digits. Within them the Julian
/// Easter converts to the Gregorian calendar by the calendars' difference
/// in spring of the year (13 days from 1900 to 2099).
inline constexpr std::int32_t kFirstOrthodoxYear = 1583;
inline constexpr std::int32_t kLastOrthodoxYear = 9999;

constexpr bool IsOrthodoxYear(std::int32_t year) { return year >= kFirstOrthodoxYear && year <= kLastOrthodoxYear; }

/// Easter Sunday of the Julian calendar's `year` (Meeus's Julian
/// algorithm), as a Julian date: 22 March to 25 April.
rtl::CivilDate JulianEaster(std::int32_t year);

/// The same Sunday as a date of the Gregorian calendar; `year` must be
/// IsOrthodoxYear.
rtl::CivilDate OrthodoxEaster(std::int32_t year);

} // namespace easter
