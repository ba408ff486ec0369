/*
 * Gives disabled text, calendar weekends and neighbouring-month days colours worked out from the
 * palette instead of the style's own. Each function hands a rule to platform::KeepDerivedColour or
 * platform::FollowPalette that reads the active text and ground colours and writes the derived
 * colour back. A date picker's calendar, which Qt makes only at its first opening, is handled as
 * soon as it exists.
 */
#include "readable_text.h"

#include "platform/readable_colour.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QMap>
#include <QPalette>
#include <QTableView>
#include <QTextCharFormat>
#include <QWidget>

namespace ui {

double ContrastRatio(const QColor &a, const QColor &b) { return platform::ContrastRatio(a, b); }

QColor FadedToward(const QColor &text, const QColor &ground, double contrast)
{
    return platform::FadedToward(text, ground, contrast);
}

void KeepDisabledTextReadable(QWidget *box)
{
    // The colour comes from the enabled text and the disabled ground, not from the style's
    // disabled text, so the box still looks faded yet keeps a 5:1 contrast.
    platform::KeepDerivedColour(box, QPalette::Disabled, QPalette::Text, [](const QPalette &palette) {
        return FadedToward(palette.color(QPalette::Active, QPalette::Text),
                           palette.color(QPalette::Disabled, QPalette::Base), kDisabledTextContrast);
    });
}

void KeepCalendarReadable(QCalendarWidget *calendar)
{
    auto *view = calendar->findChild<QTableView *>();
    if (!view)
        return;
    // The days Qt marks by a colour of their own, in that colour.
    QMap<Qt::DayOfWeek, QColor> marked;
    // Only weekdays with a foreground brush of their own are recorded. Their colours are captured
    // by value, so each later palette change strengthens Qt's original colour, not the result
    // already written into the format.
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        const QBrush brush = calendar->weekdayTextFormat(Qt::DayOfWeek(day)).foreground();
        if (brush.style() != Qt::NoBrush)
            marked.insert(Qt::DayOfWeek(day), brush.color());
    }
    // The day names are drawn on the alternate ground, the days on the base.
    platform::FollowPalette(view, [calendar, view, marked](const QPalette &palette) {
        const QColor text = palette.color(QPalette::Active, QPalette::Text);
        const QList<QColor> grounds = {palette.color(QPalette::Active, QPalette::Base),
                                       palette.color(QPalette::Active, QPalette::AlternateBase)};
        // A format is written back only when its colour differs, so an unchanged palette leaves
        // the formats alone.
        for (auto day = marked.begin(); day != marked.end(); ++day) {
            QTextCharFormat format = calendar->weekdayTextFormat(day.key());
            const QColor readable =
                platform::StrengthenedToward(day.value(), text, grounds, platform::kReadableContrast);
            if (format.foreground().color() != readable) {
                format.setForeground(readable);
                calendar->setWeekdayTextFormat(day.key(), format);
            }
        }
        const QColor neighbours =
            FadedToward(text, palette.color(QPalette::Active, QPalette::Base), kDisabledTextContrast);
        if (view->palette().color(QPalette::Disabled, QPalette::Text) != neighbours) {
            QPalette own = view->palette();
            own.setColor(QPalette::Disabled, QPalette::Text, neighbours);
            view->setPalette(own);
        }
    });
}

void DrawDisabledTextAsEnabled(QWidget *widget)
{
    platform::KeepDerivedColour(widget, QPalette::Disabled, QPalette::WindowText, [](const QPalette &palette) {
        return palette.color(QPalette::Active, QPalette::WindowText);
    });
}

void KeepCalendarReadableWhenOpened(QDateEdit *picker)
{
    class Watcher : public QObject {
    public:
        // As the picker's child, the watcher is deleted with the picker if the calendar is never
        // opened.
        explicit Watcher(QDateEdit *picker) : QObject(picker), picker_(picker) { picker->installEventFilter(this); }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // Its calendar is there once the popup made at the first opening
            // is polished.
            if (watched == picker_ && event->type() == QEvent::ChildPolished)
                if (auto *calendar = picker_->findChild<QCalendarWidget *>()) {
                    // Once the calendar is found, the watcher unhooks itself, so the set-up runs
                    // once. Events are always passed on.
                    picker_->removeEventFilter(this);
                    KeepCalendarReadable(calendar);
                    deleteLater();
                }
            return false;
        }

    private:
        QDateEdit *picker_;
    };
    if (auto *calendar = picker->findChild<QCalendarWidget *>())
        KeepCalendarReadable(calendar);
    else
        new Watcher(picker);
}

} // namespace ui
