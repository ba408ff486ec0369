#include "application_setup.h"

#include "legacy_font.h"
#include "platform/application.h"

#include <QIcon>
#include <QStyleFactory>

namespace ui {

void ConfigureApplication(platform::Application &app)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(WindowFont());
    // One application id everywhere: the Wayland app id (the desktop entry's
    // name) and the X11 window class (Qt takes it from the application name),
    // so a dock puts the window under its launcher.
    QCoreApplication::setApplicationName(QStringLiteral("sk.torvik.torvik"));
    QGuiApplication::setDesktopFileName(QStringLiteral("sk.torvik.torvik"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/torvik")));
    app.setTitle(QStringLiteral(" Torvik"));
    app.setHelpFile(QStringLiteral("Torvik.hlp"));
}

} // namespace ui
