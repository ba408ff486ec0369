// Easter Sunday: the quantities of Gauss's method, the two result lines,
// the hand-over to the result view, and the remainder routine.
#include "easter/easter_date.h"
#include "easter/orthodox_easter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using easter::EasterCalculator;
using easter::EasterResultView;
using rtl::Real48;

// For the runs whose lines are read from LastTerms.
easter::NoResultView noWindow;

// Records every call, in order.
class RecordingView : public EasterResultView {
public:
    // Each call is recorded with a prefix naming it, so a test can compare the whole sequence,
    // including where ShowModal falls relative to the two lines, as one list of strings.
    void SetLine1(const std::string &text) override { calls.push_back("line1:" + text); }
    void SetLine2(const std::string &text) override { calls.push_back("line2:" + text); }
    void ShowModal() override { calls.push_back("show"); }

    // Grows across runs until a test clears it, because the calculator keeps using the same view.
    std::vector<std::string> calls;
};

// Loads the Real48 as an Extended and reports a non-fatal failure if it has a fractional part,
// then returns the truncated value: 8.0 gives 8, while 8.5 is reported and still gives 8.
int WholeNumberOf(const Real48 &r)
{
    const rtl::Extended v = r.Load();
    EXPECT_EQ(v, static_cast<int>(v)) << "not a whole number";
    return static_cast<int>(v);
}

// Expected values for one year, listed in the order the test reads them from LastTerms, together
// with the expected date line.
struct GaussRow {
    int year;
    int k, p, q, a, b, c, M, d, N, e;
    const char *line2;
};

// GoogleTest picks up this overload to print a parameter, so a failure names the year instead of
// dumping the struct's bytes.
void PrintTo(const GaussRow &row, std::ostream *os) { *os << row.year; }

class EasterTable : public testing::TestWithParam<GaussRow> {};

// Runs with noWindow, so every checked value comes from LastTerms rather than from a view.
TEST_P(EasterTable, QuantitiesAndDateLine)
{
    const GaussRow &row = GetParam();
    EasterCalculator calc(noWindow);
    calc.EasterYear = row.year;
    calc.CalcEaster();
    const easter::GaussTerms &t = calc.LastTerms();

    EXPECT_EQ(WholeNumberOf(t.k), row.k);
    EXPECT_EQ(WholeNumberOf(t.p), row.p);
    EXPECT_EQ(WholeNumberOf(t.q), row.q);
    EXPECT_EQ(WholeNumberOf(t.a), row.a);
    EXPECT_EQ(WholeNumberOf(t.b), row.b);
    EXPECT_EQ(WholeNumberOf(t.c), row.c);
    EXPECT_EQ(WholeNumberOf(t.M), row.M);
    EXPECT_EQ(WholeNumberOf(t.d), row.d);
    EXPECT_EQ(WholeNumberOf(t.N), row.N);
    EXPECT_EQ(WholeNumberOf(t.e), row.e);
    EXPECT_EQ(t.line2, row.line2);
}

