/*
 * Holds TZ at Europe/Bratislava for the object's lifetime and restores the caller's value
 * afterwards. At turns a date and a UTC minute into a time_t, reads localtime_r's fields and
 * offset, and writes them as ISO 8601. RequireZoneData checks beforehand that the zone's file is
 * readable.
 */
#include "legal_time.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace torvik {

LegalTime::LegalTime()
{
    if (const char *zone = std::getenv("TZ"))
        savedZone_ = zone;
    setenv("TZ", "Europe/Bratislava", 1);
    // localtime_r need not reread TZ itself, so tzset makes the new zone take effect.
    tzset();
}

LegalTime::~LegalTime()
{
    if (savedZone_)
        setenv("TZ", savedZone_->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

LegalClock LegalTime::At(const rtl::CivilDate &date, long utcMinute) const
{
    // For example, 2 January 1970 at utcMinute 90 gives 86400 + 5400 = 91800 seconds.
    const std::time_t when =
        static_cast<std::time_t>(std::int64_t(rtl::DaysSinceUnixEpoch(date)) * 86400 + std::int64_t(utcMinute) * 60);
    std::tm local{};
    if (!localtime_r(&when, &local))
        return {};
    // The offset's size, with its sign written separately. For 3464 s: 3464/3600 = 0 hours,
    // 3464/60%60 = 57 minutes, and 44 seconds are left over.
    const long offset = local.tm_gmtoff < 0 ? -local.tm_gmtoff : local.tm_gmtoff;
    char text[64];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", local.tm_year + 1900,
                               local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                               local.tm_gmtoff < 0 ? '-' : '+', offset / 3600, offset / 60 % 60);
    // Seconds are appended only for an offset that is not a whole number of minutes, giving
    // "+00:57:44".
    if (offset % 60 != 0)
        std::snprintf(text + length, sizeof text - std::size_t(length), ":%02ld", offset % 60);
    return {local.tm_gmtoff, local.tm_zone ? local.tm_zone : "", text};
}

void LegalTime::RequireZoneData()
{
    const char *dir = std::getenv("TZDIR");
    const std::string file = std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/Europe/Bratislava";
    if (::access(file.c_str(), R_OK) != 0)
        throw MissingZoneData{"Chýbajú údaje časových pásiem (" + file
                              + "): zákonný čas Slovenska sa nedá určiť; nainštalujte balík tzdata."};
}

} // namespace torvik
