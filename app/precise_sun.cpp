#include "precise_sun.h"

#include "delta_t.h"

#include <erfa.h>
#include <erfam.h>

#include <array>
#include <cmath>

namespace torvik {

namespace {

constexpr double kJulianDayOfUnixEpoch = 2440587.5;
constexpr double kHalfDay = 0.5;               // days
constexpr double kCrossingEnd = 0.01 / 86400;  // days: a hundredth of a second
constexpr double kTransitEnd = 1e-9;           // days
constexpr double kEarthRadius = 6378137;       // metres, equatorial
constexpr double kRiseSetHorizon = -50.0 / 60; // degrees: the centre at standard rise and set
constexpr long kMinutesPerDay = 24 * 60;
// Days between the noons whose places are computed in full. Interpolating
// over three of them puts the place within 0.3" of the full computation
// (0.03" at one day, 0.9" at three), a hundredth of a second of any time.
constexpr long kNodeSpacing = 2;
// Altitudes sampled in each half of a solar day, the transits among them: an
// hour apart, so a crossing and its way back are told apart where the Sun
// does not graze the altitude for hours.
constexpr int kSamplesPerHalf = 12;

double Radians(double degrees) { return degrees * ERFA_DD2R; }

long Minute(double jd, double dayStart) { return std::lround((jd - dayStart) * kMinutesPerDay); }

} // namespace

double GregorianJulianDay(const rtl::CivilDate &date)
{
    return kJulianDayOfUnixEpoch + double(rtl::DaysSinceUnixEpoch(date));
}

PreciseSun::PreciseSun(double latitude, double longitude)
    : latitude_(Radians(latitude)), longitude_(Radians(longitude)), sinLatitude_(std::sin(latitude_)),
      cosLatitude_(std::cos(latitude_))
{}

namespace {

// The Sun seen from the Earth at dynamical time `tt`: its direction (GCRS,
// with annual aberration) and distance, and the precession-nutation of the
// date (IAU 2006 precession with IAU 2000B nutation).
struct SunOfDate {
    double apparent[3];
    double distance;
    double rbpn[3][3];
    double epsa, deps; // mean obliquity, nutation in obliquity
};

SunOfDate SunAt(double tt)
{
    // The Earth's heliocentric and barycentric position and velocity
    // (VSOP2000, BCRS).
    double heliocentric[2][3], barycentric[2][3];
    eraEpv00(tt, 0, heliocentric, barycentric); // its warning outside 1900-2100 is measured, not fatal
    double toSun[3], direction[3];
    eraSxp(-1, heliocentric[0], toSun);
    SunOfDate sun;
    eraPn(toSun, &sun.distance, direction);
    double velocity[3];
    eraSxp(ERFA_AULT / ERFA_DAYSEC, barycentric[1], velocity); // in units of c
    const double speed = eraPm(velocity);
    eraAb(direction, velocity, sun.distance, std::sqrt(1 - speed * speed), sun.apparent);
    double dpsi, rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
    eraNut00b(tt, 0, &dpsi, &sun.deps);
    eraPn06(tt, 0, dpsi, sun.deps, &sun.epsa, rb, rp, rbp, rn, sun.rbpn);
    return sun;
}

// The Sun's apparent ecliptic longitude of the date at dynamical time `tt`,
// radians: its apparent direction on the true equator and equinox, turned by
// the true obliquity.
double ApparentLongitude(double tt)
{
    SunOfDate sun = SunAt(tt); // ERFA takes no const arrays
    double ofDate[3];
    eraRxp(sun.rbpn, sun.apparent, ofDate);
    const double obliquity = sun.epsa + sun.deps;
    return std::atan2(ofDate[1] * std::cos(obliquity) + ofDate[2] * std::sin(obliquity), ofDate[0]);
}

} // namespace

PreciseSun::Place PreciseSun::ApparentPlace(double jd)
{
    // Positions are taken at dynamical time.
    const double tt = jd + DeltaT(jd) / ERFA_DAYSEC;
    SunOfDate sun = SunAt(tt); // ERFA takes no const arrays
    // From the GCRS to the celestial intermediate system of the date, with
    // the CIO locator s.
    double x, y, toIntermediate[3][3];
    eraBpn2xy(sun.rbpn, &x, &y);
    eraC2ixys(x, y, eraS06(tt, 0, x, y), toIntermediate);
    double intermediate[3];
    eraRxp(toIntermediate, sun.apparent, intermediate);
    Place place;
    eraC2s(intermediate, &place.ra, &place.dec);
    place.ra = eraAnp(place.ra);
    place.distance = sun.distance;
    return place;
}

std::array<double, 4> EquinoxesAndSolstices(int year)
{
    std::array<double, 4> moments;
    for (int i = 0; i < 4; ++i) {
        // From about the 21st of March, June, September and December; the
        // Sun moves about 360° in a year.
        double jd = GregorianJulianDay({year, 3 + 3 * i, 21});
        for (int step = 0; step < 8; ++step) {
            const double tt = jd + DeltaT(jd) / ERFA_DAYSEC;
            jd -= eraAnpm(ApparentLongitude(tt) - i * ERFA_DPI / 2) / ERFA_D2PI * 365.2422;
        }
        moments[i] = jd;
    }
    return moments;
}

// The Sun's place at the local mean noon of the date with day number `day`
// (its Julian day at noon UT).
PreciseSun::Place PreciseSun::NoonPlace(long day)
{
    if (const auto found = noonPlaces_.find(day); found != noonPlaces_.end())
        return found->second;
    // A year is computed day by day: forget the days left behind.
    noonPlaces_.erase(noonPlaces_.begin(), noonPlaces_.lower_bound(day - 2 * kNodeSpacing));
    return noonPlaces_[day] = ApparentPlace(double(day) - longitude_ / ERFA_D2PI);
}

// The Sun's place at `jd` within a day of the local mean noon of `day`,
// interpolated between the places at three noons around it, as the standard
// rise and set method does (there over three consecutive days).
PreciseSun::Place PreciseSun::PlaceAt(double jd, long day)
{
    const long middle = day - (day % kNodeSpacing + kNodeSpacing) % kNodeSpacing;
    const Place before = NoonPlace(middle - kNodeSpacing), noon = NoonPlace(middle),
                after = NoonPlace(middle + kNodeSpacing);
    const double x = (jd - (double(middle) - longitude_ / ERFA_D2PI)) / kNodeSpacing;
    auto interpolate = [x](double y1, double y2, double y3) {
        const double a = y2 - y1, b = y3 - y2;
        return y2 + x / 2 * (a + b + x * (b - a));
    };
    // Right ascensions as one continuous angle through 0 h.
    const double raBefore = noon.ra + eraAnpm(before.ra - noon.ra);
    const double raAfter = noon.ra + eraAnpm(after.ra - noon.ra);
    return {interpolate(raBefore, noon.ra, raAfter), interpolate(before.dec, noon.dec, after.dec),
            interpolate(before.distance, noon.distance, after.distance)};
}

// The Sun's local hour angle at `jd` (UT, taken as UT1): the Earth rotation
// angle less the right ascension from the CIO, plus the longitude.
double PreciseSun::HourAngle(double jd, const Place &place) const
{
    return eraAnpm(eraEra00(jd, 0) + longitude_ - place.ra);
}

// The topocentric altitude of the Sun's centre at `jd`, degrees, without
// refraction.
double PreciseSun::Altitude(double jd, long day)
{
    const Place place = PlaceAt(jd, day);
    const double sinAltitude =
        sinLatitude_ * std::sin(place.dec) + cosLatitude_ * std::cos(place.dec) * std::cos(HourAngle(jd, place));
    const double cosAltitude = std::sqrt(std::fmax(0, 1 - sinAltitude * sinAltitude));
    // Seen from the surface, not the centre: the horizontal parallax.
    const double sinParallax = kEarthRadius / (place.distance * ERFA_DAU);
    return std::atan2(sinAltitude - sinParallax, cosAltitude) * ERFA_DR2D;
}

// The moment near `near` when the Sun's hour angle is `hourAngle`: 0 for the
// upper transit, pi for the lower one.
double PreciseSun::Transit(double near, long day, double hourAngle)
{
    double moment = near;
    for (int i = 0; i < 10; ++i) {
        // The hour angle grows by a turn in a solar day.
        const double step = eraAnpm(HourAngle(moment, PlaceAt(moment, day)) - hourAngle) / ERFA_D2PI;
        moment -= step;
        if (std::fabs(step) < kTransitEnd)
            break;
    }
    return moment;
}

// The moment in [from, to] where the altitude crosses `horizon`; the caller
// has checked that it is on different sides at the two ends. Regula falsi
// (Illinois) on the interpolated place, which costs no new position.
double PreciseSun::Crossing(double from, double to, double horizon, long day)
{
    double fFrom = Altitude(from, day) - horizon, fTo = Altitude(to, day) - horizon;
    int side = 0;
    while (to - from > kCrossingEnd) {
        double middle = (from * fTo - to * fFrom) / (fTo - fFrom);
        if (!(middle > from && middle < to))
            middle = (from + to) / 2;
        const double fMiddle = Altitude(middle, day) - horizon;
        if (fMiddle == 0)
            return middle;
        if ((fMiddle < 0) == (fFrom < 0)) {
            from = middle, fFrom = fMiddle;
            if (side == -1)
                fTo /= 2;
            side = -1;
        } else {
            to = middle, fTo = fMiddle;
            if (side == 1)
                fFrom /= 2;
            side = 1;
        }
        if (std::fabs(fMiddle) < 1e-7)
            return middle;
    }
    return (from + to) / 2;
}

PreciseDay PreciseSun::Day(const rtl::CivilDate &date, bool twilight)
{
    const double dayStart = GregorianJulianDay(date); // 0 h UT
    const long day = std::lround(dayStart + kHalfDay);
    const double meanNoon = double(day) - longitude_ / ERFA_D2PI;

    const double transit = Transit(meanNoon, day, 0);
    const double lowBefore = Transit(transit - kHalfDay, day, ERFA_DPI);
    const double lowAfter = Transit(transit + kHalfDay, day, ERFA_DPI);

    // The altitude through the solar day, from the lower transit before to
    // the one after, the upper transit among the samples. Within a half day
    // it changes one way only, except where the change of the declination
    // outweighs the daily swing (near the poles): there a crossing may lie
    // anywhere in the day, and the Sun may cross an altitude back and forth.
    std::array<double, 2 * kSamplesPerHalf + 1> moments, altitudes;
    for (int i = 0; i <= 2 * kSamplesPerHalf; ++i) {
        moments[i] = i <= kSamplesPerHalf ? lowBefore + (transit - lowBefore) * i / kSamplesPerHalf
                                          : transit + (lowAfter - transit) * (i - kSamplesPerHalf) / kSamplesPerHalf;
        altitudes[i] = Altitude(moments[i], day);
    }

    // Where the Sun crosses `horizon` between the samples, in the order of
    // the day: the minute, and whether it rises there.
    struct Crossed {
        long minute;
        bool rising;
    };
    struct Crossings {
        std::array<Crossed, 2 * kSamplesPerHalf> at;
        int count = 0;
    };
    auto crossingsOf = [&](double horizon) {
        Crossings found;
        for (int i = 0; i < 2 * kSamplesPerHalf; ++i) {
            const bool below = altitudes[i] < horizon, belowNext = altitudes[i + 1] < horizon;
            if (below != belowNext)
                found.at[found.count++] = {Minute(Crossing(moments[i], moments[i + 1], horizon, day), dayStart), below};
        }
        return found;
    };

    // The first rising crossing of `horizon` in the day (in the morning,
    // but near the poles it may come after noon), or the last setting one.
    // Where there is none, the Sun is on the same side of it since the day
    // began (for a rise) or until it ends (for a set).
    auto event = [&](const Crossings &crossings, double horizon, bool rising) {
        SunEvent result;
        for (int n = 0; n < crossings.count && !result.utcMinute; ++n) {
            const Crossed &crossed = crossings.at[rising ? n : crossings.count - 1 - n];
            if (crossed.rising == rising)
                result.utcMinute = crossed.minute;
        }
        if (!result.utcMinute) {
            // Above at the day's start (for a rise) or end (for a set).
            const double side = rising ? altitudes.front() : altitudes.back();
            result.none = side >= horizon ? NoEvent::AlwaysAbove : NoEvent::AlwaysBelow;
        }
        return result;
    };

    PreciseDay result;
    const Crossings horizon = crossingsOf(kRiseSetHorizon);
    result.sunrise = event(horizon, kRiseSetHorizon, true);
    result.sunset = event(horizon, kRiseSetHorizon, false);
    result.noon.utcMinute = Minute(transit, dayStart);
    // The day as it is printed: the minutes between the rounded crossings
    // the Sun spends above the horizon, from the lower transit before to the
    // one after; 24 h where it stays above.
    bool above = altitudes.front() >= kRiseSetHorizon;
    if (horizon.count > 0) {
        long from = Minute(lowBefore, dayStart);
        for (int n = 0; n < horizon.count; ++n) {
            if (above)
                result.dayLength += horizon.at[n].minute - from;
            from = horizon.at[n].minute, above = horizon.at[n].rising;
        }
        if (above)
            result.dayLength += Minute(lowAfter, dayStart) - from;
    } else if (above) {
        result.dayLength = kMinutesPerDay;
    }
    // A twilight's dawn and dusk from the same crossings of its depth.
    if (twilight)
        for (int i = 0; i < kTwilightCount / 2; ++i) {
            const double depth = -kTwilights[i].depth;
            const Crossings crossings = crossingsOf(depth);
            result.twilight[i] = event(crossings, depth, IsDawn(i));
            result.twilight[PartnerOf(i)] = event(crossings, depth, IsDawn(PartnerOf(i)));
        }
    return result;
}

} // namespace torvik