// The name generator makes each case's name its year (for example KnownYears/EasterTable/2002), so
// the years must be unique. Rows marked as exceptions have d = 29 and e = 6, or d = 28, e = 6 and
// a > 10. The plain date is March 22 + d + e, so 2002 gives 22 + 7 + 2 = 31 March and 1956 gives
// 22 + 6 + 4 = 32, which is 1 April.
INSTANTIATE_TEST_SUITE_P(
    KnownYears, EasterTable,
    testing::Values(GaussRow{1600, 16, 5, 4, 4, 0, 4, 22, 8, 2, 3, "2. apríla"},    // lower bound
                    GaussRow{1609, 16, 5, 4, 13, 1, 6, 22, 29, 2, 6, "19. apríla"}, // first exception
                    GaussRow{1700, 17, 5, 4, 9, 0, 6, 23, 14, 3, 6, "11. apríla"},  // century year
                    GaussRow{1734, 17, 5, 4, 5, 2, 5, 23, 28, 3, 6, "25. apríla"},  // a = 5: no exception
                    GaussRow{1818, 18, 6, 4, 13, 2, 5, 23, 0, 4, 0, "22. marca"},   // earliest date
                    GaussRow{1886, 18, 6, 4, 5, 2, 3, 23, 28, 4, 6, "25. apríla"},  // a <= 10: no exception
                    GaussRow{1900, 19, 6, 4, 0, 0, 3, 24, 24, 5, 0, "15. apríla"},  // century year, a = 0
                    GaussRow{1954, 19, 6, 4, 16, 2, 1, 24, 28, 5, 6, "18. apríla"}, // second exception
                    GaussRow{1956, 19, 6, 4, 18, 0, 3, 24, 6, 5, 4, "1. apríla"},   // day 32 is 1 April
                    GaussRow{1981, 19, 6, 4, 5, 1, 0, 24, 29, 5, 6, "19. apríla"},  // first exception
                    GaussRow{2000, 20, 6, 5, 5, 0, 5, 24, 29, 5, 3, "23. apríla"},  // d = 29, e != 6
                    GaussRow{2002, 20, 6, 5, 7, 2, 0, 24, 7, 5, 2, "31. marca"},    // 31 stays March
                    GaussRow{2008, 20, 6, 5, 13, 0, 6, 24, 1, 5, 0, "23. marca"},
                    GaussRow{2038, 20, 6, 5, 5, 2, 1, 24, 29, 5, 5, "25. apríla"},  // latest date
                    GaussRow{2049, 20, 6, 5, 16, 1, 5, 24, 28, 5, 6, "18. apríla"}, // second exception
                    GaussRow{2076, 20, 6, 5, 5, 0, 4, 24, 29, 5, 6, "19. apríla"},  // first exception
                    GaussRow{2100, 21, 7, 5, 10, 0, 0, 24, 4, 6, 2, "28. marca"}),  // upper bound
    [](const testing::TestParamInfo<GaussRow> &info) { return std::to_string(info.param.year); });

// The recorded order must be line1, then line2, then show, so the view is filled before it is
// displayed.
TEST(CalcEaster, HandsBothLinesToTheViewThenShowsIt)
{
    RecordingView view;
    EasterCalculator calc(view);
    calc.EasterYear = 2002;
    calc.CalcEaster();
    EXPECT_EQ(view.calls, (std::vector<std::string>{
                              "line1:V roku 2002 veľkonočná nedeľa vychádza na:", "line2:31. marca", "show"}));

    // A second run replaces both lines and shows the window again.
    view.calls.clear();
    // The same calculator and view are reused with a different year, so nothing from the 2002 run
    // may carry over into either line.
    calc.EasterYear = 1600;
    calc.CalcEaster();
    EXPECT_EQ(view.calls, (std::vector<std::string>{
                              "line1:V roku 1600 veľkonočná nedeľa vychádza na:", "line2:2. apríla", "show"}));
}

// The first run has only noWindow, yet LastTerms still holds line1. SetResultView then replaces
// the view on the existing calculator without rebuilding it.
TEST(CalcEaster, ViewCanBeAttachedLater)
{
    EasterCalculator calc(noWindow);
    calc.EasterYear = 2100;
    calc.CalcEaster(); // nothing to show yet; must not fail
    EXPECT_EQ(calc.LastTerms().line1, "V roku 2100 veľkonočná nedeľa vychádza na:");

    RecordingView view;
    calc.SetResultView(view);
    calc.CalcEaster();
    EXPECT_EQ(view.calls, (std::vector<std::string>{
                              "line1:V roku 2100 veľkonočná nedeľa vychádza na:", "line2:28. marca", "show"}));
}

