/*
 * Tests the calendar steps of SunCalculator: CalcDayNumber, CalcDayOffset and SetDayName. Each
 * test sets the date fields directly on a calculator bound to a fake view that is never touched.
 * Offsets are checked against a table of dates and against a walk through every day of a common
 * and a leap year. Together these show that the offset is the day of the year minus 3, so 3
 * January is 0. The tests also check that CalcDayOffset puts its inputs back, that a month outside
 * 1..12 adds nothing, and that an out-of-range weekday keeps the previous name.
 */
#include "fake_main_view.h"
#include "sun/sun_calculator.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
    const char *name;
    int day, month, year;
    std::int32_t dayOffset;
    std::int32_t dayNumber; // 0: not checked
};

// The calendar touches no window.
sun::testing::FakeMainView unusedView;

// Sets only the date fields, narrowed to 16 bits. Every test here then calls CalcDayNumber before
// CalcDayOffset.
sun::SunCalculator AtDate(int day, int month, int year)
{
    sun::SunCalculator c(unusedView);
    c.Day = static_cast<std::int16_t>(day);
    c.Month = static_cast<std::int16_t>(month);
    c.Year = static_cast<std::int16_t>(year);
    return c;
}

TEST(Calendar, DayNumberAndOffset)
{
    // 3 Jan 2002 has day number 730868 and offset 0, so 21 Jun 2002 is 730868 + 169 = 731037 with
    // offset 169. 1 Jan of year 1 is day number 1. In 2004, 29 Feb is offset 57 and 1 Mar is 58,
    // while 1 Mar 2002 is already 57.
    const DateCase cases[] = {
        {"1 Jan 2002", 1, 1, 2002, -2, 730866},
        {"2 Jan 2002", 2, 1, 2002, -1, 0},
        {"3 Jan 2002", 3, 1, 2002, 0, 730868},
        {"21 Mar 2002", 21, 3, 2002, 77, 0},
        {"21 Jun 2002", 21, 6, 2002, 169, 731037},
        {"31 Dec 2002", 31, 12, 2002, 362, 0},
        {"31 Dec 2004", 31, 12, 2004, 363, 0},
        {"29 Feb 2004", 29, 2, 2004, 57, 0},
        {"1 Mar 2004", 1, 3, 2004, 58, 0},
        {"20 Mar 2004", 20, 3, 2004, 77, 0},
        {"1 Mar 2002", 1, 3, 2002, 57, 0},
        // Every year divisible by 4 is a leap year here, centuries included.
        {"1 Mar 1900", 1, 3, 1900, 58, 0},
        {"1 Mar 2100", 1, 3, 2100, 58, 0},
        {"31 Dec 1900", 31, 12, 1900, 363, 0},
        {"1 Jan 1", 1, 1, 1, -2, 1},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        auto c = AtDate(row.day, row.month, row.year);
        c.CalcDayNumber();
        if (row.dayNumber != 0) {
            EXPECT_EQ(c.DayNumber, row.dayNumber);
        }
        // Saved so the check below proves CalcDayOffset leaves DayNumber as CalcDayNumber set it.
        const auto dayNumber = c.DayNumber;
        c.CalcDayOffset();
        EXPECT_EQ(c.DayOffset, row.dayOffset);
        // The date fields and the day number are put back exactly.
        EXPECT_EQ(c.Day, row.day);
        EXPECT_EQ(c.Month, row.month);
        EXPECT_EQ(c.Year, row.year);
        EXPECT_EQ(c.DayNumber, dayNumber);
    }
}

TEST(Calendar, MonthOutsideTableAddsNothing)
{
    // For each of these months the day number must equal that of 10 January, so an out-of-table
    // month contributes zero days.
    for (int month : {0, 13, -1}) {
        SCOPED_TRACE(month);
        auto odd = AtDate(10, month, 2002);
        odd.CalcDayNumber();
        auto january = AtDate(10, 1, 2002);
        january.CalcDayNumber();
        EXPECT_EQ(odd.DayNumber, january.DayNumber);
    }
}

TEST(Calendar, OffsetFollowsCalendarForEveryDayOfLeapAndCommonYear)
{
    for (int year : {2002, 2004}) {
        // February gets 29 days by the same year % 4 rule the calculator uses.
        const int monthLength[] = {31, year % 4 == 0 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int dayOfYear = 0;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= monthLength[month - 1]; ++day) {
                ++dayOfYear;
                auto c = AtDate(day, month, year);
                c.CalcDayNumber();
                c.CalcDayOffset();
                // Traced for 1 January: dayOfYear 1 and offset -2. ASSERT stops at the first wrong
                // day instead of reporting hundreds of failures.
                ASSERT_EQ(c.DayOffset + 3, dayOfYear) << day << "." << month << "." << year;
            }
        }
    }
}

TEST(Calendar, DayNames)
{
    const char *names[] = {"nedeľa", "pondelok", "utorok", "streda", "štvrtok", "piatok", "sobota"};
    sun::SunCalculator c(unusedView);
    // WeekDay 1 gives the first name, nedeľa, and 7 gives sobota.
    for (int weekDay = 1; weekDay <= 7; ++weekDay) {
        c.WeekDay = weekDay;
        c.SetDayName();
        EXPECT_EQ(c.DayName, names[weekDay - 1]);
    }
    // Out of range: the previous name stays.
    for (int weekDay : {0, 8, -3}) {
        c.WeekDay = weekDay;
        c.SetDayName();
        EXPECT_EQ(c.DayName, "sobota");
    }
}

} // namespace
