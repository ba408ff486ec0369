// The main window for a screen reader: names and descriptions of its
// controls, its reading order, and the notice that reads the result lines
// out after "Vypočítať".
#include "main_window.h"

#include "platform/accessibility.h"
#include "readable_text.h"
#include "screen_reader.h"

void TfrmTorvik::SetUpScreenReader()
{
    platform::DescribeByHints(this);
    ui::NameDatePicker(ui.DateTimePicker1, QStringLiteral("Dátum výpočtu"));
    // The boxes are named by their own labels, not by the group's title.
    for (auto [label, box] : {std::pair(ui.StaticText1, ui.txtSZS), std::pair(ui.StaticText2, ui.txtVZD)}) {
        box->setAccessibleName(label->text());
        label->setBuddy(box);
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
    resultNotice_->setAccessibleName(lines);
    QAccessibleEvent shown(resultNotice_, QAccessible::ObjectShow);
    platform::SendAccessibleEvent(&shown);
}
