// torvik-calc's picture of a year: the days across, the hours of the day up,
// sunrise and sunset as curves over the shaded day, the twilights as bands.
#pragma once

#include "sun_events.h"

#include <ostream>

namespace torvik {

/// Writes the table as an SVG picture. Each column is the solar day of its
/// date at the place, from about local midnight to the next, on the SEČ
/// clock, so nothing is drawn twice and no curve wraps round at midnight.
void WriteSunSvg(const SunTable &table, std::ostream &out);

} // namespace torvik
