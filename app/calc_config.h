// torvik-calc's defaults: the place where none is given and the format of
// `year` where --format is left out, from the environment and from a small
// file in the XDG configuration folder. The command line wins over both,
// the environment over the file.
#pragma once

#include "calc_args.h"

#include <string>

namespace torvik {

/// $XDG_CONFIG_HOME/torvik/torvik-calc.conf, ~/.config/... without it.
std::string ConfigFilePath();

/// Reads the file (a missing one is no error) and the variables
/// TORVIK_CALC_MIESTO and TORVIK_CALC_FORMAT into `options`, where the
/// command line left them open. A line or a value that cannot be read is
/// BadInput naming the file and the line, or the variable.
void ApplyDefaults(Options &options, const std::string &command);

} // namespace torvik
