// The stored values of the solar computation, bit for bit, against a model of
// the same steps written here from their definition: long double arithmetic
// between stores and its own rounding to the 40 significant bits of a 6-byte
// real. The model shares no code with the calculator, so a store that the
// calculator drops (a value kept in extended precision) or adds shows as a
// difference in the bits of some value on some of the days below.
#include "fake_main_view.h"
#include "reference/sliac_2002_06_21.h"
#include "sun/sun_calculator.h"

#include "rtl/real48.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace sliac = reference::sliac_2002_06_21;
using Ext = long double;
using Bytes = std::array<std::uint8_t, 6>;

// A store: the mantissa rounded to 40 significant bits, a tie away from zero;
// below 2^-128 the value is 0.
Ext Store(Ext v)
{
    if (v == 0)
        return 0;
    int exponent = 0;
    const Ext mantissa = std::frexp(v, &exponent); // 0.5 <= |m| < 1
    const Ext rounded = std::ldexp(std::round(std::ldexp(mantissa, 40)), exponent - 40);
    return std::fabs(rounded) < std::ldexp(1.0L, -128) ? 0 : rounded;
}

// The six bytes of a stored value: the exponent biased by 129, then the 39
// fraction bits least significant byte first, the sign on top of the last.
Bytes BytesOf(Ext v)
{
    Bytes b{};
    if (v == 0)
        return b;
    int exponent = 0;
    const Ext mantissa = std::frexp(std::fabs(v), &exponent);
    std::uint64_t bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 40)) - (std::uint64_t{1} << 39);
    if (v < 0)
        bits |= std::uint64_t{1} << 39;
    b[0] = static_cast<std::uint8_t>(exponent + 128);
    for (int i = 0; i < 5; ++i)
        b[1 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return b;
}

std::string Describe(Ext v)
{
    char text[96];
    if (Store(v) != v) {
        std::snprintf(text, sizeof text, "%.21Lg (not a 6-byte value)", v);
        return text;
    }
    const Bytes b = BytesOf(v);
    std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X %02X (%.15Lg)", b[0], b[1], b[2], b[3], b[4], b[5], v);
    return text;
}

Ext Tan(Ext u) { return std::sin(u) / std::cos(u); }

struct Values {
    Ext g, nu0, nu, phi, delta, x, h, t, r, e, tr, ts;
    Ext riseHour, riseMin, setHour, setMin;
};

void SplitMinutes(Ext minutes, Ext &hour, Ext &minute)
{
    hour = Store(std::trunc(minutes * 0.016666666666666666667L));
    minute = Store(std::trunc(minutes - hour * 60 + 0.5L));
    if (minute > 59) {
        hour = Store(hour + 1);
        minute = Store(minute - 60);
    }
}

// The steps, each store where the calculation keeps its value in a variable.
Values Model(int dayOffset, Ext latitude, Ext longitude)
{
    Values v{};
    const Ext g0 = 1.32455055443642777390778064727783203125L;
    v.g = Store(static_cast<Ext>(dayOffset) * 6.28318L * 0.002737778521772133045L);
    const auto trueAnomaly = [](Ext meanAnomaly) {
        const Ext product = Store(std::sqrt(1.0340086241965665935L) * Tan(meanAnomaly * 0.5L));
        return Store(std::atan(product) * 2);
    };
    v.nu0 = trueAnomaly(g0);
    v.nu = trueAnomaly(v.g);
    v.phi = Store(latitude * 3.14159L * 0.0055555555555555555554L);
    const Ext sinLongitude = std::sin(v.nu - v.nu0);
    const Ext declinationTangent = Store(Tan(0.40915L) * sinLongitude);
    v.delta = Store(std::atan(declinationTangent));
    v.x = Store(Tan(v.delta) / Tan(1.570795L - v.phi));
    if (v.x == 0) {
        v.h = 1.5707949999996344558894634246826171875L;
    } else {
        v.h = Store(std::atan(std::sqrt(1 - v.x * v.x) / v.x));
        if (v.h < 0)
            v.h = Store(v.h + 3.14159L);
    }
    v.h = Store(3.14159L - v.h);
    v.t = Store(v.h * 720 * 0.3183101550488765243L);
    const Ext cosPhi = std::cos(v.phi);
    const Ext cosDelta = std::cos(v.delta);
    v.r = Store(3.8L / (std::sin(v.h) * (cosDelta * cosPhi)));
    v.e = Store(std::sin(v.g * 2 + 3.56571L) * 9.8667L - std::sin(v.g) * 7.6667L);
    const Ext zoneShift = (longitude - 15) * 4;
    v.tr = Store(((720 - v.t) - v.r) - v.e - zoneShift);
    v.ts = Store(((v.t + 720) + v.r) - v.e - zoneShift);
    SplitMinutes(v.tr, v.riseHour, v.riseMin);
    SplitMinutes(v.ts, v.setHour, v.setMin);
    return v;
}

