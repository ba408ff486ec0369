// torvik-calc's tables, in the form --format names: a year of sunrises and
// sunsets (sun_events.h) and a range of Easter Sundays. Tab-separated text
// as the window's lines, CSV and JSON are written here; iCalendar by
// calc_ics, the year's picture by calc_svg.
#pragma once

#include "rtl/civil_date.h"
#include "sun_events.h"

#include <ostream>
#include <string>
#include <vector>

namespace torvik {

enum class Format { Tsv, Csv, Json, Ics, Svg };

struct EasterRow {
    int year = 0;
    rtl::CivilDate date;
    std::string text; // the result window's second line, "31. marca"
};

/// Writes the table. The iCalendar form throws BadSetting (calc_ics.h) for a
/// SOURCE_DATE_EPOCH that cannot be used.
void WriteSunTable(const SunTable &table, Format format, std::ostream &out);
/// `orthodox`: Easter of the Julian computus, so named in the calendar.
void WriteEasterTable(const std::vector<EasterRow> &rows, Format format, std::ostream &out, bool orthodox = false);

} // namespace torvik
