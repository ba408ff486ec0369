// Start-up: the command line (--help and --version), the application set up
// as ui::ConfigureApplication says, the window set created once in its fixed
// order with the main window first, and the event loop.
#include "application_setup.h"
#include "command_line.h"
#include "platform/application.h"
#include "window_set.h"

#include <QApplication>

int main(int argc, char **argv)
{
    const bool hasDisplay = app::HasDisplay(argc, argv);
    if (app::AsksForInformation(argc, argv) || !hasDisplay) {
        // Answered on Qt's platform without a screen, so no display is
        // needed; a refused option is refused as it is with a display.
        qputenv("QT_QPA_PLATFORM", "minimal");
        QApplication information(argc, argv);
        if (const std::optional<int> status = app::ReadCommandLine(information))
            return *status;
        if (hasDisplay)
            return 0;
        app::ReportNoDisplay();
        return 1;
    }

    platform::Application app(argc, argv);
    if (argc > 1) {
        if (const std::optional<int> status = app::ReadCommandLine(app))
            return *status;
    }
    ui::ConfigureApplication(app);

    // The main window is shown before the others exist; all seven live
    // until the end.
    const ui::WindowSet windows;

    return app.run(); // ends with the help engine's quit request
}
