#include "delta_t.h"

#include <array>
#include <iterator>

namespace torvik {

namespace {

// F. Espenak and J. Meeus, "Five Millennium Canon of Solar Eclipses:
// −1999 to +3000", NASA/TP-2006-214141, section 2.6 ("Polynomial
// expressions for Delta T"). Their fits to the values of Morrison and
// Stephenson (2004) before 1620, to the observed values to 2005, and an
// extrapolation from there; the long-term parabola −20 + 32 u², u in
// centuries from 1820, before −500 and after 2150.
//
// ΔT = c0 + c1 u + c2 u² + ... with u = (y − origin) / unit, in the
// segment from the year `from` to the next one's; y is the year with its
// fraction.
struct Segment {
    double from, origin, unit;
    std::array<double, 8> c;
};

constexpr double kBeforeAll = -1e9, kAfterAll = 1e9;

constexpr Segment kSegments[] = {
    {kBeforeAll, 1820, 100, {-20, 0, 32}},
    {-500, 0, 100, {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521}},
    {500, 1000, 100, {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073}},
    {1600, 1600, 1, {120, -0.9808, -0.01532, 1 / 7129.0}},
    {1700, 1700, 1, {8.83, 0.1603, -0.0059285, 0.00013336, -1 / 1174000.0}},
    {1800, 1800, 1, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699, 0.000000000875}},
    {1860, 1860, 1, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1 / 233174.0}},
    {1900, 1900, 1, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197}},
    {1920, 1920, 1, {21.20, 0.84493, -0.076100, 0.0020936}},
    {1941, 1950, 1, {29.07, 0.407, -1 / 233.0, 1 / 2547.0}},
    {1961, 1975, 1, {45.45, 1.067, -1 / 260.0, -1 / 718.0}},
    {1986, 2000, 1, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599}},
    {2005, 2000, 1, {62.92, 0.32217, 0.005589}},
    // −20 + 32 u² − 0.5628 (2150 − y), written in u: it meets the parabola
    // at 2150.
    {2050, 1820, 100, {-20 - 0.5628 * 330, 0.5628 * 100, 32}},
    {2150, 1820, 100, {-20, 0, 32}},
    {kAfterAll, 0, 1, {}},
};

constexpr double kJulianDayOf2000 = 2451544.5; // 1 January 2000, 0 h
constexpr double kGregorianYear = 365.2425;    // days

} // namespace

double DeltaT(double julianDay)
{
    const double year = 2000 + (julianDay - kJulianDayOf2000) / kGregorianYear;
    const Segment *segment = kSegments;
    while (year >= segment[1].from)
        ++segment;
    const double u = (year - segment->origin) / segment->unit;
    double sum = 0;
    for (auto c = std::rbegin(segment->c); c != std::rend(segment->c); ++c)
        sum = sum * u + *c;
    return sum;
}

} // namespace torvik
