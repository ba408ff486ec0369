#include "calc_cli.h"

#include "calc_output.h"
#include "sun_events.h"
#include "calc_text.h"
#include "easter/easter_date.h"
#include "precise_sun.h"
#include "rtl/civil_date.h"
#include "rtl/int_to_text.h"
#include "rtl/text_to_int.h"
#include "rtl/text_to_real.h"
#include "rtl/xmath.h"
#include "sun/sun_calculator.h"
#include "version.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>

namespace torvik {

namespace {

constexpr int kBadInput = 2;
constexpr int kWriteFailed = 1;
constexpr int kBrokenPipe = 128 + 13; // what the shell reports for SIGPIPE
constexpr int kFirstYear = 1;         // the date picker's range
constexpr int kLastYear = 9999;

constexpr const char *kUsage =
    "Použitie:\n"
    "  torvik-calc sun [DÁTUM] [MIESTO]     východ a západ Slnka v daný deň\n"
    "  torvik-calc year [ROK] [MIESTO]      tabuľka východov a západov na celý rok\n"
    "  torvik-calc easter [ROK]             dátum veľkonočnej nedele\n"
    "  torvik-calc easter OD DO             veľkonočné nedele rokov OD až DO\n"
    "  torvik-calc sun|year ... --presne    presné časy, celá Zem, roky 1 až 2500\n"
    "  torvik-calc sun|year ... --sumrak    aj občiansky, nautický a astronomický súmrak\n"
    "  torvik-calc PRÍKAZ --help            pomoc k príkazu\n"
    "  torvik-calc --version                verzia programu\n"
    "\n"
    "DÁTUM je RRRR-MM-DD, D.M.RRRR, dnes (today) alebo zajtra (tomorrow), bez neho\n"
    "dnešný deň.\n"
    "MIESTO je jedno z miest Bratislava, Košice, Michalovce, Piešťany, Poprad,\n"
    "Prešov, Rožňava, Sliač, Štúrovo, Žilina (aj bez diakritiky, veľkými či\n"
    "malými písmenami), alebo dve čísla S.Z.ŠÍRKA V.Z.DĹŽKA v desatinnom tvare\n"
    "(35.0 až 60.0 a 0.0 až 30.0); bez neho Sliač.\n"
    "ROK veľkonočnej nedele je v rozsahu 1600 - 2100.\n";

constexpr const char *kSunHelp =
    "Použitie: torvik-calc sun [DÁTUM] [MIESTO] [--presne] [--sumrak]\n"
    "\n"
    "Vypíše riadky výsledku okna: dátum, miesto a čas východu a západu Slnka\n"
    "v UTC, SEČ a od apríla do októbra aj v SELČ.\n"
    "\n"
    "DÁTUM    RRRR-MM-DD alebo D.M.RRRR v rokoch 1 až 9999, dnes (today) alebo\n"
    "         zajtra (tomorrow); bez neho dnešný deň.\n"
    "MIESTO   Bratislava, Košice, Michalovce, Piešťany, Poprad, Prešov, Rožňava,\n"
    "         Sliač, Štúrovo, Žilina (aj bez diakritiky), alebo dve čísla\n"
    "         S.Z.ŠÍRKA V.Z.DĹŽKA (35.0 až 60.0 a 0.0 až 30.0); bez neho Sliač.\n"
    "--presne časy zo zdanlivej polohy Slnka v daný deň (knižnica ERFA): východ\n"
    "         a západ horného okraja Slnka so štandardnou refrakciou, slnečné\n"
    "         poludnie a dĺžka dňa, zaokrúhlené na minúty, pre miesta na celej Zemi:\n"
    "         -90.0 až 90.0 a -180.0 až 180.0 (juh a západ so znamienkom mínus);\n"
    "         polárny deň a noc slovami. Len v rokoch 1 až 2500: v nich sa časy\n"
    "         zhodujú s dvoma nezávislými efemeridami do 1 minúty, okrem dní, keď\n"
    "         sa Slnko výškou sotva dotkne obzoru či hranice súmraku.\n"
    "--sumrak aj začiatok brieždenia a koniec súmraku: občiansky (6°), nautický\n"
    "         (12°) a astronomický (18° pod horizontom), tiež len v rokoch 1 až 2500.\n"
    "\n"
    "Príklad: torvik-calc sun 2002-06-21 Sliač\n"
    "         torvik-calc sun 2002-06-21 69.65 18.96 --presne --sumrak\n";

constexpr const char *kYearHelp =
    "Použitie: torvik-calc year [ROK] [MIESTO] [--format tsv|csv|json|ics|svg]\n"
    "                          [--presne] [--sumrak]\n"
    "\n"
    "Tabuľka východov a západov Slnka na každý deň roka.\n"
    "\n"
    "ROK      1 až 9999; bez neho tento rok.\n"
    "MIESTO   ako pri príkaze sun; bez neho Sliač.\n"
    "--format tsv   riadky oddelené tabulátorom: dátum, deň, deň v roku,\n"
    "               východ a západ v SEČ (predvolený)\n"
    "         csv   dátumy ISO 8601, časy v UTC, SEČ a SELČ (SELČ prázdny v dňoch,\n"
    "               keď ho okno neukazuje), deň v týždni, deň v roku ako v okne,\n"
    "               dôvod udalosti, ktorá nenastane (napríklad polar_night)\n"
    "         json  to isté a k tomu názov miesta a jeho súradnice\n"
    "         ics   kalendár iCalendar: udalosti Východ Slnka a Západ Slnka\n"
    "               s časom v zákonnom čase Slovenska, dlhé jednu minútu\n"
    "         svg   obrázok roka: dni zľava doprava, hodiny zdola nahor, deň\n"
    "               medzi krivkami východu a západu, so --sumrak aj súmraky\n"
    "--presne, --sumrak  ako pri príkaze sun (roky 1 až 2500); --presne pridá\n"
    "               poludnie a dĺžku dňa, súmraky stĺpce a udalosti.\n"
    "\n"
    "Príklad: torvik-calc year 2002 Sliač --format ics > slnko-2002.ics\n"
    "         torvik-calc year 2002 Sliač --presne --sumrak --format svg > rok.svg\n";

constexpr const char *kEasterHelp =
    "Použitie: torvik-calc easter [ROK]\n"
    "          torvik-calc easter OD DO [--format tsv|csv|json|ics]\n"
    "\n"
    "Dátum veľkonočnej nedele v roku ROK (bez neho tento rok), alebo v každom\n"
    "roku od OD do DO, jeden riadok na rok. Roky sú v rozsahu 1600 - 2100.\n"
    "--format tsv   ROK, tabulátor, dátum ako v okne (predvolený)\n"
    "         csv   rok, dátum ISO 8601, deň v týždni, deň v roku, dátum ako v okne\n"
    "         json  to isté v JSON\n"
    "         ics   kalendár iCalendar s celodennými udalosťami\n"
    "S voľbou --format vypíše aj jediný ROK ako rozsah jedného roka.\n"
    "\n"
    "Príklad: torvik-calc easter 2000 2030 --format csv\n";

/// Bad input: the message to show, and nothing else happens.
struct BadInput {
    std::string message;
};

// The main window as a command line sees it: boxes hold the typed texts,
// the result lines are collected, and any message is bad input.
class ConsoleMainView : public sun::MainView {
public:
    std::string boxes[2];
    bool otherPlace = false;
    std::array<std::string, sun::kResultLabelCount> lines;
    std::optional<std::string> message;

