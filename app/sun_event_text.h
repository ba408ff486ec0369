// How torvik-calc says the events of a day: times on a clock, lengths of
// the day, and for an event that does not happen a Slovak sentence for
// people and a key for scripts.
#pragma once

#include "rtl/civil_date.h"
#include "sun_events.h"

#include <string>

namespace torvik {

/// " (D.M.)" of the day `dayShift` days after `date`; empty for no shift.
std::string OtherDayText(const rtl::CivilDate &date, long dayShift);

/// Clock text H:MM in UTC shifted by `offset` hours, with the date D.M.
/// appended when the event falls on another day than `date`.
std::string ClockText(const rtl::CivilDate &date, long utcMinute, int offset);

/// "16:10": a length in minutes as hours and minutes.
std::string LengthText(long minutes);

/// "16 hod. 10 min.": a length in minutes in words.
std::string DayLengthText(long minutes);

/// The two events of the day the window shows.
enum class RiseOrSet { Sunrise, Sunset };

/// The words for a day without sunrise and sunset, both missing for the
/// same reason: "Slnko v tento deň nezapadá" (polar day) or "... nevychádza"
/// (polar night).
std::string NoRiseAndSetText(NoEvent none);

/// The words for a sunrise or a sunset that does not happen while the other
/// one does: they name the event and never deny its partner.
std::string NoRiseOrSetText(NoEvent none, RiseOrSet which);

/// The words for twilight boundary `twilight` (an index of kTwilights) that
/// does not happen. `wholeDay`: its partner is missing for the same reason,
/// and the words speak of the whole day; otherwise they name the night they
/// concern.
std::string NoTwilightText(NoEvent none, int twilight, bool wholeDay);

/// The same for scripts: "polar_day" or "polar_night" for a sunrise or a
/// sunset; empty when the event happens.
std::string NoRiseOrSetKey(NoEvent none);

/// "no_dark_night" (the Sun never sinks that far) or "no_twilight" (it stays
/// farther down all day) for a twilight boundary; empty when it happens.
std::string NoTwilightKey(NoEvent none);

/// The table's place in words: "Sliač (48.66 s.z.š., 19.14 v.z.d.)", or
/// only the coordinates for a place without a name.
std::string PlaceDescription(const SunTable &table);

} // namespace torvik
