#include "calc_args.h"

#include "calc_dates.h"
#include "calc_text.h"
#include "calc_usage.h"
#include "easter/easter_date.h"
#include "easter/orthodox_easter.h"
#include "precise_sun.h"
#include "rtl/int_to_text.h"
#include "rtl/text_to_int.h"
#include "rtl/text_to_real.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>
#include <tuple>

namespace torvik {

namespace {

// Any year of the proleptic Gregorian calendar with four digits or fewer
// (the window's date picker starts at 100, a limit of its Qt editor).
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

// A whole number of plain decimal digits, as a date's parts are written.
std::optional<int> DecimalNumber(std::string_view text)
{
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    return value;
}

// A text written as a date, right or wrong: digits with hyphens, or with
// two or more points. A number such as 48.66 or -5.5 is no date.
bool LooksLikeDate(std::string_view text)
{
    if (text.find_first_not_of("0123456789-.") != std::string_view::npos)
        return false;
    const auto points = std::count(text.begin(), text.end(), '.');
    return text.find('-', 1) != std::string_view::npos || points >= 2;
}

BadInput BadDate(const std::string &text)
{
    return {"Dátum zadajte ako RRRR-MM-DD, D.M.RRRR, dnes alebo zajtra (skutočný deň v rokoch 1 až 9999): "
            + EchoArgument(text)};
}

// Two digits could be the year 27 or 2027: the year is written in full.
BadInput ShortYear(const std::string &text)
{
    return {"Rok v dátume píšte štyrmi číslicami, napríklad 2027-03-01 alebo 1.3.2027 (0027 pre rok 27): "
            + EchoArgument(text)};
}

// "dnes" (today) and "zajtra" (tomorrow), also in English, in any letter case.
std::optional<rtl::CivilDate> NamedDay(const std::string &text, const rtl::CivilDate &today)
{
    const std::string word = FoldName(text);
    int days;
    if (word == "dnes" || word == "today")
        days = 0;
    else if (word == "zajtra" || word == "tomorrow")
        days = 1;
    else
        return std::nullopt;
    const rtl::CivilDate date = AddDays(today, days);
    if (date.year < kFirstYear || date.year > kLastYear)
        throw BadDate(text);
    return date;
}

// YYYY-MM-DD or D.M.YYYY, a real day of the date picker's range.
rtl::CivilDate ParseDate(const std::string &text)
{
    const BadInput bad = BadDate(text);
    std::array<std::string_view, 3> parts;
    const std::string_view s = text;
    const char separator = s.find('-') != std::string_view::npos ? '-' : '.';
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = i < 2 ? s.find(separator, start) : s.size();
        if (end == std::string_view::npos)
            throw bad;
        parts[i] = s.substr(start, end - start);
        start = end + 1;
    }
    const auto first = DecimalNumber(parts[0]), second = DecimalNumber(parts[1]), third = DecimalNumber(parts[2]);
    if (!first || !second || !third)
        throw bad;
    if ((separator == '-' ? parts[0] : parts[2]).size() != 4)
        throw ShortYear(text);
    const rtl::CivilDate date =
        separator == '-' ? rtl::CivilDate{*first, *second, *third} : rtl::CivilDate{*third, *second, *first};
    if (date.year < kFirstYear || date.year > kLastYear || !rtl::IsValidDate(date))
        throw bad;
    return date;
}

std::optional<sun::PlaceIndex> FindTown(const std::string &text)
{
    const std::string name = FoldName(text);
    for (std::size_t i = 0; i < sun::kPlaces.size(); ++i)
        if (FoldName(sun::kPlaces[i].caption) == name)
            return static_cast<sun::PlaceIndex>(i);
    return std::nullopt;
}

// The place from args[at] on: a town, two coordinates, or nothing for the
// window's place at start-up.
PlaceArguments ParsePlace(const std::vector<std::string> &args, std::size_t at,
                          const std::vector<std::string> &defaultPlace)
{
    const std::size_t count = args.size() - at;
    if (count == 0 && !defaultPlace.empty())
        return ParsePlace(defaultPlace, 0, {});
    if (count == 0)
        return {sun::kSliac, {}, {}}; // the window's place at start-up
    if (count == 1) {
        if (const auto town = FindTown(args[at]))
            return {town, {}, {}};
        if (rtl::TextToReal(args[at]))
            throw BadInput{"Zadaná je len jedna súradnica (" + EchoArgument(args[at])
                           + "): miesto zadajte ako dve čísla, S.Z.ŠÍRKA a V.Z.DĹŽKA, napríklad 48.66 19.14."};
        throw BadInput{"Neznáme miesto: " + EchoArgument(args[at])
                       + " (zadajte mesto okna, napríklad Sliač, alebo dve čísla S.Z.ŠÍRKA V.Z.DĹŽKA)"};
    }
    // A town or two coordinates complete the place.
    if (FindTown(args[at]))
        throw ExtraArgument(args[at + 1]);
    if (count > 2)
        throw ExtraArgument(args[at + 2]);
    return {std::nullopt, args[at], args[at + 1]};
}

// A year of the date picker's range, in any form the window's year texts
// take (a $ before hexadecimal digits too).
int ParseYear(const std::string &text)
{
    const auto year = rtl::TextToInt(text);
    if (!year)
        throw BadInput{"Rok zadajte ako celé číslo, napríklad 2027: " + EchoArgument(text)};
    if (*year < kFirstYear || *year > kLastYear)
        throw BadInput{"Rok zadajte v rozsahu: 1 - 9999 (zadaný je " + EchoArgument(text) + ")."};
    return *year;
}

constexpr double kPoleLatitude = 90;       // degrees north, south negative
constexpr double kDateLineLongitude = 180; // degrees east, west negative

// The way out for a number written with a decimal comma, the Slovak habit:
// "; desatinnú bodku, nie čiarku: 48.66", else nothing.
std::string CommaHint(const std::string &text)
{
    std::string fixed = text;
    std::replace(fixed.begin(), fixed.end(), ',', '.');
    if (fixed == text || !rtl::TextToReal(fixed))
        return {};
    return "; píšte desatinnú bodku, nie čiarku: " + EchoArgument(fixed);
}

// A coordinate of the accurate computation, within +-limit degrees.
double AnyCoordinate(const std::string &text, double limit, const char *message)
{
    const auto value = rtl::TextToReal(text);
    if (!value || !(std::fabs(static_cast<double>(*value)) <= limit))
        throw BadInput{std::string(message) + ": " + EchoArgument(text) + CommaHint(text)};
    return static_cast<double>(*value);
}

// A typed coordinate in words: "48.66 s.z.š.", and "33.87 j.z.š." for the
// minus of the south (or the west) as the text was typed.
std::string CoordinateWords(const std::string &text, const char *positive, const char *negative)
{
    const auto value = rtl::TextToReal(text);
    const std::size_t sign = text.find('-');
    if (!value || sign == std::string::npos || !(*value <= 0))
        return text + " " + positive;
    return text.substr(0, sign) + text.substr(sign + 1) + " " + (*value < 0 ? negative : positive);
}

} // namespace

