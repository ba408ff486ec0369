// Keys that close a window that is not modal (the help viewer, a map), and
// the keyboard handed back when it closes. Without a window manager nothing
// else closes such a window from the keyboard (Alt+F4 is the manager's key),
// and once it is gone the X server gives the focus to no one, so the main
// window could not be reached again without a mouse.
#pragma once

class QWidget;

namespace platform {

/// Esc and Ctrl+W close `window` (a top-level window that is not modal),
/// unless a control in it takes the key itself. When `window` closes, by
/// these keys or any other way, and no other window of the program is
/// active, the main window (Application::mainWindow) is raised and activated. With a
/// window manager that has already handed the focus on, nothing changes.
void CloseWithKeys(QWidget *window);

} // namespace platform
