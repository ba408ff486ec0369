// Calendar numbers of the selected date.
#include "sun_calculator.h"

#include "rtl/xmath.h"

#include <array>

namespace sun {

namespace {

constexpr std::array<const char *, 7> kDayNames = {"nedeľa",  "pondelok", "utorok", "streda",
                                                   "štvrtok", "piatok",   "sobota"};

// Days before each month in a common year.
constexpr std::array<std::int32_t, 12> kMonthStart = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

constexpr rtl::Extended kQuarter = 0.25L; // single-precision constant, exact
constexpr std::int32_t kDaysPerYear = 365;

} // namespace

void SunCalculator::SetDayName()
{
    // WeekDay 1 is nedeľa. A value outside 1..7 leaves DayName unchanged.
    if (WeekDay >= 1 && WeekDay <= 7)
        DayName = kDayNames[WeekDay - 1];
}

void SunCalculator::CalcDayNumber()
{
    const std::int32_t y = Year; // sign-extended
    const std::int32_t prev = y - 1;
    // Days before the year: 365 per year plus one for every fourth year, truncated toward zero.
    // For Year 2002: prev 2001, trunc(500.25) = 500, plus 730365 gives 730865.
    const rtl::Extended daysBefore = rtl::IntPart(prev * kQuarter) + static_cast<rtl::Extended>(prev * kDaysPerYear);
    const std::int32_t yearStart = rtl::WholeNumber(daysBefore);

    const rtl::Extended quarterYear = Year * kQuarter;
    // A year counts as leap when Year/4 has no fraction (there is no century rule). The leap day
    // is added only from March on.
    const std::int32_t leapDay = (quarterYear == rtl::IntPart(quarterYear) && Month >= 3) ? 1 : 0;
    const std::int32_t monthStart = (Month >= 1 && Month <= 12) ? kMonthStart[Month - 1] : 0;

    DayNumber = yearStart + monthStart + Day + leapDay;
}

void SunCalculator::CalcDayOffset()
{
    // The date is set to 3 January for a moment so that CalcDayNumber can be reused, then Day,
    // Month and DayNumber are restored. For 21.6.2002, 731037 - 730868 gives a DayOffset of 169.
    const std::int32_t keptDay = Day;
    const std::int32_t keptMonth = Month;
    const std::int32_t keptDayNumber = DayNumber; // the selected date's

    Month = 1;
    Day = 3;
    CalcDayNumber();
    const std::int32_t thirdOfJanuary = DayNumber;

    DayOffset = keptDayNumber - thirdOfJanuary;

    DayNumber = keptDayNumber;
    Day = static_cast<std::int16_t>(keptDay);
    Month = static_cast<std::int16_t>(keptMonth);
}

} // namespace sun
