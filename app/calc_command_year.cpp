// `torvik-calc year`: a table of every day of a year.
#include "calc_commands.h"

#include "calc_dates.h"
#include "calc_text.h"
#include "console_main_view.h"
#include "precise_sun.h"
#include "rtl/xmath.h"
#include "sun/sun_calculator.h"
#include "sun_events.h"

#include <string>

namespace torvik {

namespace {

// Sets the date and works out its weekday and day of the year as the window
// does, without computing the window's times.
void SetDateWithoutTimes(sun::SunCalculator &calc, const rtl::CivilDate &date)
{
    // SetDate comes first because the three calls after it take no date and work from the date it
    // set.
    calc.SetDate(date);
    calc.SetDayName();
    calc.CalcDayNumber();
    calc.CalcDayOffset();
}

// The window's time of an event, hours and minutes of SEČ, as minutes from
// 0 h UTC.
long UtcMinute(const rtl::Real48 &hour, const rtl::Real48 &minute)
{
    // SEČ is UTC plus one hour, so one hour is taken off. For example, 4 h 39 min SEČ gives 3 * 60
    // + 39 = 219; a time in the 0 h hour gives a negative minute.
    return (rtl::WholeNumber(hour.Load()) - 1) * 60L + rtl::WholeNumber(minute.Load());
}

} // namespace

// Rows run day by day from first to last. The table's year is first's, and only last's month and
// day end the loop. ReadSunArguments' caller passes the same date twice for a one-day table.
SunTable ComputeSunTable(const Options &options, const PlaceArguments &place, const rtl::CivilDate &first,
                         const rtl::CivilDate &last)
{
    const int year = first.year;
    // The year is checked before any place is read or any time is computed.
    if (options.accurate || options.twilight)
        CheckPreciseYear(year);

    ConsoleMainView view;
    sun::SunCalculator calc(view);
    calc.StartUp({year, 1, 1});

    SunTable table;
    table.year = year;
    table.accurate = options.accurate;
    table.withTwilight = options.twilight;
    // With --presne the place is read as any point on Earth, and the window's boxes are never
    // filled. Otherwise the coordinates are read back from the calculator after EnterPlace, so the
    // twilights use the place the window computed for.
    if (options.accurate) {
        const AccuratePlace where = ReadAccuratePlace(place);
        table.latitude = where.latitude;
        table.longitude = where.longitude;
    } else {
        EnterPlace(calc, view, place);
        table.latitude = static_cast<double>(calc.Latitude.Load());
        table.longitude = static_cast<double>(calc.Longitude.Load());
    }
    // A town is keyed by its folded caption, and coordinates by CoordinateKey.
    if (place.town) {
        table.placeName = std::string(sun::kPlaces[*place.town].caption);
        table.placeKey = FoldName(table.placeName);
    } else {
        table.placeKey = CoordinateKey(table.latitude, table.longitude);
    }
    PreciseSun precise(table.latitude, table.longitude);
    for (rtl::CivilDate date = first;; date = AddDays(date, 1)) {
        SunDay row;
        row.date = date;
        row.summerTime = sun::ShowsSummerTime(date.month);
        // With --presne only the calendar numbers are worked out. Otherwise each day is computed
        // as "Vypočítať" does, and a refused place stops the table on the first day.
        if (options.accurate) {
            SetDateWithoutTimes(calc, row.date);
        } else {
            calc.SetDate(row.date);
            calc.btnVypocitatClick();
            if (view.message)
                throw WindowPlaceRefusal(place, *view.message);
            row.sunrise.utcMinute = UtcMinute(calc.SunriseHour, calc.SunriseMin);
            row.sunset.utcMinute = UtcMinute(calc.SunsetHour, calc.SunsetMin);
        }
        row.weekday = calc.DayName;
        row.dayOfYear = calc.DayOfYear();
        // --sumrak without --presne keeps the window's sunrise and sunset and adds only the
        // accurate twilights.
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
        // The check comes after the push, so the last day gets its row too.
        if (date.month == last.month && date.day == last.day)
            break;
    }
    return table;
}

void YearCommand(const Options &options, std::ostream &out)
{
    if (options.orthodox)
        throw BadInput{"Voľba --pravoslavna patrí k príkazu easter."};
    const YearArguments args = ReadYearArguments(options);
    // Every day from 1 January to 31 December; the table is tsv unless --format names another
    // format.
    const SunTable table = ComputeSunTable(options, args.place, {args.year, 1, 1}, {args.year, 12, 31});
    WriteSunTable(table, options.format.value_or(Format::Tsv), out);
}

} // namespace torvik
