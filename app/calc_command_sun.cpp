// `torvik-calc sun`: one day's result lines.
#include "calc_commands.h"

#include "console_main_view.h"
#include "precise_sun.h"
#include "rtl/int_to_text.h"
#include "sun/sun_calculator.h"
#include "sun_event_text.h"

#include <string>
#include <utility>
#include <vector>

namespace torvik {

namespace {

// "3 hod. 39 min. SEČ", with the date when the event falls on another day.
std::string TimeLine(const rtl::CivilDate &date, long utcMinute, int offset)
{
    const Clock clock = ClockAt(utcMinute, offset);
    return rtl::IntToText(clock.hour) + " hod. " + rtl::IntToText(clock.minute) + " min. " + ClockName(offset)
           + OtherDayText(date, clock.dayShift);
}

// The lines of one event in every clock the window shows on the date.
std::vector<std::string> EventLines(const rtl::CivilDate &date, const SunEvent &event)
{
    std::vector<std::string> lines = {TimeLine(date, *event.utcMinute, kUtcOffset),
                                      TimeLine(date, *event.utcMinute, kCetOffset)};
    if (sun::ShowsSummerTime(date.month))
        lines.push_back(TimeLine(date, *event.utcMinute, kCestOffset));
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
            out << NoTwilightText(event.none, i, BothMissing(event, day.twilight[PartnerOf(i)])) << '\n';
    }
}

// --presne: the window's date line and place line, then the accurate
// sunrise and sunset (or the words for what does not happen), solar noon,
// the day's length and, with --sumrak, the twilights.
void AccurateLines(const sun::SunCalculator &calc, const rtl::CivilDate &date, const PlaceArguments &place,
                   bool twilight, std::ostream &out)
{
    const AccuratePlace where = ReadAccuratePlace(place);
    const PreciseDay day = PreciseSun(where.latitude, where.longitude).Day(date, twilight);
    out << calc.DateLine() << '\n' << where.placeLine << '\n';
    if (BothMissing(day.sunrise, day.sunset)) {
        out << NoRiseAndSetText(day.sunrise.none) << '\n';
    } else {
        for (const auto &[event, which] :
             {std::pair{&day.sunrise, RiseOrSet::Sunrise}, std::pair{&day.sunset, RiseOrSet::Sunset}}) {
            if (!event->utcMinute) {
                out << NoRiseOrSetText(event->none, which) << '\n';
                continue;
            }
            for (const std::string &line : EventLines(date, *event))
                out << line << '\n';
        }
    }
    NamedEventLine("Slnečné poludnie", date, day.noon, out);
    out << "Dĺžka dňa: " << DayLengthText(day.dayLength) << '\n';
    if (twilight)
        TwilightLines(date, day, out);
}

} // namespace

void SunCommand(const Options &options, std::ostream &out)
{
    if (options.orthodox)
        throw BadInput{"Voľba --pravoslavna patrí k príkazu easter."};
    if (options.format == Format::Svg)
        throw BadInput{
            "Obrázok (--format svg) kreslí len príkaz year; príkaz sun vypíše deň ako tsv, csv, json "
            "alebo ics."};
    const SunArguments args = ReadSunArguments(options);
    if (options.format) {
        // The day as data: the same row as the year's table has for it.
        SunTable table = ComputeSunTable(options, args.place, args.date, args.date);
        table.oneDay = true;
        WriteSunTable(table, *options.format, out);
        return;
    }
    if (options.accurate || options.twilight)
        CheckPreciseYear(args.date.year);
    ConsoleMainView view;
    sun::SunCalculator calc(view);
    calc.StartUp(args.date);
    if (options.accurate) {
        // StartUp has already worked out the date's calendar numbers.
        AccurateLines(calc, args.date, args.place, options.twilight, out);
        return;
    }
    // The window's own lines, as "Vypočítať" writes them; --sumrak adds the
    // twilights at the place the window computed for.
    EnterPlace(calc, view, args.place);
    calc.SetDate(args.date);
    calc.btnVypocitatClick();
    if (view.message)
        throw WindowPlaceRefusal(args.place, *view.message);
    for (const std::string &line : view.lines)
        if (!line.empty())
            out << line << '\n';
    if (options.twilight)
        TwilightLines(args.date,
                      PreciseSun(static_cast<double>(calc.Latitude.Load()), static_cast<double>(calc.Longitude.Load()))
                          .Day(args.date, true),
                      out);
}

} // namespace torvik
