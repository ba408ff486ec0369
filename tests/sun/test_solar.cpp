/*
 * Tests CalcSunTimes. From the stored Latitude and Longitude and a DayOffset made by the calendar
 * steps, it sets the sunrise and sunset hour and minute and keeps its intermediate values in a
 * SolarTrace. The results are checked against a reference table and the Sliač solstice figures,
 * and the equinox zero branch is checked separately. Other tests cover cases next to the rounding
 * edges and the exception at a polar latitude. Finally, every day of 2002 and 2004 for ten towns
 * is compared with DoubleSunTimes, the same formula in double precision.
 */
#include "fake_main_view.h"
#include "reference/sliac_2002_06_21.h"
#include "sun/sun_calculator.h"

#include "rtl/fp_error.h"
#include "rtl/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace {

namespace sliac = reference::sliac_2002_06_21;
using rtl::Real48;

struct Town {
    const char *name;
    long double latitude, longitude;
};

// The ten preset towns, as their coordinate texts read.
const Town kTowns[] = {
    {"Bratislava", 48.17L, 17.21L}, {"Košice", 48.66L, 21.24L}, {"Michalovce", 48.76L, 21.93L},
    {"Piešťany", 48.63L, 17.83L},   {"Poprad", 49.07L, 20.36L}, {"Prešov", 49.00L, 21.33L},
    {"Rožňava", 48.66L, 20.53L},    {"Sliač", 48.66L, 19.14L},  {"Štúrovo", 47.83L, 18.69L},
    {"Žilina", 49.23L, 18.62L},
};

// The computations touch no window.
sun::testing::FakeMainView unusedView;

// Coordinates go through Real48::Store, as a typed or preset value would. CalcDayNumber then
// CalcDayOffset give the DayOffset that CalcSunTimes reads.
sun::SunCalculator Calculator(long double latitude, long double longitude, int day, int month, int year)
{
    sun::SunCalculator c(unusedView);
    c.Latitude = Real48::Store(latitude);
    c.Longitude = Real48::Store(longitude);
    c.Day = static_cast<std::int16_t>(day);
    c.Month = static_cast<std::int16_t>(month);
    c.Year = static_cast<std::int16_t>(year);
    c.CalcDayNumber();
    c.CalcDayOffset();
    return c;
}

struct SunCase {
    const char *name;
    long double latitude, longitude;
    int day, month, year;
    int dayOffset;
    int riseHour, riseMin, setHour, setMin;
};

TEST(SunTimes, ReferenceTable)
{
    // Offset 77 (21 March) is the equinox case. 60 N 30 E is the far corner of the accepted range.
    const SunCase cases[] = {
        {"Sliač 21.3.2002", 48.66L, 19.14L, 21, 3, 2002, 77, 5, 46, 17, 57},
        {"Sliač 21.6.2002", 48.66L, 19.14L, sliac::kDay, sliac::kMonth, sliac::kYear, sliac::kDayOffset,
         sliac::kSunriseHour, sliac::kSunriseMinute, sliac::kSunsetHour, sliac::kSunsetMinute},
        {"Sliač 21.9.2002", 48.66L, 19.14L, 21, 9, 2002, 261, 5, 29, 17, 43},
        {"Sliač 21.12.2002", 48.66L, 19.14L, 21, 12, 2002, 352, 7, 32, 15, 50},
        {"Bratislava 1.1.2002", 48.17L, 17.21L, 1, 1, 2002, -2, 7, 41, 16, 8},
        {"60 N 30 E 21.6.2002", 60.0L, 30.0L, 21, 6, 2002, 169, 1, 34, 20, 29},
        // tr falls 0.00002 minutes short of the half minute.
        {"Prešov 15.6.2002", 49.00L, 21.33L, 15, 6, 2002, 163, 3, 28, 19, 41},
        {"Sliač 31.12.2001", 48.66L, 19.14L, 31, 12, 2001, 362, 7, 35, 15, 57},
        {"Sliač 1.1.2002", 48.66L, 19.14L, 1, 1, 2002, -2, 7, 35, 15, 58},
        {"Sliač 2.1.2002", 48.66L, 19.14L, 2, 1, 2002, -1, 7, 35, 15, 59},
        // Minute 60 after rounding carries into the hour.
        {"Sliač 3.1.2002", 48.66L, 19.14L, 3, 1, 2002, 0, 7, 35, 16, 0},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        auto c = Calculator(row.latitude, row.longitude, row.day, row.month, row.year);
        // ASSERT, so a calendar error is not reported as wrong times.
        ASSERT_EQ(c.DayOffset, row.dayOffset);
        // CalcSunTimes must hand both coordinates back unchanged to the bit.
        const Real48 latitude = c.Latitude;
        const Real48 longitude = c.Longitude;
        c.CalcSunTimes();
        EXPECT_EQ(c.SunriseHour.Load(), row.riseHour);
        EXPECT_EQ(c.SunriseMin.Load(), row.riseMin);
        EXPECT_EQ(c.SunsetHour.Load(), row.setHour);
        EXPECT_EQ(c.SunsetMin.Load(), row.setMin);
        EXPECT_EQ(c.Latitude, latitude); // bit for bit
        EXPECT_EQ(c.Longitude, longitude);
    }
}

