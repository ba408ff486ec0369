// Sunrise and sunset: a closed-form model with the program's own constants.
// The steps keep their order and every store is visible, because the 6-byte
// rounding between them is part of the result.
#include "sun_calculator.h"

#include "rtl/xmath.h"

#include <cmath>

namespace sun {

namespace {

using rtl::Extended;
using rtl::Real48;

// Extended-precision constants: each the long double nearest to the decimal.
constexpr Extended kFullTurn = 6.28318L;                           // not 2*pi
constexpr Extended kPerAnomalisticYear = 0.002737778521772133045L; // 1 / 365.259641 days
constexpr Extended kEccentricityRatio = 1.0340086241965665935L;    // 1.01672 / 0.98328
constexpr Extended kHalfTurn = 3.14159L;                           // the program's pi, not M_PI
constexpr Extended kPerHalfDegreeTurn = 0.0055555555555555555554L; // 1 / 180
constexpr Extended kObliquity = 0.40915L;                          // radians
constexpr Extended kQuarterTurn = 1.570795L;                       // half of 3.14159
constexpr Extended kPerHalfTurn = 0.3183101550488765243L;          // 1 / 3.14159
constexpr Extended kHorizonMinutes = 3.8L;                         // horizon correction numerator
constexpr Extended kEotPhase = 3.56571L;                           // radians
constexpr Extended kEotHalfYearly = 9.8667L;                       // minutes
constexpr Extended kEotYearly = 7.6667L;                           // minutes
constexpr Extended kPerMinuteHour = 0.016666666666666666667L;      // 1 / 60, slightly above

// Single-precision constants: exact.
constexpr Extended kHalf = 0.5L;
constexpr Extended kTwo = 2.0L;
constexpr Extended kHalfDayMinutes = 720.0L;
constexpr Extended kZoneMeridian = 15.0L; // degrees east
constexpr Extended kMinutesPerDegree = 4.0L;
constexpr Extended kMinutesPerHour = 60.0L;
constexpr Extended kLastMinute = 59.0L;

// 6-byte constants, given by their exact binary values.
// g for day offset 77, computed as in step 2 and stored.
constexpr Extended kVernalAnomaly = 1.32455055443642777390778064727783203125L;
// 1.570795 as a 6-byte real: the hour angle when X is exactly 0.
constexpr Extended kQuarterTurn48 = 1.5707949999996344558894634246826171875L;

// True anomaly from a mean anomaly, with the intermediate store.
Real48 TrueAnomaly(const Real48 &meanAnomaly)
{
    const Real48 halfTangent = Real48::Store(rtl::Sqrt(kEccentricityRatio) * rtl::Tan(meanAnomaly.Load() * kHalf));
    return Real48::Store(std::atan(halfTangent.Load()) * kTwo);
}

// Hour and minute of a time in minutes, the minute rounded to nearest.
void SplitMinutes(const Real48 &minutes, Real48 &hour, Real48 &minute)
{
    hour = Real48::Store(rtl::IntPart(minutes.Load() * kPerMinuteHour));
    minute = Real48::Store(rtl::IntPart(minutes.Load() - hour.Load() * kMinutesPerHour + kHalf));
    if (minute.Load() > kLastMinute) { // only 60 can occur
        hour = Real48::Store(hour.Load() + 1);
        minute = Real48::Store(minute.Load() - kMinutesPerHour);
    }
}

} // namespace

void SunCalculator::CalcSunTimes()
{
    // Step 1: g0 is exact in a 6-byte real.
    const Real48 g0 = Real48::Store(kVernalAnomaly);
    // Step 2: mean anomaly of the day, counted from 3 January.
    const Real48 g = Real48::Store(static_cast<Extended>(DayOffset) * kFullTurn * kPerAnomalisticYear);
    // Steps 3 and 4: true anomalies; nu in (-pi, pi).
    const Real48 nu0 = TrueAnomaly(g0);
    const Real48 nu = TrueAnomaly(g);

    // Step 5: Latitude holds radians until step 15; every way out restores it.
    const Real48 keptLatitude = Latitude;
    struct RestoreLatitude {
        Real48 &latitude;
        const Real48 &kept;
        ~RestoreLatitude() { latitude = kept; }
    } restore{Latitude, keptLatitude};
    Latitude = Real48::Store(Latitude.Load() * kHalfTurn * kPerHalfDegreeTurn);

    // Step 6: sine of the ecliptic longitude from the vernal equinox.
    const Extended sinLongitude = std::sin(nu.Load() - nu0.Load());
    // Step 7: declination.
    const Real48 declinationTangent = Real48::Store(rtl::Tan(kObliquity) * sinLongitude);
    const Real48 delta = Real48::Store(std::atan(declinationTangent.Load()));
    // Step 8.
    const Extended tanDelta = rtl::Tan(delta.Load());
    // Step 9: minus the cosine of the hour angle.
    const Real48 x = Real48::Store(rtl::Divide(tanDelta, rtl::Tan(kQuarterTurn - Latitude.Load())));

    // Polar day or night: no sunrise, and the arc cosine below is undefined.
    if (std::fabs(x.Load()) >= 1)
        throw rtl::FloatInvalidOperation();

    // Step 10: arc cosine of X through the arctangent; H in [0, 3.14159].
    Real48 h;
    if (x.Load() == 0) {
        h = Real48::Store(kQuarterTurn48);
    } else {
        h = Real48::Store(std::atan(rtl::Divide(rtl::Sqrt(1 - x.Load() * x.Load()), x.Load())));
        if (h.Load() < 0)
            h = Real48::Store(h.Load() + kHalfTurn);
    }
    // Step 11: hour angle of sunrise and sunset.
    h = Real48::Store(kHalfTurn - h.Load());
    // Step 12: half the day, minutes.
    const Real48 t = Real48::Store(h.Load() * kHalfDayMinutes * kPerHalfTurn);
    // Step 13: horizon correction, minutes; cos(phi) first, then cos(delta).
    const Extended cosPhi = std::cos(Latitude.Load());
    const Extended cosDelta = std::cos(delta.Load());
    const Real48 r = Real48::Store(rtl::Divide(kHorizonMinutes, std::sin(h.Load()) * (cosDelta * cosPhi)));
    // Step 14: equation of time, minutes.
    const Real48 e =
        Real48::Store(std::sin(g.Load() * kTwo + kEotPhase) * kEotHalfYearly - std::sin(g.Load()) * kEotYearly);
    const Real48 phi = Latitude;
    // Step 15: degrees again, exactly.
    Latitude = keptLatitude;

    // Steps 16 and 17: minutes after midnight, Central European time.
    const Extended zoneShift = (Longitude.Load() - kZoneMeridian) * kMinutesPerDegree;
    const Real48 tr = Real48::Store(((kHalfDayMinutes - t.Load()) - r.Load()) - e.Load() - zoneShift);
    const Real48 ts = Real48::Store(((t.Load() + kHalfDayMinutes) + r.Load()) - e.Load() - zoneShift);

    lastTrace_ = {g, nu0, nu, phi, delta, x, h, t, r, e, tr, ts};

    // Steps 18 and 19.
    SplitMinutes(tr, SunriseHour, SunriseMin);
    SplitMinutes(ts, SunsetHour, SunsetMin);
}

SolarTrace SunCalculator::LastTrace() const
{
    const StoredTrace &s = lastTrace_;
    return {s.g.Load(), s.nu0.Load(), s.nu.Load(), s.phi.Load(), s.delta.Load(), s.x.Load(),
            s.h.Load(), s.t.Load(),   s.r.Load(),  s.e.Load(),   s.tr.Load(),    s.ts.Load()};
}

} // namespace sun
