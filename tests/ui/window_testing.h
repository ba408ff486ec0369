// The program's seven windows for a widget test, made as the program makes
// them, and helpers to drive them (the main window: MainWindowDriver) and to
// run a test inside a window's modal showing. A test's main: PLATFORM_TEST_MAIN(TestObject,
// ui::ConfigureApplication), the program's own set-up. The helpers of the
// platform's tests are at hand in ui_testing too, so a test needs only
// `using namespace ui_testing;`.
#pragma once

#include "application_setup.h"
#include "main_window_driver.h"
#include "reference/sliac_2002_06_21.h"
#include "sun/main_view.h"
#include "support/platform_testing.h"
#include "window_set.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

#include <functional>
#include <memory>

namespace ui_testing {

using platform::HelpCommand;
using platform_testing::HelpEngineScope;
using platform_testing::HelpRequest;
using platform_testing::ModalAnswerer;
using platform_testing::ScreenReaderAction;
using platform_testing::ScreenReaderActionDone;

template <class T = QWidget>
T *Child(QObject *window, const char *name)
{
    T *w = window->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

// The object name of a result line of the main window, e.g. "Label7".
inline QString LabelName(sun::ResultLabel label)
{
    const std::string_view name = sun::ObjectName(label);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// The main window's result lines, and their texts, in reading order.
inline QList<QLabel *> ResultLabels(QWidget *window)
{
    QList<QLabel *> labels;
    for (const sun::ResultLabelName &row : sun::kResultLabels)
        labels << Child<QLabel>(window, LabelName(row.label).toLatin1().constData());
    return labels;
}

inline QStringList ResultLines(QWidget *window)
{
    QStringList texts;
    for (const QLabel *label : ResultLabels(window))
        texts << label->text();
    return texts;
}

// Sliač on 21 June 2002 (tests/reference): the date, and the result lines
// in reading order.
inline QDate SliacSolsticeDate()
{
    namespace sliac = reference::sliac_2002_06_21;
    return QDate(sliac::kYear, sliac::kMonth, sliac::kDay);
}

inline QStringList SliacSolsticeLines()
{
    QStringList lines;
    for (const char *line : reference::sliac_2002_06_21::kResultLines)
        lines << QString::fromUtf8(line);
    return lines;
}

// Whether `w` is the Easter result window; for a ModalAnswerer that answers it.
inline bool IsEasterResult(QWidget *w) { return qobject_cast<TfrmVypis *>(w) != nullptr; }

// The window set as the program makes it, with the main window's menu
// commands at hand.
struct WindowSet : ui::WindowSet {
    QAction *command(const char *name) { return Child<QAction>(&frmTorvik, name); }
};

// Makes `set` afresh, as the program makes it at start-up; true once its main
// window is the active window. A test's init(): QVERIFY(OpenWindowSet(set)).
inline bool OpenWindowSet(std::unique_ptr<WindowSet> &set)
{
    set = std::make_unique<WindowSet>();
    return QTest::qWaitForWindowActive(&set->frmTorvik);
}

// Closes `window` if it is still open, so that the exec() that shows it can
// return even when a test step failed; returns whether it was open.
inline bool CloseIfOpen(QWidget *window)
{
    if (!window->isVisible())
        return false;
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
    return true;
}

// Runs `open` (a command that shows `window` modally and returns when it has
// been closed) and, while the window is shown, active and the application's
// modal window, `body`, which must close the window. Returns true when the
// body ran and closed it; a window left open is closed so the test goes on.
inline bool WhileModal(const std::function<void()> &open, QWidget *window, const std::function<void()> &body)
{
    bool ran = false;
    bool leftOpen = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, window, [&] {
        ran = true;
        window->activateWindow(); // no window manager does it under Xvfb
        if (QApplication::activeModalWidget() == window && QTest::qWaitForWindowActive(window))
            body();
        leftOpen = CloseIfOpen(window);
    });
    timer.start(0);
    open();
    timer.stop();
    return ran && !leftOpen;
}

// Types `key` as the user would: into the control of `window` that has the
// focus, `window` being made the active window first (offscreen there is no
// window manager to hand the activation back when a modal window closes).
inline void PressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != window)
        target = window;
    QTest::keyClick(target, key, modifiers);
}

// Turns the mouse wheel by `notches` (up when positive) over the middle of
// `widget`, as the user's wheel does.
inline void TurnWheel(QWidget *widget, int notches)
{
    const QPointF at = QRectF(widget->rect()).center();
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::sendEvent(widget, &wheel);
}

// Closes `window` by its close box: the window system's close request.
inline void ClickCloseBox(QWidget *window)
{
    QVERIFY(window->windowHandle());
    window->windowHandle()->close();
}

} // namespace ui_testing
