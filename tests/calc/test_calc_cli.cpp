#include "app/calc_cli.h"
#include "app/calc_text.h"
#include "reference/sliac_2002_06_21.h"
#include "rtl/civil_date.h"
#include "version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct CalcRun {
    int status;
    std::string out, err;
};

CalcRun Calc(std::vector<std::string> args)
{
    std::ostringstream out, err;
    const int status = torvik::RunCalc(args, out, err);
    return {status, out.str(), err.str()};
}

// A run whose today is `today`.
CalcRun CalcOn(const rtl::CivilDate &today, std::vector<std::string> args)
{
    std::ostringstream out, err;
    const int status = torvik::RunCalc(args, out, err, today);
    return {status, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(TorvikCalc, SunPrintsTheWindowsLines)
{
    const auto &window = reference::sliac_2002_06_21::kResultLines;
    const std::vector<std::string> sliac(window.begin(), window.end());
    for (const char *date : {"2002-06-21", "21.6.2002", "2002-6-21"}) {
        for (const char *place : {"Sliač", "sliac", "SLIAČ", "SlIaC"}) {
            SCOPED_TRACE(std::string(date) + " " + place);
            const CalcRun run = Calc({"sun", date, place});
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(Lines(run.out), sliac);
            EXPECT_EQ(run.err, "");
        }
    }
    // Winter: no summer-time lines; typed coordinates as typed.
    const CalcRun winter = Calc({"sun", "3.1.2002", "48.66", " 1.914e1"});
    ASSERT_EQ(winter.status, 0);
    const auto lines = Lines(winter.out);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], "Východ a západ Slnka v lokalite: 48.66 s.z.š.,  1.914e1 v.z.d.");
    EXPECT_EQ(Calc({"sun", "21.6.2002", "Štúrovo"}).status, 0);
    EXPECT_EQ(Lines(Calc({"sun", "21.6.2002", "sturovo"}).out)[1], "Východ a západ Slnka v meste Štúrovo:");
}

TEST(TorvikCalc, YearTableHasEveryDay)
{
    for (const auto &[year, days] : {std::pair{"2002", 365u}, std::pair{"2004", 366u}, std::pair{"1900", 365u}}) {
        SCOPED_TRACE(year);
        const CalcRun run = Calc({"year", year, "Sliač"});
        ASSERT_EQ(run.status, 0);
        const auto lines = Lines(run.out);
        ASSERT_EQ(lines.size(), days + 1);
        EXPECT_EQ(lines[0], "dátum\tdeň\tdeň v roku\tvýchod SEČ\tzápad SEČ");
    }
    const auto lines = Lines(Calc({"year", "2002", "sliac"}).out);
    EXPECT_EQ(lines[172], "21.6.2002\tpiatok\t172\t3:39\t19:50");
    EXPECT_EQ(lines[3], "3.1.2002\tštvrtok\t3\t7:35\t16:00");
    EXPECT_EQ(lines[365], "31.12.2002\tutorok\t365\t7:35\t15:57");
    // 1900 counts as a leap year in the day numbering: 1 March is day 61.
    EXPECT_EQ(Lines(Calc({"year", "1900", "Sliač"}).out)[60].rfind("1.3.1900\tštvrtok\t61\t", 0), 0u);
    // ISO 8601 dates keep four digits of the year.
    EXPECT_EQ(Lines(Calc({"year", "999", "Sliač", "--format", "csv"}).out).at(1).rfind("0999-01-01,", 0), 0u);
    EXPECT_NE(Calc({"year", "1", "Sliač", "--format", "json"}).out.find("{\"date\": \"0001-01-01\", "),
              std::string::npos);
}

// The digits of the year of every date in `out`: ISO 8601 dates (2002-06-21)
// anywhere, iCalendar dates (20020621) in the values of the date properties
// and at the start of a UID.
std::vector<std::size_t> YearDigits(const std::string &out)
{
    const auto digit = [&out](std::size_t i) { return i < out.size() && std::isdigit((unsigned char)out[i]); };
    std::vector<std::size_t> years;
    for (std::size_t i = 1; i + 5 < out.size(); ++i) {
        if (out[i] != '-' || !digit(i + 1) || !digit(i + 2) || out[i + 3] != '-' || !digit(i + 4) || !digit(i + 5)
            || digit(i + 6) || !digit(i - 1))
            continue;
        std::size_t start = i;
        while (start > 0 && digit(start - 1))
            --start;
        years.push_back(i - start);
    }
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        for (const char *name : {"DTSTART", "DTEND", "DTSTAMP", "UID:"}) {
            if (line.rfind(name, 0) != 0)
                continue;
            const std::size_t colon = line.find(':');
            const std::size_t end = line.find_first_not_of("0123456789", colon + 1);
            years.push_back(end - colon - 1 - 4); // the year's digits: all but the month's and the day's
        }
    }
    return years;
}

// Every date field of every format keeps four digits of the year (ISO 8601
// and iCalendar ask for them), also on the neighbour days of the years 1 and
// 999 that the clocks reach.
TEST(TorvikCalc, DatesKeepFourDigitsOfTheYear)
{
    setenv("SOURCE_DATE_EPOCH", "-62135596800", 1);
    for (const std::vector<std::string> &args : {std::vector<std::string>{"year", "999", "Sliač"},
                                                 {"year", "999", "-33.87", "151.21", "--presne"},
                                                 {"year", "1", "0", "179.99", "--presne", "--sumrak"},
                                                 {"year", "1", "37.77", "-122.42", "--presne"}}) {
        for (const std::string format : {"csv", "json", "ics"}) {
            std::vector<std::string> withFormat = args;
            withFormat.insert(withFormat.end(), {"--format", format});
            const std::string out = Calc(withFormat).out;
            SCOPED_TRACE(args[1] + " " + args[2] + " " + format);
            const std::string year = args[1] == "1" ? "0001" : "0999";
            EXPECT_NE(out.find(format == "ics" ? year + "0102" : year + "-01-02"), std::string::npos);
            const std::vector<std::size_t> digits = YearDigits(out);
            EXPECT_GT(digits.size(), 365u);
            EXPECT_EQ(std::count(digits.begin(), digits.end(), 4u), std::ssize(digits));
        }
    }
    unsetenv("SOURCE_DATE_EPOCH");
}

