// torvik-calc: the calculator's results for scripts and printed tables,
// from the same core as the windows, so it prints what they show.
#pragma once

#include "rtl/civil_date.h"

#include <ostream>
#include <string>
#include <vector>

namespace torvik {

/// Runs one torvik-calc command line (without the program name). Results go
/// to `out`; on bad input a Slovak message goes to `err`, nothing to `out`,
/// and the exit status is 2. A result that cannot be written is reported on
/// `err` with status 1; a reader that went away (EPIPE) ends it quietly with
/// 141, as SIGPIPE would.
int RunCalc(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

/// The same with `today` as the date the command line means by today (the
/// default date and year): the test's clock, so a run across midnight holds.
int RunCalc(const std::vector<std::string> &args, std::ostream &out, std::ostream &err, const rtl::CivilDate &today);

} // namespace torvik
