#include "platform/closing_keys.h"

#include "platform/application.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace platform {
namespace {

class KeyboardBackOnClosing : public QObject {
public:
    explicit KeyboardBackOnClosing(QWidget *window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Closed or hidden by the program; not minimised (a spontaneous hide).
        if (watched == window_ && event->type() == QEvent::Hide && !event->spontaneous())
            handBack();
        return QObject::eventFilter(watched, event);
    }

private:
    void handBack()
    {
        QWidget *main = App().mainWindow();
        if (!main || main == window_ || !main->isVisible() || main->isMinimized())
            return;
        // The closing window may still be recorded as active until the
        // window system's focus-out arrives.
        const QWidget *active = QApplication::activeWindow();
        if (!active || !active->isVisible() || active == window_) {
            // Without a window manager nothing else brings it to the front.
            main->raise();
            main->activateWindow();
        }
    }

    QWidget *window_;
};

} // namespace

void CloseWithKeys(QWidget *window)
{
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto *shortcut = new QShortcut(keys, window);
        QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
    }
    new KeyboardBackOnClosing(window);
}

} // namespace platform
