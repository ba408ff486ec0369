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

/// Whether Qt has a screen to open windows on: a platform named (the
/// environment's QT_QPA_PLATFORM or a -platform option), an X11 or Wayland
/// display, or a Wayland session. Without one Qt would abort the program.
bool HasDisplay(int argc, char **argv);

/// Says on standard error that there is no display and how to get one.
void ReportNoDisplay();

/// Reads the arguments `application` has left: prints the help or the
/// version on standard output, or a refusal on standard error, and returns
/// the exit status then (0 or 1); nothing when the program is to start.
std::optional<int> ReadCommandLine(const QCoreApplication &application);

} // namespace app
