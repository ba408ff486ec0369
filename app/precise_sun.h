// Sunrise, sunset and twilight from the libnova astronomy library, for any
// place on Earth. Only torvik-calc uses it; the window keeps its own model.
#pragma once

#include "calc_table.h"
#include "rtl/civil_date.h"

#include <map>

namespace torvik {

struct PreciseDay {
    SunEvent sunrise, sunset;
    std::array<SunEvent, kTwilightCount> twilight; // in the order of kTwilights
};

/// Computes the events of days at one place. Keeps the Sun's positions it
/// has asked libnova for, since neighbouring days share most of them.
class PreciseSun {
public:
    /// Latitude -90..90, longitude -180..180 east positive.
    PreciseSun(double latitude, double longitude) : latitude_(latitude), longitude_(longitude) {}

    /// The events of the solar day of `date`: the morning events in the half
    /// day before the Sun's transit near local mean noon, the evening events
    /// in the half day after it. Rise and set are those of the Sun's upper
    /// limb with standard refraction (altitude of the centre -0.8333°);
    /// twilights are geometric depressions of 6°, 12° and 18°. Times are
    /// rounded to the nearest minute.
    PreciseDay Day(const rtl::CivilDate &date);

    /// The Sun's apparent right ascension and declination (degrees) at `jd`
    /// (UT), from libnova, remembered to about a tenth of a second.
    std::pair<double, double> Position(double jd);

private:
    double Altitude(double jd);
    double Bisect(double from, double to, double horizon);
    SunEvent Crossing(double from, double horizon, bool rising, double dayStart);

    double latitude_, longitude_;
    std::map<long long, std::pair<double, double>> positions_;
};

} // namespace torvik
