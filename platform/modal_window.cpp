#include "platform/modal_window.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace platform {

int ExecModal(QDialog &dialog)
{
    const QPointer<QWidget> previous = QApplication::activeWindow();
    const int result = dialog.exec();

    // A hidden window may still be recorded as active until the window
    // system's focus-out arrives.
    const QWidget *active = QApplication::activeWindow();
    const bool nothingActive = !active || !active->isVisible() || active == &dialog;
    if (nothingActive && previous && previous != &dialog && previous->isVisible() && !previous->isMinimized())
        previous->activateWindow();
    return result;
}

} // namespace platform
