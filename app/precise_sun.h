// Sunrise, sunset and twilight from the libnova astronomy library, for any
// place on Earth. Only torvik-calc uses it; the window keeps its own model.
#pragma once

#include "calc_table.h"
#include "rtl/civil_date.h"

namespace torvik {

struct PreciseDay {
    SunEvent sunrise, sunset;
    std::array<SunEvent, kTwilightCount> twilight;  // in the order of kTwilights
};

/// The events of the solar day of `date` at the place (latitude -90..90,
/// longitude -180..180 east positive): the morning events in the half day
/// before the Sun's transit near local mean noon, the evening events in the
/// half day after it. Rise and set are those of the Sun's upper limb with
/// standard refraction (altitude of the centre -0.8333°); twilights are
/// geometric depressions of 6°, 12° and 18°. Times are rounded to the
/// nearest minute.
PreciseDay PreciseSunTimes(const rtl::CivilDate &date, double latitude, double longitude);

} // namespace torvik
