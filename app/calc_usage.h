// torvik-calc's usage and the help of each command, in Slovak. The manual
// pages (res/man), the guide doc/torvik-calc.md and the bash completion name the same
// commands and options; the test torvik_calc_usage_documented holds them to it.
#pragma once

namespace torvik {

/// `torvik-calc --help`, and after a message about a command line it cannot
/// read.
extern const char kUsage[];

/// `torvik-calc sun --help`, `year --help`, `easter --help`.
extern const char kSunHelp[];
extern const char kYearHelp[];
extern const char kEasterHelp[];

} // namespace torvik