    std::string Text(sun::CoordBox box) const override { return boxes[static_cast<int>(box)]; }
    void SetText(sun::CoordBox box, const std::string &text) override { boxes[static_cast<int>(box)] = text; }
    void SetEnabled(sun::CoordBox, bool) override {}
    void SetFocus(sun::CoordBox) override {}
    bool OtherPlaceChecked() const override { return otherPlace; }
    void SetCaption(sun::ResultLabel label, const std::string &text) override { lines[sun::Index(label)] = text; }
    void ShowMessage(const std::string &text, const std::string &) override
    {
        if (!message)
            message = text;
    }
};

// The command line split into options and the other arguments.
struct Options {
    std::optional<Format> format;
    bool help = false;
    bool accurate = false; // --presne: times from the astronomy library
    bool twilight = false; // --sumrak: the three twilights, morning and evening
    std::vector<std::string> positional;
    rtl::CivilDate today; // read once per run, for every default date and year
};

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
                throw BadInput{"Neznámy formát: " + Printable(value) + " (možnosti: tsv, csv, json, ics, svg)."};
        } else {
            throw BadInput{"Neznáma voľba: " + Printable(arg) + "\n\n" + kUsage};
        }
    }
    return options;
}

std::optional<int> Number(std::string_view text)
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
            + Printable(text)};
}

