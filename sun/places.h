// The ten preset towns, in the order of their radio buttons.
#pragma once

#include "rtl/real48.h"

#include <array>
#include <string_view>

namespace sun {

struct Place {
    std::string_view caption;       // the radio button's caption, the town's name
    std::string_view latitudeText;  // put into txtSZS
    std::string_view longitudeText; // put into txtVZD
    rtl::Real48 latitude;           // nearest 6-byte reals to the texts
    rtl::Real48 longitude;
    std::string_view locationText; // phrase of the place line
};

// clang-format off
enum PlaceIndex {
    kBratislava, kKosice, kMichalovce, kPiestany, kPoprad,
    kPresov, kRoznava, kSliac, kSturovo, kZilina, kPlaceCount
};
// clang-format on

extern const std::array<Place, kPlaceCount> kPlaces;

/// Phrase of the place line for typed coordinates: ends with ": ".
inline constexpr std::string_view kOtherPlaceText = "v lokalite: ";

} // namespace sun
