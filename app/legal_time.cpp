#include "legal_time.h"

#include <cstdlib>
#include <ctime>

namespace torvik {

LegalTime::LegalTime()
{
    if (const char *zone = std::getenv("TZ"))
        savedZone_ = zone;
    setenv("TZ", "Europe/Bratislava", 1);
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

long LegalTime::OffsetAt(std::int64_t unixSeconds) const
{
    const std::time_t when = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&when, &local))
        return 0;
    return local.tm_gmtoff;
}

} // namespace torvik
