#include "orthodox_easter.h"

namespace easter {

rtl::CivilDate JulianEaster(std::int32_t year)
{
    const int a = year % 4, b = year % 7, c = year % 19;
    const int d = (19 * c + 15) % 30;           // days from 21 March to the Paschal full moon
    const int e = (2 * a + 4 * b - d + 34) % 7; // on to the Sunday after it
    const int dayOfMarch = 22 + d + e;          // 22 .. 56
    return dayOfMarch > 31 ? rtl::CivilDate{year, 4, dayOfMarch - 31} : rtl::CivilDate{year, 3, dayOfMarch};
}

rtl::CivilDate OrthodoxEaster(std::int32_t year)
{
    rtl::CivilDate date = JulianEaster(year);
    // From 1 March Julian of a year the Gregorian calendar is this many days
    // ahead: it leaves out the leap days of the century years but every
    // fourth one since the two calendars agreed (the third century).
    date.day += year / 100 - year / 400 - 2;
    constexpr int kMonthLength[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    while (date.day > kMonthLength[date.month]) {
        date.day -= kMonthLength[date.month];
        ++date.month;
    }
    return date;
}

} // namespace easter
