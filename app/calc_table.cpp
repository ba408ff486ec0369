/*
 * Turns a computed SunTable or a list of Easter rows into the text form a Format names, writing
 * tab-separated text, CSV and JSON here and passing iCalendar and the picture to their own
 * writers. The sun writers share a few helpers: Clocks and LegalClocks give an event's times on
 * the fixed clocks and on the wall, JsonEvent and a CSV lambda lay them out, and DayNote and the
 * missing keys explain absent events. The CSV and JSON writers call LegalTime::RequireZoneData
 * before they build the LegalTime that every day's legal clocks come from. In each writer the
 * header follows the same accurate and withTwilight flags, in the same order, as the rows beneath
 * it.
 */
#include "calc_table.h"

#include "calc_dates.h"
#include "calc_ics.h"
#include "calc_svg.h"
#include "calc_text.h"
#include "legal_time.h"
#include "sun_event_text.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace torvik {

namespace {

// ISO 8601 date and time of an event on a clock `offset` hours from UTC.
std::string IsoDateTime(const rtl::CivilDate &date, long utcMinute, int offset)
{
    const Clock clock = ClockAt(utcMinute, offset);
    // The day is moved by the clock's dayShift before printing, so the date shown is the one on
    // that clock and need not be day.date. The UTC offset gets "Z", and any other offset n is
    // written "+0n:00", so an offset of 2 gives "+02:00".
    return IsoDate(AddDays(date, clock.dayShift)) + "T" + TwoDigits(clock.hour) + ":" + TwoDigits(clock.minute) + ":00"
           + (offset == kUtcOffset ? "Z" : "+0" + std::to_string(offset) + ":00");
}

std::string JsonString(const std::string &text)
{
    std::string quoted = "\"";
    for (unsigned char ch : text) {
        if (ch == '"' || ch == '\\') {
            quoted += '\\';
            quoted += char(ch);
        } else if (ch < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", ch);
            quoted += escape;
        } else {
            quoted += char(ch);
        }
    }
    return quoted + "\"";
}

// The three clocks of an event as the window shows them: UTC, SEČ and, on
// the days it shows SELČ, SELČ; empty where there is none.
std::array<std::string, 3> Clocks(const SunDay &day, const SunEvent &event)
{
    // With no event the array holds three empty strings, which the CSV writer still prints, so a
    // missing event keeps its columns.
    if (!event.utcMinute)
        return {};
    // The third clock is filled only on days flagged summerTime; JsonEvent turns its empty string
    // into null.
    return {IsoDateTime(day.date, *event.utcMinute, kUtcOffset), IsoDateTime(day.date, *event.utcMinute, kCetOffset),
            day.summerTime ? IsoDateTime(day.date, *event.utcMinute, kCestOffset) : std::string()};
}

// The time on the wall at the event: the legal time of Slovakia from the
// zone's data, and the zone's abbreviation; empty where there is no event.
std::array<std::string, 2> LegalClocks(const LegalTime &legal, const SunDay &day, const SunEvent &event)
{
    // The two empty strings keep the two legal columns of a CSV row in place.
    if (!event.utcMinute)
        return {};
    LegalClock clock = legal.At(day.date, *event.utcMinute);
    return {std::move(clock.iso), std::move(clock.zone)};
}

std::string JsonEvent(const LegalTime &legal, const SunDay &day, const SunEvent &event)
{
    if (!event.utcMinute)
        return "null";
    // Reached only when the event exists, so both arrays are filled, apart from a summer clock
    // that may be empty.
    const auto clocks = Clocks(day, event);
    const auto wall = LegalClocks(legal, day, event);
    return "{\"utc\": " + JsonString(clocks[0]) + ", \"cet\": " + JsonString(clocks[1])
           + ", \"cest\": " + (clocks[2].empty() ? "null" : JsonString(clocks[2]))
           + ", \"legal\": " + JsonString(wall[0]) + ", \"legal_zone\": " + JsonString(wall[1]) + "}";
}

// Sentences for whatever does not happen on the day; empty when all does.
std::string DayNote(const SunTable &table, const SunDay &day)
{
    std::string note;
    // Reasons are joined with "; ", so two missing events give "A; B", and a day where everything
    // happens gives the empty string, which JSON writes as null.
    auto add = [&note](const std::string &text) { note += (note.empty() ? "" : "; ") + text; };
    // When rise and set are both missing, one sentence built from the sunrise reason covers the
    // pair instead of two sentences.
    if (BothMissing(day.sunrise, day.sunset)) {
        add(NoRiseAndSetText(day.sunrise.none));
    } else {
        if (day.sunrise.none != NoEvent::None)
            add(NoRiseOrSetText(day.sunrise.none, RiseOrSet::Sunrise));
        if (day.sunset.none != NoEvent::None)
            add(NoRiseOrSetText(day.sunset.none, RiseOrSet::Sunset));
    }
    if (table.withTwilight)
        for (int i = 0; i < kTwilightCount; ++i)
            if (day.twilight[i].none != NoEvent::None)
                add(NoTwilightText(day.twilight[i].none, i, BothMissing(day.twilight[i], day.twilight[PartnerOf(i)])));
    return note;
}

// Short table cell of an event: its SEČ clock, or why there is none. Rise
// and set missing together are polar day or night; any other missing event
// does not happen.
std::string TsvCell(const SunDay &day, const SunEvent &event, bool twilight)
{
    // An event that happens shows its time on the kCetOffset clock. Otherwise twilights and a lone
    // missing rise or set get the same word, and only when rise and set are both missing does the
    // reason choose between the two polar words.
    if (event.utcMinute)
        return ClockText(day.date, *event.utcMinute, kCetOffset);
    if (twilight || !BothMissing(day.sunrise, day.sunset))
        return "nenastáva";
    return event.none == NoEvent::AlwaysAbove ? "nezapadá" : "nevychádza";
}

void WriteTsv(const SunTable &table, std::ostream &out)
{
    // The header columns follow the same order as each row below, with noon and day length only
    // for accurate tables and one column per twilight kind; changing one side alone would shift
    // every later column.
    out << "dátum\tdeň\tdeň v roku\tvýchod SEČ\tzápad SEČ";
    if (table.accurate)
        out << "\tpoludnie SEČ\tdĺžka dňa";
    if (table.withTwilight)
        for (const auto &kind : kTwilights)
            out << '\t' << kind.shortName << " SEČ";
    out << '\n';
    for (const SunDay &day : table.days) {
        // The date is written as day.month.year with no zero padding, unlike the ISO dates of CSV
        // and JSON.
        out << day.date.day << '.' << day.date.month << '.' << day.date.year << '\t' << day.weekday << '\t'
            << day.dayOfYear << '\t' << TsvCell(day, day.sunrise, false) << '\t' << TsvCell(day, day.sunset, false);
        if (table.accurate)
            out << '\t' << TsvCell(day, day.noon, false) << '\t' << LengthText(day.dayLength);
        if (table.withTwilight)
            for (const SunEvent &event : day.twilight)
                out << '\t' << TsvCell(day, event, true);
        out << '\n';
    }
}

void WriteCsv(const SunTable &table, std::ostream &out)
{
    // The day of the year as the window counts it (every fourth year a leap
    // year), named apart from the calendar's own day of the year.
    LegalTime::RequireZoneData();
    const LegalTime legal;
    out << "date,weekday,window_day_of_year";
    auto header = [&out](const std::string &key) {
        // Each event takes five columns, key_utc, key_cet, key_cest, key_legal and key_legal_zone,
        // matching the three Clocks and two LegalClocks fields the row lambda prints.
        out << ',' << key << "_utc," << key << "_cet," << key << "_cest," << key << "_legal," << key << "_legal_zone";
    };
    header("sunrise");
    header("sunset");
    if (table.accurate) {
        header("solar_noon");
        out << ",day_length_minutes";
    }
    if (table.withTwilight)
        for (const auto &kind : kTwilights)
            header(kind.key);
    // Why an event does not happen, for scripts; the note says it in words.
    out << ",sunrise_missing,sunset_missing";
    if (table.withTwilight)
        for (const auto &kind : kTwilights)
            out << ',' << kind.key << "_missing";
    out << ",note\n";
    auto csvField = [](const std::string &text) {
        // A field is quoted only when it holds a comma, a quote or a newline, and each quote
        // inside is doubled: a"b,c becomes "a""b,c".
        if (text.find_first_of(",\"\n") == std::string::npos)
            return text;
        std::string quoted = "\"";
        for (char ch : text)
            quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        return quoted + "\"";
    };
    for (const SunDay &day : table.days) {
        out << IsoDate(day.date) << ',' << day.weekday << ',' << day.dayOfYear;
        // Prints five fields per event, empty ones included, so rows with missing events keep the
        // header's column count.
        auto clocks = [&](const SunEvent &event) {
            for (const std::string &clock : Clocks(day, event))
                out << ',' << clock;
            for (const std::string &clock : LegalClocks(legal, day, event))
                out << ',' << clock;
        };
        clocks(day.sunrise);
        clocks(day.sunset);
        if (table.accurate) {
            clocks(day.noon);
            out << ',' << day.dayLength;
        }
        if (table.withTwilight)
            for (const SunEvent &event : day.twilight)
                clocks(event);
        // The missing-reason columns come after all the clock columns, in the header's order, and
        // the note is the last column, quoted when needed.
        out << ',' << NoRiseOrSetKey(day.sunrise.none) << ',' << NoRiseOrSetKey(day.sunset.none);
        if (table.withTwilight)
            for (const SunEvent &event : day.twilight)
                out << ',' << NoTwilightKey(event.none);
        out << ',' << csvField(DayNote(table, day)) << '\n';
    }
}

// One day's object, the same in a year's "days" and in one day's "day".
void WriteJsonDay(const SunTable &table, const LegalTime &legal, const SunDay &day, std::ostream &out)
{
    out << "{\"date\": \"" << IsoDate(day.date) << "\", \"weekday\": " << JsonString(day.weekday)
        << ", \"window_day_of_year\": " << day.dayOfYear
        << ",\n     \"sunrise\": " << JsonEvent(legal, day, day.sunrise)
        << ",\n     \"sunset\": " << JsonEvent(legal, day, day.sunset);
    if (table.accurate)
        out << ",\n     \"solar_noon\": " << JsonEvent(legal, day, day.noon)
            << ", \"day_length_minutes\": " << day.dayLength;
    if (table.withTwilight) {
        out << ",\n     \"twilight\": {";
        for (int i = 0; i < kTwilightCount; ++i)
            out << (i ? ",\n                   " : "") << '"' << kTwilights[i].key
                << "\": " << JsonEvent(legal, day, day.twilight[i]);
        out << '}';
    }
    // Each event that does not happen, with its reason for scripts.
    out << ",\n     \"missing\": {";
    // comma starts empty and becomes ", " after the first entry written, so the missing object is
    // {} on a day where every event happens.
    const char *comma = "";
    auto missing = [&](const char *key, NoEvent none, const std::string &reason) {
        if (none == NoEvent::None)
            return;
        out << comma << '"' << key << "\": " << JsonString(reason);
        comma = ", ";
    };
    missing("sunrise", day.sunrise.none, NoRiseOrSetKey(day.sunrise.none));
    missing("sunset", day.sunset.none, NoRiseOrSetKey(day.sunset.none));
    if (table.withTwilight)
        for (int i = 0; i < kTwilightCount; ++i)
            missing(kTwilights[i].key, day.twilight[i].none, NoTwilightKey(day.twilight[i].none));
    const std::string note = DayNote(table, day);
    out << "},\n     \"note\": " << (note.empty() ? "null" : JsonString(note)) << '}';
}

void WriteJson(const SunTable &table, std::ostream &out)
{
    LegalTime::RequireZoneData();
    const LegalTime legal;
    out << "{\n  \"place\": {\"name\": " << (table.placeName.empty() ? "null" : JsonString(table.placeName))
        << ", \"latitude\": " << CoordinateText(table.latitude)
        << ", \"longitude\": " << CoordinateText(table.longitude) << "},\n";
    // A one-day table writes a "day" object from the first entry of days and no year; days.at
    // throws std::out_of_range if the list is empty.
    if (table.oneDay) {
        out << "  \"accurate\": " << (table.accurate ? "true" : "false") << ",\n  \"day\":\n    ";
        WriteJsonDay(table, legal, table.days.at(0), out);
        out << "\n}\n";
        return;
    }
    out << "  \"year\": " << table.year << ",\n  \"accurate\": " << (table.accurate ? "true" : "false")
        << ",\n  \"days\": [";
    // A newline goes before the first day and a comma with a newline before each later one, so the
    // array never ends with a comma.
    const char *separator = "\n";
    for (const SunDay &day : table.days) {
        out << separator << "    ";
        WriteJsonDay(table, legal, day, out);
        separator = ",\n";
    }
    out << "\n  ]\n}\n";
}

} // namespace

