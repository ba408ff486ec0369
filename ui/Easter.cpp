#include "Easter.h"

#include "form_support.h"
#include "legacy_font.h"
#include "platform/application.h"
#include "platform/exit_event.h"
#include "rtl/text_to_int.h"
#include "screen_reader.h"

namespace {

constexpr int kLeft = 212;          // stored screen position
constexpr int kTop = 129;
constexpr int kClientWidth = 256;
constexpr int kClientHeight = 138;
constexpr std::int32_t kFirstYear = 1600;   // the years that the computation is right for
constexpr std::int32_t kLastYear = 2100;

const char kEntryCaption[] = " Chyba vstupu";
const char kEntryMessage[] = "Rok zadajte v rozsahu: 1600 - 2100";

} // namespace

TfrmVelkaNoc::TfrmVelkaNoc(QWidget *parent) : QDialog(parent, ui::kDialogFrame)
{
    ui.setupUi(this);
    // Neither button is a default or a cancel button: Enter typed in the
    // year box presses nothing, and Esc does not close the dialog.
    ui::SetUpEasterDialog(this, QPoint(kLeft, kTop), QSize(kClientWidth, kClientHeight), {ui.Button1, ui.Button2});
    ui.Label1->setFont(ui::LegacyFont(8, true));
    ui.txtROK->setFont(ui::LegacyFont(12, true));
    for (QLabel *label : {ui.Label1, ui.Label2})
        label->adjustSize();
    ui.txtROK->setFocus();
    // The year box is named by the question above it.
    ui.txtROK->setAccessibleName(ui.Label1->text());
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
    const std::optional<std::int32_t> year = rtl::TextToInt(ui.txtROK->text().toStdString());
    if (!year) {
        RefuseEntry();
        return;
    }
    // Stored before the range test; a rejected number is never computed.
    calc_.EasterYear = *year;
    if (calc_.EasterYear < kFirstYear || calc_.EasterYear > kLastYear)
        RefuseEntry();
}

// The message, then the focus back into the box with its text selected for
// correcting; the move out of the box does not happen.
void TfrmVelkaNoc::RefuseEntry()
{
    platform::App().messageBox(QString::fromUtf8(kEntryMessage), QString::fromUtf8(kEntryCaption));
    platform::SetFocus(ui.txtROK, Qt::TabFocusReason);
    ui.txtROK->selectAll();
}
