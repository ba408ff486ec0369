// torvik-calc's three commands, one file each (calc_command_*.cpp). Each
// reads its arguments (calc_args.h), computes with the window's own
// calculator or, with --presne and --sumrak, with PreciseSun, and writes
// its whole result to `out`. Bad input throws BadInput.
#pragma once

#include "calc_args.h"

#include <ostream>

namespace torvik {

/// `sun`: the window's result lines for a day; with --presne the accurate
/// times, solar noon and the day's length; with --sumrak the twilights.
void SunCommand(const Options &options, std::ostream &out);

/// `year`: a table of every day of a year, in the form --format names.
void YearCommand(const Options &options, std::ostream &out);

/// The days `first` to `last` (of one year) at the place, computed as the
/// options ask: the rows of `year`, and of `sun --format`.
SunTable ComputeSunTable(const Options &options, const PlaceArguments &place, const rtl::CivilDate &first,
                         const rtl::CivilDate &last);

/// `easter`: the Easter result window's two lines for a year, or a table
/// of Easter Sundays over a range of years.
void EasterCommand(const Options &options, std::ostream &out);

} // namespace torvik
