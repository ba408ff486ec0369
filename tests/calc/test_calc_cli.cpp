#include "app/calc_cli.h"
#include "rtl/civil_date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>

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
    // clang-format off
    const std::vector<std::string> sliac = {
        "Dňa 21.6.2002 je piatok, je to 172. deň v roku", "Východ a západ Slnka v meste Sliač:",
        "2 hod. 39 min. UTC", "3 hod. 39 min. SEČ", "4 hod. 39 min. SELČ",
        "18 hod. 50 min. UTC", "19 hod. 50 min. SEČ", "20 hod. 50 min. SELČ"};
    // clang-format on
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
        {{}, "Použitie:"},
        {{"moon"}, "Neznámy príkaz: moon"},
        {{"sun", "--bogus"}, "Neznáma voľba: --bogus"},
        {{"sun", "2002-06-21", "Sliač", "--format", "csv"}, "Príkaz sun nemá voľbu --format"},
        {{"year", "2002", "--format", "xml"}, "Neznámy formát: xml"},
        {{"year", "2002", "--format"}, "Voľba --format potrebuje hodnotu"},
        {{"sun", "2002-13-01", "Sliač"}, "Dátum zadajte"},
        {{"sun", "2002-02-30", "Sliač"}, "Dátum zadajte"},
        {{"sun", "2002-06-21", "48.66"}, "Zadaná je len jedna súradnica (48.66)"},
        {{"year", "2002", "48.66"}, "Zadaná je len jedna súradnica (48.66)"},
        {{"sun", "2002-06-21", "-5.5"}, "Zadaná je len jedna súradnica (-5.5)"},
        {{"easter", "2100", "1600"}, "Rozsah rokov je obrátený: 2100 až 1600"},
        {{"easter", "2002", "2001", "--format", "json"}, "Rozsah rokov je obrátený: 2002 až 2001"},
        {{"easter", "1600", "2100", "2"}, "Nadbytočný argument: 2\n\nPoužitie:"},
        // Unreadable arguments are named, never echoed raw.
        {{"sun", "2002-06-21", "Sli\x1b[31mač"}, "Argument č. 3 nie je čitateľný text (neplatné UTF-8 alebo "
                                                  "riadiaci znak): Sli\\x1B[31mač\n"},
        {{"sun", "\xff" "2002-06-21"}, "Argument č. 2 nie je čitateľný text (neplatné UTF-8 alebo riadiaci znak): "
                                     "\\xFF2002-06-21\n"},
        {{"year", "2002", "Sliač\xc2\x85"}, "Argument č. 3 nie je čitateľný text (neplatné UTF-8 alebo riadiaci "
                                            "znak): Sliač\\u{0085}\n"},
        {{"sun", "2002-06-21", "\xc0\xaf" "etc"}, "Argument č. 3 nie je čitateľný text"},
        {{"sun", "2002-06-21", "Pra\u202Eha"}, "Neznáme miesto: Pra\\u{202E}ha\n"},
        {{"sun", "2002-06-21", "91", "0", "--presne"}, "Súradnice zadajte v desatinnom tvare a v rozsahu: -90.0 až 90.0"},
        {{"year", "2002", "0", "-180.01", "--presne"}, "Súradnice zadajte v desatinnom tvare a v rozsahu: -180.0 až 180.0"},
        {{"sun", "2002-06-21", "48.66", "--presne"}, "Zadaná je len jedna súradnica (48.66)"},
        {{"sun", "2002-06-21", "78", "15", "--sumrak"}, "Opakujte vstup !"},
        {{"easter", "2002", "--presne"}, "Voľby --presne a --sumrak patria k príkazom sun a year."},
        {{"sun", "2002-06-21", "a\\b"}, "Neznáme miesto: a\\\\b\n"},
        {{"sun", "2002-06-21", "Praha"}, "Neznáme miesto: Praha"},
        {{"sun", "2002-06-21", "Sliač", "extra"}, "Nadbytočný argument: extra\n\nPoužitie:"},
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
        {{"sun", "2002-06-21", "30", "40"}, "Opakujte vstup !"},
        {{"year", "0", "Sliač"}, "Rok zadajte v rozsahu: 1 - 9999"},
        {{"easter", "1599"}, "Rok zadajte v rozsahu: 1600 - 2100"},
        {{"easter", "2101"}, "Rok zadajte v rozsahu: 1600 - 2100"},
        {{"easter", "20 2"}, "Rok zadajte v rozsahu: 1600 - 2100"},
        {{"easter", "1600", "abc"}, "Rok zadajte v rozsahu: 1600 - 2100"},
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
        EXPECT_EQ(run.err.rfind(row.message, 0), 0u) << run.err;
    }
    unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(Calc({"--help"}).status, 0);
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
    EXPECT_EQ(version.out, "torvik-calc " TORVIK_VERSION "\n");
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