TEST(TorvikCalc, Easter)
{
    const CalcRun one = Calc({"easter", "$7D2"});
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out, "V roku 2002 veľkonočná nedeľa vychádza na:\n31. marca\n");
    const auto range = Lines(Calc({"easter", "1954", "1956"}).out);
    EXPECT_EQ(range, (std::vector<std::string>{"1954\t18. apríla", "1955\t10. apríla", "1956\t1. apríla"}));
    EXPECT_EQ(Lines(Calc({"easter", "1600", "2100"}).out).size(), 501u);
}

TEST(TorvikCalc, BadInputGoesToStandardErrorWithStatus2)
{
    // clang-format off
    const struct {
        std::vector<std::string> args;
        const char *message;  // start of the message on standard error
        const char *sourceDateEpoch = nullptr;  // the environment's, when set
    } cases[] = {
        {{}, "Chýba príkaz: sun, year alebo easter.\n"},
        {{"moon"}, "Neznámy príkaz: moon"},
        {{"sun", "--bogus"}, "Neznáma voľba: --bogus"},
        {{"sun", "2002-06-21", "Sliač", "--format", "svg"}, "Obrázok (--format svg) kreslí len príkaz year; príkaz sun "
                                                            "vypíše deň ako tsv, csv, json alebo ics.\n"},
        {{"year", "2002", "--format", "xml"}, "Neznámy formát: xml"},
        {{"year", "2002", "--format"}, "Voľba --format potrebuje hodnotu"},
        {{"sun", "2002-13-01", "Sliač"}, "Dátum zadajte"},
        {{"sun", "2002-02-30", "Sliač"}, "Dátum zadajte"},
        {{"sun", "0000-06-21", "Sliač"}, "Dátum zadajte"},
        {{"sun", "2002-06-21", "48.66"}, "Zadaná je len jedna súradnica (48.66)"},
        {{"year", "2002", "48.66"}, "Zadaná je len jedna súradnica (48.66)"},
        {{"sun", "2002-06-21", "-5.5"}, "Zadaná je len jedna súradnica (-5.5)"},
        {{"easter", "2100", "1600"}, "Rozsah rokov je obrátený: 2100 až 1600"},
        {{"easter", "2002", "2001", "--format", "json"}, "Rozsah rokov je obrátený: 2002 až 2001"},
        {{"easter", "1600", "2100", "2"}, "Nadbytočný argument: 2\n"},
        // Unreadable arguments are named, never echoed raw.
        {{"sun", "2002-06-21", "Sli\x1b[31mač"}, "Argument č. 3 nie je čitateľný text (neplatné UTF-8 alebo "
                                                  "riadiaci znak): Sli\\x1B[31mač\n"},
        {{"sun", "\xff" "2002-06-21"}, "Argument č. 2 nie je čitateľný text (neplatné UTF-8 alebo riadiaci znak): "
                                     "\\xFF2002-06-21\n"},
        {{"year", "2002", "Sliač\xc2\x85"}, "Argument č. 3 nie je čitateľný text (neplatné UTF-8 alebo riadiaci "
                                            "znak): Sliač\\u{0085}\n"},
        {{"sun", "2002-06-21", "\xc0\xaf" "etc"}, "Argument č. 3 nie je čitateľný text"},
        {{"sun\x1b[31m", "2002-06-21"}, "Argument č. 1 nie je čitateľný text (neplatné UTF-8 alebo riadiaci znak): "
                                       "sun\\x1B[31m\n"},
        {{"sun", "2002-06-21", "Pra\u202Eha"}, "Neznáme miesto: Pra\\u{202E}ha (zadajte mesto okna, napríklad "
                                               "Sliač, alebo dve čísla S.Z.ŠÍRKA V.Z.DĹŽKA)\n"},
        {{"sun", "2002-06-21", "91", "0", "--presne"}, "Súradnice zadajte v desatinnom tvare a v rozsahu: -90.0 až 90.0"},
        {{"year", "2002", "0", "-180.01", "--presne"}, "Súradnice zadajte v desatinnom tvare a v rozsahu: -180.0 až 180.0"},
        {{"sun", "2002-06-21", "48.66", "--presne"}, "Zadaná je len jedna súradnica (48.66)"},
        {{"sun", "2002-06-21", "78", "15", "--sumrak"}, "Miesto 78 15 je mimo rozsahu výpočtu okna (s.z. šírka 35.0 "
                                                         "až 60.0, v.z. dĺžka 0.0 až 30.0); pre celú Zem použite "
                                                         "--presne\n"},
        {{"easter", "2002", "--presne"}, "Voľby --presne a --sumrak patria k príkazom sun a year."},
        {{"sun", "dnes", "--pravoslavna"}, "Voľba --pravoslavna patrí k príkazu easter.\n"},
        {{"year", "2027", "--pravoslavna", "--format", "csv"}, "Voľba --pravoslavna patrí k príkazu easter.\n"},
        {{"sun", "2002-06-21", "a\\b"}, "Neznáme miesto: a\\\\b ("},
        {{"sun", "2002-06-21", "Praha"}, "Neznáme miesto: Praha"},
        {{"sun", "2002-06-21", "Sliač", "extra"}, "Nadbytočný argument: extra\n"},
        {{"sun", "Sliač", "48.66"}, "Nadbytočný argument: 48.66\n"},
        // Nothing after a complete place is ignored.
        {{"sun", "2002-06-21", "48.66", "19.14", "extra"}, "Nadbytočný argument: extra\n"},
        {{"sun", "48.66", "19.14", "5", "--presne"}, "Dátum zadajte ako RRRR-MM-DD, D.M.RRRR, dnes alebo zajtra"},
        {{"year", "2002", "48.66", "19.14", "5"}, "Nadbytočný argument: 5\n"},
        // A word before a place was meant as the date, and is named.
        {{"sun", "yesterday", "Sliač"}, "Dátum zadajte ako RRRR-MM-DD, D.M.RRRR, dnes alebo zajtra (skutočný deň v "
                                         "rokoch 1 až 9999): yesterday\n"},
        {{"sun", "21.6", "48.66", "19.14"}, "Dátum zadajte ako RRRR-MM-DD, D.M.RRRR, dnes alebo zajtra (skutočný deň "
                                            "v rokoch 1 až 9999): 21.6\n"},
        // A date part of ten digits would overflow an int (to 21 and to 2002).
        {{"sun", "2002-06-4294967317", "Sliač"}, "Dátum zadajte"},
        {{"sun", "4294969298-06-21", "Sliač"}, "Dátum zadajte"},
        {{"sun", "21.6.4294969298", "Sliač"}, "Dátum zadajte"},
        // A minus before a point is a number, not an option.
        {{"sun", "2002-06-21", "-.5"}, "Zadaná je len jedna súradnica (-.5)"},
        // The last --format counts, and a bad one is never passed over.
        {{"year", "2002", "--format", "csv", "--format", "xml"}, "Neznámy formát: xml"},
        {{"easter", "2002", "--format=ics", "--format=pdf"}, "Neznámy formát: pdf"},
        {{"easter", "2002", "--format", "svg"}, "Obrázok (--format svg) kreslí len príkaz year."},
        // SOURCE_DATE_EPOCH beyond the years 1 to 9999 gives no DTSTAMP; any
        // text but a plain decimal count of seconds is no time at all.
        {{"year", "2002", "Sliač", "--format", "ics"}, "Premenná prostredia SOURCE_DATE_EPOCH musí byť celé číslo "
                                                        "sekúnd", "99999999999999999999"},
        {{"year", "2002", "Sliač", "--format", "ics"}, "Premenná prostredia SOURCE_DATE_EPOCH", "253402300800"},
        {{"easter", "2002", "--format", "ics"}, "Premenná prostredia SOURCE_DATE_EPOCH", "-62135596801"},
        // 2^64 + 1000 and its negative: 1000 and -1000 once cut to 64 bits.
        {{"easter", "2002", "--format", "ics"}, "Premenná prostredia SOURCE_DATE_EPOCH", "18446744073709552616"},
        {{"easter", "2002", "--format", "ics"}, "Premenná prostredia SOURCE_DATE_EPOCH", "-18446744073709552616"},
        {{"easter", "2002", "--format", "ics"}, "Premenná prostredia SOURCE_DATE_EPOCH", ""},
        {{"easter", "2002", "--format", "ics"}, "Premenná prostredia SOURCE_DATE_EPOCH", " 5"},
        {{"easter", "2002", "--format", "ics"}, "Premenná prostredia SOURCE_DATE_EPOCH", "+5"},
        {{"easter", "2002", "--format", "ics"}, "Premenná prostredia SOURCE_DATE_EPOCH", "5 "},
        {{"easter", "2002", "--format", "ics"}, "Premenná prostredia SOURCE_DATE_EPOCH", "1e9"},
        {{"easter", "2002", "--format", "ics"}, "Premenná prostredia SOURCE_DATE_EPOCH", "0x10"},
        {{"easter", "2002", "--format", "ics"}, "Premenná prostredia SOURCE_DATE_EPOCH", "--1"},
        {{"easter", "2002", "--format", "ics"}, "Premenná prostredia SOURCE_DATE_EPOCH", "-"},
        {{"sun", "2002-06-21", "48,66", "19"}, "Súradnice zadajte v desatinnom tvare a v rozsahu: 35.0 až 60.0"},
        {{"sun", "2002-06-21", "48.66", "19 "}, "Súradnice zadajte v desatinnom tvare a v rozsahu: 0.0 až 30.0"},
        {{"sun", "2002-06-21", "1e39", "19"}, "Súradnice zadajte v desatinnom tvare a v rozsahu: 35.0 až 60.0"},
        // Places beyond the window's model: the values, the range and the way out.
        {{"sun", "2002-06-21", "30", "40"}, "Miesto 30 40 je mimo rozsahu výpočtu okna (s.z. šírka 35.0 až 60.0, "
                                            "v.z. dĺžka 0.0 až 30.0); pre celú Zem použite --presne\n"},
        {{"sun", "dnes", "69.65", "18.96"}, "Miesto 69.65 18.96 je mimo rozsahu výpočtu okna"},
        {{"year", "2002", "40.71", "-74.01", "--format", "json"}, "Miesto 40.71 -74.01 je mimo rozsahu výpočtu okna"},
        {{"sun", "2002-06-21", "61", "19"}, "Miesto 61 19 je mimo rozsahu výpočtu okna"},
        // The Slovak decimal comma is told to be a point, in both models.
        {{"sun", "2002-06-21", "48,66", "19.14"}, "Súradnice zadajte v desatinnom tvare a v rozsahu: 35.0 až 60.0 "
                                                  "(s.z. šírka): 48,66; píšte desatinnú bodku, nie čiarku: 48.66\n"},
        {{"year", "2002", "48.66", "19,14"}, "Súradnice zadajte v desatinnom tvare a v rozsahu: 0.0 až 30.0 "
                                             "(v.z. dĺžka): 19,14; píšte desatinnú bodku, nie čiarku: 19.14\n"},
        {{"sun", "2002-06-21", "-33,87", "151.21", "--presne"}, "Súradnice zadajte v desatinnom tvare a v rozsahu: "
                                                                "-90.0 až 90.0 (s.z. šírka, južná so znamienkom "
                                                                "mínus): -33,87; píšte desatinnú bodku, nie čiarku: "
                                                                "-33.87\n"},
        {{"sun", "2002-06-21", "48.66", "19 "}, "Súradnice zadajte v desatinnom tvare a v rozsahu: 0.0 až 30.0 "
                                                "(v.z. dĺžka): 19 \n"},
        // A year in a date has four digits; two could mean 27 or 2027.
        {{"sun", "1.3.27"}, "Rok v dátume píšte štyrmi číslicami, napríklad 2027-03-01 alebo 1.3.2027 (0027 pre "
                            "rok 27): 1.3.27\n"},
        {{"sun", "27-03-01", "Sliač"}, "Rok v dátume píšte štyrmi číslicami"},
        {{"sun", "1.3.027"}, "Rok v dátume píšte štyrmi číslicami"},
        {{"sun", "02027-03-01"}, "Rok v dátume píšte štyrmi číslicami"},
        // A year's wrong form is named as a form, not as a range.
        {{"year", "2026.0"}, "Rok zadajte ako celé číslo, napríklad 2027: 2026.0\n"},
        {{"year", "2026.0", "Sliač"}, "Rok zadajte ako celé číslo, napríklad 2027: 2026.0\n"},
        {{"year", "2026.0", "48.66", "19.14"}, "Rok zadajte ako celé číslo, napríklad 2027: 2026.0\n"},
        {{"year", "0", "Sliač"}, "Rok zadajte v rozsahu: 1 - 9999"},
        {{"year", "10000", "Sliač"}, "Rok zadajte v rozsahu: 1 - 9999 (zadaný je 10000).\n"},
        {{"easter", "1599"}, "Rok zadajte v rozsahu: 1600 - 2100"},
        {{"easter", "2101"}, "Rok zadajte v rozsahu: 1600 - 2100"},
        {{"easter", "20 2"}, "Rok zadajte v rozsahu: 1600 - 2100"},
        {{"easter", "1600", "abc"}, "Rok zadajte v rozsahu: 1600 - 2100 (zadaný je abc).\n"},
        {{"easter", "1582", "--pravoslavna"}, "Rok pravoslávnej veľkonočnej nedele zadajte v rozsahu: 1583 - 9999 "
                                              "(zadaný je 1582).\n"},
        {{"easter", "2000", "10000", "--pravoslavna", "--format", "csv"}, "Rok pravoslávnej veľkonočnej nedele "
                                                                          "zadajte v rozsahu: 1583 - 9999"},
    };
    // clang-format on
    for (const auto &row : cases) {
        std::string joined;
        for (const auto &a : row.args)
            joined += "[" + a + "]";
        if (row.sourceDateEpoch)
            joined += " SOURCE_DATE_EPOCH=[" + std::string(row.sourceDateEpoch) + "]";
        SCOPED_TRACE(joined);
        if (row.sourceDateEpoch)
            setenv("SOURCE_DATE_EPOCH", row.sourceDateEpoch, 1);
        else
            unsetenv("SOURCE_DATE_EPOCH");
        const CalcRun run = Calc(row.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(std::string("torvik-calc: ") + row.message, 0), 0u) << run.err;
        // One line, then where to read on: the command's help once it is known.
        const auto lines = Lines(run.err);
        const bool known =
            !row.args.empty() && (row.args[0] == "sun" || row.args[0] == "year" || row.args[0] == "easter");
        ASSERT_EQ(lines.size(), 2u) << run.err;
        EXPECT_EQ(lines[1], known ? "Pomoc: torvik-calc " + row.args[0] + " --help" : "Pomoc: torvik-calc --help");
    }
    unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(Calc({"--help"}).status, 0);
    // Tomorrow of the range's last day is beyond it.
    const CalcRun beyond = CalcOn({9999, 12, 31}, {"sun", "zajtra", "Sliač"});
    EXPECT_EQ(beyond.status, 2);
    EXPECT_EQ(beyond.out, "");
    EXPECT_EQ(beyond.err.rfind(
                  "torvik-calc: Dátum zadajte ako RRRR-MM-DD, D.M.RRRR, dnes alebo zajtra (skutočný deň v rokoch 1 až "
                  "9999): zajtra\n",
                  0),
              0u)
        << beyond.err;
    EXPECT_EQ(CalcOn({9999, 12, 31}, {"sun", "dnes", "Sliač"}).status, 0);
}

