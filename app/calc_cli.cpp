#include "calc_cli.h"

#include "easter/easter_date.h"
#include "rtl/civil_date.h"
#include "rtl/int_to_text.h"
#include "rtl/text_to_int.h"
#include "rtl/xmath.h"
#include "sun/sun_state.h"

#include <array>
#include <cctype>
#include <optional>
#include <sstream>
#include <string_view>

namespace torvik {

namespace {

constexpr int kBadInput = 2;
constexpr std::int32_t kFirstEasterYear = 1600;
constexpr std::int32_t kLastEasterYear = 2100;
constexpr int kFirstYear = 1;       // the date picker's range
constexpr int kLastYear = 9999;

constexpr const char *kUsage =
    "Použitie:\n"
    "  torvik-calc sun DÁTUM MIESTO      východ a západ Slnka v daný deň\n"
    "  torvik-calc year ROK MIESTO       tabuľka východov a západov na celý rok\n"
    "  torvik-calc easter ROK            dátum veľkonočnej nedele\n"
    "  torvik-calc easter OD DO          veľkonočné nedele rokov OD až DO\n"
    "\n"
    "DÁTUM je RRRR-MM-DD alebo D.M.RRRR.\n"
    "MIESTO je jedno z miest Bratislava, Košice, Michalovce, Piešťany, Poprad,\n"
    "Prešov, Rožňava, Sliač, Štúrovo, Žilina (aj bez diakritiky, veľkými či\n"
    "malými písmenami), alebo dve čísla S.Z.ŠÍRKA V.Z.DĹŽKA v desatinnom tvare\n"
    "(35.0 až 60.0 a 0.0 až 30.0).\n"
    "ROK veľkonočnej nedele je v rozsahu 1600 - 2100.\n";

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
    std::array<std::string, 8> lines;
    std::optional<std::string> message;