Options ParseOptions(const std::vector<std::string> &args)
{
    Options options;
    bool onlyPositional = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // A leading minus before a digit or a point is a negative number.
        const bool option = !onlyPositional && arg.size() > 1 && arg[0] == '-'
                            && !std::isdigit(static_cast<unsigned char>(arg[1])) && arg[1] != '.';
        if (!option) {
            options.positional.push_back(arg);
        } else if (arg == "--") {
            onlyPositional = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--presne") {
            options.accurate = true;
        } else if (arg == "--sumrak") {
            options.twilight = true;
        } else if (arg == "--pravoslavna") {
            options.orthodox = true;
        } else if (arg == "--format" || arg.starts_with("--format=")) {
            std::string value;
            if (arg == "--format") {
                if (++i >= args.size())
                    throw BadInput{"Voľba --format potrebuje hodnotu: tsv, csv, json, ics alebo svg."};
                value = args[i];
            } else {
                value = arg.substr(9);
            }
            static const std::array<std::pair<std::string_view, Format>, 5> formats = {{{"tsv", Format::Tsv},
                                                                                        {"csv", Format::Csv},
                                                                                        {"json", Format::Json},
                                                                                        {"ics", Format::Ics},
                                                                                        {"svg", Format::Svg}}};
            options.format.reset();
            for (const auto &[name, format] : formats)
                if (value == name)
                    options.format = format;
            if (!options.format)
                throw BadInput{"Neznámy formát: " + EchoArgument(value) + " (možnosti: tsv, csv, json, ics, svg)."};
        } else {
            throw BadInput{"Neznáma voľba: " + EchoArgument(arg)};
        }
    }
    return options;
}

BadInput ExtraArgument(const std::string &text) { return {"Nadbytočný argument: " + EchoArgument(text)}; }

// A date comes first when given: a word for a day, or a text written as a
// date. Without one, an argument that must be the date (a place follows it)
// is refused as a date.
SunArguments ReadSunArguments(const Options &options)
{
    const auto &args = options.positional;
    std::size_t at = 0;
    rtl::CivilDate date = options.today;
    if (!args.empty()) {
        if (const auto named = NamedDay(args[0], options.today)) {
            date = *named;
            at = 1;
        } else if (LooksLikeDate(args[0])) {
            date = ParseDate(args[0]);
            at = 1;
        } else if (args.size() > 2 || (args.size() == 2 && FindTown(args[1]))) {
            // A place follows: this one was meant as the date.
            throw BadDate(args[0]);
        }
    }
    return {date, ParsePlace(args, at, options.defaultPlace)};
}

