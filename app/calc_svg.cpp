/*
 * Draws a year's SunTable as an SVG chart, with one column kDayWidth pixels wide per day and SEČ
 * hours running upward. Picture's constructor picks whole-hour bounds that hold every event and
 * sizes the picture from them. Write then emits, in order, the titles and summer strip, the night
 * background and bands, the grid, the season markers, the curves, the legend and the extremes
 * line; each later element paints over the earlier ones. X and Y map a day index and a SEČ hour to
 * pixels, and SvgNumber writes them to a tenth.
 */
#include "calc_svg.h"

#include "legal_time.h"
#include "precise_sun.h"
#include "sun_event_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace torvik {

namespace {

// Whole pixels per day and per hour keep the columns and the grid sharp at
// 100 % and at 200 %.
constexpr int kDayWidth = 3;
// At 20 pixels per hour, a plot of 24 hours is 480 pixels high.
constexpr int kHourHeight = 20;
// kTop leaves room above the plot for the title at y 30, the subtitle at y 50 and the summer strip
// from kTop - 26 to kTop - 10.
constexpr int kLeft = 64, kRight = 64, kTop = 86;
constexpr const char *kFont = "Liberation Sans, Arial, Helvetica, sans-serif";

// From the dark of the night to the day, and the two curves.
constexpr const char *kNight = "#16213e";
// This is the night's colour when the table has no twilights, used in the background and in the
// legend; kNight takes its place when the twilight bands are drawn.
constexpr const char *kNightWithoutTwilight = "#34497f";
constexpr const char *kAstronomical = "#27366b";
constexpr const char *kNautical = "#3e5a9c";
constexpr const char *kCivil = "#7d9fd8";
constexpr const char *kDay = "#ffe8a3";
constexpr const char *kSunrise = "#e8590c";
constexpr const char *kSunset = "#c2255c";
constexpr const char *kSummer = "#f59f00";
constexpr const char *kNoon = "#2b8a3e";

// Month names under the plot, indexed by month - 1.
constexpr const char *kMonths[12] = {"január", "február", "marec",     "apríl",   "máj",      "jún",
                                     "júl",    "august",  "september", "október", "november", "december"};

// A length or position in the picture: to a tenth of a pixel, "12" for 12.0.
std::string SvgNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string shown = text;
    // For example, 12.04 prints as "12.0" and becomes "12"; -0.04 prints as "-0.0", becomes "-0"
    // and then "0".
    if (shown.ends_with(".0"))
        shown.resize(shown.size() - 2);
    return shown == "-0" ? "0" : shown;
}

std::string Xml(const std::string &text)
{
    // Escapes the characters that would end element text or a double-quoted attribute. An
    // apostrophe passes unchanged.
    std::string escaped;
    for (char ch : text) {
        switch (ch) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += ch;
        }
    }
    return escaped;
}

