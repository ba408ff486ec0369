// `torvik-calc easter`: Easter Sunday of a year, or of a range of years.
#include "calc_commands.h"

#include "calc_table.h"
#include "easter/easter_date.h"
#include "easter/orthodox_easter.h"
#include "rtl/xmath.h"

#include <cstdint>
#include <string>
#include <vector>

namespace torvik {

namespace {

// "2. mája": the date as the result window writes it.
std::string DateText(const rtl::CivilDate &date)
{
    // Index 0 is empty so that a month number from 1 to 12 picks its name directly; for example,
    // month 5 with day 2 gives "2. mája".
    static constexpr const char *kMonths[] = {"",     "januára", "februára",  "marca",   "apríla",   "mája",    "júna",
                                              "júla", "augusta", "septembra", "októbra", "novembra", "decembra"};
    return std::to_string(date.day) + ". " + kMonths[date.month];
}

} // namespace

void EasterCommand(const Options &options, std::ostream &out)
{
    // These refusals come before any year is read, so a wrong option is reported even when the
    // years would also be refused.
    if (options.accurate || options.twilight)
        throw BadInput{"Voľby --presne a --sumrak patria k príkazom sun a year."};
    if (options.format == Format::Svg)
        throw BadInput{"Obrázok (--format svg) kreslí len príkaz year."};
    const EasterArguments years = ReadEasterArguments(options);
    std::vector<EasterRow> rows;
    // The Orthodox path computes each year with easter::OrthodoxEaster. With one year and no
    // --format it prints a single sentence from the first row; with a range or any --format it
    // writes a table.
    if (options.orthodox) {
        for (std::int32_t year = years.from; year <= years.to; ++year) {
            const rtl::CivilDate date = easter::OrthodoxEaster(year);
            rows.push_back({year, date, DateText(date)});
        }
        if (!years.range && !options.format) {
            out << "V roku " << years.from << " pravoslávna veľkonočná nedeľa vychádza na:\n"
                << rows.front().text << '\n';
            return;
        }
        WriteEasterTable(rows, options.format.value_or(Format::Tsv), out, true);
        return;
    }
    // The Western path runs the Easter dialog's calculator. CalcEaster fills LastTerms for the
    // year just set in EasterYear.
    easter::NoResultView view;
    easter::EasterCalculator calc(view);
    // One year without --format: the result window's two lines.
    if (!years.range && !options.format) {
        calc.EasterYear = years.from;
        calc.CalcEaster();
        out << calc.LastTerms().line1 << '\n' << calc.LastTerms().line2 << '\n';
        return;
    }
    // A range such as 2024 2026 gives three rows, each holding the calculator's month and day as
    // whole numbers and its second line as the row's text.
    for (std::int32_t year = years.from; year <= years.to; ++year) {
        calc.EasterYear = year;
        calc.CalcEaster();
        const easter::GaussTerms &terms = calc.LastTerms();
        rows.push_back({year,
                        {year, static_cast<int>(rtl::WholeNumber(terms.month.Load())),
                         static_cast<int>(rtl::WholeNumber(terms.day.Load()))},
                        terms.line2});
    }
    // A range without --format falls back to tsv.
    WriteEasterTable(rows, options.format.value_or(Format::Tsv), out);
}

} // namespace torvik
