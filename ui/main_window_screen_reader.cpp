// The main window for a screen reader: names and descriptions of its
// controls, its reading order, and the notice that reads the result lines
// out after "Vypočítať".
#include "main_window.h"

#include "platform/accessibility.h"
#include "readable_text.h"
#include "screen_reader.h"

#include <QRegularExpression>

namespace {

// Slovak counts: 1 hodina, 2 to 4 hodiny, otherwise hodín.
QString Counted(const QString &number, const char *one, const char *few, const char *many)
{
    const int n = std::abs(number.toInt());
    return number + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? one : n >= 2 && n <= 4 ? few : many);
}

} // namespace

QString SpokenResultLine(const QString &line)
{
    // "7 hod. 30 min. SEČ" reads "7 hodín 30 minút SEČ"; UTC is spelt.
    static const QRegularExpression time(QStringLiteral("^(-?\\d+) hod\\. (-?\\d+) min\\. (\\S+)$"));
    QString spoken = line;
    if (const QRegularExpressionMatch m = time.match(line); m.hasMatch()) {
        const QString clock = m.captured(3) == QLatin1String("UTC") ? QStringLiteral("U T C") : m.captured(3);
        spoken = Counted(m.captured(1), "hodina", "hodiny", "hodín") + QLatin1Char(' ')
                 + Counted(m.captured(2), "minúta", "minúty", "minút") + QLatin1Char(' ') + clock;
    }
    // The coordinates' abbreviations in words; a colon would be spoken by
    // name; the line's end is a pause.
    spoken.replace(QStringLiteral(" s.z.š."), QStringLiteral(" severnej šírky"));
    spoken.replace(QStringLiteral(" v.z.d."), QStringLiteral(" východnej dĺžky"));
    spoken.replace(QLatin1String(": "), QLatin1String(" "));
    while (spoken.endsWith(QLatin1Char(':')) || spoken.endsWith(QLatin1Char(' ')))
        spoken.chop(1);
    return spoken.endsWith(QLatin1Char('.')) ? spoken : spoken + QLatin1Char('.');
}

void TfrmTorvik::SetUpScreenReader()
{
    platform::DescribeByHints(this);
    ui::NameDatePicker(ui.DateTimePicker1, QStringLiteral("Dátum výpočtu"));
    // The boxes are named by their own labels, not by the group's title.
    for (auto [label, box] : {std::pair(ui.StaticText1, ui.txtSZS), std::pair(ui.StaticText2, ui.txtVZD)}) {
        box->setAccessibleName(label->text());
        label->setBuddy(box);
        platform::ReadWholeText(box);
        // Disabled, the boxes keep their grey ground and text that can be read.
        ui::KeepDisabledTextReadable(box);
    }

    // The window announces the result lines itself, in reading order.
    for (QLabel *label : ResultLabels())
        platform::SilenceTextChanges(label);
    resultNotice_ = new QWidget(ui.centralwidget);
    resultNotice_->setObjectName(QStringLiteral("resultNotice"));
    resultNotice_->setGeometry(ui.Label10->x(), ui.Label10->y() + ui.Label10->height() + 4, 0, 0);
    resultNotice_->setFocusPolicy(Qt::NoFocus);
    platform::SetAccessibleRole(resultNotice_, QAccessible::Notification);
    // The lines are the name of a label in the notice, not of the notice
    // itself: a screen reader speaks the one as it would the other, but
    // shows on a braille display only the labels in a notification.
    resultNoticeText_ = new QLabel(resultNotice_);
    resultNoticeText_->setObjectName(QStringLiteral("resultNoticeText"));
    resultNoticeText_->setGeometry(0, 0, 1, 1); // inside a notice of no size: never drawn

    // The menu bar, the controls, the status bar; before the first showing
    // the window has laid out none of them, so name the order.
    for (QWidget *part :
         {static_cast<QWidget *>(ui.MainMenu1), ui.centralwidget, static_cast<QWidget *>(ui.StatusBar1)})
        part->raise();
    ui::ReadInVisualOrder(ui.centralwidget);
}

// Qt 6.4 has no announcement for AT-SPI (its "alert" event is dropped); the
// strongest it offers is an object of the notification role that is shown,
// which a screen reader speaks at once.
void TfrmTorvik::AnnounceResults()
{
    const QString lines = ResultText();
    if (lines.isEmpty())
        return;
    QStringList spoken;
    for (const QString &line : lines.split(QLatin1Char('\n')))
        spoken << SpokenResultLine(line);
    resultNoticeText_->setAccessibleName(spoken.join(QLatin1Char('\n')));
    QAccessibleEvent shown(resultNotice_, QAccessible::ObjectShow);
    platform::SendAccessibleEvent(&shown);
}
