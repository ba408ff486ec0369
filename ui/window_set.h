// The program's seven windows, made once in their fixed order: the main
// window first, shown before the others exist; then the six others, hidden.
// Closing any but the main window only hides it; all live as long as this.
#pragma once

#include "about_window.h"
#include "easter_result_window.h"
#include "easter_year_dialog.h"
#include "europe_map.h"
#include "main_window.h"
#include "slovakia_map.h"
#include "theory_window.h"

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
