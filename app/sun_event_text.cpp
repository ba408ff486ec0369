/*
 * Turns the events and minute counts of sun_events.h into the Slovak words and script keys that
 * torvik-calc prints. Clock times are read with ClockAt, and OtherDayText appends the date
 * whenever that clock's day shift moves an event off its own date. For an event that does not
 * happen, the NoEvent reason picks both the sentence and the key; NoEventKey chooses between the
 * pair of keys each caller passes.
 */
#include "sun_event_text.h"

#include "calc_dates.h"
#include "calc_text.h"

#include <cmath>

namespace torvik {

namespace {

// The key of an event that does not happen: `above` where the Sun stays
// above its altitude all day, `below` where it stays below.
std::string NoEventKey(NoEvent none, const char *above, const char *below)
{
    switch (none) {
    case NoEvent::None: return {};
    case NoEvent::AlwaysAbove: return above;
    case NoEvent::AlwaysBelow: return below;
    }
    // Reached only for a value outside the three enumerators, which then also yields an empty key.
    return {};
}

} // namespace

std::string OtherDayText(const rtl::CivilDate &date, long dayShift)
{
    if (dayShift == 0)
        return {};
    const rtl::CivilDate other = AddDays(date, dayShift);
    // Day and month only, with no year, e.g. " (1.1.)".
    return " (" + std::to_string(other.day) + "." + std::to_string(other.month) + ".)";
}

std::string ClockText(const rtl::CivilDate &date, long utcMinute, int offset)
{
    // Example: utcMinute 1410 (23:30 UTC) on offset 1 becomes 1470, so dayShift 1 and minute 30,
    // giving "0:30" plus the next day's date.
    const Clock clock = ClockAt(utcMinute, offset);
    return std::to_string(clock.hour) + ":" + TwoDigits(clock.minute) + OtherDayText(date, clock.dayShift);
}

// For example, 970 minutes gives "16:10"; hours do not wrap at 24, so a polar day's 1440 reads
// "24:00".
std::string LengthText(long minutes) { return std::to_string(minutes / 60) + ":" + TwoDigits(minutes % 60); }

std::string DayLengthText(long minutes)
{
    return std::to_string(minutes / 60) + " hod. " + std::to_string(minutes % 60) + " min.";
}

std::string NoRiseAndSetText(NoEvent none)
{
    // Any reason other than AlwaysAbove, None included, gives the polar-night sentence.
    return none == NoEvent::AlwaysAbove ? "Slnko v tento deň nezapadá" : "Slnko v tento deň nevychádza";
}

std::string NoRiseOrSetText(NoEvent none, RiseOrSet which)
{
    const bool sunrise = which == RiseOrSet::Sunrise;
    const std::string name = sunrise ? "Východ Slnka" : "Západ Slnka";
    // As above, anything but AlwaysAbove is worded as the Sun staying below the horizon.
    if (none != NoEvent::AlwaysAbove)
        return name + " v tento deň nenastáva: Slnko zostáva celý deň pod horizontom";
    return name + " v tento deň nenastáva: "
           + (sunrise ? "Slnko je nad horizontom už od predošlého dňa"
                      : "Slnko zostáva nad horizontom až do nasledujúceho dňa");
}

std::string NoTwilightText(NoEvent none, int twilight, bool wholeDay)
{
    const TwilightKind &kind = kTwilights[twilight];
    const std::string depth = std::to_string(kind.depth) + "°";
    // A missing dawn concerns the night before the date and a missing dusk the night after, since
    // IsDawn splits kTwilights in half.
    const std::string night = wholeDay ? "" : IsDawn(twilight) ? " v noci pred týmto dňom" : " v noci po tomto dni";
    return std::string(kind.name) + " v tento deň nenastáva: "
           + (none == NoEvent::AlwaysAbove ? "Slnko" + night + " neklesne viac ako " + depth + " pod horizont"
                                           : "Slnko zostáva celý deň viac ako " + depth + " pod horizontom");
}

std::string NoRiseOrSetKey(NoEvent none) { return NoEventKey(none, "polar_day", "polar_night"); }

std::string NoTwilightKey(NoEvent none) { return NoEventKey(none, "no_dark_night", "no_twilight"); }

std::string PlaceDescription(const SunTable &table)
{
    // South and west in words, not as a minus before a northern latitude.
    const std::string coordinates =
        CoordinateText(std::fabs(table.latitude)) + (table.latitude < 0 ? " j.z.š., " : " s.z.š., ")
        + CoordinateText(std::fabs(table.longitude)) + (table.longitude < 0 ? " z.z.d." : " v.z.d.");
    return table.placeName.empty() ? coordinates : table.placeName + " (" + coordinates + ")";
}

} // namespace torvik
