// Sunrise, sunset, solar noon and twilight for any place on Earth, from the
// Sun's apparent place of the date (ERFA, with ΔT of delta_t.h). Only
// torvik-calc uses it; the window keeps its own model.
#pragma once

#include "rtl/civil_date.h"
#include "sun_events.h"

#include <array>
#include <map>

namespace torvik {

/// The years whose dates the accurate computation takes: those where it has
/// been checked against two independent ephemerides that agree there.
inline constexpr int kFirstPreciseYear = 1;
inline constexpr int kLastPreciseYear = 2500;

struct PreciseDay {
    SunEvent sunrise, sunset;
    SunEvent noon; // the Sun's upper transit
    /// Minutes the Sun's upper limb is above the horizon in the solar day,
    /// between the rounded crossings: sunset minus sunrise; from or to the
    /// lower transit on a day with only one of them; 24 h of polar day, 0 of
    /// polar night.
    long dayLength = 0;
    std::array<SunEvent, kTwilightCount> twilight; // in the order of kTwilights
};

/// The Julian day of 0 h UT of a date of the proleptic Gregorian calendar
/// (the calendar of every date torvik-calc prints, before 1582 too).
double GregorianJulianDay(const rtl::CivilDate &date);

/// The moments (Julian days, UT) at which the Sun's apparent ecliptic
/// longitude of the date is 0°, 90°, 180° and 270° in the Gregorian `year`:
/// the March equinox, the June solstice, the September equinox and the
/// December solstice.
std::array<double, 4> EquinoxesAndSolstices(int year);

/// Computes the events of days at one place. Keeps the Sun's places at local
/// mean noons it has computed, since neighbouring days share them.
class PreciseSun {
public:
    /// Latitude -90..90, longitude -180..180 east positive.
    PreciseSun(double latitude, double longitude);

    /// The events of the solar day of `date` (a date of the years
    /// kFirstPreciseYear..kLastPreciseYear), from the Sun's lower transit
    /// before its upper transit near local mean noon to the one after: the
    /// first rise (or dawn) of the day, in the morning half but near the
    /// poles wherever the Sun crosses the altitude, and the last set (or
    /// dusk), in the evening half but near the poles anywhere. Rise and set are
    /// those of the Sun's upper limb with standard refraction (the centre
    /// 0.8333° below the horizon); twilights are geometric depressions of the
    /// centre by 6°, 12° and 18°, searched only when `twilight`. Times are
    /// rounded to the nearest minute.
    PreciseDay Day(const rtl::CivilDate &date, bool twilight);

private:
    /// The Sun's apparent place: right ascension from the celestial
    /// intermediate origin and declination, radians, and distance, au.
    struct Place {
        double ra, dec, distance;
    };
    static Place ApparentPlace(double jd);
    Place NoonPlace(long day);
    Place PlaceAt(double jd, long day);
    double HourAngle(double jd, const Place &place) const;
    double Altitude(double jd, long day);
    double Transit(double near, long day, double hourAngle);
    double Crossing(double from, double to, double horizon, long day);

    double latitude_, longitude_; // radians
    double sinLatitude_, cosLatitude_;
    std::map<long, Place> noonPlaces_; // by the day number of a date
};

} // namespace torvik