TEST(TorvikCalc, TodayAndSliacByDefault)
{
    const rtl::CivilDate today = rtl::Today();
    const std::string date =
        std::to_string(today.year) + "-" + std::to_string(today.month) + "-" + std::to_string(today.day);
    const std::string todayOut = Calc({"sun", date, "Sliač"}).out;
    ASSERT_FALSE(todayOut.empty());
    EXPECT_EQ(Calc({"sun", "Sliač"}).out, todayOut);
    EXPECT_EQ(Calc({"sun"}).out, todayOut);
    EXPECT_EQ(Calc({"sun", "2002-06-21"}).out, Calc({"sun", "2002-06-21", "Sliač"}).out);
    // Today and tomorrow by name, also before coordinates.
    std::tm next{};
    next.tm_year = today.year - 1900, next.tm_mon = today.month - 1, next.tm_mday = today.day + 1, next.tm_hour = 12;
    std::mktime(&next);
    const std::string tomorrow = std::to_string(next.tm_year + 1900) + "-" + std::to_string(next.tm_mon + 1) + "-"
                                 + std::to_string(next.tm_mday);
    for (const char *word : {"dnes", "today", "DNES", "Today"})
        EXPECT_EQ(Calc({"sun", word, "Sliač"}).out, todayOut) << word;
    for (const char *word : {"zajtra", "tomorrow", "Zajtra"}) {
        EXPECT_EQ(Calc({"sun", word}).out, Calc({"sun", tomorrow}).out) << word;
        EXPECT_EQ(Calc({"sun", word, "48.66", "19.14"}).out, Calc({"sun", tomorrow, "48.66", "19.14"}).out) << word;
    }
    EXPECT_EQ(Calc({"sun", "2002-06-21", "-.5", "0", "--presne"}).status, 0);
    // year: the year comes first; a whole number no latitude can be is a year.
    EXPECT_EQ(Calc({"year", "2002"}).out, Calc({"year", "2002", "Sliač"}).out);
    EXPECT_EQ(Calc({"year", "presov"}).out, Calc({"year", std::to_string(today.year), "Prešov"}).out);
    EXPECT_EQ(Calc({"year", "48.66", "19.14"}).out, Calc({"year", std::to_string(today.year), "48.66", "19.14"}).out);
    EXPECT_EQ(Calc({"year", "45", "20"}).out, Calc({"year", std::to_string(today.year), "45", "20"}).out);
    EXPECT_EQ(Lines(Calc({"year", "2002", "48.66", "19.14"}).out).size(), 366u);
    if (today.year >= 1600 && today.year <= 2100) {
        EXPECT_EQ(Calc({"easter"}).out, Calc({"easter", std::to_string(today.year)}).out);
    }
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
    // Same lines as the window, times from the library (rounded, not cut).
    const auto sliac = Lines(Calc({"sun", "2002-06-21", "Sliač", "--presne"}).out);
    EXPECT_EQ(sliac, (std::vector<std::string>{"Dňa 21.6.2002 je piatok, je to 172. deň v roku",
                                               "Východ a západ Slnka v meste Sliač:", "2 hod. 40 min. UTC",
                                               "3 hod. 40 min. SEČ", "4 hod. 40 min. SELČ", "18 hod. 50 min. UTC",
                                               "19 hod. 50 min. SEČ", "20 hod. 50 min. SELČ"}));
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
    EXPECT_EQ(Lines(Calc({"sun", "2002-06-21", "-33.87", "151.21", "--presne"}).out).at(2),
              "21 hod. 0 min. UTC (20.6.)");
}

} // namespace
