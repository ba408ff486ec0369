// One day the tests of every layer hold the program against: Sliač
// (48.66° N, 19.14° E, a preset town) on Friday 21 June 2002, the summer
// solstice, with "Vypočítať" pressed. Each value says where it comes from.
#pragma once

#include <array>

namespace reference::sliac_2002_06_21 {

inline constexpr int kYear = 2002;
inline constexpr int kMonth = 6;
inline constexpr int kDay = 21;

// The Gregorian calendar: a Friday ("piatok"), day 172 of the year
// (`date -d 2002-06-21 '+%A %j'` prints "Friday 172").
inline constexpr const char *kDateLine = "Dňa 21.6.2002 je piatok, je to 172. deň v roku";
// Sliač's own phrase among the preset towns.
inline constexpr const char *kPlaceLine = "Východ a západ Slnka v meste Sliač:";

// The window's model of the Sun, step by step: the figures that came with
// the model for this day, to ten decimals, from the day offset (days from
// 3 January) to tr and ts, sunrise and sunset in minutes after midnight SEČ.
// Our own model of the steps in tests/sun/test_solar_stores.cpp (its own
// rounding to 40 bits, no code shared with the calculator) reproduces every
// one within 0.51e-10. One of them can be held against the sky: delta, the
// Sun's declination, is 23.4426°, and PyEphem gives the Sun 23.4384° at
// noon that day.
inline constexpr int kDayOffset = 169;

struct Figure {
    const char *name;
    long double value;
};
inline constexpr std::array<Figure, 12> kFigures = {{
    {"g", 2.9071304377L},
    {"nu0", 1.3408000791L},
    {"nu", 2.9109837593L},
    {"phi", 0.8492764967L},
    {"delta", 0.4091499315L},
    {"X", 0.4928865452L},
    {"H", 2.0861978319L},
    {"T", 478.1217278470L},
    {"R", 7.2067571341L},
    {"E", -1.3391772008L},
    {"tr", 219.4506922197L},
    {"ts", 1190.1076621823L},
}};

// tr and ts to the minute: sunrise 3 h 39 min, sunset 19 h 50 min SEČ.
// Against the sky: PyEphem and the Swiss Ephemeris put the centre of the
// Sun 50′ below the horizon at 2:40.6 and 18:49.7 UTC, 3:41 and 19:50 SEČ
// (torvik-calc --presne prints these); the model's sunrise is two minutes
// early, its sunset the same minute.
inline constexpr int kSunriseHour = 3;
inline constexpr int kSunriseMinute = 39;
inline constexpr int kSunsetHour = 19;
inline constexpr int kSunsetMinute = 50;

// The result lines in reading order (sun::kResultLabels): the date and the
// place, then sunrise and sunset each in UTC (SEČ less an hour), SEČ and,
// June being within April to October, SELČ (SEČ and an hour).
inline constexpr std::array<const char *, 8> kResultLines = {
    kDateLine,
    kPlaceLine,
    "2 hod. 39 min. UTC",
    "3 hod. 39 min. SEČ",
    "4 hod. 39 min. SELČ",
    "18 hod. 50 min. UTC",
    "19 hod. 50 min. SEČ",
    "20 hod. 50 min. SELČ",
};

} // namespace reference::sliac_2002_06_21
