// Start-up: the application's title and help file, the window set created
// once in its fixed order with the main window first, and the event loop.
#include "About.h"
#include "Easter.h"
#include "Rozsah.h"
#include "SUN_Unit1.h"
#include "Slovak.h"
#include "Teoria.h"
#include "Vypis.h"
#include "legacy_font.h"
#include "platform/application.h"

#include <QIcon>
#include <QStyleFactory>

int main(int argc, char **argv)
{
    platform::Application app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(ui::WindowFont());
    QGuiApplication::setDesktopFileName(QStringLiteral("sk.torvik.torvik"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/torvik")));
    app.setTitle(QStringLiteral(" Torvik"));
    app.setHelpFile(QStringLiteral("Torvik.hlp"));

    // The main window is shown before the others exist.
    TfrmTorvik frmTorvik;
    app.setMainWindow(&frmTorvik);
    frmTorvik.show();

    // The others start hidden and live until the end; closing one only
    // hides it.
    TfrmAbout frmAbout;
    TfrmTeoria frmTeoria;
    TfrmSlovak frmSlovak;
    TfrmRozsah frmRozsah;
    TfrmVelkaNoc frmVelkaNoc;
    TfrmVypis frmVypis;
    frmVelkaNoc.SetResultView(frmVypis);
    frmTorvik.SetWindows({&frmAbout, &frmTeoria, &frmSlovak, &frmRozsah, &frmVelkaNoc});

    app.run();   // ends with the help engine's quit request
    return 0;
}
