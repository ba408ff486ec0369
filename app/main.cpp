// Start-up: the application's title and help file, the window set created
// once in its fixed order with the main window first, and the event loop.
#include "legacy_font.h"
#include "platform/application.h"
#include "window_set.h"

#include <QIcon>
#include <QStyleFactory>

int main(int argc, char **argv)
{
    platform::Application app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(ui::WindowFont());
    // One application id everywhere: the Wayland app id (the desktop entry's
    // name) and the X11 window class (Qt takes it from the application name),
    // so a dock puts the window under its launcher.
    QCoreApplication::setApplicationName(QStringLiteral("sk.torvik.torvik"));
    QGuiApplication::setDesktopFileName(QStringLiteral("sk.torvik.torvik"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/torvik")));
    app.setTitle(QStringLiteral(" Torvik"));
    app.setHelpFile(QStringLiteral("Torvik.hlp"));

    // The main window is shown before the others exist; all seven live
    // until the end.
    const ui::WindowSet windows;

    app.run();   // ends with the help engine's quit request
    return 0;
}
