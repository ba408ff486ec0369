// What torvik-calc computes for a day at a place: sunrise, sunset, solar
// noon and the six twilight boundaries, each a moment or the reason it does
// not happen; a day of them, a year of days, and the clocks a moment is read
// on. The commands fill these, the writers (calc_table, calc_ics, calc_svg)
// and the words (sun_event_text) read them.
#pragma once

#include "rtl/civil_date.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace torvik {

/// Why an event has no time on a day: the Sun stays above, or below, the
/// altitude that defines it all day long.
enum class NoEvent { None, AlwaysAbove, AlwaysBelow };

/// One event of a day: its time in whole minutes from 0 h UTC of the day's
/// date (it may fall on the day before or after, far from Central Europe),
/// or the reason why there is none.
struct SunEvent {
    std::optional<long> utcMinute;
    NoEvent none = NoEvent::None;
};

/// Whether neither of two events happens, for the same reason.
inline bool BothMissing(const SunEvent &morning, const SunEvent &evening)
{
    return morning.none != NoEvent::None && morning.none == evening.none;
}

/// The twilight boundaries in the order of the day, the indices of
/// kTwilights and SunDay::twilight: astronomical, nautical and civil dawn
/// begin; civil, nautical and astronomical dusk end.
// clang-format off
enum TwilightBoundary {
    kAstronomicalDawn, kNauticalDawn, kCivilDawn,
    kCivilDusk, kNauticalDusk, kAstronomicalDusk, kTwilightCount
};
// clang-format on

struct TwilightKind {
    const char *key;       // CSV and JSON name
    const char *name;      // as the theory window names the twilights
    const char *shortName; // its table column
    int depth;             // degrees of the Sun below the horizon
};

inline constexpr std::array<TwilightKind, kTwilightCount> kTwilights = {{
    {"astronomical_dawn", "Začiatok astronomického brieždenia", "astronomické brieždenie", 18},
    {"nautical_dawn", "Začiatok nautického brieždenia", "nautické brieždenie", 12},
    {"civil_dawn", "Začiatok občianskeho brieždenia", "občianske brieždenie", 6},
    {"civil_dusk", "Koniec občianskeho súmraku", "občiansky súmrak", 6},
    {"nautical_dusk", "Koniec nautického súmraku", "nautický súmrak", 12},
    {"astronomical_dusk", "Koniec astronomického súmraku", "astronomický súmrak", 18},
}};

/// Whether twilight boundary `twilight` (an index of kTwilights) is a dawn.
constexpr bool IsDawn(int twilight) { return twilight < kTwilightCount / 2; }

/// The other end of the same twilight: civil dawn's is civil dusk.
constexpr int PartnerOf(int twilight) { return kTwilightCount - 1 - twilight; }

struct SunDay {
    rtl::CivilDate date;
    std::string weekday;     // Slovak name, as the window shows it
    int dayOfYear = 0;       // as the window counts it
    bool summerTime = false; // the window shows SELČ on this day
    SunEvent sunrise, sunset;
    SunEvent noon;      // solar noon, accurate tables only
    long dayLength = 0; // minutes, accurate tables only
    std::array<SunEvent, kTwilightCount> twilight;
};

struct SunTable {
    std::string placeName; // a town's name; empty for typed coordinates
    std::string placeKey;  // stable ASCII key of the place, for UIDs
    double latitude = 0, longitude = 0;
    int year = 0;
    bool accurate = false; // computed by the astronomy library
    bool withTwilight = false;
    bool oneDay = false; // `sun --format`: a day, not a year
    std::vector<SunDay> days;
};

/// The clocks the window shows, as hours ahead of UTC: UTC itself, SEČ
/// (Central European time) and SELČ (Central European summer time).
inline constexpr int kUtcOffset = 0, kCetOffset = 1, kCestOffset = 2;

/// The clock's name as the window writes it: "UTC", "SEČ" or "SELČ".
constexpr const char *ClockName(int offset)
{
    return offset == kCestOffset ? "SELČ" : offset == kCetOffset ? "SEČ" : "UTC";
}

/// An event read on a clock: the hour and minute, and the days from its
/// date to the day it falls on there.
struct Clock {
    long dayShift, hour, minute;
};

/// The event at `utcMinute` read on the clock `offset` hours ahead of UTC.
constexpr Clock ClockAt(long utcMinute, int offset)
{
    constexpr long kMinutesPerDay = 24 * 60;
    const long minute = utcMinute + offset * 60;
    // Rounded down, also before 0 h.
    const long dayShift = minute / kMinutesPerDay - (minute % kMinutesPerDay < 0 ? 1 : 0);
    const long inDay = minute - dayShift * kMinutesPerDay;
    return {dayShift, inDay / 60, inDay % 60};
}

} // namespace torvik
