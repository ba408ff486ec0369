// The sunrise and sunset calculator: its state and operations.
//
// The state is one object owned by the main window. The calendar and solar
// operations take no arguments and return nothing: they read and write the
// fields below, in the order the callers run them.
#pragma once

#include "rtl/real48.h"

#include <cstdint>
#include <string>

namespace sun {

class MainView;

/// Intermediate values of one CalcSunTimes run, as stored (angles in
/// radians, times in minutes); recorded only when a caller asks for them.
struct SolarTrace {
    long double g = 0, nu0 = 0, nu = 0, phi = 0, delta = 0, x = 0, h = 0;
    long double t = 0, r = 0, e = 0, tr = 0, ts = 0;
};

class SunCalculator {
public:
    // The selected date, as the date picker delivers it.
    std::int16_t Day = 0;
    std::int16_t Month = 0;
    std::int16_t Year = 0;
    std::int32_t WeekDay = 0;      // 1 = Sunday .. 7 = Saturday
    std::string DayName;           // Slovak weekday name of WeekDay
    std::int32_t DayNumber = 0;    // running day count, 1.1.1 is day 1
    std::int32_t DayOffset = 0;    // days from 3 January, -2..363

    // The place.
    rtl::Real48 Latitude;          // degrees north
    rtl::Real48 Longitude;         // degrees east
    std::string LocationText;      // phrase after "Východ a západ Slnka "
    std::string CoordStatus;       // "OK", or "ZLE" after a failed range check

    // Results in Central European time, whole numbers.
    rtl::Real48 SunriseHour;
    rtl::Real48 SunriseMin;
    rtl::Real48 SunsetHour;
    rtl::Real48 SunsetMin;

    /// Reads WeekDay, writes DayName; a weekday outside 1..7 leaves it alone.
    void SetDayName();

    /// Reads Day, Month, Year, writes DayNumber. Every year divisible by 4
    /// counts as a leap year, century years included.
    void CalcDayNumber();

    /// Reads Year and the DayNumber already computed for the selected date,
    /// writes DayOffset. Day, Month and DayNumber read the same afterwards.
    void CalcDayOffset();

    /// Reads DayOffset, Latitude and Longitude, writes the four results.
    /// Uses Latitude as working storage and leaves it bit for bit as it was,
    /// also when it raises a floating-point fault (|X| >= 1: polar day or
    /// night, outside the accepted coordinates, raises the invalid-operation
    /// fault).
    void CalcSunTimes();

    /// When set, CalcSunTimes records its intermediate values here.
    SolarTrace *trace = nullptr;
};

} // namespace sun