// An argument of 128 KiB (the most one argument can have) is echoed by its
// first characters and its length, never whole, never cut inside a character.
TEST(TorvikCalc, LongArgumentsAreCutInRefusals)
{
    std::string letters = "x";
    while (letters.size() < 131071)
        letters += "ž";
    letters += "x"; // 131072 bytes; the cut falls inside a "ž"
    const std::string digits = "48." + std::string(131069, '1');
    const std::string date = "1-" + std::string(131070, '1');
    const std::string control = "\x1b" + letters.substr(1);
    // clang-format off
    const std::vector<std::vector<std::string>> cases = {
        {letters},
        {"sun", "--" + letters.substr(2)},
        {"sun", "2002-06-21", letters},
        {"year", "2002", "--format", letters},
        {"sun", "2002-06-21", "Sliač", letters},
        {"sun", date, "Sliač"},
        {"year", "2026." + std::string(131067, '0'), "Sliač"},
        {"sun", "2002-06-21", "48,5" + digits.substr(4), "19", "--presne"},
        {"sun", "2002-06-21", "48,5" + digits.substr(4), "19"},
        {"sun", "2002-06-21", digits, digits},
        {"sun", "2002-06-21", control},
        {"easter", letters},
        {"easter", letters, "--pravoslavna"},
    };
    // clang-format on
    for (const auto &args : cases) {
        SCOPED_TRACE(args.size() > 1 ? args[0] + " " + args[1].substr(0, 20) : args[0].substr(0, 20));
        const CalcRun run = Calc(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_LT(run.err.size(), 600u) << run.err.substr(0, 600);
        EXPECT_TRUE(torvik::IsPrintableUtf8(Lines(run.err).at(0))) << run.err.substr(0, 600);
        EXPECT_NE(run.err.find(" bajtov)"), std::string::npos) << run.err.substr(0, 600);
        EXPECT_EQ(Lines(run.err).size(), 2u);
    }
    // The cut keeps whole characters, and the length is the argument's.
    const std::string err = Calc({"sun", "2002-06-21", letters}).err;
    std::string shown = "x";
    while (shown.size() < 46)
        shown += "ž";
    EXPECT_NE(err.find(": " + shown + "… (skrátené, celý argument má 131072 bajtov)"), std::string::npos) << err;
    // A text just over the cut is shown whole.
    EXPECT_NE(Calc({"sun", "2002-06-21", std::string(60, 'a')}).err.find(std::string(60, 'a') + " ("),
              std::string::npos);
}

TEST(TorvikCalc, SourceDateEpochSetsTheStamp)
{
    // Only the calendar uses it.
    setenv("SOURCE_DATE_EPOCH", "99999999999999999999", 1);
    EXPECT_EQ(Calc({"year", "2002", "Sliač", "--format", "csv"}).status, 0);
    for (const auto &[value, stamp] :
         {std::pair{"253402300799", "DTSTAMP:99991231T235959Z\r\n"},
          std::pair{"-62135596800", "DTSTAMP:00010101T000000Z\r\n"}, std::pair{"0", "DTSTAMP:19700101T000000Z\r\n"},
          std::pair{"1024617600", "DTSTAMP:20020621T000000Z\r\n"}}) {
        SCOPED_TRACE(value);
        setenv("SOURCE_DATE_EPOCH", value, 1);
        const CalcRun run = Calc({"easter", "2002", "--format", "ics"});
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(stamp), std::string::npos) << run.out;
    }
    unsetenv("SOURCE_DATE_EPOCH");
}

