// Holds the Easter core against a second method in plain integers (the
// "anonymous Gregorian" computation, Meeus/Jones/Butcher), for the years the
// year dialog accepts, 1600 to 2100. One calculator serves every input, as
// in the program, so state left over from an earlier year shows up too. The
// date must also be a Sunday between 22 March and 25 April, counted by a
// day count of its own. A disagreement aborts with the year printed.
#include "easter/easter_date.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Date {
    int month;
    int day;
};

Date AnonymousGregorian(int y)
{
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int n = h + l - 7 * m + 114;
    return {n / 31, n % 31 + 1};
}

// 0 = Sunday, from days since 1 March of year 0 in the Gregorian calendar.
int Weekday(int y, int month, int day)
{
    const int yy = month <= 2 ? y - 1 : y;
    const int mm = (month + 9) % 12; // March = 0
    const long days = 365L * yy + yy / 4 - yy / 100 + yy / 400 + (153 * mm + 2) / 5 + day - 1;
    return static_cast<int>((days + 3) % 7); // 1 March 0 was a Wednesday
}

[[noreturn]] void Disagree(const char *what, int year, const easter::GaussTerms &got)
{
    std::fprintf(stderr, "DISAGREEMENT: %s for year %d: \"%s\" / \"%s\"\n", what, year, got.line1.c_str(),
                 got.line2.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::uint16_t raw = 0;
    std::memcpy(&raw, data, size < sizeof raw ? size : sizeof raw);
    const int year = 1600 + raw % 501;

    static easter::NoResultView lines; // read from LastTerms
    static easter::EasterCalculator calc(lines);
    calc.EasterYear = year;
    calc.CalcEaster();
    const easter::GaussTerms &got = calc.LastTerms();

    const Date want = AnonymousGregorian(year);
    if (Weekday(year, want.month, want.day) != 0)
        Disagree("internal: the second method gave no Sunday", year, got);
    const bool inRange = (want.month == 3 && want.day >= 22) || (want.month == 4 && want.day <= 25);
    if (!inRange)
        Disagree("internal: the second method left 22 March .. 25 April", year, got);

    const std::string line1 = "V roku " + std::to_string(year) + " veľkonočná nedeľa vychádza na:";
    const std::string line2 = std::to_string(want.day) + (want.month == 3 ? ". marca" : ". apríla");
    if (got.line1 != line1)
        Disagree("first line", year, got);
    if (got.line2 != line2)
        Disagree("date", year, got);
    if (got.day.Load() != want.day || got.month.Load() != want.month)
        Disagree("stored day or month", year, got);
    return 0;
}
