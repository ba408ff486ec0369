#include "about_window.h"

#include "form_support.h"
#include "legacy_font.h"
#include "pictures.h"
#include "platform/accessibility.h"
#include "platform/command_handler.h"
#include "screen_reader.h"
#include "sharp_picture.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

constexpr int kClientWidth = 298;
constexpr int kClientHeight = 213;
constexpr int kLinesCentreX = 144; // the small lines are centred on this x of the panel

} // namespace

TfrmAbout::TfrmAbout(QWidget *parent) : QDialog(parent, ui::kDialogFrame)
{
    ui.setupUi(this);
    setFont(ui::WindowFont());
    ui.ProductName->setFont(ui::LegacyFont(14, true));
    // Its font is this window's alone: measured when the window is first
    // shown, not at start-up.
    ui::AtFirstShowing(this, [this] { ui.ProductName->adjustSize(); });

    // The 32 x 32 picture fills its box, proportions not kept, its pixels
    // drawn as blocks at any scale.
    ui::ShowSharpPicture(ui.ProgramIcon, QStringLiteral(":/pictures/about"), "xpm", ui.ProgramIcon->size(),
                         ui::PictureMade::AtFirstShowing);
    ui::SetTextAlternative(ui.ProgramIcon, QStringLiteral("Slnko vychádza nad morom, vpravo ostrov s palmou"));

    // One line each, sized to the text and centred one under the other.
    for (QLabel *label : {ui.lblStatus, ui.lblAutor, ui.Label1, ui.Label2}) {
        const int width = int(std::ceil(QFontMetricsF(label->font()).horizontalAdvance(label->text())));
        label->resize(width, label->fontMetrics().height());
        label->move(kLinesCentreX - width / 2, label->y());
    }

    // A screen reader reads in a dialog only its labels of three words or
    // more, and then its description: the whole of it, written for the ear
    // (no colons, no hyphen in "e-mail").
    QStringList about;
    for (QLabel *label : {ui.ProductName, ui.lblStatus, ui.lblAutor, ui.Label1, ui.Label2})
        about << label->text().remove(QLatin1Char(':')).replace(QLatin1String("e-mail"), QLatin1String("email"));
    setAccessibleDescription(about.join(QLatin1String(". ")) + QLatin1Char('.'));

    ui.Panel1->setFocusPolicy(Qt::NoFocus);
    // A panel that groups the lines, not a window frame.
    platform::SetAccessibleRole(ui.Panel1, QAccessible::Grouping);
    ui::ReadInVisualOrder(this);
    // OK is the default button and the only control that takes the focus;
    // Esc does nothing, for there is no cancel button.
    ui::IgnoreEscape(this);
    setFixedSize(kClientWidth, kClientHeight);
    ui::CentreAtFirstShowing(this);
    ui::ClearWindowIcon(this);
    ui.OKButton->setFocus();

    connect(ui.OKButton, &QPushButton::clicked, this, platform::Handler(this, &TfrmAbout::OKButtonClick));
}

void TfrmAbout::OKButtonClick() { close(); }
