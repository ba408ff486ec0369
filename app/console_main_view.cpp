#include "console_main_view.h"

namespace torvik {

void EnterPlace(sun::SunCalculator &calc, ConsoleMainView &view, const PlaceArguments &place)
{
    if (place.town) {
        calc.ChoosePlace(*place.town);
        return;
    }
    // "Iná lokalita", then each box typed and left, as a user would.
    view.otherPlace = true;
    calc.rbInaLOKClick();
    view.SetText(sun::CoordBox::txtSZS, place.latitude);
    calc.txtSZSExit();
    if (!view.message) {
        view.SetText(sun::CoordBox::txtVZD, place.longitude);
        calc.txtVZDExit();
    }
    if (view.message)
        throw WindowPlaceRefusal(place, *view.message);
}

} // namespace torvik
