/*
 * Implements the driver's steps on the window given to drive(). Each step finds a control by
 * object name and acts on it through Qt Test mouse and key events, so the window's own focus and
 * input handling run as they do for a user. The Qt Test checks inside a step end that step on
 * failure, and enterCoordinate checks for that before going on.
 */
#include "main_window_driver.h"

#include "main_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace ui_testing {

namespace {

template <class T>
T *Named(QWidget *window, const char *name)
{
    T *w = window->findChild<T *>(QLatin1String(name));
    // A missing child means the window is not the expected one, so qFatal stops the whole run
    // instead of failing one check.
    if (!w)
        qFatal("no child %s", name);
    return w;
}

} // namespace

QLineEdit *MainWindowDriver::box(const char *name) const { return Named<QLineEdit>(driven_, name); }

QWidget *MainWindowDriver::focused() const { return driven_->focusWidget(); }

void MainWindowDriver::clickCalculate() const
{
    QTest::mouseClick(Named<QPushButton>(driven_, "btnVypocitat"), Qt::LeftButton);
}

void MainWindowDriver::chooseOtherPlace() const
{
    QTest::mouseClick(Named<QRadioButton>(driven_, "rbInaLOK"), Qt::LeftButton);
    QTRY_COMPARE(focused(), box("txtSZS"));
}

void MainWindowDriver::type(const char *boxName, const QString &text) const
{
    QLineEdit *edit = box(boxName);
    QCOMPARE(focused(), edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QCOMPARE(edit->text(), text);
}

void MainWindowDriver::enterCoordinate(const char *boxName, const QString &entry) const
{
    chooseOtherPlace();
    // A failed QTRY_COMPARE in chooseOtherPlace returns only from that helper, so the test's
    // failure state is read here before any typing is done.
    if (QTest::currentTestFailed())
        return;
    // Latitude 48 is typed first, and Tab then moves the focus into the longitude box; the
    // comparison confirms the focus landed there before the entry is typed.
    if (qstrcmp(boxName, "txtVZD") == 0) {
        QTest::keyClicks(box("txtSZS"), "48");
        QTest::keyClick(box("txtSZS"), Qt::Key_Tab);
        QCOMPARE(focused(), box("txtVZD"));
    }
    // The text is only selected, not deleted as in type(), so the typed entry replaces the
    // selection.
    box(boxName)->selectAll();
    QTest::keyClicks(box(boxName), entry);
    QCOMPARE(box(boxName)->text(), entry);
}

} // namespace ui_testing
