// The program's seven windows, made once in their fixed order: the main
// window first, shown before the others exist; then the six others, hidden.
// Closing any but the main window only hides it; all live as long as this.
#pragma once

#include "About.h"
#include "Easter.h"
#include "Rozsah.h"
#include "SUN_Unit1.h"
#include "Slovak.h"
#include "Teoria.h"
#include "Vypis.h"

#include <memory>

namespace ui {

class WindowSet {
public:
    /// Needs the platform::Application: the main window becomes its main
    /// window (owner of the help requests; closing it ends the run).
    WindowSet();
    ~WindowSet();
    WindowSet(const WindowSet &) = delete;
    WindowSet &operator=(const WindowSet &) = delete;

    TfrmTorvik frmTorvik;
    std::unique_ptr<TfrmAbout> frmAbout;
    std::unique_ptr<TfrmTeoria> frmTeoria;
    std::unique_ptr<TfrmSlovak> frmSlovak;
    std::unique_ptr<TfrmRozsah> frmRozsah;
    std::unique_ptr<TfrmVelkaNoc> frmVelkaNoc;
    std::unique_ptr<TfrmVypis> frmVypis;
};

} // namespace ui