    std::string Text(sun::CoordBox box) const override { return boxes[static_cast<int>(box)]; }
    void SetText(sun::CoordBox box, const std::string &text) override { boxes[static_cast<int>(box)] = text; }
    void SetEnabled(sun::CoordBox, bool) override {}
    void SetFocus(sun::CoordBox) override {}
    bool OtherPlaceChecked() const override { return otherPlace; }
    void SetCaption(sun::ResultLabel label, const std::string &text) override
    {
        lines[static_cast<int>(label)] = text;
    }
    void ShowMessage(const std::string &text, const std::string &) override
    {
        if (!message)
            message = text;
    }
};

class LinesView : public easter::EasterResultView {
public:
    std::string line1, line2;
    void SetLine1(const std::string &text) override { line1 = text; }
    void SetLine2(const std::string &text) override { line2 = text; }
    void ShowModal() override {}
};

// Lower-case ASCII with the Slovak diacritics of the town names removed.
std::string Fold(std::string_view text)
{
    static const std::array<std::pair<std::string_view, char>, 30> letters = {{
        {"á", 'a'}, {"ä", 'a'}, {"č", 'c'}, {"ď", 'd'}, {"é", 'e'}, {"í", 'i'}, {"ĺ", 'l'},
        {"ľ", 'l'}, {"ň", 'n'}, {"ó", 'o'}, {"ô", 'o'}, {"ŕ", 'r'}, {"š", 's'}, {"ť", 't'},
        {"ú", 'u'}, {"ý", 'y'}, {"ž", 'z'}, {"Á", 'a'}, {"Ä", 'a'}, {"Č", 'c'}, {"Ď", 'd'},
        {"É", 'e'}, {"Í", 'i'}, {"Ľ", 'l'}, {"Ň", 'n'}, {"Ó", 'o'}, {"Š", 's'}, {"Ť", 't'},
        {"Ú", 'u'}, {"Ž", 'z'},
    }};
    std::string folded;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto &[letter, plain] : letters) {
            if (text.substr(i, letter.size()) == letter) {
                folded += plain;
                i += letter.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
    }
    return folded;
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

rtl::CivilDate ParseDate(const std::string &text)
{
    const BadInput bad{"Dátum zadajte ako RRRR-MM-DD alebo D.M.RRRR (skutočný deň v rokoch 1 až 9999): " + text};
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
    const rtl::CivilDate date = separator == '-' ? rtl::CivilDate{*first, *second, *third}
                                                 : rtl::CivilDate{*third, *second, *first};
    if (date.year < kFirstYear || date.year > kLastYear || !rtl::IsValidDate(date.year, date.month, date.day))
        throw bad;
    return date;
}

// Puts the place of the command line into effect, as the window's place
// buttons and coordinate boxes would. Returns the number of arguments used.
std::size_t ChoosePlace(sun::SunCalculator &calc, ConsoleMainView &view,
                        const std::vector<std::string> &args, std::size_t at)
{
    if (at >= args.size())
        throw BadInput{kUsage};
    const std::string name = Fold(args[at]);
    for (std::size_t i = 0; i < sun::kPlaces.size(); ++i) {
        if (Fold(sun::kPlaces[i].caption) == name) {
            calc.ChoosePlace(static_cast<sun::PlaceIndex>(i));
            return 1;
        }
    }
    if (at + 1 >= args.size())
        throw BadInput{"Neznáme miesto: " + args[at] + "\n\n" + kUsage};
    view.otherPlace = true;
    calc.rbInaLOKClick();
    view.boxes[0] = args[at];
    calc.txtSZSExit();
    if (!view.message) {
        view.boxes[1] = args[at + 1];
        calc.txtVZDExit();
    }
    if (view.message)
        throw BadInput{*view.message};
    return 2;
}

std::int32_t ParseYear(const std::string &text, std::int32_t first, std::int32_t last, const std::string &message)
{
    const auto year = rtl::TextToInt(text);
    if (!year || *year < first || *year > last)
        throw BadInput{message};
    return *year;
}

std::string Clock(const rtl::Real48 &hour, const rtl::Real48 &minute)
{
    const auto m = rtl::WholeNumber(minute.Load());
    return rtl::IntToText(rtl::WholeNumber(hour.Load())) + ":" + (m < 10 ? "0" : "") + rtl::IntToText(m);
}

void Sun(const std::vector<std::string> &args, std::ostream &out)
{
    if (args.size() < 3)
        throw BadInput{kUsage};
    const rtl::CivilDate date = ParseDate(args[1]);
    ConsoleMainView view;
    sun::SunCalculator calc;
    calc.SetView(&view);
    calc.StartUp(date);
    if (2 + ChoosePlace(calc, view, args, 2) != args.size())
        throw BadInput{kUsage};
    calc.SetDate(date);
    calc.btnVypocitatClick();
    if (view.message)
        throw BadInput{*view.message};
    for (const std::string &line : view.lines)
        if (!line.empty())
            out << line << '\n';
}

void Year(const std::vector<std::string> &args, std::ostream &out)
{
    if (args.size() < 3)
        throw BadInput{kUsage};
    const int year = ParseYear(args[1], kFirstYear, kLastYear, "Rok zadajte v rozsahu: 1 - 9999");
    ConsoleMainView view;
    sun::SunCalculator calc;
    calc.SetView(&view);
    calc.StartUp({year, 1, 1});
    if (2 + ChoosePlace(calc, view, args, 2) != args.size())
        throw BadInput{kUsage};

    std::ostringstream table;
    table << "dátum\tdeň\tdeň v roku\tvýchod SEČ\tzápad SEČ\n";
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; rtl::IsValidDate(year, month, day); ++day) {
            calc.SetDate({year, month, day});
            calc.btnVypocitatClick();
            if (view.message)
                throw BadInput{*view.message};
            table << day << '.' << month << '.' << year << '\t' << calc.DayName << '\t'
                  << calc.DayOffset + 3 << '\t' << Clock(calc.SunriseHour, calc.SunriseMin) << '\t'
                  << Clock(calc.SunsetHour, calc.SunsetMin) << '\n';
        }
    }
    out << table.str();
}

void Easter(const std::vector<std::string> &args, std::ostream &out)
{
    if (args.size() != 2 && args.size() != 3)
        throw BadInput{kUsage};
    const std::string message = "Rok zadajte v rozsahu: 1600 - 2100";
    const auto from = ParseYear(args[1], kFirstEasterYear, kLastEasterYear, message);
    LinesView view;
    easter::EasterCalculator calc(view);
    if (args.size() == 2) {
        calc.EasterYear = from;
        calc.CalcEaster();
        out << view.line1 << '\n' << view.line2 << '\n';
        return;
    }
    const auto to = ParseYear(args[2], kFirstEasterYear, kLastEasterYear, message);
    std::ostringstream lines;
    for (std::int32_t year = from; year <= to; ++year) {
        calc.EasterYear = year;
        calc.CalcEaster();
        lines << year << '\t' << view.line2 << '\n';
    }
    out << lines.str();
}

} // namespace

int RunCalc(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    try {
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
            out << kUsage;
            return 0;
        }
        if (args.empty())
            throw BadInput{kUsage};
        std::ostringstream result;
        if (args[0] == "sun")
            Sun(args, result);
        else if (args[0] == "year")
            Year(args, result);
        else if (args[0] == "easter")
            Easter(args, result);
        else
            throw BadInput{kUsage};
        out << result.str();
        return 0;
    } catch (const BadInput &bad) {
        err << bad.message << (bad.message.ends_with('\n') ? "" : "\n");
        return kBadInput;
    } catch (const rtl::FloatingPointError &fault) {
        err << fault.what() << ".\n";
        return kBadInput;
    }
}

} // namespace torvik