void WriteSunTable(const SunTable &table, Format format, std::ostream &out)
{
    // Each Format goes to exactly one writer; iCalendar and the picture are written by the writers
    // of their own files.
    switch (format) {
    case Format::Tsv: WriteTsv(table, out); break;
    case Format::Csv: WriteCsv(table, out); break;
    case Format::Json: WriteJson(table, out); break;
    case Format::Ics: WriteSunIcs(table, out); break;
    case Format::Svg: WriteSunSvg(table, out); break;
    }
}

void WriteEasterTable(const std::vector<EasterRow> &rows, Format format, std::ostream &out, bool orthodox)
{
    switch (format) {
    case Format::Tsv:
        // Tab-separated Easter rows have no header line, unlike the CSV and JSON forms.
        for (const EasterRow &row : rows)
            out << row.year << '\t' << row.text << '\n';
        break;
    case Format::Csv:
        out << "year,date,weekday,day_of_year,text\n";
        for (const EasterRow &row : rows)
            out << row.year << ',' << IsoDate(row.date) << ",nedeľa," << CalendarDayOfYear(row.date) << ',' << row.text
                << '\n';
        break;
    case Format::Json: {
        out << "{\n  \"easter\": [";
        const char *separator = "\n";
        for (const EasterRow &row : rows) {
            out << separator << "    {\"year\": " << row.year << ", \"date\": \"" << IsoDate(row.date)
                << "\", \"weekday\": \"nedeľa\", \"day_of_year\": " << CalendarDayOfYear(row.date)
                << ", \"text\": " << JsonString(row.text) << '}';
            separator = ",\n";
        }
        out << "\n  ]\n}\n";
        break;
    }
    case Format::Svg:
        // The command line refuses it: a picture is drawn of a year only.
        throw std::invalid_argument("no picture of Easter Sundays");
    // orthodox reaches only the iCalendar writer; the other forms ignore it.
    case Format::Ics: WriteEasterIcs(rows, out, orthodox); break;
    }
}

} // namespace torvik
