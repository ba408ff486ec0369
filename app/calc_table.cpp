#include "sun_events.h"

#include "calc_svg.h"
#include "calc_text.h"
#include "legal_time.h"
#include "version.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <stdexcept>

namespace torvik {

const std::array<TwilightKind, kTwilightCount> kTwilights = {{
    {"astronomical_dawn", "Začiatok astronomického brieždenia", "astronomické brieždenie", 18},
    {"nautical_dawn", "Začiatok nautického brieždenia", "nautické brieždenie", 12},
    {"civil_dawn", "Začiatok občianskeho brieždenia", "občianske brieždenie", 6},
    {"civil_dusk", "Koniec občianskeho súmraku", "občiansky súmrak", 6},
    {"nautical_dusk", "Koniec nautického súmraku", "nautický súmrak", 12},
    {"astronomical_dusk", "Koniec astronomického súmraku", "astronomický súmrak", 18},
}};

namespace {

constexpr long kMinutesPerDay = 24 * 60;

long FloorDiv(long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The date `days` after `date`.
rtl::CivilDate AddDays(const rtl::CivilDate &date, long days)
{
    using namespace std::chrono;
    const year_month_day ymd{sys_days{year{date.year} / month{unsigned(date.month)} / day{unsigned(date.day)}}
                             + std::chrono::days{days}};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

std::string Pad2(long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string IsoDate(const rtl::CivilDate &date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string CompactDate(const rtl::CivilDate &date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}

// ISO 8601 date and time of an event on a clock `offset` hours from UTC.
std::string IsoDateTime(const rtl::CivilDate &date, long utcMinute, int offset)
{
    const Clock clock = ClockAt(utcMinute, offset);
    return IsoDate(AddDays(date, clock.dayShift)) + "T" + Pad2(clock.hour) + ":" + Pad2(clock.minute)
           + (offset == 0 ? "Z" : "+0" + std::to_string(offset) + ":00");
}

// Seconds since 1970-01-01 UTC of an event.
std::int64_t UnixSeconds(const rtl::CivilDate &date, long utcMinute)
{
    using namespace std::chrono;
    const sys_days day{year{date.year} / month{unsigned(date.month)} / std::chrono::day{unsigned(date.day)}};
    return std::int64_t(day.time_since_epoch().count()) * 86400 + std::int64_t(utcMinute) * 60;
}

// UTC date and time in the iCalendar form 20020621T023900Z.
std::string IcsDateTime(const rtl::CivilDate &date, long utcMinute)
{
    const Clock clock = ClockAt(utcMinute, 0);
    return CompactDate(AddDays(date, clock.dayShift)) + "T" + Pad2(clock.hour) + Pad2(clock.minute) + "00Z";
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

std::string JsonNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// The three clocks of an event as the window shows them: UTC, SEČ and, on
// the days it shows SELČ, SELČ; empty where there is none.
std::array<std::string, 3> Clocks(const SunDay &day, const SunEvent &event)
{
    if (!event.utcMinute)
        return {};
    return {IsoDateTime(day.date, *event.utcMinute, 0), IsoDateTime(day.date, *event.utcMinute, 1),
            day.summerTime ? IsoDateTime(day.date, *event.utcMinute, 2) : std::string()};
}

std::string JsonEvent(const SunDay &day, const SunEvent &event)
{
    if (!event.utcMinute)
        return "null";
    const auto clocks = Clocks(day, event);
    return "{\"utc\": " + JsonString(clocks[0]) + ", \"cet\": " + JsonString(clocks[1])
           + ", \"cest\": " + (clocks[2].empty() ? "null" : JsonString(clocks[2])) + "}";
}

// Sentences for whatever does not happen on the day; empty when all does.
std::string DayNote(const SunTable &table, const SunDay &day)
{
    std::string note;
    auto add = [&note](const std::string &text) { note += (note.empty() ? "" : "; ") + text; };
    if (BothMissing(day.sunrise, day.sunset)) {
        add(NoEventText(day.sunrise.none, kSunrise, true));
    } else {
        if (day.sunrise.none != NoEvent::None)
            add(NoEventText(day.sunrise.none, kSunrise, false));
        if (day.sunset.none != NoEvent::None)
            add(NoEventText(day.sunset.none, kSunset, false));
    }
    if (table.withTwilight)
        for (int i = 0; i < kTwilightCount; ++i)
            if (day.twilight[i].none != NoEvent::None)
                add(NoEventText(day.twilight[i].none, i,
                                BothMissing(day.twilight[i], day.twilight[kTwilightCount - 1 - i])));
    return note;
}

// Short table cell of an event: its SEČ clock, or why there is none. Rise
// and set missing together are polar day or night; any other missing event
// does not happen.
std::string TsvCell(const SunDay &day, const SunEvent &event, bool twilight)
{
    if (event.utcMinute)
        return ClockText(day.date, *event.utcMinute, 1);
    if (twilight || !BothMissing(day.sunrise, day.sunset))
        return "nenastáva";
    return event.none == NoEvent::AlwaysAbove ? "nezapadá" : "nevychádza";
}

void WriteTsv(const SunTable &table, std::ostream &out)
{
    out << "dátum\tdeň\tdeň v roku\tvýchod SEČ\tzápad SEČ";
    if (table.accurate)
        out << "\tpoludnie SEČ\tdĺžka dňa";
    if (table.withTwilight)
        for (const auto &kind : kTwilights)
            out << '\t' << kind.shortName << " SEČ";
    out << '\n';
    for (const SunDay &day : table.days) {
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
    out << "date,weekday,window_day_of_year";
    auto header = [&out](const std::string &key) { out << ',' << key << "_utc," << key << "_cet," << key << "_cest"; };
    header("sunrise");
    header("sunset");
    if (table.accurate)
        out << ",solar_noon_utc,day_length_minutes";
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
        if (text.find_first_of(",\"\n") == std::string::npos)
            return text;
        std::string quoted = "\"";
        for (char ch : text)
            quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        return quoted + "\"";
    };
    for (const SunDay &day : table.days) {
        out << IsoDate(day.date) << ',' << day.weekday << ',' << day.dayOfYear;
        auto clocks = [&](const SunEvent &event) {
            for (const std::string &clock : Clocks(day, event))
                out << ',' << clock;
        };
        clocks(day.sunrise);
        clocks(day.sunset);
        if (table.accurate)
            out << ',' << Clocks(day, day.noon)[0] << ',' << day.dayLength;
        if (table.withTwilight)
            for (const SunEvent &event : day.twilight)
                clocks(event);
        out << ',' << NoEventKey(day.sunrise.none, -1) << ',' << NoEventKey(day.sunset.none, -1);
        if (table.withTwilight)
            for (int i = 0; i < kTwilightCount; ++i)
                out << ',' << NoEventKey(day.twilight[i].none, i);
        out << ',' << csvField(DayNote(table, day)) << '\n';
    }
}

void WriteJson(const SunTable &table, std::ostream &out)
{
    out << "{\n  \"place\": {\"name\": " << (table.placeName.empty() ? "null" : JsonString(table.placeName))
        << ", \"latitude\": " << JsonNumber(table.latitude) << ", \"longitude\": " << JsonNumber(table.longitude)
        << "},\n  \"year\": " << table.year << ",\n  \"accurate\": " << (table.accurate ? "true" : "false")
        << ",\n  \"days\": [";
    const char *separator = "\n";
    for (const SunDay &day : table.days) {
        out << separator << "    {\"date\": \"" << IsoDate(day.date) << "\", \"weekday\": " << JsonString(day.weekday)
            << ", \"window_day_of_year\": " << day.dayOfYear << ",\n     \"sunrise\": " << JsonEvent(day, day.sunrise)
            << ",\n     \"sunset\": " << JsonEvent(day, day.sunset);
        if (table.accurate)
            out << ",\n     \"solar_noon\": " << JsonEvent(day, day.noon)
                << ", \"day_length_minutes\": " << day.dayLength;
        if (table.withTwilight) {
            out << ",\n     \"twilight\": {";
            for (int i = 0; i < kTwilightCount; ++i)
                out << (i ? ",\n                   " : "") << '"' << kTwilights[i].key
                    << "\": " << JsonEvent(day, day.twilight[i]);
            out << '}';
        }
        // Each event that does not happen, with its reason for scripts.
        out << ",\n     \"missing\": {";
        const char *comma = "";
        auto missing = [&](const char *key, const SunEvent &event, int twilight) {
            if (event.none == NoEvent::None)
                return;
            out << comma << '"' << key << "\": " << JsonString(NoEventKey(event.none, twilight));
            comma = ", ";
        };
        missing("sunrise", day.sunrise, -1);
        missing("sunset", day.sunset, -1);
        if (table.withTwilight)
            for (int i = 0; i < kTwilightCount; ++i)
                missing(kTwilights[i].key, day.twilight[i], i);
        const std::string note = DayNote(table, day);
        out << "},\n     \"note\": " << (note.empty() ? "null" : JsonString(note)) << '}';
        separator = ",\n";
    }
    out << "\n  ]\n}\n";
}

// iCalendar content lines: CRLF, folded at 75 octets without splitting a
// UTF-8 sequence.
class IcsWriter {
public:
    explicit IcsWriter(std::ostream &out) : out_(out) {}

    void Line(const std::string &line)
    {
        std::size_t start = 0, limit = 75;
        while (line.size() - start > limit) {
            std::size_t end = start + limit;
            while (end > start && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
                --end;
            out_ << line.substr(start, end - start) << "\r\n ";
            start = end;
            limit = 74; // the leading blank counts
        }
        out_ << line.substr(start) << "\r\n";
    }

    static std::string Text(const std::string &text)
    {
        std::string escaped;
        for (char ch : text) {
            if (ch == '\\' || ch == ';' || ch == ',')
                escaped += '\\';
            if (ch == '\n') {
                escaped += "\\n";
                continue;
            }
            escaped += ch;
        }
        return escaped;
    }

    void Begin(const std::string &name)
    {
        Line("BEGIN:VCALENDAR");
        Line("VERSION:2.0");
        Line(std::string("PRODID:-//Torvik//torvik-calc ") + kVersion + "//SK");
        Line("CALSCALE:GREGORIAN");
        Line("METHOD:PUBLISH");
        Line("X-WR-CALNAME:" + Text(name));
    }

    void End() { Line("END:VCALENDAR"); }

    // When the file was made: SOURCE_DATE_EPOCH for reproducible output,
    // else now. A value that cannot be used is refused, as the convention
    // asks, rather than ignored or written as a malformed date.
    static std::string Stamp()
    {
        std::time_t now = std::time(nullptr);
        if (const char *epoch = std::getenv("SOURCE_DATE_EPOCH")) {
            const auto value = ReadSourceDateEpoch(epoch);
            if (!value)
                throw BadSetting{
                    "Premenná prostredia SOURCE_DATE_EPOCH musí byť celé číslo sekúnd od 1.1.1970 "
                    "0:00 UTC v rokoch 1 až 9999 (-62135596800 až 253402300799): "
                    + (*epoch ? Printable(epoch) : "prázdny text")};
            now = static_cast<std::time_t>(*value);
        }
        std::tm utc{};
        gmtime_r(&now, &utc);
        // strftime's %Y would write the year 1 as "1": iCalendar needs four digits.
        char text[64];
        std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                      utc.tm_hour, utc.tm_min, utc.tm_sec);
        return text;
    }

private:
    std::ostream &out_;
};

std::string PlaceDescription(const SunTable &table)
{
    const std::string coordinates = JsonNumber(table.latitude) + " s.z.š., " + JsonNumber(table.longitude) + " v.z.d.";
    return table.placeName.empty() ? coordinates : table.placeName + " (" + coordinates + ")";
}

void WriteSunIcs(const SunTable &table, std::ostream &out)
{
    IcsWriter ics(out);
    const std::string stamp = IcsWriter::Stamp();
    const std::string place = PlaceDescription(table);
    ics.Begin("Východ a západ Slnka " + std::to_string(table.year) + ": " + place);
    const LegalTime legal;
    // The hours of SEČ (1) or SELČ (2) when that is the legal time at the
    // instant, else 0.
    auto legalHours = [&legal](const SunDay &day, long minute) {
        const long offset = legal.OffsetAt(UnixSeconds(day.date, minute));
        return offset == 3600 ? 1 : offset == 7200 ? 2 : 0;
    };
    auto event = [&](const SunDay &day, const SunEvent &ev, const std::string &what, const std::string &uidKind) {
        if (!ev.utcMinute)
            return;
        const long minute = *ev.utcMinute;
        // A calendar shows the instant in the legal time of the zone, not by
        // the window's months: the title names the time only in that clock,
        // and only when it is SEČ or SELČ (not local mean time before 1891).
        const int hours = legalHours(day, minute);
        std::string title = what;
        if (hours) {
            const Clock clock = ClockAt(minute, hours);
            title += " " + std::to_string(clock.hour) + ":" + Pad2(clock.minute) + (hours == 2 ? " SELČ" : " SEČ");
        }
        std::string clocks = ClockText(day.date, minute, 0) + " UTC, " + ClockText(day.date, minute, 1) + " SEČ";
        if (hours == 2)
            clocks += ", " + ClockText(day.date, minute, 2) + " SELČ";
        const std::string date =
            std::to_string(day.date.day) + "." + std::to_string(day.date.month) + "." + std::to_string(day.date.year);
        ics.Line("BEGIN:VEVENT");
        ics.Line("UID:" + CompactDate(day.date) + "-" + uidKind + "-" + table.placeKey
                 + (table.accurate ? "-presne" : "") + "@torvik.example.com");
        ics.Line("DTSTAMP:" + stamp);
        ics.Line("DTSTART:" + IcsDateTime(day.date, minute));
        // A moment, not the hour some programs give an event without an end.
        ics.Line("DURATION:PT1M");
        ics.Line("SUMMARY:" + IcsWriter::Text(title));
        std::string description = what + " " + date + ", " + place + ": " + clocks;
        if (table.accurate && day.noon.utcMinute) {
            const long noon = *day.noon.utcMinute;
            const int noonHours = legalHours(day, noon);
            description += "; slnečné poludnie " + ClockText(day.date, noon, noonHours)
                           + (noonHours == 2   ? " SELČ"
                              : noonHours == 1 ? " SEČ"
                                               : " UTC")
                           + ", dĺžka dňa " + DayLengthText(day.dayLength);
        }
        ics.Line("DESCRIPTION:" + IcsWriter::Text(description));
        ics.Line("LOCATION:" + IcsWriter::Text(place));
        ics.Line("GEO:" + JsonNumber(table.latitude) + ";" + JsonNumber(table.longitude));
        ics.Line("TRANSP:TRANSPARENT");
        ics.Line("END:VEVENT");
    };
    for (const SunDay &day : table.days) {
        if (table.withTwilight)
            for (int i = 0; i < 3; ++i)
                event(day, day.twilight[i], kTwilights[i].name, kTwilights[i].key);
        event(day, day.sunrise, "Východ Slnka", "vychod");
        event(day, day.sunset, "Západ Slnka", "zapad");
        if (table.withTwilight)
            for (int i = 3; i < kTwilightCount; ++i)
                event(day, day.twilight[i], kTwilights[i].name, kTwilights[i].key);
    }
    ics.End();
}

int DayOfYear(const rtl::CivilDate &date)
{
    using namespace std::chrono;
    const sys_days day{year{date.year} / month{unsigned(date.month)} / std::chrono::day{unsigned(date.day)}};
    const sys_days first{year{date.year} / January / 1};
    return int((day - first).count()) + 1;
}

} // namespace

std::optional<std::int64_t> ReadSourceDateEpoch(std::string_view text)
{
    constexpr std::int64_t kFirst = -62135596800; // 0001-01-01T00:00:00Z
    constexpr std::int64_t kLast = 253402300799;  // 9999-12-31T23:59:59Z
    const bool negative = text.starts_with('-');
    const std::string_view digits = text.substr(negative ? 1 : 0);
    // Twelve digits hold every usable value; more could overflow.
    if (digits.empty() || digits.size() > 12 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int64_t value = 0;
    for (char digit : digits)
        value = value * 10 + (digit - '0');
    if (negative)
        value = -value;
    if (value < kFirst || value > kLast)
        return std::nullopt;
    return value;
}

Clock ClockAt(long utcMinute, int offset)
{
    const long minute = utcMinute + offset * 60;
    const long dayShift = FloorDiv(minute, kMinutesPerDay);
    const long inDay = minute - dayShift * kMinutesPerDay;
    return {dayShift, inDay / 60, inDay % 60};
}

std::string OtherDayText(const rtl::CivilDate &date, long dayShift)
{
    if (dayShift == 0)
        return {};
    const rtl::CivilDate other = AddDays(date, dayShift);
    return " (" + std::to_string(other.day) + "." + std::to_string(other.month) + ".)";
}

std::string ClockText(const rtl::CivilDate &date, long utcMinute, int offset)
{
    const Clock clock = ClockAt(utcMinute, offset);
    return std::to_string(clock.hour) + ":" + Pad2(clock.minute) + OtherDayText(date, clock.dayShift);
}

std::string NoEventText(NoEvent none, int event, bool wholeDay)
{
    const bool above = none == NoEvent::AlwaysAbove;
    if (event < 0) {
        if (wholeDay)
            return above ? "Slnko v tento deň nezapadá" : "Slnko v tento deň nevychádza";
        const std::string name = event == kSunrise ? "Východ Slnka" : "Západ Slnka";
        if (!above)
            return name + " v tento deň nenastáva: Slnko zostáva celý deň pod horizontom";
        return name + " v tento deň nenastáva: "
               + (event == kSunrise ? "Slnko je nad horizontom už od predošlého dňa"
                                    : "Slnko zostáva nad horizontom až do nasledujúceho dňa");
    }
    const TwilightKind &kind = kTwilights[event];
    const std::string depth = std::to_string(kind.depth) + "°";
    const std::string night = wholeDay                     ? ""
                              : event < kTwilightCount / 2 ? " v noci pred týmto dňom"
                                                           : " v noci po tomto dni";
    return std::string(kind.name) + " v tento deň nenastáva: "
           + (above ? "Slnko" + night + " neklesne viac ako " + depth + " pod horizont"
                    : "Slnko zostáva celý deň viac ako " + depth + " pod horizontom");
}

bool BothMissing(const SunEvent &morning, const SunEvent &evening)
{
    return morning.none != NoEvent::None && morning.none == evening.none;
}

std::string DayLengthText(long minutes)
{
    return std::to_string(minutes / 60) + " hod. " + std::to_string(minutes % 60) + " min.";
}

std::string LengthText(long minutes) { return std::to_string(minutes / 60) + ":" + Pad2(minutes % 60); }

std::string NoEventKey(NoEvent none, int twilight)
{
    switch (none) {
    case NoEvent::None: return {};
    case NoEvent::AlwaysAbove: return twilight < 0 ? "polar_day" : "no_dark_night";
    case NoEvent::AlwaysBelow: return twilight < 0 ? "polar_night" : "no_twilight";
    }
    return {};
}

void WriteSunTable(const SunTable &table, Format format, std::ostream &out)
{
    switch (format) {
    case Format::Tsv: WriteTsv(table, out); break;
    case Format::Csv: WriteCsv(table, out); break;
    case Format::Json: WriteJson(table, out); break;
    case Format::Ics: WriteSunIcs(table, out); break;
    case Format::Svg: WriteSunSvg(table, out); break;
    }
}

void WriteEasterTable(const std::vector<EasterRow> &rows, Format format, std::ostream &out)
{
    switch (format) {
    case Format::Tsv:
        for (const EasterRow &row : rows)
            out << row.year << '\t' << row.text << '\n';
        break;
    case Format::Csv:
        out << "year,date,weekday,day_of_year,text\n";
        for (const EasterRow &row : rows)
            out << row.year << ',' << IsoDate(row.date) << ",nedeľa," << DayOfYear(row.date) << ',' << row.text << '\n';
        break;
    case Format::Json: {
        out << "{\n  \"easter\": [";
        const char *separator = "\n";
        for (const EasterRow &row : rows) {
            out << separator << "    {\"year\": " << row.year << ", \"date\": \"" << IsoDate(row.date)
                << "\", \"weekday\": \"nedeľa\", \"day_of_year\": " << DayOfYear(row.date)
                << ", \"text\": " << JsonString(row.text) << '}';
            separator = ",\n";
        }
        out << "\n  ]\n}\n";
        break;
    }
    case Format::Svg:
        // The command line refuses it: a picture is drawn of a year only.
        throw std::invalid_argument("no picture of Easter Sundays");
    case Format::Ics: {
        IcsWriter ics(out);
        const std::string stamp = IcsWriter::Stamp();
        ics.Begin("Veľkonočná nedeľa");
        for (const EasterRow &row : rows) {
            ics.Line("BEGIN:VEVENT");
            ics.Line("UID:" + CompactDate(row.date) + "-velkonocna-nedela@torvik.example.com");
            ics.Line("DTSTAMP:" + stamp);
            ics.Line("DTSTART;VALUE=DATE:" + CompactDate(row.date));
            ics.Line("DTEND;VALUE=DATE:" + CompactDate(AddDays(row.date, 1)));
            ics.Line("SUMMARY:Veľkonočná nedeľa");
            ics.Line("DESCRIPTION:"
                     + IcsWriter::Text("V roku " + std::to_string(row.year) + " veľkonočná nedeľa vychádza na "
                                       + row.text + "."));
            ics.Line("TRANSP:TRANSPARENT");
            ics.Line("END:VEVENT");
        }
        ics.End();
        break;
    }
    }
}

} // namespace torvik