TEST(TorvikCalc, VersionAndHelpPerCommand)
{
    const CalcRun version = Calc({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("torvik-calc ") + torvik::kVersion + "\n");
    for (const auto &[command, first] : {std::pair{"sun", "Použitie: torvik-calc sun [DÁTUM] [MIESTO]"},
                                         std::pair{"year", "Použitie: torvik-calc year [ROK] [MIESTO]"},
                                         std::pair{"easter", "Použitie: torvik-calc easter [ROK]"}}) {
        SCOPED_TRACE(command);
        for (const std::vector<std::string> &args :
             {std::vector<std::string>{command, "--help"}, {command, "2002", "-h"}}) {
            const CalcRun run = Calc(args);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(Lines(run.out).at(0).rfind(first, 0), 0u) << run.out;
            EXPECT_EQ(run.err, "");
        }
    }
}

// The defaults are those of the run's today, given here as the program's
// clock so that the test holds at any hour.
TEST(TorvikCalc, TodayAndSliacByDefault)
{
    struct Row {
        rtl::CivilDate today;
        const char *tomorrow;
    };
    for (const Row &row : {Row{{2026, 12, 31}, "2027-01-01"}, Row{{2002, 6, 21}, "2002-06-22"}}) {
        const rtl::CivilDate &today = row.today;
        const std::string year = std::to_string(today.year);
        const std::string date = year + "-" + std::to_string(today.month) + "-" + std::to_string(today.day);
        SCOPED_TRACE(date);
        const auto calc = [&today](std::vector<std::string> args) { return CalcOn(today, std::move(args)); };
        const std::string todayOut = calc({"sun", date, "Sliač"}).out;
        ASSERT_FALSE(todayOut.empty());
        EXPECT_EQ(calc({"sun", "Sliač"}).out, todayOut);
        EXPECT_EQ(calc({"sun"}).out, todayOut);
        EXPECT_EQ(calc({"sun", "2002-06-21"}).out, calc({"sun", "2002-06-21", "Sliač"}).out);
        // Today and tomorrow by name, also before coordinates.
        for (const char *word : {"dnes", "today", "DNES", "Today"})
            EXPECT_EQ(calc({"sun", word, "Sliač"}).out, todayOut) << word;
        for (const char *word : {"zajtra", "tomorrow", "Zajtra"}) {
            EXPECT_EQ(calc({"sun", word}).out, calc({"sun", row.tomorrow}).out) << word;
            EXPECT_EQ(calc({"sun", word, "48.66", "19.14"}).out, calc({"sun", row.tomorrow, "48.66", "19.14"}).out)
                << word;
        }
        EXPECT_EQ(calc({"sun", "2002-06-21", "-.5", "0", "--presne"}).status, 0);
        // A negative latitude first is a place, not a date.
        const CalcRun south = calc({"sun", "-33.87", "151.21", "--presne"});
        EXPECT_EQ(south.status, 0) << south.err;
        EXPECT_EQ(south.out, calc({"sun", date, "-33.87", "151.21", "--presne"}).out);
        // year: the year comes first; a whole number no latitude can be is a year.
        EXPECT_EQ(calc({"year", "2002"}).out, calc({"year", "2002", "Sliač"}).out);
        EXPECT_EQ(calc({"year", "presov"}).out, calc({"year", year, "Prešov"}).out);
        EXPECT_EQ(calc({"year", "48.66", "19.14"}).out, calc({"year", year, "48.66", "19.14"}).out);
        EXPECT_EQ(calc({"year", "45", "20"}).out, calc({"year", year, "45", "20"}).out);
        EXPECT_EQ(Lines(calc({"year", "2002", "48.66", "19.14"}).out).size(), 366u);
        // The poles as coordinates, in every command: 90 and -90 are
        // latitudes, not a year before one coordinate.
        for (const auto &[latitude, longitude] : {std::pair{"90", "19.14"}, std::pair{"-90", "0"}}) {
            SCOPED_TRACE(latitude);
            const CalcRun table = calc({"year", latitude, longitude, "--presne"});
            EXPECT_EQ(table.status, 0) << table.err;
            EXPECT_EQ(table.out, calc({"year", year, latitude, longitude, "--presne"}).out);
            const CalcRun day = calc({"sun", latitude, longitude, "--presne"});
            EXPECT_EQ(day.status, 0) << day.err;
            EXPECT_EQ(day.out, calc({"sun", date, latitude, longitude, "--presne"}).out);
        }
        EXPECT_EQ(calc({"easter"}).out, calc({"easter", year}).out);
    }
}

// Without a clock given, the program's today is the system's: the test's
// own today, read just before or just after the run.
TEST(TorvikCalc, TodayIsTheSystemsDate)
{
    const rtl::CivilDate before = rtl::Today();
    const std::string out = Calc({"sun"}).out;
    const rtl::CivilDate after = rtl::Today();
    EXPECT_TRUE(out == CalcOn(before, {"sun"}).out || out == CalcOn(after, {"sun"}).out) << out;
}

TEST(TorvikCalc, EasterWithAFormatIsARangeOfOneYear)
{
    EXPECT_EQ(Calc({"easter", "2002", "--format", "tsv"}).out, "2002\t31. marca\n");
    EXPECT_EQ(Calc({"easter", "2002", "--format=csv"}).out,
              "year,date,weekday,day_of_year,text\n2002,2002-03-31,nedeľa,90,31. marca\n");
    EXPECT_EQ(Calc({"easter", "--format", "tsv", "--", "1954", "1955"}).out, "1954\t18. apríla\n1955\t10. apríla\n");
}

TEST(TorvikCalc, AccurateModeKeepsTheWindowsLinesAndSaysWhatDoesNotHappen)
{
    // Same lines as the window, times of the date's apparent Sun, rounded,
    // not cut (the Swiss Ephemeris: 2:40.6, 18:49.7 and transit 10:45.1
    // UTC), then solar noon and the day's length.
    const auto sliac = Lines(Calc({"sun", "2002-06-21", "Sliač", "--presne"}).out);
    EXPECT_EQ(sliac, (std::vector<std::string>{
                         "Dňa 21.6.2002 je piatok, je to 172. deň v roku",
                         "Východ a západ Slnka v meste Sliač:", "2 hod. 41 min. UTC", "3 hod. 41 min. SEČ",
                         "4 hod. 41 min. SELČ", "18 hod. 50 min. UTC", "19 hod. 50 min. SEČ", "20 hod. 50 min. SELČ",
                         "Slnečné poludnie: 10 hod. 45 min. UTC, 11 hod. 45 min. SEČ, 12 hod. 45 min. SELČ",
                         "Dĺžka dňa: 16 hod. 9 min."}));
    // Twilights after the window's own lines; the shortest night of the year
    // at Sliač has no astronomical night.
    const auto twilight = Lines(Calc({"sun", "2002-06-21", "sliac", "--sumrak"}).out);
    ASSERT_EQ(twilight.size(), 14u);
    EXPECT_EQ(twilight[2], "2 hod. 39 min. UTC");
    EXPECT_EQ(twilight[8],
              "Začiatok astronomického brieždenia v tento deň nenastáva: Slnko neklesne viac ako 18° "
              "pod horizont");
    EXPECT_EQ(twilight[10].rfind("Začiatok občianskeho brieždenia: 1 hod. 58 min. UTC, 2 hod. 58 min. SEČ, 3 hod. 58 "
                                 "min. SELČ",
                                 0),
              0u);
    EXPECT_EQ(twilight[11].rfind("Koniec občianskeho súmraku: 19 hod. 32 min. UTC", 0), 0u);
    // Polar night, south and west; an event on the day before is dated.
    const CalcRun polar = Calc({"sun", "2002-06-21", "-77.85", "166.67", "--presne"});
    EXPECT_EQ(polar.status, 0);
    EXPECT_EQ(Lines(polar.out).at(2), "Slnko v tento deň nevychádza");
    EXPECT_EQ(Lines(polar.out).at(4), "Dĺžka dňa: 0 hod. 0 min.");
    EXPECT_EQ(Lines(Calc({"sun", "2002-06-21", "-33.87", "151.21", "--presne"}).out).at(2),
              "21 hod. 0 min. UTC (20.6.)");
}

TEST(TorvikCalc, AccurateModeNamesTheOneEventThatDoesNotHappen)
{
    // Tromsø on the first day of the midnight sun: the Sun rises (22:51.9
    // UTC the evening before, by the Swiss Ephemeris) and does not set; on
    // its last day it does not rise and sets (22:37.2 UTC).
    const auto first = Lines(Calc({"sun", "2026-05-18", "69.65", "18.96", "--presne"}).out);
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first[2], "22 hod. 52 min. UTC (17.5.)");
    EXPECT_EQ(first[5], "Západ Slnka v tento deň nenastáva: Slnko zostáva nad horizontom až do nasledujúceho dňa");
    EXPECT_EQ(first[7], "Dĺžka dňa: 23 hod. 49 min.");
    const auto last = Lines(Calc({"sun", "2026-07-25", "69.65", "18.96", "--presne"}).out);
    ASSERT_EQ(last.size(), 8u);
    EXPECT_EQ(last[2], "Východ Slnka v tento deň nenastáva: Slnko je nad horizontom už od predošlého dňa");
    EXPECT_EQ(last[3], "22 hod. 37 min. UTC");
    // The table and its note say the same; polar day keeps its words.
    const auto table = Lines(Calc({"year", "2026", "69.65", "18.96", "--presne"}).out);
    EXPECT_EQ(table[0], "dátum\tdeň\tdeň v roku\tvýchod SEČ\tzápad SEČ\tpoludnie SEČ\tdĺžka dňa");
    EXPECT_EQ(table[138], "18.5.2026\tpondelok\t138\t23:52 (17.5.)\tnenastáva\t11:41\t23:49");
    EXPECT_EQ(table[139], "19.5.2026\tutorok\t139\tnezapadá\tnezapadá\t11:41\t24:00");
    EXPECT_EQ(table[206], "25.7.2026\tsobota\t206\tnenastáva\t23:37\t11:51\t23:46");
    const auto csv = Lines(Calc({"year", "2026", "69.65", "18.96", "--presne", "--format", "csv"}).out);
    EXPECT_EQ(csv[0],
              "date,weekday,window_day_of_year,sunrise_utc,sunrise_cet,sunrise_cest,sunrise_legal,sunrise_legal_zone,"
              "sunset_utc,sunset_cet,sunset_cest,sunset_legal,sunset_legal_zone,solar_noon_utc,solar_noon_cet,"
              "solar_noon_cest,solar_noon_legal,solar_noon_legal_zone,day_length_minutes,sunrise_missing,"
              "sunset_missing,note");
    EXPECT_EQ(csv[206],
              "2026-07-25,sobota,206,,,,,,2026-07-25T22:37:00Z,2026-07-25T23:37:00+01:00,2026-07-26T00:37:00+02:00,"
              "2026-07-26T00:37:00+02:00,CEST,2026-07-25T10:51:00Z,2026-07-25T11:51:00+01:00,"
              "2026-07-25T12:51:00+02:00,2026-07-25T12:51:00+02:00,CEST,1426,polar_day,,Východ Slnka v tento deň "
              "nenastáva: Slnko je nad horizontom už od predošlého dňa");
    // One end of a twilight (the night before does not get 6° dark, by the
    // Swiss Ephemeris -5.92°; the one after does, civil dusk at 22:14.1 UTC):
    // the words name the night they speak of. Both ends missing: the day.
    const auto dusk = Lines(Calc({"sun", "2026-08-14", "69.65", "18.96", "--presne", "--sumrak"}).out);
    ASSERT_EQ(dusk.size(), 16u);
    EXPECT_EQ(dusk[11],
              "Začiatok nautického brieždenia v tento deň nenastáva: Slnko neklesne viac ako 12° pod horizont");
    EXPECT_EQ(dusk[12],
              "Začiatok občianskeho brieždenia v tento deň nenastáva: Slnko v noci pred týmto dňom neklesne "
              "viac ako 6° pod horizont");
    EXPECT_EQ(dusk[13].rfind("Koniec občianskeho súmraku: 22 hod. 14 min. UTC", 0), 0u);
    // The other way round: a dusk that does not come after a day whose dawn
    // did, in the night after it; both ends missing name no night.
    const struct {
        const char *date;
        std::size_t line;
        const char *text;
    } nights[] = {
        {"2026-04-28", 13,
         "Koniec občianskeho súmraku v tento deň nenastáva: Slnko v noci po tomto dni neklesne viac ako 6° pod "
         "horizont"},
        {"2026-04-28", 14, "Koniec nautického súmraku v tento deň nenastáva: Slnko neklesne viac ako 12° pod horizont"},
        {"2026-03-26", 13,
         "Koniec astronomického súmraku v tento deň nenastáva: Slnko v noci po tomto dni neklesne viac ako 18° pod "
         "horizont"},
    };
    for (const auto &row : nights) {
        SCOPED_TRACE(row.date);
        const auto lines = Lines(Calc({"sun", row.date, "69.65", "18.96", "--presne", "--sumrak"}).out);
        ASSERT_GT(lines.size(), row.line);
        EXPECT_EQ(lines[row.line], row.text);
    }
}