BadInput ExtraArgument(const std::string &text)
{
    return {"Nadbytočný argument: " + Printable(text) + "\n\n" + kUsage};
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
    using namespace std::chrono;
    const year_month_day day{sys_days{year{today.year} / month{unsigned(today.month)} / unsigned(today.day)}
                             + std::chrono::days{days}};
    const rtl::CivilDate date{int(day.year()), int(unsigned(day.month())), int(unsigned(day.day()))};
    if (date.year < kFirstYear || date.year > kLastYear)
        throw BadDate(text);
    return date;
}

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
    const auto first = Number(parts[0]), second = Number(parts[1]), third = Number(parts[2]);
    if (!first || !second || !third)
        throw bad;
    const rtl::CivilDate date =
        separator == '-' ? rtl::CivilDate{*first, *second, *third} : rtl::CivilDate{*third, *second, *first};
    if (date.year < kFirstYear || date.year > kLastYear || !rtl::IsValidDate(date.year, date.month, date.day))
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

// The place as given on the command line: a town, or two coordinate texts.
struct PlaceArgs {
    std::optional<sun::PlaceIndex> town;
    std::string latitude, longitude;
};

PlaceArgs ParsePlace(const std::vector<std::string> &args, std::size_t at)
{
    const std::size_t count = args.size() - at;
    if (count == 0)
        return {sun::kSliac, {}, {}}; // the window's place at start-up
    if (count == 1) {
        if (const auto town = FindTown(args[at]))
            return {town, {}, {}};
        if (rtl::TextToReal(args[at]))
            throw BadInput{"Zadaná je len jedna súradnica (" + Printable(args[at])
                           + "): miesto zadajte ako dve čísla, S.Z.ŠÍRKA a V.Z.DĹŽKA, napríklad 48.66 19.14."};
        throw BadInput{"Neznáme miesto: " + Printable(args[at]) + "\n\n" + kUsage};
    }
    // A town or two coordinates complete the place.
    if (FindTown(args[at]))
        throw ExtraArgument(args[at + 1]);
    if (count > 2)
        throw ExtraArgument(args[at + 2]);
    return {std::nullopt, args[at], args[at + 1]};
}

// Puts the place into effect as the window's place buttons and coordinate
// boxes would.
void ChoosePlace(sun::SunCalculator &calc, ConsoleMainView &view, const PlaceArgs &place)
{
    if (place.town) {
        calc.ChoosePlace(*place.town);
        return;
    }
    view.otherPlace = true;
    calc.rbInaLOKClick();
    view.boxes[0] = place.latitude;
    calc.txtSZSExit();
    if (!view.message) {
        view.boxes[1] = place.longitude;
        calc.txtVZDExit();
    }
    if (view.message)
        throw BadInput{*view.message};
}

std::int32_t ParseYear(const std::string &text, std::int32_t first, std::int32_t last, const std::string &message)
{
    const auto year = rtl::TextToInt(text);
    if (!year || *year < first || *year > last)
        throw BadInput{message};
    return *year;
}

// The place of a computation with the astronomy library: any place on Earth.
struct Place {
    std::string placeLine; // "Východ a západ Slnka ..." as the window words it
    double latitude = 0, longitude = 0;
};

constexpr double kPoleLatitude = 90;       // degrees north, south negative
constexpr double kDateLineLongitude = 180; // degrees east, west negative

double AnyCoordinate(const std::string &text, double limit, const char *message)
{
    const auto value = rtl::TextToReal(text);
    if (!value || !(std::fabs(static_cast<double>(*value)) <= limit))
        throw BadInput{message};
    return static_cast<double>(*value);
}