// Characters of UTF-8 text, for the width of a legend's words.
double Characters(const std::string &text)
{
    // UTF-8 continuation bytes (10xxxxxx) are not counted: "deň" has four bytes and three
    // characters.
    return static_cast<double>(std::count_if(text.begin(), text.end(),
                                             [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

// Hours of an event on the SEČ clock from 0 h of its day's date; before 0
// and after 24 where it falls on the day before or after.
double CetHours(long utcMinute) { return (utcMinute + kCetOffset * 60) / 60.0; }

// When the Sun is above an altitude on a day: from its morning crossing to
// its evening one; from the picture's bottom or to its top where it stays
// above; nothing where it stays below.
struct Span {
    // A default Span is empty, which is also what Above's {} returns.
    bool empty = true;
    double low = 0, high = 0;
};

Span Above(const SunEvent &morning, const SunEvent &evening, double bottom, double top)
{
    // A morning or evening that stays below the altitude all day gives that day no band at all.
    if (morning.none == NoEvent::AlwaysBelow || evening.none == NoEvent::AlwaysBelow)
        return {};
    // A missing crossing that is not AlwaysBelow stretches the band to the plot's edge. With a
    // morning crossing at 4.5 h, no evening crossing and top 25, the span runs from 4.5 to 25.
    const double low = morning.utcMinute ? CetHours(*morning.utcMinute) : bottom;
    const double high = evening.utcMinute ? CetHours(*evening.utcMinute) : top;
    // Written as !(high > low), so equal ends and a NaN also give an empty span.
    if (!(high > low))
        return {};
    return {false, low, high};
}

class Picture {
public:
    Picture(const SunTable &table, std::ostream &out) : table_(table), out_(out)
    {
        // Each column is one solar day: the picture's hours run from about
        // local mean midnight to the next, widened to hold every event.
        const double meanMidnight = 1 - table.longitude / 15;
        bottom_ = std::lround(meanMidnight);
        top_ = bottom_ + 24;
        for (const SunDay &day : table.days) {
            auto widen = [&](const SunEvent &event) {
                if (!event.utcMinute)
                    return;
                // floor and ceil keep the bounds whole hours: a dusk at 24.3 h raises top_ to 25,
                // and a sunrise at -0.5 h lowers bottom_ to -1.
                bottom_ = std::min(bottom_, static_cast<long>(std::floor(CetHours(*event.utcMinute))));
                top_ = std::max(top_, static_cast<long>(std::ceil(CetHours(*event.utcMinute))));
            };
            widen(day.sunrise);
            widen(day.sunset);
            if (table.withTwilight)
                for (const SunEvent &event : day.twilight)
                    widen(event);
        }
        // For example, 365 days give a plot 1095 pixels wide and a picture 1223 wide; 24 hours
        // give a plot 480 high and a picture 662 high.
        plotWidth_ = static_cast<int>(table.days.size()) * kDayWidth;
        plotHeight_ = static_cast<int>(top_ - bottom_) * kHourHeight;
        width_ = kLeft + plotWidth_ + kRight;
        // The 96 pixels below the plot hold the month names at +20, the legend at +40 and the
        // extremes line at +64.
        height_ = kTop + plotHeight_ + 96;
    }

    void Write()
    {
        const std::string title =
            "Východ a západ Slnka " + std::to_string(table_.year) + " – " + PlaceDescription(table_);
        out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << width_ << "\" height=\""
             << height_ << "\" viewBox=\"0 0 " << width_ << ' ' << height_
             << "\" xml:lang=\"sk\" role=\"img\" aria-labelledby=\"title desc\">\n"
             << "<title id=\"title\">" << Xml(title) << "</title>\n"
             << "<desc id=\"desc\">" << Xml(Description()) << "</desc>\n"
             << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
             << "<g font-family=\"" << kFont << "\" fill=\"#212529\">\n"
             << "<text x=\"" << kLeft << "\" y=\"30\" font-size=\"18\" font-weight=\"bold\">" << Xml(title)
             << "</text>\n"
             << "<text x=\"" << kLeft << "\" y=\"50\" font-size=\"12\">" << Xml(Subtitle()) << "</text>\n";
        // Summer is written inside the group, so its label takes the group's font and fill.
        Summer();
        out_ << "</g>\n";
        // Bands come before the grid and the curves, so the hour lines and curves stay visible
        // over them.
        Bands();
        Grid();
        Seasons();
        Curves();
        Legend();
        Extremes();
        out_ << "</svg>\n";
    }

private:
    // Day 0 starts at kLeft, and X(days.size()) is the plot's right edge.
    double X(std::size_t day) const { return kLeft + static_cast<double>(day) * kDayWidth; }
    // Hours grow upward: top_ lands on kTop and bottom_ on PlotBottom. With top_ at 24, hour 12
    // sits at 86 + 12 × 20 = 326.
    double Y(double hours) const { return kTop + (static_cast<double>(top_) - hours) * kHourHeight; }
    double PlotBottom() const { return kTop + plotHeight_; }

    std::string Subtitle() const
    {
        std::string text =
            table_.accurate ? "Presné časy, poloha Slnka z knižnice ERFA" : "Časy podľa výpočtu okna Torvik";
        if (table_.withTwilight)
            text += table_.accurate ? ", so súmrakmi" : ", súmraky z presného výpočtu";
        return text + "; hodiny v SEČ (UTC + 1 h), v dňoch letného času vpravo v SELČ";
    }

    std::string Description() const
    {
        return "Dni roka " + std::to_string(table_.year)
               + " zľava doprava, hodiny dňa zdola nahor; svetlý pás je deň medzi východom a západom Slnka"
               + (table_.withTwilight ? ", modré pásy brieždenie a súmrak: občiansky, nautický a astronomický" : "")
               + "; zelená čiara je slnečné poludnie, čiarkované zvislé čiary sú dni rovnodenností a slnovratov.";
    }

    // The days of summer time over the plot, by the legal time (the zone's
    // data) as the calendar files have it: a day counts when it is summer
    // time at noon UTC, so 28 March 2027 does and 31 October 2027 does not.
    void Summer()
    {
        const LegalTime legal;
        constexpr long kNoonUtc = 12 * 60;
        // first starts past the end and last at 0, so first > last afterwards means no day had
        // summer time.
        std::size_t first = table_.days.size(), last = 0;
        for (std::size_t i = 0; i < table_.days.size(); ++i) {
            // 7200 seconds is the two-hour summer offset.
            if (legal.At(table_.days[i].date, kNoonUtc).offset == 7200) {
                first = std::min(first, i);
                last = i;
            }
        }
        if (first > last)
            return;
        // One rectangle covers the first to the last summer day. With days 86 to 303, x is 64 + 86
        // × 3 = 322 and the width is (304 - 86) × 3 = 654.
        const double x = X(first), width = X(last + 1) - X(first);
        out_ << "<rect class=\"summer\" x=\"" << SvgNumber(x) << "\" y=\"" << kTop - 26 << "\" width=\""
             << SvgNumber(width) << "\" height=\"16\" fill=\"" << kSummer << "\"/>\n"
             << "<text x=\"" << SvgNumber(x + width / 2) << "\" y=\"" << kTop - 14
             << "\" font-size=\"12\" font-weight=\"bold\" text-anchor=\"middle\">letný čas: SELČ = SEČ + 1 h</text>\n";
    }

    // One filled shape of the days on which the Sun is above an altitude:
    // its upper edge through the evening crossings, its lower edge back
    // through the morning ones.
    void Band(const std::vector<Span> &spans, const char *color, const char *name)
    {
        std::string path;
        // Each run of consecutive non-empty days becomes its own closed subpath, so an empty day
        // breaks the shape.
        for (std::size_t first = 0; first < spans.size();) {
            if (spans[first].empty) {
                ++first;
                continue;
            }
            std::size_t last = first;
            while (last + 1 < spans.size() && !spans[last + 1].empty)
                ++last;
            // The outline starts at the first column's left edge and runs through the middle of
            // each column along high. It then steps to the last column's right edge, drops to its
            // low and returns through the middles to close. A run of days 10 to 12 has its middles
            // at 95.5, 98.5 and 101.5.
            path += "M" + SvgNumber(X(first)) + "," + SvgNumber(Y(spans[first].high));
            for (std::size_t i = first; i <= last; ++i)
                path += " " + SvgNumber(X(i) + kDayWidth / 2.0) + "," + SvgNumber(Y(spans[i].high));
            path += " " + SvgNumber(X(last + 1)) + "," + SvgNumber(Y(spans[last].high));
            path += " " + SvgNumber(X(last + 1)) + "," + SvgNumber(Y(spans[last].low));
            // i-- > first walks from last down to first without wrapping when first is 0.
            for (std::size_t i = last + 1; i-- > first;)
                path += " " + SvgNumber(X(i) + kDayWidth / 2.0) + "," + SvgNumber(Y(spans[i].low));
            path += " " + SvgNumber(X(first)) + "," + SvgNumber(Y(spans[first].low)) + "Z";
            first = last + 1;
        }
        if (!path.empty())
            out_ << "<path class=\"" << name << "\" fill=\"" << color << "\" d=\"" << path << "\"/>\n";
    }

    void Bands()
    {
        // The whole plot starts as night, and each band is painted over it.
        out_ << "<rect class=\"night\" x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << plotWidth_
             << "\" height=\"" << plotHeight_ << "\" fill=\"" << (table_.withTwilight ? kNight : kNightWithoutTwilight)
             << "\"/>\n";
        // morning and evening pick an event from a day. A missing crossing falls back to bottom_
        // or top_ through Above.
        auto layer = [&](auto morning, auto evening, const char *color, const char *name) {
            std::vector<Span> spans;
            for (const SunDay &day : table_.days)
                spans.push_back(
                    Above(morning(day), evening(day), static_cast<double>(bottom_), static_cast<double>(top_)));
            Band(spans, color, name);
        };
        if (table_.withTwilight) {
            // The widest first: each narrower band is drawn over it.
            const struct {
                TwilightBoundary dawn;
                const char *color, *name;
            } twilights[] = {{kAstronomicalDawn, kAstronomical, "astronomical"},
                             {kNauticalDawn, kNautical, "nautical"},
                             {kCivilDawn, kCivil, "civil"}};
            // Each pass pairs a dawn boundary with the evening boundary that PartnerOf gives, in
            // the order astronomical, nautical, civil.
            for (const auto &kind : twilights)
                layer([&](const SunDay &day) { return day.twilight[kind.dawn]; },
                      [&](const SunDay &day) { return day.twilight[PartnerOf(kind.dawn)]; }, kind.color, kind.name);
        }
        // The day band comes last, over every twilight band.
        layer([](const SunDay &day) { return day.sunrise; }, [](const SunDay &day) { return day.sunset; }, kDay, "day");
    }

    // A curve through the days on which `hours(day)` has a value, broken
    // where it has none.
    template <class Hours>
    void Curve(Hours hours, const char *color, const char *name, const char *width = "2")
    {
        std::string path;
        // open says the previous day already drew a point of the current subpath.
        bool open = false;
        for (std::size_t i = 0; i < table_.days.size(); ++i) {
            const std::optional<double> today = hours(table_.days[i]);
            if (!today) {
                open = false;
                continue;
            }
            const std::string y = SvgNumber(Y(*today));
            // A run starts at its first column's left edge and ends at its last column's right
            // edge, with a vertex at each column's middle. A single day with a value becomes a
            // flat 3-pixel stroke.
            if (!open)
                path += (path.empty() ? "M" : " M") + SvgNumber(X(i)) + "," + y;
            path += " " + SvgNumber(X(i) + kDayWidth / 2.0) + "," + y;
            // Looks one day ahead: when the next day has no value, the run ends here.
            const bool continues = i + 1 < table_.days.size() && hours(table_.days[i + 1]);
            if (!continues)
                path += " " + SvgNumber(X(i + 1)) + "," + y;
            open = continues;
        }
        if (!path.empty())
            out_ << "<path class=\"" << name << "\" fill=\"none\" stroke=\"" << color << "\" stroke-width=\"" << width
                 << "\" stroke-linejoin=\"round\" d=\"" << path << "\"/>\n";
    }

    static std::optional<double> Hours(const SunEvent &event)
    {
        return event.utcMinute ? std::optional(CetHours(*event.utcMinute)) : std::nullopt;
    }

    // Solar noon: the Sun's transit where it is computed, else halfway
    // between sunrise and sunset, where the window's model puts it.
    std::optional<double> Noon(const SunDay &day) const
    {
        // Accurate tables give the transit itself, which may be missing on some days.
        if (table_.accurate)
            return Hours(day.noon);
        if (!day.sunrise.utcMinute || !day.sunset.utcMinute)
            return std::nullopt;
        // For example, a sunrise at 4.5 h and a sunset at 20.5 h put noon at 12.5 h.
        return (*Hours(day.sunrise) + *Hours(day.sunset)) / 2;
    }

    // Minutes from sunrise to sunset, where the table gives none.
    std::optional<long> Length(const SunDay &day) const
    {
        if (table_.accurate)
            return day.dayLength;
        if (!day.sunrise.utcMinute || !day.sunset.utcMinute)
            return std::nullopt;
        // In minutes: a sunrise at minute 270 and a sunset at minute 1230 give 960.
        return *day.sunset.utcMinute - *day.sunrise.utcMinute;
    }

    void Curves()
    {
        Curve([this](const SunDay &day) { return Noon(day); }, kNoon, "noon");
        Curve([](const SunDay &day) { return Hours(day.sunrise); }, kSunrise, "sunrise");
        Curve([](const SunDay &day) { return Hours(day.sunset); }, kSunset, "sunset");
    }

    // The days of the equinoxes and solstices (by SEČ): a dashed line up
    // the day's column and its name and date at the foot of the plot.
    void Seasons()
    {
        const auto moments = EquinoxesAndSolstices(table_.year);
        out_ << "<g font-family=\"" << kFont << "\" font-size=\"11\" text-anchor=\"middle\">\n";
        // Odd indices are named solstices and even ones equinoxes.
        for (int i = 0; i < 4; ++i) {
            // The moments are day counts compared with GregorianJulianDay. Adding kCetOffset / 24
            // of a day moves them to SEČ, so a moment late in a UTC evening can fall in the next
            // column.
            const double cet = moments[i] + kCetOffset / 24.0;
            for (std::size_t day = 0; day < table_.days.size(); ++day) {
                const double start = GregorianJulianDay(table_.days[day].date);
                // A column holds the moment when it falls within the day that starts at that
                // column's GregorianJulianDay. A moment outside the table's days finds no column
                // and draws nothing.
                if (cet < start || cet >= start + 1)
                    continue;
                const rtl::CivilDate &date = table_.days[day].date;
                const std::string x = SvgNumber(X(day) + kDayWidth / 2.0);
                const std::string text = std::string(i % 2 ? "slnovrat " : "rovnodennosť ") + std::to_string(date.day)
                                         + "." + std::to_string(date.month) + ".";
                // The label's width is estimated at 6 pixels per character plus 8: "slnovrat
                // 21.6." has 14 characters, so it is 92 pixels wide.
                const double width = 6 * Characters(text) + 8;
                // Dark and light dashes: seen on the day and on the night.
                for (const char *color : {"#212529", "#ffffff"})
                    out_ << "<line class=\"season\" x1=\"" << x << "\" y1=\"" << kTop << "\" x2=\"" << x << "\" y2=\""
                         << SvgNumber(PlotBottom()) << "\" stroke=\"" << color
                         << "\" stroke-width=\"1\" stroke-dasharray=\"4 4\""
                         << (color[1] == 'f' ? " stroke-dashoffset=\"4\"" : "") << "/>\n";
                // The label within the plot, at its ends too.
                const double labelX = std::clamp(X(day) + kDayWidth / 2.0 - width / 2, static_cast<double>(kLeft),
                                                 kLeft + plotWidth_ - width);
                // The rectangle is drawn after both dashed lines, so the label covers them.
                out_ << "<rect class=\"season-label\" x=\"" << SvgNumber(labelX) << "\" y=\""
                     << SvgNumber(PlotBottom() - 22) << "\" width=\"" << SvgNumber(width)
                     << "\" height=\"16\" rx=\"3\" fill=\"#ffffff\" stroke=\"#495057\" stroke-width=\"0.5\"/>\n"
                     << "<text x=\"" << SvgNumber(labelX + width / 2) << "\" y=\"" << SvgNumber(PlotBottom() - 10)
                     << "\" fill=\"#212529\">" << text << "</text>\n";
            }
        }
        out_ << "</g>\n";
    }

    // The longest and the shortest day of the year with their lengths; a
    // length that several days share is named by the first and the last.
    void Extremes()
    {
        std::optional<long> longest, shortest;
        for (const SunDay &day : table_.days)
            if (const auto length = Length(day)) {
                // value_or seeds both values from the first day that has a length, so that length
                // starts as both the longest and the shortest.
                longest = std::max(longest.value_or(*length), *length);
                shortest = std::min(shortest.value_or(*length), *length);
            }
        if (!longest)
            return;
        // The days of a length, by runs of consecutive days: "deň 21.6." or
        // "dni 1.1. – 14.1., 28.11. – 31.12.".
        auto days = [&](long length, const std::string &one, const std::string &more) {
            auto date = [&](std::size_t i) {
                return std::to_string(table_.days[i].date.day) + "." + std::to_string(table_.days[i].date.month) + ".";
            };
            std::string runs;
            std::size_t count = 0;
            for (std::size_t i = 0; i < table_.days.size(); ++i) {
                // Length gives an optional, so a day without a length never equals length and is
                // skipped.
                if (Length(table_.days[i]) != length)
                    continue;
                std::size_t last = i;
                while (last + 1 < table_.days.size() && Length(table_.days[last + 1]) == length)
                    ++last;
                // For example, days 1.1. to 14.1. with the same length write "1.1. – 14.1.", and a
                // lone day writes only its date.
                runs += (runs.empty() ? "" : ", ") + date(i) + (last > i ? " – " + date(last) : "");
                count += last - i + 1;
                // Jumps past the run so its days are not counted again.
                i = last;
            }
            // The plural follows the count of days, so two separate single days still take it.
            return (count > 1 ? more : one) + " " + runs;
        };
        out_ << "<text class=\"extremes\" x=\"" << kLeft << "\" y=\"" << SvgNumber(PlotBottom() + 64)
             << "\" font-family=\"" << kFont << "\" font-size=\"12\" fill=\"#212529\">"
             << Xml(days(*longest, "Najdlhší deň", "Najdlhšie dni") + ": " + DayLengthText(*longest) + "; "
                    + days(*shortest, "najkratší deň", "najkratšie dni") + ": " + DayLengthText(*shortest))
             << "</text>\n";
    }

    // Hours on both sides (SEČ on the left, SELČ on the right), months
    // below, and the frame.
    void Grid()
    {
        const double right = kLeft + plotWidth_;
        out_ << "<g font-family=\"" << kFont << "\" font-size=\"11\" fill=\"#212529\">\n"
             << "<text x=\"" << kLeft - 8 << "\" y=\"" << kTop - 12
             << "\" text-anchor=\"end\" font-weight=\"bold\">SEČ</text>\n"
             << "<text x=\"" << SvgNumber(right + 8) << "\" y=\"" << kTop - 12 << "\" font-weight=\"bold\" fill=\""
             << "#b35c00"
             << "\">SELČ</text>\n";
        // Draws a line and two labels for each whole hour from bottom_ to top_, both ends
        // included.
        for (long hour = bottom_; hour <= top_; ++hour) {
            const std::string y = SvgNumber(Y(static_cast<double>(hour)));
            // Wraps the hour into 0–23: hour -1 is labelled 23 and hour 25 is labelled 1.
            const long clock = ((hour % 24) + 24) % 24;
            // Every sixth hour (0, 6, 12, 18) gets a stronger line. The right label adds the
            // difference of the two offsets and wraps again.
            out_ << "<line class=\"hour\" x1=\"" << kLeft << "\" y1=\"" << y << "\" x2=\"" << SvgNumber(right)
                 << "\" y2=\"" << y << "\" stroke=\"#ffffff\" stroke-opacity=\"" << (clock % 6 == 0 ? "0.45" : "0.2")
                 << "\" stroke-width=\"1\"/>\n"
                 << "<text class=\"hour-label\" x=\"" << kLeft - 8 << "\" y=\"" << SvgNumber(Y(hour) + 4)
                 << "\" text-anchor=\"end\">" << clock << "</text>\n"
                 << "<text x=\"" << SvgNumber(right + 8) << "\" y=\"" << SvgNumber(Y(hour) + 4)
                 << "\" fill=\"#b35c00\">" << (clock + kCestOffset - kCetOffset) % 24 << "</text>\n";
        }
        std::size_t day = 0;
        // Each month's line stands at its first column, and its name is centred over its columns;
        // next stops at the first day of another month.
        for (int month = 1; month <= 12 && day <= table_.days.size(); ++month) {
            std::size_t next = day;
            while (next < table_.days.size() && table_.days[next].date.month == month)
                ++next;
            const std::string x = SvgNumber(X(day));
            out_ << "<line class=\"month\" x1=\"" << x << "\" y1=\"" << kTop << "\" x2=\"" << x << "\" y2=\""
                 << SvgNumber(PlotBottom() + 6) << "\" stroke=\"#ffffff\" stroke-opacity=\"0.35\"/>\n"
                 << "<line x1=\"" << x << "\" y1=\"" << SvgNumber(PlotBottom()) << "\" x2=\"" << x << "\" y2=\""
                 << SvgNumber(PlotBottom() + 6) << "\" stroke=\"#212529\"/>\n"
                 << "<text x=\"" << SvgNumber((X(day) + X(next)) / 2) << "\" y=\"" << SvgNumber(PlotBottom() + 20)
                 << "\" font-size=\"12\" text-anchor=\"middle\">" << kMonths[month - 1] << "</text>\n";
            day = next;
        }
        // The line at the right edge closes the last month, and the frame goes round the plot.
        out_ << "<line class=\"month\" x1=\"" << SvgNumber(right) << "\" y1=\"" << kTop << "\" x2=\""
             << SvgNumber(right) << "\" y2=\"" << SvgNumber(PlotBottom() + 6) << "\" stroke=\"#212529\"/>\n"
             << "<rect x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << plotWidth_ << "\" height=\""
             << plotHeight_ << "\" fill=\"none\" stroke=\"#212529\"/>\n"
             << "</g>\n";
    }

    void Legend()
    {
        double x = kLeft;
        const double y = PlotBottom() + 40;
        out_ << "<g font-family=\"" << kFont << "\" font-size=\"12\" fill=\"#212529\">\n";
        auto swatch = [&](const char *color, const char *name, const std::string &text) {
            out_ << "<rect class=\"legend-" << name << "\" x=\"" << SvgNumber(x) << "\" y=\"" << SvgNumber(y - 10)
                 << "\" width=\"16\" height=\"12\" fill=\"" << color << "\" stroke=\"#495057\" stroke-width=\"0.5\"/>\n"
                 << "<text x=\"" << SvgNumber(x + 22) << "\" y=\"" << SvgNumber(y) << "\">" << text << "</text>\n";
            // x advances by the swatch and its gap (22), 6.5 pixels per character and a 16-pixel
            // space, so "deň" moves x on by 57.5.
            x += 22 + 6.5 * Characters(text) + 16;
        };
        auto line = [&](const char *color, const std::string &text) {
            out_ << "<line x1=\"" << SvgNumber(x) << "\" y1=\"" << SvgNumber(y - 4) << "\" x2=\"" << SvgNumber(x + 16)
                 << "\" y2=\"" << SvgNumber(y - 4) << "\" stroke=\"" << color << "\" stroke-width=\"2\"/>\n"
                 << "<text x=\"" << SvgNumber(x + 22) << "\" y=\"" << SvgNumber(y) << "\">" << text << "</text>\n";
            x += 22 + 6.5 * Characters(text) + 16;
        };
        swatch(kDay, "day", "deň");
        if (table_.withTwilight) {
            swatch(kCivil, "civil", "občiansky súmrak (do 6°)");
            swatch(kNautical, "nautical", "nautický (do 12°)");
            swatch(kAstronomical, "astronomical", "astronomický (do 18°)");
            swatch(kNight, "night", "noc");
        } else {
            swatch(kNightWithoutTwilight, "night", "noc");
        }
        line(kSunrise, "východ Slnka");
        line(kSunset, "západ Slnka");
        line(kNoon, "slnečné poludnie");
        out_ << "</g>\n";
    }

    const SunTable &table_;
    std::ostream &out_;
    // Whole SEČ hours at the plot's bottom and top edges, set by the constructor.
    long bottom_ = 0, top_ = 24;
    int plotWidth_ = 0, plotHeight_ = 0, width_ = 0, height_ = 0;
};

} // namespace

void WriteSunSvg(const SunTable &table, std::ostream &out)
{
    // The summer strip reads LegalTime, so the zone's data must be checked before anything is
    // written.
    LegalTime::RequireZoneData();
    Picture(table, out).Write();
}

} // namespace torvik