TEST(TorvikCalc, AccurateModeTakesOnlyTheCheckedYears)
{
    for (const std::vector<std::string> &args : {std::vector<std::string>{"sun", "2501-01-01", "Sliač", "--presne"},
                                                 {"sun", "9999-12-31", "0", "0", "--presne", "--sumrak"},
                                                 {"sun", "2501-01-01", "Sliač", "--sumrak"},
                                                 {"year", "5000", "Sliač", "--presne", "--format", "json"},
                                                 {"year", "2501", "48.66", "19.14", "--sumrak"}}) {
        const CalcRun run = Calc(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(
            run.err.rfind(
                "torvik-calc: Presné časy (voľby --presne a --sumrak) sú overené len pre roky 1 až 2500; rok ", 0),
            0u)
            << run.err;
    }
    EXPECT_EQ(Calc({"sun", "2501-01-01", "Sliač", "--presne"}).err,
              "torvik-calc: Presné časy (voľby --presne a --sumrak) sú overené len pre roky 1 až 2500; rok 2501 je "
              "mimo tohto rozsahu.\nPomoc: torvik-calc sun --help\n");
    // The ends of the range, and the window's model in any year.
    EXPECT_EQ(Calc({"sun", "0001-01-01", "Sliač", "--presne", "--sumrak"}).status, 0);
    EXPECT_EQ(Calc({"sun", "2500-12-31", "-89.9", "-180", "--presne", "--sumrak"}).status, 0);
    EXPECT_EQ(Calc({"year", "9999", "Sliač"}).status, 0);
}

// The default place and the year's format: from TORVIK_CALC_MIESTO and
// TORVIK_CALC_FORMAT, else from the file in the XDG configuration folder;
// the command line wins. A file that cannot be read is named with its line.
TEST(TorvikCalc, DefaultPlaceAndFormatFromTheEnvironmentAndTheConfigFile)
{
    char folder[] = "/tmp/torvik-calc-config-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = std::string(folder) + "/torvik", file = dir + "/torvik-calc.conf";
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    setenv("XDG_CONFIG_HOME", folder, 1);
    unsetenv("TORVIK_CALC_MIESTO");
    unsetenv("TORVIK_CALC_FORMAT");
    const auto write = [&file](const std::string &text) { std::ofstream(file, std::ios::trunc) << text; };
    const auto out = [](std::vector<std::string> args) { return CalcOn({2027, 3, 29}, std::move(args)).out; };
    const std::string kosice = out({"sun", "2027-03-29", "Košice"});
    const std::string typed = out({"year", "2027", "48.72", "21.26"});
    const std::string csv = out({"year", "2027", "Košice", "--format", "csv"});

    EXPECT_EQ(out({"sun"}), out({"sun", "2027-03-29", "Sliač"})); // no file: Sliač
    write("# my town\n\nmiesto = Košice\n  format = csv  \n");
    EXPECT_EQ(out({"sun"}), kosice);
    EXPECT_EQ(out({"sun", "dnes"}), kosice);
    EXPECT_EQ(out({"year", "2027"}), csv);
    EXPECT_EQ(out({"year", "2027", "--format", "json"}), out({"year", "2027", "Košice", "--format", "json"}));
    EXPECT_EQ(out({"sun", "Sliač"}), out({"sun", "2027-03-29", "Sliač"})); // the command line wins
    // sun keeps its lines; the format is a default of the year's table.
    EXPECT_EQ(Lines(out({"sun"})).at(0), "Dňa 29.3.2027 je pondelok, je to 88. deň v roku");
    // The environment wins over the file.
    setenv("TORVIK_CALC_MIESTO", "48.72 21.26", 1);
    setenv("TORVIK_CALC_FORMAT", "tsv", 1);
    EXPECT_EQ(out({"year", "2027"}), typed);
    unsetenv("TORVIK_CALC_MIESTO");
    unsetenv("TORVIK_CALC_FORMAT");

    // clang-format off
    const struct {
        const char *file, *place, *format;  // the file's text and the variables (nullptr: unset)
        const char *message;
    } bad[] = {
        {"miesto = Košice\nfarba = modrá\n", nullptr, nullptr, ", riadok 2: neznámy kľúč farba (kľúče sú miesto a format)\n"},
        {"miesto Košice\n", nullptr, nullptr, ", riadok 1: čakám kľúč = hodnota (miesto alebo format), nie miesto Košice\n"},
        {"\n\nmiesto = Praha\n", nullptr, nullptr, ", riadok 3: miesto je mesto okna alebo dve čísla S.Z.ŠÍRKA V.Z.DĹŽKA, nie Praha\n"},
        {"miesto = 48.72\n", nullptr, nullptr, ", riadok 1: miesto je mesto okna"},
        {"format = pdf\n", nullptr, nullptr, ", riadok 1: formát je tsv, csv, json, ics alebo svg, nie pdf\n"},
        {"miesto = Sli\x1b[31mač\n", nullptr, nullptr, ", riadok 1: nie je čitateľný text"},
        {"", "Praha", nullptr, "Premenná prostredia TORVIK_CALC_MIESTO: miesto je mesto okna"},
        {"", nullptr, "xml", "Premenná prostredia TORVIK_CALC_FORMAT: formát je tsv, csv, json, ics alebo svg, nie xml\n"},
    };
    // clang-format on
    for (const auto &row : bad) {
        SCOPED_TRACE(row.file);
        write(row.file);
        row.place ? setenv("TORVIK_CALC_MIESTO", row.place, 1) : unsetenv("TORVIK_CALC_MIESTO");
        row.format ? setenv("TORVIK_CALC_FORMAT", row.format, 1) : unsetenv("TORVIK_CALC_FORMAT");
        for (const char *command : {"sun", "year"}) {
            const CalcRun run = CalcOn({2027, 3, 29}, {command, "Sliač"});
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            const std::string where = row.place || row.format ? "" : "Súbor nastavení " + file;
            EXPECT_EQ(run.err.rfind("torvik-calc: " + where, 0), 0u) << run.err;
            EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
        }
        // Easter takes nothing from them.
        EXPECT_EQ(CalcOn({2027, 3, 29}, {"easter", "2027"}).status, 0);
    }
    unsetenv("TORVIK_CALC_MIESTO");
    unsetenv("TORVIK_CALC_FORMAT");
    std::remove(file.c_str());
    rmdir(dir.c_str());
    rmdir(folder);
    unsetenv("XDG_CONFIG_HOME");
}

} // namespace
