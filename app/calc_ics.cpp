#include "calc_ics.h"

#include "calc_dates.h"
#include "calc_text.h"
#include "legal_time.h"
#include "sun_event_text.h"
#include "version.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

namespace torvik {

namespace {

// SOURCE_DATE_EPOCH as reproducible builds define it: a decimal count of
// seconds since 1970-01-01 0:00 UTC, optionally negative, within the years 1
// to 9999 that an iCalendar date can hold; nullopt for any other text.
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

// UTC date and time in the iCalendar form 20020621T023900Z.
std::string IcsDateTime(const rtl::CivilDate &date, long utcMinute)
{
    const Clock clock = ClockAt(utcMinute, kUtcOffset);
    return CompactDate(AddDays(date, clock.dayShift)) + "T" + TwoDigits(clock.hour) + TwoDigits(clock.minute) + "00Z";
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
                    + (*epoch ? EchoArgument(epoch) : "prázdny text")};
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

} // namespace

void WriteSunIcs(const SunTable &table, std::ostream &out)
{
    // Titles carry the legal time: without the zone's data, no calendar.
    LegalTime::RequireZoneData();
    const std::string stamp = IcsWriter::Stamp();
    const std::string place = PlaceDescription(table);
    // The calendar's own properties, which name the events left out, come
    // before the events: those are written aside first.
    std::ostringstream eventText;
    IcsWriter ics(eventText);
    std::vector<std::string> leftOut;
    const LegalTime legal;
    // The clock that is the legal time at the instant, kCetOffset or
    // kCestOffset; 0 when it is neither.
    auto legalOffset = [&legal](const SunDay &day, long minute) {
        const long offset = legal.At(day.date, minute).offset;
        return offset == 3600 ? kCetOffset : offset == 7200 ? kCestOffset : 0;
    };
    auto noonAndLength = [&](const SunDay &day) {
        const long noon = *day.noon.utcMinute;
        const int noonOffset = legalOffset(day, noon);
        return "slnečné poludnie " + ClockText(day.date, noon, noonOffset) + " " + ClockName(noonOffset)
               + ", dĺžka dňa " + DayLengthText(day.dayLength);
    };
    const std::string geo = "GEO:" + CoordinateText(table.latitude) + ";" + CoordinateText(table.longitude);
    auto uid = [&](const SunDay &day, const std::string &uidKind) {
        return "UID:" + CompactDate(day.date) + "-" + uidKind + "-" + table.placeKey + (table.accurate ? "-presne" : "")
               + "@torvik.example.com";
    };
    // A day without sunrise and sunset (polar day or night) is one all-day
    // event, so that its solar noon and length are in the calendar too; other
    // days give them with their sunrise and sunset.
    auto polarDay = [&](const SunDay &day) {
        if (!table.accurate || !day.noon.utcMinute || day.sunrise.utcMinute || day.sunset.utcMinute)
            return;
        const bool above = day.sunrise.none == NoEvent::AlwaysAbove;
        const std::string what = NoRiseAndSetText(day.sunrise.none);
        ics.Line("BEGIN:VEVENT");
        ics.Line(uid(day, above ? "polarny-den" : "polarna-noc"));
        ics.Line("DTSTAMP:" + stamp);
        ics.Line("DTSTART;VALUE=DATE:" + CompactDate(day.date));
        // One day, not the seconds to the next date: calcurse reads a 25-hour
        // date (summer time ends) as two days.
        ics.Line("DURATION:P1D");
        ics.Line("SUMMARY:" + IcsWriter::Text(what));
        ics.Line("DESCRIPTION:"
                 + IcsWriter::Text(what + " " + DottedDate(day.date) + ", " + place + ": " + noonAndLength(day)));
        ics.Line("LOCATION:" + IcsWriter::Text(place));
        ics.Line(geo);
        ics.Line("TRANSP:TRANSPARENT");
        ics.Line("END:VEVENT");
    };
    auto event = [&](const SunDay &day, const SunEvent &ev, const std::string &what, const std::string &uidKind) {
        if (!ev.utcMinute)
            return;
        const long minute = *ev.utcMinute;
        // An iCalendar date has four digits: an instant before the year 1
        // (a morning of 1 January far east) cannot be written, and is left
        // out with a note rather than refuse the whole year.
        const Clock utc = ClockAt(minute, kUtcOffset);
        const rtl::CivilDate utcDate = AddDays(day.date, utc.dayShift);
        if (utcDate.year < 1 || utcDate.year > 9999) {
            leftOut.push_back(what + " " + DottedDate(day.date) + " (" + DottedDate(utcDate) + " "
                              + std::to_string(utc.hour) + ":" + TwoDigits(utc.minute) + " UTC)");
            return;
        }
        // A calendar shows the instant in the legal time of the zone, not by
        // the window's months: the title names the time only in that clock,
        // and only when it is SEČ or SELČ (not local mean time before 1891).
        const int offset = legalOffset(day, minute);
        std::string title = what;
        if (offset) {
            const Clock clock = ClockAt(minute, offset);
            title += " " + std::to_string(clock.hour) + ":" + TwoDigits(clock.minute) + " " + ClockName(offset);
        }
        std::string clocks = ClockText(day.date, minute, kUtcOffset) + " " + ClockName(kUtcOffset) + ", "
                             + ClockText(day.date, minute, kCetOffset) + " " + ClockName(kCetOffset);
        if (offset == kCestOffset)
            clocks += ", " + ClockText(day.date, minute, kCestOffset) + " " + ClockName(kCestOffset);
        const std::string date = DottedDate(day.date);
        ics.Line("BEGIN:VEVENT");
        ics.Line(uid(day, uidKind));
        ics.Line("DTSTAMP:" + stamp);
        ics.Line("DTSTART:" + IcsDateTime(day.date, minute));
        // A moment, not the hour some programs give an event without an end.
        ics.Line("DURATION:PT1M");
        ics.Line("SUMMARY:" + IcsWriter::Text(title));
        std::string description = what + " " + date + ", " + place + ": " + clocks;
        if (table.accurate && day.noon.utcMinute)
            description += "; " + noonAndLength(day);
        ics.Line("DESCRIPTION:" + IcsWriter::Text(description));
        ics.Line("LOCATION:" + IcsWriter::Text(place));
        ics.Line(geo);
        ics.Line("TRANSP:TRANSPARENT");
        ics.Line("END:VEVENT");
    };
    // The day's events in their order: dawns, sunrise, sunset, dusks.
    for (const SunDay &day : table.days) {
        polarDay(day);
        if (table.withTwilight)
            for (int i = 0; i < kTwilightCount; ++i)
                if (IsDawn(i))
                    event(day, day.twilight[i], kTwilights[i].name, kTwilights[i].key);
        event(day, day.sunrise, "Východ Slnka", "vychod");
        event(day, day.sunset, "Západ Slnka", "zapad");
        if (table.withTwilight)
            for (int i = 0; i < kTwilightCount; ++i)
                if (!IsDawn(i))
                    event(day, day.twilight[i], kTwilights[i].name, kTwilights[i].key);
    }
    IcsWriter head(out);
    head.Begin("Východ a západ Slnka " + std::to_string(table.year) + ": " + place);
    if (!leftOut.empty()) {
        std::string note = "Kalendárny súbor zapíše len časy v rokoch 1 až 9999 (UTC); vynechané:";
        for (std::size_t i = 0; i < leftOut.size(); ++i)
            note += (i ? "; " : " ") + leftOut[i];
        head.Line("DESCRIPTION:" + IcsWriter::Text(note));
    }
    out << eventText.str();
    head.End();
}

void WriteEasterIcs(const std::vector<EasterRow> &rows, std::ostream &out, bool orthodox)
{
    IcsWriter ics(out);
    const std::string stamp = IcsWriter::Stamp();
    const std::string name = orthodox ? "Pravoslávna veľkonočná nedeľa" : "Veľkonočná nedeľa";
    const std::string lowerName = orthodox ? "pravoslávna veľkonočná nedeľa" : "veľkonočná nedeľa";
    ics.Begin(name);
    for (const EasterRow &row : rows) {
        ics.Line("BEGIN:VEVENT");
        ics.Line("UID:" + CompactDate(row.date) + (orthodox ? "-pravoslavna" : "")
                 + "-velkonocna-nedela@torvik.example.com");
        ics.Line("DTSTAMP:" + stamp);
        ics.Line("DTSTART;VALUE=DATE:" + CompactDate(row.date));
        ics.Line("DTEND;VALUE=DATE:" + CompactDate(AddDays(row.date, 1)));
        ics.Line("SUMMARY:" + IcsWriter::Text(name));
        ics.Line("DESCRIPTION:"
                 + IcsWriter::Text("V roku " + std::to_string(row.year) + " " + lowerName + " vychádza na " + row.text
                                   + "."));
        ics.Line("TRANSP:TRANSPARENT");
        ics.Line("END:VEVENT");
    }
    ics.End();
}

} // namespace torvik
