#include "platform/fixed_size_windows.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace platform {
namespace {

// Set on a window that has asked to leave the maximised state, until the
// compositor has given it back its own size.
const char kAskedForNormal[] = "platformAskedForNormalState";

bool OnWayland()
{
    static const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return wayland;
}

struct FixedWindow {
    QPointer<QWindow> handle;
    QSize size;
};

QList<FixedWindow> FixedWindowsOnScreen()
{
    QList<FixedWindow> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        QWindow *handle = widget->windowHandle();
        if (handle && widget->isVisible() && widget->minimumSize() == widget->maximumSize())
            windows.append({handle, widget->minimumSize()});
    }
    return windows;
}

void Lift(QWindow *handle)
{
    handle->setMinimumSize(QSize(0, 0));
    handle->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void Fix(QWindow *handle, QSize size)
{
    handle->setMinimumSize(size);
    handle->setMaximumSize(size);
    if (handle->size() != size)
        handle->resize(size);
}

// After Qt has applied what the compositor may have sent. Whether the
// window was given another size tells: Qt's own idea of its state changes
// as soon as anyone asks for a new one, the compositor's answer comes later.
// Whether `given` is the window's own `size`, but for the rounding of a
// size through the screen's pixels at a scale other than 1 (at 1.25 a
// width of 459 is 573.75 pixels: the compositor gives back 574 or 573, and
// Qt makes 459 or 458 of it).
bool OwnSize(const QWindow *handle, QSize given, QSize size)
{
    if (given == size)
        return true;
    const int slack = handle->devicePixelRatio() == 1.0 ? 0 : 1;
    return std::abs(given.width() - size.width()) <= slack && std::abs(given.height() - size.height()) <= slack;
}

void Settle(QWindow *handle, QSize size)
{
    const bool asked = handle->property(kAskedForNormal).toBool();
    if (OwnSize(handle, handle->size(), size)) {
        handle->setProperty(kAskedForNormal, QVariant());
        Fix(handle, size);
        return;
    }
    if (handle->windowStates() & Qt::WindowMaximized) {
        // The room is the compositor's to give; ask once to go without it.
        if (!asked) {
            handle->setProperty(kAskedForNormal, true);
            handle->setWindowStates(handle->windowStates() & ~Qt::WindowMaximized);
        }
        return;
    }
    // Asked back to normal, the window keeps the compositor's size until the
    // compositor answers, which brings back the size it had before. Any
    // other size (full screen, a resize by the frame) it need not take.
    if (!asked)
        Fix(handle, size);
}

} // namespace

bool FixedSizeWindows::concerns(const QObject *receiver, const QEvent *event) const
{
    // Qt applies a compositor's configure event in a queued call into its
    // Wayland window object.
    return event->type() == QEvent::MetaCall && OnWayland() && receiver->inherits("QtWaylandClient::QWaylandWindow");
}

bool FixedSizeWindows::deliver(const std::function<bool()> &deliver)
{
    if (depth_ > 0)
        return deliver();
    const QList<FixedWindow> windows = FixedWindowsOnScreen();
    for (const FixedWindow &window : windows)
        Lift(window.handle);
    ++depth_;
    bool result = false;
    try {
        result = deliver();
    } catch (...) {
        --depth_;
        throw;
    }
    --depth_;
    for (const FixedWindow &window : windows)
        if (window.handle)
            Settle(window.handle, window.size);
    return result;
}

} // namespace platform