YearArguments ReadYearArguments(const Options &options)
{
    const auto &args = options.positional;
    // The year comes first when given. Without it a lone argument is a town,
    // and two are a year and a town, or coordinates: a whole number that
    // cannot be a latitude is the year.
    bool hasYear = false;
    if (args.size() == 1) {
        // A number that cannot be a latitude was meant as the year.
        const auto number = rtl::TextToReal(args[0]);
        hasYear = !FindTown(args[0]) && (rtl::TextToInt(args[0]) || (number && std::fabs(*number) > 90));
    } else if (args.size() == 2) {
        const auto number = rtl::TextToInt(args[0]);
        hasYear = FindTown(args[1]) || (number && (*number > 90 || *number < -90));
    } else if (args.size() >= 3)
        hasYear = true;
    const int year = hasYear ? ParseYear(args[0]) : options.today.year;
    return {year, ParsePlace(args, hasYear ? 1 : 0, options.defaultPlace)};
}

EasterArguments ReadEasterArguments(const Options &options)
{
    const auto &args = options.positional;
    if (args.size() > 2)
        throw ExtraArgument(args[2]);
    easter::NoResultView view;
    easter::EasterCalculator dialog(view);
    const std::string orthodoxMessage =
        "Rok pravoslávnej veľkonočnej nedele zadajte v rozsahu: " + rtl::IntToText(easter::kFirstOrthodoxYear) + " - "
        + rtl::IntToText(easter::kLastOrthodoxYear);
    const auto year = [&](const std::string &text) {
        if (options.orthodox) {
            const auto number = rtl::TextToInt(text);
            if (!number || !easter::IsOrthodoxYear(*number))
                throw BadInput{orthodoxMessage + " (zadaný je " + EchoArgument(text) + ")."};
            return *number;
        }
        if (!dialog.EnterYear(text))
            throw BadInput{std::string(easter::kYearMessage) + " (zadaný je " + EchoArgument(text) + ")."};
        return dialog.EasterYear;
    };
    EasterArguments years;
    years.from = args.empty() ? options.today.year : year(args[0]);
    if (options.orthodox ? !easter::IsOrthodoxYear(years.from) : !easter::IsComputableYear(years.from))
        throw BadInput{options.orthodox ? orthodoxMessage : std::string(easter::kYearMessage)};
    years.range = args.size() == 2;
    years.to = years.range ? year(args[1]) : years.from;
    if (years.to < years.from)
        throw BadInput{"Rozsah rokov je obrátený: " + rtl::IntToText(years.from) + " až " + rtl::IntToText(years.to)
                       + ". Zadajte najprv skorší rok, napríklad " + rtl::IntToText(years.to) + " "
                       + rtl::IntToText(years.from) + "."};
    return years;
}

AccuratePlace ReadAccuratePlace(const PlaceArguments &args)
{
    AccuratePlace place;
    if (args.town) {
        const sun::Place &town = sun::kPlaces[*args.town];
        place.placeLine = "Východ a západ Slnka " + std::string(town.locationText);
        place.latitude = static_cast<double>(town.latitude.Load());
        place.longitude = static_cast<double>(town.longitude.Load());
        return place;
    }
    place.latitude = AnyCoordinate(args.latitude, kPoleLatitude,
                                   "Súradnice zadajte v desatinnom tvare a v rozsahu: -90.0 až 90.0 "
                                   "(s.z. šírka, južná so znamienkom mínus)");
    place.longitude = AnyCoordinate(args.longitude, kDateLineLongitude,
                                    "Súradnice zadajte v desatinnom tvare a v rozsahu: -180.0 až 180.0 "
                                    "(v.z. dĺžka, západná so znamienkom mínus)");
    place.placeLine = "Východ a západ Slnka " + std::string(sun::kOtherPlaceText)
                      + CoordinateWords(args.latitude, "s.z.š.", "j.z.š.") + ", "
                      + CoordinateWords(args.longitude, "v.z.d.", "z.z.d.");
    return place;
}

BadInput WindowPlaceRefusal(const PlaceArguments &place, const std::string &windowMessage)
{
    // A box refused its text: the window's message names the box's range.
    for (const auto &[text, range, name] : {std::tuple{&place.latitude, "35.0 až 60.0", "s.z. šírka"},
                                            std::tuple{&place.longitude, "0.0 až 30.0", "v.z. dĺžka"}})
        if (windowMessage.find(range) != std::string::npos)
            return {windowMessage + " (" + name + "): " + EchoArgument(*text) + CommaHint(*text)};
    // Both read, but the window's model covers only Central Europe.
    return {"Miesto " + EchoArgument(place.latitude) + " " + EchoArgument(place.longitude)
            + " je mimo rozsahu výpočtu okna (s.z. šírka 35.0 až 60.0, v.z. dĺžka 0.0 až 30.0); pre celú Zem "
              "použite --presne"};
}

void CheckPreciseYear(int year)
{
    if (year < kFirstPreciseYear || year > kLastPreciseYear)
        throw BadInput{"Presné časy (voľby --presne a --sumrak) sú overené len pre roky "
                       + rtl::IntToText(kFirstPreciseYear) + " až " + rtl::IntToText(kLastPreciseYear) + "; rok "
                       + rtl::IntToText(year) + " je mimo tohto rozsahu."};
}

} // namespace torvik
