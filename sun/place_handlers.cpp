// Choosing a place, leaving a coordinate box, and the range check.
#include "sun_calculator.h"

#include "rtl/text_to_real.h"

#include <optional>

namespace sun {

namespace {
constexpr rtl::Extended kSouthmost = 35; // degrees north
constexpr rtl::Extended kNorthmost = 60;
constexpr rtl::Extended kWestmost = 0; // degrees east
constexpr rtl::Extended kEastmost = 30;
} // namespace

void SunCalculator::ChoosePlace(PlaceIndex index)
{
    const Place &place = kPlaces[index];
    view_.SetEnabled(CoordBox::txtSZS, false);
    view_.SetEnabled(CoordBox::txtVZD, false);
    view_.SetText(CoordBox::txtSZS, std::string(place.latitudeText));
    view_.SetText(CoordBox::txtVZD, std::string(place.longitudeText));
    Latitude = place.latitude;
    Longitude = place.longitude;
    LocationText = place.locationText;
}

void SunCalculator::rbInaLOKClick()
{
    view_.SetEnabled(CoordBox::txtSZS, true);
    view_.SetEnabled(CoordBox::txtVZD, true);
    // The focus first, then the texts: a screen reader announces the box
    // the focus comes to, and a text changed before the move would be
    // announced instead, as a change somewhere else.
    view_.SetFocus(CoordBox::txtSZS);
    view_.SetText(CoordBox::txtSZS, "0");
    view_.SetText(CoordBox::txtVZD, "0");
    // The boxes show 0, so the place is 0 until a box says otherwise.
    Latitude = rtl::Real48{};
    Longitude = rtl::Real48{};
    LocationText = kOtherPlaceText;
}

void SunCalculator::LeaveCoordBox(CoordBox box, rtl::Real48 &coordinate, const char *message, const char *caption)
{
    std::optional<rtl::Real48> stored;
    if (const auto value = rtl::TextToReal(view_.Text(box))) {
        try {
            stored = rtl::Real48::Store(*value);
        } catch (const rtl::FloatOverflow &) {
            // Too large to keep: refused like any other bad entry, so no
            // later result shows a place it was not computed for.
        }
    }
    if (!stored) {
        view_.ShowMessage(message, caption);
        view_.SetFocus(box);
        return;
    }
    coordinate = *stored;
}

void SunCalculator::txtSZSExit()
{
    LeaveCoordBox(CoordBox::txtSZS, Latitude, "Súradnice zadajte v desatinnom tvare a v rozsahu: 35.0 až 60.0",
                  " Chyba súradníc s.z.šírky");
}

void SunCalculator::txtVZDExit()
{
    LeaveCoordBox(CoordBox::txtVZD, Longitude, "Súradnice zadajte v desatinnom tvare a v rozsahu: 0.0 až 30.0",
                  " Chyba súradníc v.z.dĺžky");
}

void SunCalculator::CheckCoordinates()
{
    // Bounds belong to the range; one message however many tests fail.
    const bool outside = Latitude.Load() < kSouthmost || Latitude.Load() > kNorthmost || Longitude.Load() < kWestmost
                         || Longitude.Load() > kEastmost;
    if (outside) {
        ShowRangeError();
        CoordStatus = "ZLE";
    }
}

void SunCalculator::ShowRangeError()
{
    view_.ShowMessage("Opakujte vstup !", " Chyba rozsahu súradníc");
    for (const ResultLabelName &row : kResultLabels)
        view_.SetCaption(row.label, "");
}

} // namespace sun
