#include "europe_map.h"

#include "map_window.h"
#include "screen_reader.h"

namespace {

constexpr QPoint kPosition(50, 50);    // stored screen position
constexpr QSize kClientSize(473, 459); // the 474 x 460 picture loses its last column and row

} // namespace

TfrmRozsah::TfrmRozsah(QWidget *parent) : QWidget(parent)
{
    ui.setupUi(this);
    ui::SetUpMapWindow(this, ui.Image1, QStringLiteral(":/maps/europe"), kPosition, kClientSize);
    ui::SetTextAlternative(ui.Image1, QStringLiteral("Mapa Európy s pobrežiami a hranicami štátov. Jej rámec, 35 až "
                                                     "60 stupňov severnej šírky a 0 až 30 stupňov východnej dĺžky, je "
                                                     "rozsah súradníc, ktoré program prijme"));
    // Read when the window comes up (the picture itself takes no focus).
    setAccessibleDescription(ui.Image1->accessibleName());
}
