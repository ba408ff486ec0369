#include "civil_date.h"

#include <chrono>
#include <ctime>

namespace rtl {

bool IsValidDate(int year, int month, int day)
{
    using namespace std::chrono;
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    return year_month_day{std::chrono::year{year}, std::chrono::month{unsigned(month)}, std::chrono::day{unsigned(day)}}
        .ok();
}

std::int32_t DayOfWeek(int year, int month, int day)
{
    using namespace std::chrono;
    const weekday wd{sys_days{std::chrono::year{year} / month / day}};
    return static_cast<std::int32_t>(wd.c_encoding()) + 1; // c_encoding: 0 = Sunday
}

CivilDate Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace rtl
