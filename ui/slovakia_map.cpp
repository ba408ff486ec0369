#include "slovakia_map.h"

#include "map_window.h"
#include "screen_reader.h"

namespace {

constexpr QPoint kPosition(25, 25);    // stored screen position
constexpr QSize kClientSize(642, 451); // the 644 x 453 picture loses two columns and rows

} // namespace

TfrmSlovak::TfrmSlovak(QWidget *parent) : QWidget(parent)
{
    ui.setupUi(this);
    ui::SetUpMapWindow(this, ui.Image1, QStringLiteral(":/maps/slovakia"), kPosition, kClientSize);
    ui::SetTextAlternative(ui.Image1,
                           QStringLiteral("Mapa Slovenska so sieťou poludníkov a rovnobežiek. Krúžky "
                                          "označujú mestá, medzi nimi všetky mestá výpočtu, Sliač červenou"));
    // Read when the window comes up (the picture itself takes no focus).
    setAccessibleDescription(ui.Image1->accessibleName());
}
