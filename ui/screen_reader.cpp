#include "screen_reader.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace ui {
namespace {

// Containers laid out by the forms themselves, whose children we may
// reorder; the inner parts of Qt's own compound widgets are left alone.
bool IsFormContainer(const QWidget *widget)
{
    const char *name = widget->metaObject()->className();
    return qstrcmp(name, "QWidget") == 0 || qstrcmp(name, "QFrame") == 0 || qstrcmp(name, "QGroupBox") == 0;
}

} // namespace

void ReadInVisualOrder(QWidget *container)
{
    QList<QWidget *> children = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    children.removeIf([](const QWidget *w) { return w->isWindow(); });
    std::stable_sort(children.begin(), children.end(), [](const QWidget *a, const QWidget *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    // Qt lists a widget's children in stacking order, and raise() moves one
    // to the end of that list.
    for (QWidget *child : children) {
        child->raise();
        if (IsFormContainer(child))
            ReadInVisualOrder(child);
    }
}

void SetTextAlternative(QLabel *picture, const QString &text) { picture->setAccessibleName(text); }

namespace {

void NameCalendarParts(QCalendarWidget *calendar)
{
    calendar->setAccessibleName(QStringLiteral("Kalendár"));
    const std::pair<const char *, const char *> parts[] = {
        {"qt_calendar_prevmonth", "Predchádzajúci mesiac"},
        {"qt_calendar_nextmonth", "Nasledujúci mesiac"},
        {"qt_calendar_monthbutton", "Mesiac"},
        {"qt_calendar_yearbutton", "Rok"},
        {"qt_calendar_yearedit", "Rok"},
        {"qt_calendar_calendarview", "Dni mesiaca"},
    };
    for (const auto &[objectName, text] : parts) {
        if (QWidget *part = calendar->findChild<QWidget *>(QLatin1String(objectName))) {
            part->setAccessibleName(QString::fromUtf8(text));
            for (QLineEdit *field : part->findChildren<QLineEdit *>())
                field->setAccessibleName(QString::fromUtf8(text));
        }
    }
}

// The drop-down calendar is made when it is first opened (making it at
// start-up would cost start-up time); its parts are named when it is first
// made ready to be shown.
class CalendarNamer : public QObject {
public:
    explicit CalendarNamer(QDateEdit *picker) : QObject(picker) { picker->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildPolished)
            if (auto *calendar = watched->findChild<QCalendarWidget *>()) {
                watched->removeEventFilter(this);
                NameCalendarParts(calendar);
                deleteLater();
            }
        return false;
    }
};

} // namespace

void NameDatePicker(QDateEdit *picker, const QString &name)
{
    picker->setAccessibleName(name);
    // The focus goes to its text field, so that is what a screen reader meets.
    if (auto *field = picker->findChild<QLineEdit *>()) {
        field->setAccessibleName(name);
        field->setAccessibleDescription(picker->accessibleDescription());
    }
    new CalendarNamer(picker);

    // Qt 6.4 gives a date editor's accessible value from a "value" property
    // that it does not have: always 0, so a screen reader, which speaks a
    // spin box again only when its value changes, falls silent after the
    // first change of date. A value that follows the date (its day number)
    // has it speak the whole date at every change.
    // (A date set while its signals are blocked is caught up at the next
    // change: the value still changes then.)
    const auto follow = [picker] { picker->setProperty("value", picker->date().toJulianDay()); };
    follow();
    QObject::connect(picker, &QDateEdit::dateChanged, picker, follow);
}

} // namespace ui
