#include "Rozsah.h"

#include "map_window.h"

namespace {

constexpr QPoint kPosition(50, 50);        // stored screen position
constexpr QSize kClientSize(473, 459);     // the 474 x 460 picture loses its last column and row

} // namespace

TfrmRozsah::TfrmRozsah(QWidget *parent) : QWidget(parent)
{
    ui.setupUi(this);
    ui::SetUpMapWindow(this, ui.Image1, QStringLiteral(":/maps/europe"), kPosition, kClientSize);
}
