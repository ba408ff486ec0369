#include "platform/message_box.h"

#include "platform/modal_window.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>

#include <cmath>

namespace platform {
namespace {

constexpr int kButtonsPerSide = 3;  // icon or minimise, maximise, close
constexpr int kTitleBarPadding = 8; // title-bar height above the title font's line height
constexpr int kFrameEdges = 2 * 4;  // left and right edge of the frame, with the label's margins

// The narrowest top-level window whose title bar shows `caption` whole:
// the caption in the title font (the desktop's general font, bold, as
// window managers draw titles), centred between the title-bar buttons with
// room for three on each side (window icon, minimise, maximise, close: a
// centred caption needs the wider side twice), each as wide as the title
// bar is high, and the frame's edges.
int MinimumWidthForCaption(const QString &caption)
{
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    titleFont.setBold(true);
    const QFontMetricsF metrics(titleFont);
    const int titleBarHeight = int(std::ceil(metrics.height())) + kTitleBarPadding;
    return int(std::ceil(metrics.horizontalAdvance(caption))) + 2 * kButtonsPerSide * titleBarHeight + kFrameEdges;
}

} // namespace

void ShowMessageBox(QWidget *parent, const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);

    // QMessageBox sizes itself to its text (with a small allowance for the
    // title) and fixes that size when shown; the row of buttons spans the
    // whole box, so its minimum width widens the box to fit the caption.
    if (auto *buttons = box.findChild<QDialogButtonBox *>()) {
        const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
        buttons->setMinimumWidth(MinimumWidthForCaption(caption) - margins.left() - margins.right());
    }
    ExecModal(box);
}

} // namespace platform
