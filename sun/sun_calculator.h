// The sunrise and sunset calculator: its state and operations.
//
// The state is one object owned by the main window. The calendar and solar
// operations take no arguments and return nothing: they read and write the
// fields below, in the order the callers run them.
#pragma once

#include "main_view.h"
#include "places.h"
#include "rtl/civil_date.h"
#include "rtl/real48.h"

#include <cstdint>
#include <string>

namespace sun {

/// Whether the window shows the summer-time (SELČ) lines for a month: by
/// the month alone, April to October.
constexpr bool ShowsSummerTime(int month) { return month > 3 && month < 11; }

/// Intermediate values of one CalcSunTimes run, as stored (angles in
/// radians, times in minutes).
struct SolarTrace {
    long double g = 0, nu0 = 0, nu = 0, phi = 0, delta = 0, x = 0, h = 0;
    long double t = 0, r = 0, e = 0, tr = 0, ts = 0;
};

class SunCalculator {
public:
    /// The handlers act on the main window through this view, which must
    /// outlive the calculator.
    explicit SunCalculator(MainView &view) : view_(view) {}

    // The selected date, as the date picker delivers it.
    std::int16_t Day = 0;
    std::int16_t Month = 0;
    std::int16_t Year = 0;
    std::int32_t WeekDay = 0;   // 1 = Sunday .. 7 = Saturday
    std::string DayName;        // Slovak weekday name of WeekDay
    std::int32_t DayNumber = 0; // running day count, 1.1.1 is day 1
    std::int32_t DayOffset = 0; // days from 3 January, -2..363

    // The place.
    rtl::Real48 Latitude;     // degrees north
    rtl::Real48 Longitude;    // degrees east
    std::string LocationText; // phrase after "Východ a západ Slnka "
    std::string CoordStatus;  // "OK", or "ZLE" after a failed range check

    // Results in Central European time, whole numbers.
    rtl::Real48 SunriseHour;
    rtl::Real48 SunriseMin;
    rtl::Real48 SunsetHour;
    rtl::Real48 SunsetMin;

    /// Reads WeekDay, writes DayName; a weekday outside 1..7 leaves it alone.
    void SetDayName();

    /// Reads Day, Month, Year, writes DayNumber. Every year divisible by 4
    /// counts as a leap year, century years included.
    void CalcDayNumber();

    /// Reads Year and the DayNumber already computed for the selected date,
    /// writes DayOffset. Day, Month and DayNumber read the same afterwards.
    void CalcDayOffset();

    /// Reads DayOffset, Latitude and Longitude, writes the four results.
    /// Uses Latitude as working storage and leaves it bit for bit as it was,
    /// also when it raises a floating-point fault (|X| >= 1: polar day or
    /// night, outside the accepted coordinates, raises the invalid-operation
    /// fault).
    void CalcSunTimes();

    /// The intermediate values of the last CalcSunTimes that got as far as
    /// both times; all zero before it.
    SolarTrace LastTrace() const;

    /// The day of the year, from DayOffset: 1 January is day 1.
    std::int32_t DayOfYear() const { return DayOffset + 3; }

    // The main window's handlers.

    /// What the window does at creation, after it has read today's date:
    /// empties the result labels, sets the date, its calendar numbers, the
    /// Sliač place and CoordStatus "OK".
    void StartUp(const rtl::CivilDate &today);
    /// The date picked in the calendar: WeekDay, then Year, Month and Day.
    /// The calendar numbers follow only with the next calculation.
    void SetDate(const rtl::CivilDate &date);
    /// "Dnes je D.M.Y, <weekday>" and "je to N. deň v roku" for the date.
    std::string TodayText() const;
    std::string DayOfYearText() const;
    /// The first result line: "Dňa D.M.Y je <weekday>, je to N. deň v roku".
    std::string DateLine() const;

    // Place buttons: each runs when its button becomes checked.
    void rbBratislavaClick() { ChoosePlace(kBratislava); }
    void rbKosiceClick() { ChoosePlace(kKosice); }
    void rbMichalovceClick() { ChoosePlace(kMichalovce); }
    void rbPiestanyClick() { ChoosePlace(kPiestany); }
    void rbPopradClick() { ChoosePlace(kPoprad); }
    void rbPresovClick() { ChoosePlace(kPresov); }
    void rbRoznavaClick() { ChoosePlace(kRoznava); }
    void rbSliacClick() { ChoosePlace(kSliac); }
    void rbSturovoClick() { ChoosePlace(kSturovo); }
    void rbZilinaClick() { ChoosePlace(kZilina); }
    /// "Iná lokalita": boxes enabled and showing "0", and the place is 0, 0
    /// until a box is left, so what is computed is what the boxes show.
    void rbInaLOKClick();
    void ChoosePlace(PlaceIndex index);

    /// A coordinate box is left: store its value, or refuse the entry (text
    /// that does not convert, or a value too large to store) with the box's
    /// message and the focus back in the box.
    void txtSZSExit();
    void txtVZDExit();

    /// The range check: on failure shows the range message, empties the
    /// results and sets CoordStatus to "ZLE".
    void CheckCoordinates();

    /// "Vypočítať": checks the place, computes and writes the result lines.
    void btnVypocitatClick();

private:
    void LeaveCoordBox(CoordBox box, rtl::Real48 &coordinate, const char *message, const char *caption);
    void ShowRangeError();

    MainView &view_;
    // The last trace as stored: kept as 6-byte reals, so that keeping it
    // costs a run next to nothing.
    struct StoredTrace {
        rtl::Real48 g, nu0, nu, phi, delta, x, h, t, r, e, tr, ts;
    } lastTrace_;
};

} // namespace sun