// The model itself against the figures that came with the calculation.
TEST(SolarStores, ModelHoldsTheGivenFigures)
{
    // g0 is step 2's g for day offset 77, and the quarter turn is a 6-byte value.
    EXPECT_EQ(Model(77, Store(48.66L), Store(19.14L)).g, 1.32455055443642777390778064727783203125L);
    EXPECT_EQ(Store(1.570795L), 1.5707949999996344558894634246826171875L);
    // Two of the preset towns' stored coordinates, as their bytes are given.
    EXPECT_EQ(BytesOf(Store(48.66L)), (Bytes{0x86, 0x3D, 0x0A, 0xD7, 0xA3, 0x42}));
    EXPECT_EQ(BytesOf(Store(18.62L)), (Bytes{0x85, 0x5C, 0x8F, 0xC2, 0xF5, 0x14}));
    EXPECT_EQ(BytesOf(Store(-1.5L)), (Bytes{0x81, 0, 0, 0, 0, 0xC0}));

    // Sliač on 21 June 2002, to ten decimals.
    const Values v = Model(sliac::kDayOffset, Store(48.66L), Store(19.14L));
    // In the order of sliac::kFigures.
    const Ext model[] = {v.g, v.nu0, v.nu, v.phi, v.delta, v.x, v.h, v.t, v.r, v.e, v.tr, v.ts};
    static_assert(std::size(model) == sliac::kFigures.size());
    for (std::size_t i = 0; i < sliac::kFigures.size(); ++i)
        EXPECT_NEAR(static_cast<double>(model[i]), static_cast<double>(sliac::kFigures[i].value), 0.51e-10)
            << sliac::kFigures[i].name;
    EXPECT_EQ(v.riseHour, sliac::kSunriseHour);
    EXPECT_EQ(v.riseMin, sliac::kSunriseMinute);
    EXPECT_EQ(v.setHour, sliac::kSunsetHour);
    EXPECT_EQ(v.setMin, sliac::kSunsetMinute);
}

struct PlaceRow {
    const char *name;
    Ext latitude, longitude;
};

// The ten preset towns and the corners of the accepted range.
const PlaceRow kPlaceRows[] = {
    {"Bratislava", 48.17L, 17.21L}, {"Košice", 48.66L, 21.24L}, {"Michalovce", 48.76L, 21.93L},
    {"Piešťany", 48.63L, 17.83L},   {"Poprad", 49.07L, 20.36L}, {"Prešov", 49.00L, 21.33L},
    {"Rožňava", 48.66L, 20.53L},    {"Sliač", 48.66L, 19.14L},  {"Štúrovo", 47.83L, 18.69L},
    {"Žilina", 49.23L, 18.62L},     {"35 N 0 E", 35, 0},        {"60 N 30 E", 60, 30},
    {"35 N 30 E", 35, 30},          {"60 N 0 E", 60, 0},
};

// Day offsets: 1 and 2 January (g below 0), 3 January (a sunset minute of 60
// for Sliač), winter days (X below 0, H corrected by a half turn), the
// equinox (X exactly 0), summer days (X above 0), and the last days of a
// common and of a leap year.
const int kDayOffsets[] = {-2, -1, 0, 1, 40, 76, 77, 78, 120, 163, 169, 200, 261, 300, 352, 362, 363};

