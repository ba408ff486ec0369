#include "platform/modal_window.h"

#include "platform/application.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWindow>

namespace platform {
namespace {

// Tells the window system that `owner` owns `dialog`, as the dialog's native
// window is made and before it is shown. Qt names a parent widget's window
// itself; a dialog without one would be owned by Qt's hidden leader window on
// X11 and by nothing on Wayland.
class OwnerAtShowing : public QObject {
public:
    OwnerAtShowing(QDialog &dialog, QWidget *owner) : QObject(&dialog), dialog_(dialog), owner_(owner)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &dialog_ && event->type() == QEvent::Show) {
            dialog_.removeEventFilter(this);
            QWindow *handle = dialog_.windowHandle();
            QWidget *ownerWindow = owner_ ? owner_->window() : nullptr;
            if (handle && ownerWindow && ownerWindow->windowHandle())
                handle->setTransientParent(ownerWindow->windowHandle());
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDialog &dialog_;
    QPointer<QWidget> owner_;
};

void SetOwner(QDialog &dialog, QWidget *owner)
{
    if (dialog.parentWidget() || !owner || owner == &dialog)
        return;
    new OwnerAtShowing(dialog, owner);
}

} // namespace

QWidget *ModalOwner()
{
    // Not for a modal window over another one (see ModalOwnership).
    if (QApplication::activeModalWidget())
        return nullptr;
    const auto *app = qobject_cast<Application *>(QCoreApplication::instance());
    QWidget *main = app ? app->mainWindow() : nullptr;
    if (main && main->isVisible())
        return main;
    return QApplication::activeWindow();
}

int ExecModal(QDialog &dialog, ModalOwnership ownership)
{
    const QPointer<QWidget> previous = QApplication::activeWindow();
    if (ownership == ModalOwnership::Owned)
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