Place ResolvePlace(const PlaceArgs &args)
{
    Place place;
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
    place.placeLine = "Východ a západ Slnka " + std::string(sun::kOtherPlaceText) + args.latitude + " s.z.š., "
                      + args.longitude + " v.z.d.";
    return place;
}

// The window's calendar numbers of a date: weekday name and day of the year.
void CalendarOf(sun::SunCalculator &calc, const rtl::CivilDate &date)
{
    calc.SetDate(date);
    calc.SetDayName();
    calc.CalcDayNumber();
    calc.CalcDayOffset();
}

// "3 hod. 39 min. SEČ", with the date when the event falls on another day.
std::string TimeLine(const rtl::CivilDate &date, long utcMinute, int offset, const char *clockName)
{
    const Clock clock = ClockAt(utcMinute, offset);
    return rtl::IntToText(clock.hour) + " hod. " + rtl::IntToText(clock.minute) + " min. " + clockName
           + OtherDayText(date, clock.dayShift);
}

// The lines of one event in every clock the window shows on the date.
std::vector<std::string> EventLines(const rtl::CivilDate &date, const SunEvent &event)
{
    std::vector<std::string> lines = {TimeLine(date, *event.utcMinute, 0, "UTC"),
                                      TimeLine(date, *event.utcMinute, 1, "SEČ")};
    if (sun::ShowsSummerTime(date.month))
        lines.push_back(TimeLine(date, *event.utcMinute, 2, "SELČ"));
    return lines;
}

// "Name: 3 hod. 39 min. UTC, 4 hod. 39 min. SEČ, ..." of an event that happens.
void NamedEventLine(const char *name, const rtl::CivilDate &date, const SunEvent &event, std::ostream &out)
{
    out << name << ':';
    const char *separator = " ";
    for (const std::string &line : EventLines(date, event)) {
        out << separator << line;
        separator = ", ";
    }
    out << '\n';
}

void TwilightLines(const rtl::CivilDate &date, const PreciseDay &day, std::ostream &out)
{
    for (int i = 0; i < kTwilightCount; ++i) {
        const SunEvent &event = day.twilight[i];
        if (event.utcMinute)
            NamedEventLine(kTwilights[i].name, date, event, out);
        else
            out << NoEventText(event.none, i, BothMissing(event, day.twilight[kTwilightCount - 1 - i])) << '\n';
    }
}

// The accurate computation takes only the years where it has been checked.
void CheckPreciseYear(int year)
{
    if (year < kFirstPreciseYear || year > kLastPreciseYear)
        throw BadInput{"Presné časy (voľby --presne a --sumrak) sú overené len pre roky "
                       + rtl::IntToText(kFirstPreciseYear) + " až " + rtl::IntToText(kLastPreciseYear) + "; rok "
                       + rtl::IntToText(year) + " je mimo tohto rozsahu."};
}

long UtcMinute(const rtl::Real48 &hour, const rtl::Real48 &minute)
{
    // The window's hours are Central European time, one hour ahead of UTC.
    return (rtl::WholeNumber(hour.Load()) - 1) * 60L + rtl::WholeNumber(minute.Load());
}

void Sun(const Options &options, std::ostream &out)
{
    if (options.format)
        throw BadInput{"Príkaz sun nemá voľbu --format; tabuľky vypisuje príkaz year."};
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
    const PlaceArgs place = ParsePlace(args, at);
    if (options.accurate || options.twilight)
        CheckPreciseYear(date.year);
    ConsoleMainView view;
    sun::SunCalculator calc(view);
    calc.StartUp(date);
    if (options.accurate) {
        // StartUp has already worked out the date's calendar numbers.
        const Place where = ResolvePlace(place);
        const PreciseDay day = PreciseSun(where.latitude, where.longitude).Day(date, options.twilight);
        out << calc.DateLine() << '\n' << where.placeLine << '\n';
        if (BothMissing(day.sunrise, day.sunset)) {
            out << NoEventText(day.sunrise.none, kSunrise, true) << '\n';
        } else {
            for (const auto &[event, which] : {std::pair{&day.sunrise, kSunrise}, std::pair{&day.sunset, kSunset}}) {
                if (!event->utcMinute) {
                    out << NoEventText(event->none, which, false) << '\n';
                    continue;
                }
                for (const std::string &line : EventLines(date, *event))
                    out << line << '\n';
            }
        }
        NamedEventLine("Slnečné poludnie", date, day.noon, out);
        out << "Dĺžka dňa: " << DayLengthText(day.dayLength) << '\n';
        if (options.twilight)
            TwilightLines(date, day, out);
        return;
    }
    ChoosePlace(calc, view, place);
    calc.SetDate(date);
    calc.btnVypocitatClick();
    if (view.message)
        throw BadInput{*view.message};
    for (const std::string &line : view.lines)
        if (!line.empty())
            out << line << '\n';
    if (options.twilight)
        TwilightLines(date,
                      PreciseSun(static_cast<double>(calc.Latitude.Load()), static_cast<double>(calc.Longitude.Load()))
                          .Day(date, true),
                      out);
}

