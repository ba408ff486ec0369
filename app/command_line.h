// The program's command line, read as Qt programs read theirs: --help and
// --version (-h, -v) print and end the program; any other option, or any
// argument, is refused with a message. Qt's own options (-platform, -style,
// ...) are taken by the application object before this sees the line.
#pragma once

#include <optional>

class QCoreApplication;

namespace app {

/// Whether the raw command line asks for the help or the version, which are
/// answered without a display and before any window exists.
bool AsksForInformation(int argc, char **argv);

/// Reads the arguments `application` has left: prints the help or the
/// version on standard output, or a refusal on standard error, and returns
/// the exit status then (0 or 1); nothing when the program is to start.
std::optional<int> ReadCommandLine(const QCoreApplication &application);

} // namespace app
