// ΔT = TT − UT: how far the Earth's rotation has fallen behind uniform time.
#pragma once

namespace torvik {

/// ΔT in seconds at the moment `julianDay` (UT), by the polynomial
/// expressions of Espenak and Meeus (NASA's Five Millennium Canon of Solar
/// Eclipses, 2006) with their long-term parabola outside −500..2150.
double DeltaT(double julianDay);

} // namespace torvik
