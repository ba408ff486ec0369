#include "precise_sun.h"

#include <libnova/julian_day.h>
#include <libnova/rise_set.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <cmath>

namespace torvik {

namespace {

constexpr double kHalfDay = 0.5;                 // days
constexpr double kHalfMinute = 0.5 / 1440;       // days
constexpr double kBisectionEnd = 0.05 / 86400;   // days: a twentieth of a second

// The Sun's altitude above the horizon, degrees, at `jd` (UT), from libnova's
// apparent solar position and its horizontal coordinates.
double Altitude(double jd, ln_lnlat_posn &observer)
{
    ln_equ_posn equatorial{};
    ln_get_solar_equ_coords(jd, &equatorial);
    ln_hrz_posn horizontal{};
    ln_get_hrz_from_equ(&equatorial, &observer, jd, &horizontal);
    return horizontal.alt;
}

// The moment in [from, to] where the altitude crosses `horizon`, rising when
// `rising`. The caller has checked that it crosses.
double Bisect(double from, double to, double horizon, bool rising, ln_lnlat_posn &observer)
{
    while (to - from > kBisectionEnd) {
        const double middle = (from + to) / 2;
        if ((Altitude(middle, observer) < horizon) == rising)
            from = middle;
        else
            to = middle;
    }
    return (from + to) / 2;
}

// One crossing of `horizon` in the half day [from, from + 0.5], whose ends are
// (near) the Sun's lower and upper culmination (`rising`) or upper and lower.
SunEvent Crossing(double from, double horizon, bool rising, double dayStart, ln_lnlat_posn &observer)
{
    const double to = from + kHalfDay;
    const double low = Altitude(rising ? from : to, observer);
    const double high = Altitude(rising ? to : from, observer);
    SunEvent event;
    if (low >= horizon) {
        event.none = NoEvent::AlwaysAbove;
        return event;
    }
    if (high < horizon) {
        event.none = NoEvent::AlwaysBelow;
        return event;
    }
    // libnova's rise and set (Meeus, ch. 15) over a day whose middle is this
    // half day, so its answer cannot be moved into the next day.
    ln_rst_time rst{};
    double moment = NAN;
    if (ln_get_body_rst_horizon_offset(from - 0.25, &observer, ln_get_solar_equ_coords, horizon, &rst, NAN) == 0)
        moment = rising ? rst.rise : rst.set;
    // Its linear correction fails near a culmination, where the Sun barely
    // reaches the altitude: keep its answer only when the altitude crosses
    // within half a minute of it, else search libnova's altitudes.
    const bool straddles = std::isfinite(moment) && moment - kHalfMinute >= from && moment + kHalfMinute <= to &&
                           ((Altitude(moment - kHalfMinute, observer) < horizon) == rising) &&
                           ((Altitude(moment + kHalfMinute, observer) >= horizon) == rising);
    if (!straddles)
        moment = Bisect(from, to, horizon, rising, observer);
    event.utcMinute = std::lround((moment - dayStart) * 1440);
    return event;
}

} // namespace

PreciseDay PreciseSunTimes(const rtl::CivilDate &date, double latitude, double longitude)
{
    ln_date start{date.year, date.month, date.day, 0, 0, 0};
    const double dayStart = ln_get_julian_day(&start);           // 0 h UTC
    const double noon = dayStart + kHalfDay - longitude / 360;   // local mean noon
    ln_lnlat_posn observer{longitude, latitude};

    PreciseDay day;
    day.sunrise = Crossing(noon - kHalfDay, LN_SOLAR_STANDART_HORIZON, true, dayStart, observer);
    day.sunset = Crossing(noon, LN_SOLAR_STANDART_HORIZON, false, dayStart, observer);
    for (int i = 0; i < kTwilightCount; ++i) {
        const bool morning = i < kTwilightCount / 2;
        day.twilight[i] = Crossing(morning ? noon - kHalfDay : noon, -kTwilights[i].depth, morning, dayStart,
                                   observer);
    }
    return day;
}

} // namespace torvik
