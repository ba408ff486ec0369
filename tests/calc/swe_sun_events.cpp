// The Sun's events of days from the Swiss Ephemeris, as a reference for
// torvik-calc --presne. Built only for the tests.
//
// Reads lines "LATITUDE LONGITUDE YEAR MONTH DAY" (degrees, east and north
// positive; a proleptic Gregorian date) and writes for each a line of
// tab-separated fields, every moment a Julian day (UT):
//   the upper transit nearest local mean noon, the lower transits before and
//   after it, the geometric altitude of the Sun's centre at those three, and
//   for each horizon of HORIZONS the rising crossing (the first between the
//   two lower transits) and the setting crossing (the last between them),
//   "-" where there is none; and last ΔT, seconds, at the upper transit.
// Every crossing is that of the Sun's centre with no refraction: -0.8333°
// stands for the upper limb with standard refraction, the others are the
// geometric depressions of the twilights.
#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr double kHorizons[] = {-50.0 / 60, -6, -12, -18};
constexpr int kEphemeris = SEFLG_SWIEPH;

double Event(double from, int what, double *place, double horizon = 0)
{
    double found[10] = {};
    char error[AS_MAXCH] = "";
    const int status =
        swe_rise_trans_true_hor(from, SE_SUN, nullptr, kEphemeris, what, place, 0, 0, horizon, found, error);
    if (status == -1) {
        std::fprintf(stderr, "swe_rise_trans: %s\n", error);
        std::exit(1);
    }
    return status == 0 ? found[0] : NAN;
}

// Geometric altitude of the Sun's centre, degrees.
double Altitude(double when, double *place)
{
    double equatorial[6];
    char error[AS_MAXCH] = "";
    const int used = swe_calc_ut(when, SE_SUN, kEphemeris | SEFLG_EQUATORIAL, equatorial, error);
    if (used < 0 || !(used & SEFLG_SWIEPH)) {
        std::fprintf(stderr, "swe_calc_ut: no ephemeris file for JD %.1f: %s\n", when, error);
        std::exit(1);
    }
    double horizontal[3];
    swe_azalt(when, SE_EQU2HOR, place, 0, 0, equatorial, horizontal);
    return horizontal[1];
}

void Moment(double when, bool inside)
{
    if (inside && std::isfinite(when))
        std::printf("\t%.7f", when);
    else
        std::printf("\t-");
}

} // namespace

int main()
{
    // Only the files: a missing file is an error, not a quiet fallback to
    // another ephemeris.
    swe_set_ephe_path(const_cast<char *>("/usr/share/libswe/ephe"));
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream in(line);
        double latitude, longitude;
        int year, month, day;
        if (!(in >> latitude >> longitude >> year >> month >> day)) {
            std::fprintf(stderr, "bad line: %s\n", line.c_str());
            return 1;
        }
        double place[3] = {longitude, latitude, 0};
        const double meanNoon = swe_julday(year, month, day, 12, SE_GREG_CAL) - longitude / 360;
        const double transit = Event(meanNoon - 0.5, SE_CALC_MTRANSIT, place);
        const double lowBefore = Event(transit - 1, SE_CALC_ITRANSIT, place);
        const double lowAfter = Event(transit, SE_CALC_ITRANSIT, place);
        std::printf("%.7f\t%.7f\t%.7f\t%.5f\t%.5f\t%.5f", transit, lowBefore, lowAfter, Altitude(transit, place),
                    Altitude(lowBefore, place), Altitude(lowAfter, place));
        const int flags = SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION;
        for (double horizon : kHorizons) {
            const double rise = Event(lowBefore, SE_CALC_RISE | flags, place, horizon);
            Moment(rise, rise < lowAfter);
            // Near the poles the Sun may set and rise again within the day.
            double set = NAN;
            for (double next = Event(lowBefore, SE_CALC_SET | flags, place, horizon); next < lowAfter;
                 next = Event(next + 1e-4, SE_CALC_SET | flags, place, horizon))
                set = next;
            Moment(set, true);
        }
        char error[AS_MAXCH] = "";
        std::printf("\t%.2f\n", swe_deltat_ex(transit, kEphemeris, error) * 86400);
    }
    swe_close();
    return 0;
}