TEST(SunTimes, IntermediateValuesSliacSummerSolstice)
{
    auto c = Calculator(48.66L, 19.14L, sliac::kDay, sliac::kMonth, sliac::kYear);
    c.CalcSunTimes();
    // LastTrace holds the intermediate values of the last CalcSunTimes call.
    const sun::SolarTrace &trace = c.LastTrace();
    // In the order of sliac::kFigures.
    const long double values[] = {trace.g, trace.nu0, trace.nu, trace.phi, trace.delta, trace.x,
                                  trace.h, trace.t,   trace.r,  trace.e,   trace.tr,    trace.ts};
    static_assert(std::size(values) == sliac::kFigures.size());
    for (std::size_t i = 0; i < sliac::kFigures.size(); ++i) {
        SCOPED_TRACE(sliac::kFigures[i].name);
        EXPECT_NEAR(static_cast<double>(values[i]), static_cast<double>(sliac::kFigures[i].value), 1e-9);
    }
}

TEST(SunTimes, EquinoxTakesTheZeroBranch)
{
    // At offset 77, delta and x are exactly 0, so h is the fixed 1.570795 and t = 1.570795 × 720 /
    // 3.14159 = 360. With the shift (19.14 − 15) × 4 = 16.56: tr = 720 − 360 − 5.753 + 8.110 −
    // 16.56 = 345.797, which is 5 h 46 min. ts = 720 + 360 + 5.753 + 8.110 − 16.56 = 1077.30,
    // which is 17 h 57 min.
    auto c = Calculator(48.66L, 19.14L, 21, 3, 2002);
    c.CalcSunTimes();
    const sun::SolarTrace &trace = c.LastTrace();
    EXPECT_EQ(trace.delta, 0.0L);
    EXPECT_EQ(trace.x, 0.0L);
    EXPECT_NEAR(static_cast<double>(trace.h), 1.5707950000, 1e-9);
    EXPECT_NEAR(static_cast<double>(trace.t), 360.0000000000, 1e-9);
    EXPECT_NEAR(static_cast<double>(trace.r), 5.7529862084, 1e-9);
    EXPECT_NEAR(static_cast<double>(trace.e), -8.1095315864, 1e-9);
    EXPECT_NEAR(static_cast<double>(trace.tr), 345.7965453779, 1e-9);
    EXPECT_NEAR(static_cast<double>(trace.ts), 1077.3025177941, 1e-9);
}

TEST(SunTimes, NearTheHalfMinuteAndTheHourCarry)
{
    auto presov = Calculator(49.00L, 21.33L, 15, 6, 2002);
    presov.CalcSunTimes();
    // 208.49998 minutes is 3 h 28.49998 min; adding 0.5 and truncating gives 28, not 29.
    EXPECT_NEAR(static_cast<double>(presov.LastTrace().tr), 208.4999813819, 1e-9);

    auto sliac = Calculator(48.66L, 19.14L, 3, 1, 2002);
    sliac.CalcSunTimes();
    // 959.90 minutes is 15 h 59.90 min, which rounds to 60, so the time carries to 16 h 0 min.
    EXPECT_NEAR(static_cast<double>(sliac.LastTrace().ts), 959.9010112649, 1e-9);

    auto north = Calculator(60.0L, 30.0L, 21, 6, 2002);
    north.CalcSunTimes();
    // x stays below 1 here, so 1 − x² under the square root is still positive.
    EXPECT_NEAR(static_cast<double>(north.LastTrace().x), 0.7510542448, 1e-9);
}

