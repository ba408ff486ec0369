#include "easter_result_window.h"

#include "form_support.h"
#include "legacy_font.h"
#include "platform/command_handler.h"
#include "platform/modal_window.h"
#include "screen_reader.h"

TfrmVypis::TfrmVypis(QWidget *parent) : QDialog(parent, ui::kDialogFrame)
{
    ui.setupUi(this);
    // OK is the only control that takes the focus: Enter and the space bar
    // press it; Esc does nothing.
    ui::SetUpEasterDialog(this, QPoint(230, 154), QSize(255, 116), {ui.btnOK});
    ui.Label2->setFont(ui::LegacyFont(14, true));
    ui.Label2->setBackgroundRole(QPalette::Button);
    ui.Label1->adjustSize();
    ui.btnOK->setFocus();
    ui::ReadInVisualOrder(this);

    connect(ui.btnOK, &QPushButton::clicked, this, platform::Handler(this, &TfrmVypis::btnOKClick));
}

void TfrmVypis::SetLine1(const std::string &text)
{
    ui.Label1->setText(QString::fromStdString(text));
    ui.Label1->adjustSize();
    DescribeByLines();
}

void TfrmVypis::SetLine2(const std::string &text)
{
    ui.Label2->setText(QString::fromStdString(text));
    ui.Label2->adjustSize();
    DescribeByLines();
}

// A screen reader reads a dialog's description when the dialog opens: the
// two lines are the whole message of this window, read as one sentence (a
// colon would be spoken by name).
void TfrmVypis::DescribeByLines()
{
    QString first = ui.Label1->text();
    if (first.endsWith(QLatin1Char(':')))
        first.chop(1);
    setAccessibleDescription(first + QLatin1Char(' ') + ui.Label2->text() + QLatin1Char('.'));
}

void TfrmVypis::ShowModal() { platform::ExecModal(*this); }

void TfrmVypis::btnOKClick() { close(); }
