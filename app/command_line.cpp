/*
 * Decides how the program starts before any window exists. AsksForInformation and HasDisplay scan
 * the raw argv, stopping at "--", so main can answer help or version, or report a missing display,
 * on a platform without a screen. ReadCommandLine then gives whatever the application object left
 * to QCommandLineParser. It returns a status only when the program is to end.
 */
#include "command_line.h"

#include "version.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace app {

bool AsksForInformation(int argc, char **argv)
{
    // Index 0 is the program's name. After "--" the rest are arguments, so a later "-h" does not
    // ask for help.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        for (const char *option : {"-h", "--help", "-?", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

bool HasDisplay(int argc, char **argv)
{
    for (const char *variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char *value = std::getenv(variable);
        // A variable that is set but empty counts as unset.
        if (value != nullptr && *value != '\0')
            return true;
    }
    // In a Wayland session Qt finds the compositor's default socket even
    // where WAYLAND_DISPLAY is not passed on.
    if (const char *session = std::getenv("XDG_SESSION_TYPE");
        session != nullptr && std::strcmp(session, "wayland") == 0)
        return true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        // Both spellings count, and the platform's value is not checked here.
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

void ReportNoDisplay()
{
    std::fprintf(stderr,
                 "%s: Nie je k dispozícii žiadna obrazovka (nie je nastavená premenná DISPLAY ani WAYLAND_DISPLAY); "
                 "spustite program v grafickom prostredí alebo cez ssh -X.\n",
                 qPrintable(QCoreApplication::applicationName()));
}

std::optional<int> ReadCommandLine(const QCoreApplication &application)
{
    // Set before process(), which prints this version for -v or --version.
    QCoreApplication::setApplicationVersion(QString::fromLatin1(torvik::kVersion));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sunrise and sunset at ten Slovak towns or at typed coordinates, and the date of Easter\n"
                       "Sunday, in windows with a Slovak user interface. See torvik(1); torvik-calc(1) prints\n"
                       "the same results on the command line."));
    parser.addHelpOption();
    parser.addVersionOption();
    // Prints the help or the version, or refuses an unknown option, and
    // ends the program as every Qt program does.
    parser.process(application);
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty())
        return std::nullopt;
    // Only the first unexpected argument is named, and the status is 1 however many there are.
    std::fprintf(stderr, "%s: Unexpected argument '%s'.\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(arguments.first()));
    return 1;
}

} // namespace app
