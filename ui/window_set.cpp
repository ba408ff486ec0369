/*
 * Registers and shows the main window before any other window exists, then makes the rest, links
 * the Easter window to the listing window and gives the main window the others; the destructor
 * undoes the registration.
 */
#include "window_set.h"

#include "platform/application.h"

namespace ui {

WindowSet::WindowSet()
{
    platform::App().setMainWindow(&frmTorvik);
    frmTorvik.show();
    frmTorvik.activateWindow();
    frmAbout = std::make_unique<TfrmAbout>();
    frmTeoria = std::make_unique<TfrmTeoria>();
    frmSlovak = std::make_unique<TfrmSlovak>();
    frmRozsah = std::make_unique<TfrmRozsah>();
    frmVelkaNoc = std::make_unique<TfrmVelkaNoc>();
    frmVypis = std::make_unique<TfrmVypis>();
    frmVelkaNoc->SetResultView(*frmVypis);
    frmTorvik.SetWindows({frmAbout.get(), frmTeoria.get(), frmSlovak.get(), frmRozsah.get(), frmVelkaNoc.get()});
}

// Runs before the members are destroyed, so the application drops the main window while it still
// exists.
WindowSet::~WindowSet() { platform::App().setMainWindow(nullptr); }

} // namespace ui
