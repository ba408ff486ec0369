#include "platform/modal_window.h"

#include "platform/application.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWindow>

namespace platform {
namespace {

// Tells the window system that `owner` owns `dialog`. Qt names a parent
// widget's window itself; a dialog without one would be owned by Qt's
// hidden leader window on X11 and by nothing on Wayland.
void SetOwner(QDialog &dialog, QWidget *owner)
{
    if (dialog.parentWidget() || !owner || owner == &dialog)
        return;
    dialog.winId(); // the native window, so that it can be told
    QWidget *ownerWindow = owner->window();
    if (!ownerWindow->windowHandle())
        ownerWindow->winId();
    if (QWindow *handle = dialog.windowHandle())
        handle->setTransientParent(ownerWindow->windowHandle());
}

} // namespace

QWidget *ModalOwner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    const auto *app = qobject_cast<Application *>(QCoreApplication::instance());
    QWidget *main = app ? app->mainWindow() : nullptr;
    if (main && main->isVisible())
        return main;
    return QApplication::activeWindow();
}

int ExecModal(QDialog &dialog)
{
    const QPointer<QWidget> previous = QApplication::activeWindow();
    SetOwner(dialog, ModalOwner());
    const int result = dialog.exec();

    // A hidden window may still be recorded as active until the window
    // system's focus-out arrives.
    const QWidget *active = QApplication::activeWindow();
    const bool nothingActive = !active || !active->isVisible() || active == &dialog;
    if (nothingActive && previous && previous != &dialog && previous->isVisible() && !previous->isMinimized()) {
        previous->raise();
        previous->activateWindow();
    }
    return result;
}

} // namespace platform
