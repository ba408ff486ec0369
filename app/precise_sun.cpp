#include "precise_sun.h"

#include <libnova/julian_day.h>
#include <libnova/rise_set.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <cmath>

namespace torvik {

namespace {

constexpr double kHalfDay = 0.5;               // days
constexpr double kBisectionEnd = 0.05 / 86400; // days: a twentieth of a second
constexpr double kPositionStep = 1e6;          // cached positions per day
// Within this many degrees of a culmination's altitude libnova's linear
// correction of rise and set may not converge, so the crossing is searched.
constexpr double kNearCulmination = 1.0;
constexpr double kAltitudeTolerance = 0.02; // degrees: an accepted answer
constexpr double kAltitudeEnd = 1e-5;       // degrees: a searched answer

// libnova asks for positions through a plain function; this is the object
// that answers during one of its calls.
thread_local PreciseSun *answering = nullptr;

void CachedPosition(double jd, ln_equ_posn *position)
{
    const auto [ra, dec] = answering->Position(jd);
    position->ra = ra;
    position->dec = dec;
}

} // namespace

std::pair<double, double> PreciseSun::Position(double jd)
{
    const long long key = std::llround(jd * kPositionStep);
    if (const auto found = positions_.find(key); found != positions_.end())
        return found->second;
    ln_equ_posn equatorial{};
    ln_get_solar_equ_coords(jd, &equatorial);
    return positions_[key] = {equatorial.ra, equatorial.dec};
}

// The Sun's altitude above the horizon, degrees, at `jd` (UT), from libnova's
// horizontal coordinates.
double PreciseSun::Altitude(double jd)
{
    const auto [ra, dec] = Position(jd);
    ln_equ_posn equatorial{ra, dec};
    ln_lnlat_posn observer{longitude_, latitude_};
    ln_hrz_posn horizontal{};
    ln_get_hrz_from_equ(&equatorial, &observer, jd, &horizontal);
    return horizontal.alt;
}

// The moment in [from, to] where the altitude crosses `horizon`; the caller
// has checked that it crosses there once. Regula falsi (Illinois), so a few of
// libnova's positions do.
double PreciseSun::Bisect(double from, double to, double horizon)
{
    double fFrom = Altitude(from) - horizon, fTo = Altitude(to) - horizon;
    int side = 0;
    while (to - from > kBisectionEnd) {
        double middle = (from * fTo - to * fFrom) / (fTo - fFrom);
        if (!(middle > from && middle < to))
            middle = (from + to) / 2;
        const double fMiddle = Altitude(middle) - horizon;
        if (fMiddle == 0)
            return middle;
        if ((fMiddle < 0) == (fFrom < 0)) {
            from = middle, fFrom = fMiddle;
            if (side == -1)
                fTo /= 2;
            side = -1;
        } else {
            to = middle, fTo = fMiddle;
            if (side == 1)
                fFrom /= 2;
            side = 1;
        }
        if (std::fabs(fMiddle) < kAltitudeEnd)
            return middle;
    }
    return (from + to) / 2;
}

// One crossing of `horizon` in the half day [from, from + 0.5], whose ends are
// (near) the Sun's lower and upper culmination when `rising`, else upper and
// lower.
SunEvent PreciseSun::Crossing(double from, double horizon, bool rising, double dayStart)
{
    const double to = from + kHalfDay;
    const double low = Altitude(rising ? from : to);
    const double high = Altitude(rising ? to : from);
    SunEvent event;
    if (low >= horizon) {
        event.none = NoEvent::AlwaysAbove;
        return event;
    }
    if (high < horizon) {
        event.none = NoEvent::AlwaysBelow;
        return event;
    }
    double moment = NAN;
    if (horizon - low > kNearCulmination && high - horizon > kNearCulmination) {
        // libnova's rise and set (Meeus, ch. 15) over a day whose middle is
        // this half day, so its answer cannot be moved into another day.
        ln_lnlat_posn observer{longitude_, latitude_};
        ln_rst_time rst{};
        answering = this;
        const int status = ln_get_body_rst_horizon_offset(from - 0.25, &observer, CachedPosition, horizon, &rst, NAN);
        answering = nullptr;
        if (status == 0)
            moment = rising ? rst.rise : rst.set;
    }
    if (!(moment >= from && moment <= to && std::fabs(Altitude(moment) - horizon) < kAltitudeTolerance))
        moment = Bisect(from, to, horizon);
    event.utcMinute = std::lround((moment - dayStart) * 1440);
    return event;
}

PreciseDay PreciseSun::Day(const rtl::CivilDate &date)
{
    ln_date start{date.year, date.month, date.day, 0, 0, 0};
    const double dayStart = ln_get_julian_day(&start);          // 0 h UTC
    const double noon = dayStart + kHalfDay - longitude_ / 360; // local mean noon

    PreciseDay day;
    day.sunrise = Crossing(noon - kHalfDay, LN_SOLAR_STANDART_HORIZON, true, dayStart);
    day.sunset = Crossing(noon, LN_SOLAR_STANDART_HORIZON, false, dayStart);
    for (int i = 0; i < kTwilightCount; ++i) {
        const bool morning = i < kTwilightCount / 2;
        day.twilight[i] = Crossing(morning ? noon - kHalfDay : noon, -kTwilights[i].depth, morning, dayStart);
    }
    return day;
}

} // namespace torvik
