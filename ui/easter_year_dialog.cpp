#include "easter_year_dialog.h"

#include "form_support.h"
#include "legacy_font.h"
#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/command_handler.h"
#include "platform/exit_event.h"
#include "screen_reader.h"

TfrmVelkaNoc::TfrmVelkaNoc(QWidget *parent) : QDialog(parent, ui::kDialogFrame)
{
    ui.setupUi(this);
    // Neither button is a default or a cancel button: Enter typed in the
    // year box presses nothing, and Esc does not close the dialog.
    ui::SetUpEasterDialog(this, QPoint(212, 129), QSize(256, 138), {ui.Button1, ui.Button2});
    ui.Label1->setFont(ui::LegacyFont(8, true));
    ui.txtROK->setFont(ui::LegacyFont(12, true));
    for (QLabel *label : {ui.Label1, ui.Label2})
        label->adjustSize();
    ui.txtROK->setFocus();
    // The year box is named by the question above it.
    ui.txtROK->setAccessibleName(ui.Label1->text());
    platform::ReadWholeText(ui.txtROK);
    ui.Label1->setBuddy(ui.txtROK);
    ui::ReadInVisualOrder(this);

    platform::SetExitHandler(ui.txtROK, [this] { txtROKExit(); });
    connect(ui.Button1, &QPushButton::clicked, this, platform::Handler(this, &TfrmVelkaNoc::Button1Click));
    connect(ui.Button2, &QPushButton::clicked, this, platform::Handler(this, &TfrmVelkaNoc::Button2Click));
}

// A command of the dialog runs only once the year box's entry has passed its
// check (platform::Handler), so OK always computes a year in the range.
void TfrmVelkaNoc::Button1Click() { calc_.CalcEaster(); }

void TfrmVelkaNoc::Button2Click() { close(); }

void TfrmVelkaNoc::txtROKExit()
{
    // A refused number stays stored, but is never computed.
    if (!calc_.EnterYear(ui.txtROK->text().toStdString()))
        RefuseEntry();
}

// The message, then the focus back into the box with its text selected for
// correcting; the move out of the box does not happen.
void TfrmVelkaNoc::RefuseEntry()
{
    platform::App().messageBox(QString::fromUtf8(easter::kYearMessage), QString::fromUtf8(easter::kYearCaption));
    platform::SetFocus(ui.txtROK, Qt::TabFocusReason);
    ui.txtROK->selectAll();
}
