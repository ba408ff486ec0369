// torvik-calc's tables: a year of sunrises and sunsets, and a range of Easter
// Sundays, written as tab-separated text, CSV, JSON or iCalendar (and the
// year as an SVG picture, calc_svg.h).
#pragma once

#include "rtl/civil_date.h"

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

enum class Format { Tsv, Csv, Json, Ics, Svg };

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

/// The twilight boundaries in the order of the day: astronomical, nautical and
/// civil dawn begin; civil, nautical and astronomical dusk end.
inline constexpr int kTwilightCount = 6;

struct TwilightKind {
    const char *key;       // CSV and JSON name
    const char *name;      // as the theory window names the twilights
    const char *shortName; // its table column
    int depth;             // degrees of the Sun below the horizon
};
extern const std::array<TwilightKind, kTwilightCount> kTwilights;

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
    std::vector<SunDay> days;
};

struct EasterRow {
    int year = 0;
    rtl::CivilDate date;
    std::string text; // the result window's second line, "31. marca"
};

/// An event on a clock `offset` hours from UTC: the hour and minute, and the
/// days from its date to the day it falls on there.
struct Clock {
    long dayShift, hour, minute;
};
Clock ClockAt(long utcMinute, int offset);

/// " (D.M.)" of the day `dayShift` days after `date`; empty for no shift.
std::string OtherDayText(const rtl::CivilDate &date, long dayShift);

/// Clock text H:MM in UTC shifted by `offset` hours, with the date D.M.
/// appended when the event falls on another day than `date`.
std::string ClockText(const rtl::CivilDate &date, long utcMinute, int offset);

/// Events of a day that come in pairs, morning and evening: sunrise and
/// sunset, and the twilights, 0..5 in the order of kTwilights (the pairs are
/// i and kTwilightCount - 1 - i).
inline constexpr int kSunrise = -1, kSunset = -2;

/// The words for an event of the day that does not happen. `wholeDay`: its
/// partner is missing for the same reason, and the words speak of the whole
/// day ("Slnko v tento deň nezapadá" stands for both sunrise and sunset);
/// otherwise they name the event and the night it concerns, so they never
/// deny its partner.
std::string NoEventText(NoEvent none, int event, bool wholeDay);

/// Whether neither of two events happens, for the same reason.
bool BothMissing(const SunEvent &morning, const SunEvent &evening);

/// "16:10": a length in minutes as hours and minutes.
std::string LengthText(long minutes);

/// "16 hod. 10 min.": a length in minutes in words.
std::string DayLengthText(long minutes);

/// The same for scripts: "polar_day" or "polar_night" for rise and set;
/// "no_dark_night" (the Sun never sinks that far) or "no_twilight" (it stays
/// farther down all day) for a twilight; empty when the event happens.
std::string NoEventKey(NoEvent none, int twilight);

/// SOURCE_DATE_EPOCH as reproducible builds define it: a decimal count of
/// seconds since 1970-01-01 0:00 UTC, optionally negative, within the years
/// 1 to 9999 that an iCalendar date can hold; nullopt for any other text.
std::optional<std::int64_t> ReadSourceDateEpoch(std::string_view text);

/// A setting of the environment that cannot be used: the message to show.
struct BadSetting {
    std::string message;
};

/// Writes the table. The iCalendar form throws BadSetting for a
/// SOURCE_DATE_EPOCH that cannot be used.
void WriteSunTable(const SunTable &table, Format format, std::ostream &out);
void WriteEasterTable(const std::vector<EasterRow> &rows, Format format, std::ostream &out);

} // namespace torvik
