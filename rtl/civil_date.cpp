/*
 * Converts CivilDate through std::chrono's civil calendar: IsValidDate checks the fields,
 * DaysSinceUnixEpoch turns a valid date into a sys_days count, DayOfWeek is worked out from that
 * count, and Today reads the local date with localtime_r.
 */
#include "civil_date.h"

#include <chrono>
#include <ctime>

namespace rtl {

bool IsValidDate(const CivilDate &date)
{
    using namespace std::chrono;
    // Ranges are checked first, so negative fields never reach the unsigned casts; 30 February
    // passes here and is rejected by ok().
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
        return false;
    return year_month_day{std::chrono::year{date.year}, std::chrono::month{unsigned(date.month)},
                          std::chrono::day{unsigned(date.day)}}
        .ok();
}

long DaysSinceUnixEpoch(const CivilDate &date)
{
    using namespace std::chrono;
    const sys_days day{std::chrono::year{date.year} / std::chrono::month{unsigned(date.month)}
                       / std::chrono::day{unsigned(date.day)}};
    return long(day.time_since_epoch().count());
}

std::int32_t DayOfWeek(const CivilDate &date)
{
    using namespace std::chrono;
    const weekday wd{sys_days{days{DaysSinceUnixEpoch(date)}}};
    // Saturday: c_encoding 6, plus 1, gives 7.
    return static_cast<std::int32_t>(wd.c_encoding()) + 1; // c_encoding: 0 = Sunday
}

CivilDate Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace rtl