TEST(SolarStores, EveryStoredValueBitForBitAgainstTheModel)
{
    struct Mismatch {
        int count = 0;
        std::string first;
    };
    std::map<std::string, Mismatch> mismatches;
    int runs = 0, zeroBranch = 0, halfTurnBranch = 0, plainBranch = 0, minuteCarry = 0, negativeG = 0;

    for (const PlaceRow &place : kPlaceRows) {
        for (int dayOffset : kDayOffsets) {
            const Ext latitude = Store(place.latitude);
            const Ext longitude = Store(place.longitude);
            const Values m = Model(dayOffset, latitude, longitude);

            sun::testing::FakeMainView unusedView; // the computation touches no window
            sun::SunCalculator c(unusedView);
            c.Latitude = rtl::Real48::Store(place.latitude);
            c.Longitude = rtl::Real48::Store(place.longitude);
            ASSERT_EQ(c.Latitude.bytes(), BytesOf(latitude)) << place.name;
            ASSERT_EQ(c.Longitude.bytes(), BytesOf(longitude)) << place.name;
            c.DayOffset = dayOffset;
            c.CalcSunTimes();
            const sun::SolarTrace &trace = c.LastTrace();
            ++runs;

            const struct {
                const char *name;
                Ext calculator, model;
            } values[] = {
                {"g", trace.g, m.g},
                {"nu0", trace.nu0, m.nu0},
                {"nu", trace.nu, m.nu},
                {"phi", trace.phi, m.phi},
                {"delta", trace.delta, m.delta},
                {"X", trace.x, m.x},
                {"H", trace.h, m.h},
                {"T", trace.t, m.t},
                {"R", trace.r, m.r},
                {"E", trace.e, m.e},
                {"tr", trace.tr, m.tr},
                {"ts", trace.ts, m.ts},
                {"SunriseHour", c.SunriseHour.Load(), m.riseHour},
                {"SunriseMin", c.SunriseMin.Load(), m.riseMin},
                {"SunsetHour", c.SunsetHour.Load(), m.setHour},
                {"SunsetMin", c.SunsetMin.Load(), m.setMin},
                {"Latitude on return", c.Latitude.Load(), latitude},
            };
            for (const auto &v : values) {
                // Equal as extended values, and the calculator's is a stored one.
                if (v.calculator == v.model && Store(v.calculator) == v.calculator)
                    continue;
                Mismatch &mm = mismatches[v.name];
                if (mm.count++ == 0)
                    mm.first = std::string(place.name) + ", day offset " + std::to_string(dayOffset) + ": calculator "
                               + Describe(v.calculator) + ", model " + Describe(v.model);
            }
            for (const Ext stored :
                 {c.SunriseHour.Load(), c.SunriseMin.Load(), c.SunsetHour.Load(), c.SunsetMin.Load()})
                EXPECT_EQ(stored, std::trunc(stored));

            zeroBranch += m.x == 0;
            halfTurnBranch += m.x < 0;
            plainBranch += m.x > 0;
            minuteCarry += std::trunc(m.tr - std::trunc(m.tr * 0.016666666666666666667L) * 60 + 0.5L) > 59
                           || std::trunc(m.ts - std::trunc(m.ts * 0.016666666666666666667L) * 60 + 0.5L) > 59;
            negativeG += m.g < 0;
        }
    }
    for (const auto &[name, mm] : mismatches)
        ADD_FAILURE() << name << " differs in " << mm.count << " of " << runs << " runs; first: " << mm.first;

    // Every branch of the steps was taken.
    EXPECT_GT(zeroBranch, 0);
    EXPECT_GT(halfTurnBranch, 0);
    EXPECT_GT(plainBranch, 0);
    EXPECT_GT(minuteCarry, 0);
    EXPECT_GT(negativeG, 0);
}

} // namespace