// ModDividend, ModDivisor and ModResult are public fields that keep the operands of the last
// RealMod call made by CalcEaster. For 2002 the dividend is 2·2 + 4·0 + 6·7 + 5 = 51, and 51 mod 7
// = 2, which equals e.
TEST(CalcEaster, RemainderStateKeepsTheLastStep)
{
    EasterCalculator calc(noWindow);
    calc.EasterYear = 2002;
    calc.CalcEaster();
    const easter::GaussTerms &t = calc.LastTerms();
    // The last remainder is e = (2b + 4c + 6d + N) mod 7.
    EXPECT_EQ(calc.ModDivisor.Load(), 7.0L);
    EXPECT_EQ(calc.ModDividend.Load(), 2 * t.b.Load() + 4 * t.c.Load() + 6 * t.d.Load() + t.N.Load());
    EXPECT_EQ(calc.ModResult, t.e);
}

// Easter Sunday by the anonymous Gregorian algorithm (Meeus/Jones/Butcher),
// in integers: a different route from Gauss's method.
struct MonthDay {
    int month;
    int day;
};

// This uses integer arithmetic only. m is 1 just in the years that need the exception correction,
// and the shifted sum h + l − 7m + 114 gives the month by division by 31 and the day by remainder
// plus one. For 2002: h = 7, l = 2 and m = 0, so 123 / 31 = 3 and 123 % 31 + 1 = 31, giving 31
// March.
MonthDay GregorianEaster(int year)
{
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return {month, day};
}

// The loop also collects the years in which each exception and each extreme date occurs, then
// compares these sets after the loop. A rule that fires in the wrong years therefore fails even
// when every date matches. Because ASSERT_EQ returns from the test, a wrong call count stops all
// remaining years.
TEST(CalcEaster, AgreesWithTheGregorianEasterForEveryYearInRange)
{
    RecordingView view;
    EasterCalculator calc(view);
    std::set<int> earliest, latest, firstException, secondException;
    for (int year = 1600; year <= 2100; ++year) {
        SCOPED_TRACE(year);
        view.calls.clear();
        calc.EasterYear = year;
        calc.CalcEaster();

        const MonthDay expected = GregorianEaster(year);
        // The reference algorithm only yields month 3 or 4 here, so any month other than 3 is
        // written as April.
        const std::string line2 = std::to_string(expected.day) + (expected.month == 3 ? ". marca" : ". apríla");
        ASSERT_EQ(view.calls.size(), 3u);
        EXPECT_EQ(view.calls[0], "line1:V roku " + std::to_string(year) + " veľkonočná nedeľa vychádza na:");
        EXPECT_EQ(view.calls[1], "line2:" + line2);

        const easter::GaussTerms &t = calc.LastTerms();
        EXPECT_EQ(WholeNumberOf(t.month), expected.month);
        EXPECT_EQ(WholeNumberOf(t.day), expected.day);
        const int d = WholeNumberOf(t.d), e = WholeNumberOf(t.e), a = WholeNumberOf(t.a);
        // These conditions repeat the two exception rules on the calculator's own d, e and a
        // values.
        if (d == 29 && e == 6)
            firstException.insert(year);
        if (d == 28 && e == 6 && a > 10)
            secondException.insert(year);
        if (expected.month == 3 && expected.day == 22)
            earliest.insert(year);
        if (expected.month == 4 && expected.day == 25)
            latest.insert(year);
    }
    EXPECT_EQ(firstException, (std::set<int>{1609, 1981, 2076}));
    EXPECT_EQ(secondException, (std::set<int>{1954, 2049}));
    EXPECT_EQ(earliest, (std::set<int>{1693, 1761, 1818}));
    EXPECT_EQ(latest, (std::set<int>{1666, 1734, 1886, 1943, 2038}));
}

// A zero remainder must compare equal to a default-constructed Real48.
TEST(RealMod, MultipleOfTheDivisorGivesZero)
{
    EasterCalculator calc(noWindow);
    calc.ModDividend = Real48::Store(38);
    calc.ModDivisor = Real48::Store(19);
    calc.RealMod();
    EXPECT_EQ(calc.ModResult, Real48{});
    EXPECT_EQ(calc.ModDividend.Load(), 38.0L); // operands are left alone
    EXPECT_EQ(calc.ModDivisor.Load(), 19.0L);
}