void Year(const Options &options, std::ostream &out)
{
    const auto &args = options.positional;
    const std::string yearMessage = "Rok zadajte v rozsahu: 1 - 9999";
    // The year comes first when given. Without it a lone argument is a town,
    // and two are a year and a town, or coordinates: a whole number that
    // cannot be a latitude is the year.
    bool hasYear = false;
    if (args.size() == 1)
        hasYear = !FindTown(args[0]) && rtl::TextToInt(args[0]);
    else if (args.size() == 2) {
        const auto number = rtl::TextToInt(args[0]);
        hasYear = FindTown(args[1]) || (number && (*number > 90 || *number < -90));
    } else if (args.size() >= 3)
        hasYear = true;
    const int year = hasYear ? ParseYear(args[0], kFirstYear, kLastYear, yearMessage) : options.today.year;
    const PlaceArgs place = ParsePlace(args, hasYear ? 1 : 0);
    if (options.accurate || options.twilight)
        CheckPreciseYear(year);

    ConsoleMainView view;
    sun::SunCalculator calc(view);
    calc.StartUp({year, 1, 1});

    SunTable table;
    table.year = year;
    table.accurate = options.accurate;
    table.withTwilight = options.twilight;
    if (options.accurate) {
        const Place where = ResolvePlace(place);
        table.latitude = where.latitude;
        table.longitude = where.longitude;
    } else {
        ChoosePlace(calc, view, place);
        table.latitude = static_cast<double>(calc.Latitude.Load());
        table.longitude = static_cast<double>(calc.Longitude.Load());
    }
    if (place.town) {
        table.placeName = std::string(sun::kPlaces[*place.town].caption);
        table.placeKey = FoldName(table.placeName);
    } else {
        table.placeKey = CoordinateKey(table.latitude, table.longitude);
    }
    PreciseSun precise(table.latitude, table.longitude);
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; rtl::IsValidDate(year, month, day); ++day) {
            SunDay row;
            row.date = {year, month, day};
            row.summerTime = sun::ShowsSummerTime(month);
            if (options.accurate) {
                CalendarOf(calc, row.date);
            } else {
                calc.SetDate(row.date);
                calc.btnVypocitatClick();
                if (view.message)
                    throw BadInput{*view.message};
                row.sunrise.utcMinute = UtcMinute(calc.SunriseHour, calc.SunriseMin);
                row.sunset.utcMinute = UtcMinute(calc.SunsetHour, calc.SunsetMin);
            }
            row.weekday = calc.DayName;
            row.dayOfYear = calc.DayOfYear();
            if (options.accurate || options.twilight) {
                const PreciseDay times = precise.Day(row.date, options.twilight);
                if (options.accurate) {
                    row.sunrise = times.sunrise;
                    row.sunset = times.sunset;
                    row.noon = times.noon;
                    row.dayLength = times.dayLength;
                }
                row.twilight = times.twilight;
            }
            table.days.push_back(row);
        }
    }
    WriteSunTable(table, options.format.value_or(Format::Tsv), out);
}

