#include "theory_window.h"

#include "form_support.h"
#include "legacy_font.h"
#include "platform/command_handler.h"
#include "screen_reader.h"

namespace {

constexpr int kClientWidth = 452;
constexpr int kClientHeight = 430;
constexpr qreal kParagraphLetterSpacing = -0.2; // pixels per letter

} // namespace

TfrmTeoria::TfrmTeoria(QWidget *parent) : QDialog(parent, ui::kDialogFrame)
{
    ui.setupUi(this);
    setFont(ui::WindowFont());

    // The paragraphs were broken into lines in MS Sans Serif, a little
    // narrower than the Liberation Sans that stands in for it: closed up by
    // a fifth of a pixel a letter, each keeps its number of lines (the
    // civil twilight would take three, crowding the nautical one).
    QFont paragraphFont = ui::WindowFont();
    paragraphFont.setLetterSpacing(QFont::AbsoluteSpacing, kParagraphLetterSpacing);
    for (QLabel *label : {ui.Label1, ui.Label2, ui.Label3, ui.Label4, ui.Label5, ui.Label6, ui.Label7, ui.Label8})
        label->setFont(paragraphFont);

    // They wrap within their widths and take the height their text needs;
    // the sunrise paragraph alone keeps its stored box.
    for (QLabel *label : {ui.Label2, ui.Label3, ui.Label4, ui.Label5, ui.Label6, ui.Label7, ui.Label8})
        label->resize(label->width(), label->heightForWidth(label->width()));

    // OK is the default button and the only control that takes the focus;
    // Esc does nothing, for there is no cancel button.
    ui::IgnoreEscape(this);
    setFixedSize(kClientWidth, kClientHeight);
    ui::CentreAtFirstShowing(this);
    ui::ClearWindowIcon(this);
    ui.OKBtn->setFocus();
    // The paragraphs are declared out of their order on screen.
    ui::ReadInVisualOrder(this);

    connect(ui.OKBtn, &QPushButton::clicked, this, platform::Handler(this, &TfrmTeoria::OKBtnClick));
}

void TfrmTeoria::OKBtnClick() { close(); }
