// The legal time of Slovakia at an instant, as calendar programs there show
// it: from the system's time-zone data, never from a rule written here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace torvik {

/// Reads the offsets of Europe/Bratislava through localtime_r, with the
/// zone in TZ for the object's lifetime (the program has a single thread).
class LegalTime {
public:
    /// Puts Europe/Bratislava into TZ, keeping the caller's setting.
    LegalTime();

    /// Seconds east of UTC at `unixSeconds` (seconds since 1970-01-01 UTC):
    /// 3600 in SEČ, 7200 in SELČ, other values in other times (local mean
    /// time before 1891), 0 without the zone's data.
    long OffsetAt(std::int64_t unixSeconds) const;

    /// Puts the caller's TZ back. One object, one restore: not copied.
    ~LegalTime();
    LegalTime(const LegalTime &) = delete;
    LegalTime &operator=(const LegalTime &) = delete;

private:
    std::optional<std::string> savedZone_;
};

} // namespace torvik
