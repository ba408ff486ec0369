#include "app/delta_t.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 0 h UT of 1 July of a year of the proleptic Gregorian calendar, as a
// Julian day; near enough to the middle of the year for a model of ΔT.
double MidYear(int year)
{
    const long y = year + 4800, m = 7; // years from -4800, months from March
    const long days = 1 + (153 * (m - 3) + 2) / 5 + 365L * y + y / 4 - y / 100 + y / 400 - 32045;
    return double(days) - 0.5;
}

// Values of ΔT published independently of the model: those of Morrison and
// Stephenson (2004) from eclipse records, which the polynomials were fitted
// to, and the observed ones (IERS) for the present.
TEST(DeltaT, FollowsThePublishedValues)
{
    struct {
        int year;
        double seconds, within;
    } const known[] = {
        {1, 10580, 20},  {300, 7680, 20}, {500, 5710, 20}, {700, 3810, 20}, {1000, 1570, 20}, {1200, 740, 20},
        {1500, 200, 10}, {1600, 120, 5},  {1700, 9, 2},    {1800, 14, 2},   {1850, 7, 2},     {1900, -3, 2},
        {1950, 29, 1},   {1970, 40.2, 1}, {1990, 56.9, 1}, {2000, 63.8, 1}, {2010, 66.1, 2},  {2020, 69.4, 3},
    };
    for (const auto &k : known)
        EXPECT_NEAR(torvik::DeltaT(MidYear(k.year)), k.seconds, k.within) << k.year;
}

// The model's pieces meet within a quarter of a second: a wrong coefficient
// shows as a jump at the end of its piece.
TEST(DeltaT, IsContinuousWhereThePiecesMeet)
{
    const double yearDays = 365.2425, jd2000 = 2451544.5;
    for (double year : {-500, 500, 1600, 1700, 1800, 1860, 1900, 1920, 1941, 1961, 1986, 2005, 2050, 2150}) {
        const double at = jd2000 + (year - 2000) * yearDays, hour = 1.0 / 24;
        EXPECT_NEAR(torvik::DeltaT(at - hour), torvik::DeltaT(at + hour), 0.3) << year;
    }
}

} // namespace
