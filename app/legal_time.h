// The legal time of Slovakia at an instant, as calendar programs there show
// it: from the system's time-zone data, never from a rule written here.
#pragma once

#include "rtl/civil_date.h"

#include <cstdint>
#include <optional>
#include <string>

namespace torvik {

/// The system's time-zone data for Europe/Bratislava is missing: a result
/// that needs the legal time is not written at all, rather than without it.
struct MissingZoneData {
    std::string message;
};

/// The legal time at an instant: seconds east of UTC (3600 in SEČ, 7200 in
/// SELČ, other values in local mean time before 1891), the zone's
/// abbreviation there ("CET", "CEST", "LMT") and the time in ISO 8601 with
/// its offset ("2027-03-29T06:30:00+02:00"; local mean time's offset with
/// its seconds, "+00:57:44"). Empty, offset 0, without the zone's data.
struct LegalClock {
    long offset = 0;
    std::string zone;
    std::string iso;
};

/// Reads the offsets of Europe/Bratislava through localtime_r, with the
/// zone in TZ for the object's lifetime (the program has a single thread).
class LegalTime {
public:
    /// Puts Europe/Bratislava into TZ, keeping the caller's setting.
    LegalTime();

    /// The legal time at `utcMinute` minutes from 0 h UTC of `date`.
    LegalClock At(const rtl::CivilDate &date, long utcMinute) const;

    /// Throws MissingZoneData unless the zone's file is where the C library
    /// looks for it ($TZDIR, else /usr/share/zoneinfo): without it the
    /// library silently reads every instant as UTC.
    static void RequireZoneData();

    /// Puts the caller's TZ back. One object, one restore: not copied.
    ~LegalTime();
    LegalTime(const LegalTime &) = delete;
    LegalTime &operator=(const LegalTime &) = delete;

private:
    std::optional<std::string> savedZone_;
};

} // namespace torvik