// Every dividend from 0 to 2100 is checked against each of the four divisors, and the first
// mismatch stops the test.
TEST(RealMod, ExactForEveryDividendAndDivisorInUse)
{
    EasterCalculator calc(noWindow);
    for (const int m : {19, 4, 7, 30}) {
        calc.ModDivisor = Real48::Store(m);
        for (int x = 0; x <= 2100; ++x) {
            calc.ModDividend = Real48::Store(x);
            calc.RealMod();
            ASSERT_EQ(calc.ModResult.Load(), x % m) << x << " mod " << m;
        }
    }
}

// The year rule: a whole number is stored even when refused; other text
// leaves the stored year alone.
TEST(EnterYear, StoresWholeNumbersAndAcceptsOnly1600To2100)
{
    // Before each call the stored year is set to 7, so a stored value of 7 means EnterYear did not
    // write the year. The hexadecimal text "$7D2" is expected to be read as 2002, and "-2002" is
    // expected to be stored even though it is refused.
    const struct {
        const char *text;
        bool accepted;
        std::int32_t stored; // 7: left alone
    } cases[] = {
        {"1600", true, 1600},      {"2100", true, 2100},    {"  2002", true, 2002},
        {"$7D2", true, 2002},      {"+1954", true, 1954},   {"1599", false, 1599},
        {"2101", false, 2101},     {"-2002", false, -2002}, {"", false, 7},
        {"20 02", false, 7},       {"2002.0", false, 7},    {"abc", false, 7},
        {"99999999999", false, 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // A new calculator for each case keeps results from one case out of the next.
        EasterCalculator calc(noWindow);
        calc.EasterYear = 7;
        EXPECT_EQ(calc.EnterYear(c.text), c.accepted);
        EXPECT_EQ(calc.EasterYear, c.stored);
    }
}

} // namespace

// The Julian computus and its Gregorian date: dates from church calendars,
// at the ends of the range and on both sides of the century years where the
// calendars' difference grows (1700, 1800, 1900, 2100). The whole range is
// held against ncal -o by torvik_calc_orthodox_easter.
TEST(OrthodoxEaster, JulianComputusInTheGregorianCalendar)
{
    // Each row gives the Julian-calendar Easter date and the same day in the Gregorian calendar.
    // The gap between the two dates widens at the century years listed.
    const struct {
        std::int32_t year;
        rtl::CivilDate julian, gregorian;
    } cases[] = {
        {1583, {1583, 3, 31}, {1583, 4, 10}}, {1700, {1700, 3, 31}, {1700, 4, 11}},
        {1800, {1800, 4, 8}, {1800, 4, 20}},  {1900, {1900, 4, 9}, {1900, 4, 22}},
        {2008, {2008, 4, 14}, {2008, 4, 27}}, {2024, {2024, 4, 22}, {2024, 5, 5}},
        {2027, {2027, 4, 19}, {2027, 5, 2}},  {2100, {2100, 4, 18}, {2100, 5, 2}},
        {9999, {9999, 4, 15}, {9999, 6, 27}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.year);
        const rtl::CivilDate julian = easter::JulianEaster(row.year);
        const rtl::CivilDate gregorian = easter::OrthodoxEaster(row.year);
        // Comparing arrays reports all three fields in a single message when they differ.
        EXPECT_EQ((std::array{julian.year, julian.month, julian.day}),
                  (std::array{row.julian.year, row.julian.month, row.julian.day}));
        EXPECT_EQ((std::array{gregorian.year, gregorian.month, gregorian.day}),
                  (std::array{row.gregorian.year, row.gregorian.month, row.gregorian.day}));
        // The test expects DayOfWeek to return 1 for a Sunday.
        EXPECT_EQ(rtl::DayOfWeek(gregorian), 1); // a Sunday
    }
    // These four checks fix both ends of the accepted range, 1583 to 9999, from each side.
    EXPECT_FALSE(easter::IsOrthodoxYear(1582));
    EXPECT_TRUE(easter::IsOrthodoxYear(1583));
    EXPECT_TRUE(easter::IsOrthodoxYear(9999));
    EXPECT_FALSE(easter::IsOrthodoxYear(10000));
}
