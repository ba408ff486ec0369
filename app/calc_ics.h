// torvik-calc's iCalendar files (RFC 5545), for calendar programs: a year's
// sunrises and sunsets as one-minute events titled in the legal time of
// Slovakia, and Easter Sundays as all-day events.
#pragma once

#include "calc_table.h"
#include "sun_events.h"

#include <ostream>
#include <string>
#include <vector>

namespace torvik {

/// A setting of the environment that cannot be used: the message to show.
struct BadSetting {
    std::string message;
};

/// Write the calendar file, stamped with SOURCE_DATE_EPOCH when it is set
/// (for reproducible files), else with the time now. Both throw BadSetting
/// for a SOURCE_DATE_EPOCH that cannot be used, before anything is written.
void WriteSunIcs(const SunTable &table, std::ostream &out);
void WriteEasterIcs(const std::vector<EasterRow> &rows, std::ostream &out, bool orthodox = false);

} // namespace torvik