TEST(SunTimes, PolarDayOrNightRaisesInvalidOperationAndKeepsLatitude)
{
    for (int month : {6, 12}) {
        SCOPED_TRACE(month);
        // At 70 N, |x| exceeds 1 on both solstices, so 1 − x² is negative under the root and the
        // calculator throws.
        auto c = Calculator(70.0L, 20.0L, 21, month, 2002);
        const Real48 latitude = c.Latitude;
        EXPECT_THROW(c.CalcSunTimes(), rtl::FloatInvalidOperation);
        EXPECT_EQ(c.Latitude, latitude);
    }
}

// The same steps in double precision throughout, without the 6-byte stores.
void DoubleSunTimes(int dayOffset, double latitude, double longitude, int &riseHour, int &riseMin, int &setHour,
                    int &setMin)
{
    // g0 is g at offset 77, the offset at which nu equals nu0 and delta is 0.
    const double g0 = 77 * 6.28318 / 365.259641;
    const double g = dayOffset * 6.28318 / 365.259641;
    const double root = std::sqrt(1.01672 / 0.98328);
    const double nu0 = std::atan(root * std::tan(g0 / 2)) * 2;
    const double nu = std::atan(root * std::tan(g / 2)) * 2;
    const double phi = latitude * 3.14159 / 180;
    const double delta = std::atan(std::tan(0.40915) * std::sin(nu - nu0));
    const double x = std::tan(delta) / std::tan(1.570795 - phi);
    // For x = 0 the atan quotient would divide by zero, so h takes the fixed value.
    double h = x == 0 ? 1.570795 : std::atan(std::sqrt(1 - x * x) / x);
    // A negative x gives a negative atan, so a half turn is added before h is reflected.
    if (h < 0)
        h += 3.14159;
    h = 3.14159 - h;
    const double t = h * 720 / 3.14159;
    const double r = 3.8 / (std::sin(h) * std::cos(delta) * std::cos(phi));
    const double e = std::sin(2 * g + 3.56571) * 9.8667 - std::sin(g) * 7.6667;
    const double shift = (longitude - 15) * 4;
    // The hour is truncated minutes / 60 and the minute is the remainder rounded half up. A minute
    // of 60 carries into the hour, as with 959.90 giving 16:0.
    const auto split = [](double minutes, int &hour, int &minute) {
        hour = static_cast<int>(minutes / 60);
        minute = static_cast<int>(minutes - hour * 60 + 0.5);
        if (minute > 59) {
            ++hour;
            minute -= 60;
        }
    };
    // Rise and set lie t + r either side of 720 − e − shift.
    split(720 - t - r - e - shift, riseHour, riseMin);
    split(720 + t + r - e - shift, setHour, setMin);
}

TEST(SunTimes, AgreesWithDoublePrecisionForTownsEveryDay)
{
    for (const Town &town : kTowns) {
        // 10 towns × (365 + 366) days. ASSERT stops at the first disagreement.
        for (int year : {2002, 2004}) {
            const int monthLength[] = {31, year % 4 == 0 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            for (int month = 1; month <= 12; ++month) {
                for (int day = 1; day <= monthLength[month - 1]; ++day) {
                    auto c = Calculator(town.latitude, town.longitude, day, month, year);
                    const Real48 latitude = c.Latitude;
                    c.CalcSunTimes();
                    ASSERT_EQ(c.Latitude, latitude);
                    int rh, rm, sh, sm;
                    // The double version gets the stored 6-byte coordinates, not the town texts,
                    // so both start from the same values.
                    DoubleSunTimes(c.DayOffset, static_cast<double>(c.Latitude.Load()),
                                   static_cast<double>(c.Longitude.Load()), rh, rm, sh, sm);
                    SCOPED_TRACE(testing::Message() << town.name << " " << day << "." << month << "." << year);
                    ASSERT_EQ(c.SunriseHour.Load(), rh);
                    ASSERT_EQ(c.SunriseMin.Load(), rm);
                    ASSERT_EQ(c.SunsetHour.Load(), sh);
                    ASSERT_EQ(c.SunsetMin.Load(), sm);
                }
            }
        }
    }
}

} // namespace
