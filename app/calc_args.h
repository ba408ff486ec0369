// torvik-calc's command line read: the options, and what the positional
// arguments mean to each command (a date, a year, a town or two
// coordinates). What cannot be read is thrown as BadInput, with the message
// to show.
#pragma once

#include "calc_table.h"
#include "rtl/civil_date.h"
#include "sun/places.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace torvik {

/// Bad input: the message to show, and nothing else happens.
struct BadInput {
    std::string message;
};

/// The command line split into options and the other arguments.
struct Options {
    std::optional<Format> format;
    bool help = false;
    bool accurate = false; // --presne: times from the astronomy library
    bool twilight = false; // --sumrak: the three twilights, morning and evening
    bool orthodox = false; // --pravoslavna: Easter of the Julian computus
    std::vector<std::string> positional;
    std::vector<std::string> defaultPlace; // a town or two coordinates, from calc_config; else Sliač
    rtl::CivilDate today;                  // read once per run, for every default date and year
};

/// Reads the options of a command line whose first argument is the command.
Options ParseOptions(const std::vector<std::string> &args);

/// The place as given on the command line: a town, or two coordinate texts
/// still to be read as the window reads its boxes.
struct PlaceArguments {
    std::optional<sun::PlaceIndex> town;
    std::string latitude, longitude;
};

/// `sun [DATE] [PLACE]`: today and Sliač where they are left out.
struct SunArguments {
    rtl::CivilDate date;
    PlaceArguments place;
};
SunArguments ReadSunArguments(const Options &options);

/// `year [YEAR] [PLACE]`: this year and Sliač where they are left out.
struct YearArguments {
    int year = 0;
    PlaceArguments place;
};
YearArguments ReadYearArguments(const Options &options);

/// `easter [YEAR]` or `easter FROM TO`, each year read as the Easter year
/// dialog reads a typed year; this year where it is left out.
struct EasterArguments {
    std::int32_t from = 0, to = 0;
    bool range = false; // FROM TO given
};
/// With --pravoslavna, the years of easter::OrthodoxEaster instead.
EasterArguments ReadEasterArguments(const Options &options);

/// Bad input naming an argument after a complete command line.
BadInput ExtraArgument(const std::string &text);

/// The window refused a typed place with `windowMessage`: the refusal with
/// the value, the range and the way out (a decimal point, --presne).
BadInput WindowPlaceRefusal(const PlaceArguments &place, const std::string &windowMessage);

/// The accurate computation takes only the years where it has been checked.
void CheckPreciseYear(int year);

/// The place of a computation with the astronomy library: any place on Earth.
struct AccuratePlace {
    std::string placeLine; // "Východ a západ Slnka ..." as the window words it
    double latitude = 0, longitude = 0;
};
AccuratePlace ReadAccuratePlace(const PlaceArguments &args);

} // namespace torvik