void Easter(const Options &options, std::ostream &out)
{
    const auto &args = options.positional;
    if (options.accurate || options.twilight)
        throw BadInput{"Voľby --presne a --sumrak patria k príkazom sun a year."};
    if (options.format == Format::Svg)
        throw BadInput{"Obrázok (--format svg) kreslí len príkaz year."};
    if (args.size() > 2)
        throw ExtraArgument(args[2]);
    easter::NoResultView view;
    easter::EasterCalculator calc(view);
    // A year argument is taken as the year dialog takes the typed year.
    const auto yearArg = [&calc](const std::string &text) {
        if (!calc.EnterYear(text))
            throw BadInput{easter::kYearMessage};
        return calc.EasterYear;
    };
    const std::int32_t from = args.empty() ? options.today.year : yearArg(args[0]);
    if (!easter::IsComputableYear(from))
        throw BadInput{easter::kYearMessage};
    if (args.size() < 2 && !options.format) {
        calc.EasterYear = from;
        calc.CalcEaster();
        out << calc.LastTerms().line1 << '\n' << calc.LastTerms().line2 << '\n';
        return;
    }
    const std::int32_t to = args.size() == 2 ? yearArg(args[1]) : from;
    if (to < from)
        throw BadInput{"Rozsah rokov je obrátený: " + rtl::IntToText(from) + " až " + rtl::IntToText(to)
                       + ". Zadajte najprv skorší rok, napríklad " + rtl::IntToText(to) + " " + rtl::IntToText(from)
                       + "."};
    std::vector<EasterRow> rows;
    for (std::int32_t year = from; year <= to; ++year) {
        calc.EasterYear = year;
        calc.CalcEaster();
        const easter::GaussTerms &terms = calc.LastTerms();
        rows.push_back({year,
                        {year, static_cast<int>(rtl::WholeNumber(terms.month.Load())),
                         static_cast<int>(rtl::WholeNumber(terms.day.Load()))},
                        terms.line2});
    }
    WriteEasterTable(rows, options.format.value_or(Format::Tsv), out);
}

// Writes the whole result: a write that fails is reported, never taken for
// success. A reader that went away (EPIPE, with SIGPIPE ignored) ends the
// program quietly, as SIGPIPE itself would.
int Finish(const std::string &result, std::ostream &out, std::ostream &err)
{
    out << result;
    out.flush();
    if (out)
        return 0;
    const int error = WriteErrorOf(out);
    if (error == EPIPE)
        return kBrokenPipe;
    err << WriteErrorMessage(error) << '\n';
    return kWriteFailed;
}

} // namespace

int RunCalc(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    return RunCalc(args, out, err, rtl::Today());
}

int RunCalc(const std::vector<std::string> &args, std::ostream &out, std::ostream &err, const rtl::CivilDate &today)
{
    try {
        for (std::size_t i = 0; i < args.size(); ++i)
            if (!IsPrintableUtf8(args[i]))
                throw BadInput{"Argument č. " + rtl::IntToText(static_cast<std::int64_t>(i + 1))
                               + " nie je čitateľný text (neplatné UTF-8 alebo riadiaci znak): " + Printable(args[i])};
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h"))
            return Finish(kUsage, out, err);
        if (args.size() == 1 && args[0] == "--version")
            return Finish(std::string("torvik-calc ") + kVersion + "\n", out, err);
        if (args.empty())
            throw BadInput{kUsage};
        struct Command {
            std::string_view name;
            void (*run)(const Options &, std::ostream &);
            const char *help;
        };
        static const std::array<Command, 3> commands = {
            {{"sun", Sun, kSunHelp}, {"year", Year, kYearHelp}, {"easter", Easter, kEasterHelp}}};
        for (const Command &command : commands) {
            if (args[0] != command.name)
                continue;
            Options options = ParseOptions(args);
            options.today = today;
            if (options.help)
                return Finish(command.help, out, err);
            std::ostringstream result;
            command.run(options, result);
            return Finish(result.str(), out, err);
        }
        throw BadInput{"Neznámy príkaz: " + Printable(args[0]) + "\n\n" + kUsage};
    } catch (const BadInput &bad) {
        err << bad.message << (bad.message.ends_with('\n') ? "" : "\n");
        return kBadInput;
    } catch (const BadSetting &bad) {
        err << bad.message << '\n';
        return kBadInput;
    } catch (const rtl::FloatingPointError &fault) {
        err << fault.what() << ".\n";
        return kBadInput;
    }
}

} // namespace torvik
