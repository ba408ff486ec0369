// Start-up state, the picked date, and the calculate command's result lines.
#include "sun_calculator.h"

#include "rtl/int_to_text.h"
#include "rtl/xmath.h"

namespace sun {

namespace {

using rtl::IntToText;

// Hour and minute line: the hour shifted by a whole number of hours.
std::string TimeLine(const rtl::Real48 &hour, int shift, const rtl::Real48 &minute, const char *suffix)
{
    // WholeNumber truncates toward zero and raises the invalid-operation fault outside int32. A
    // shift of -1 gives UTC from SEČ and +1 gives SELČ, e.g. hour 5, shift -1, minute 37 gives "4
    // hod. 37 min. UTC".
    return IntToText(rtl::WholeNumber(hour.Load() + shift)) + " hod. " + IntToText(rtl::WholeNumber(minute.Load()))
           + suffix;
}

std::string DateText(const SunCalculator &c)
{
    return IntToText(c.Day) + "." + IntToText(c.Month) + "." + IntToText(c.Year);
}

} // namespace

void SunCalculator::StartUp(const rtl::CivilDate &today)
{
    // All eight result labels start empty. Order matters below: SetDayName reads WeekDay, and
    // CalcDayOffset needs the DayNumber that CalcDayNumber has just set.
    for (ResultLabel label :
         {ResultLabel::SunriseUtc, ResultLabel::SunriseSec, ResultLabel::SunriseSelc, ResultLabel::SunsetUtc,
          ResultLabel::SunsetSec, ResultLabel::SunsetSelc, ResultLabel::DateLine, ResultLabel::PlaceLine})
        view_.SetCaption(label, "");
    Year = static_cast<std::int16_t>(today.year);
    Month = static_cast<std::int16_t>(today.month);
    Day = static_cast<std::int16_t>(today.day);
    WeekDay = rtl::DayOfWeek(today);
    SetDayName();
    CalcDayNumber();
    CalcDayOffset();
    rbSliacClick();
    CoordStatus = "OK";
}

void SunCalculator::SetDate(const rtl::CivilDate &date)
{
    // Only the date fields change here. DayName, DayNumber and DayOffset stay those of the
    // previous date until btnVypocitatClick recomputes them.
    WeekDay = rtl::DayOfWeek(date);
    Year = static_cast<std::int16_t>(date.year);
    Month = static_cast<std::int16_t>(date.month);
    Day = static_cast<std::int16_t>(date.day);
}

std::string SunCalculator::TodayText() const { return "Dnes je " + DateText(*this) + ", " + DayName; }

std::string SunCalculator::DayOfYearText() const { return "je to " + IntToText(DayOfYear()) + ". deň v roku"; }

std::string SunCalculator::DateLine() const
{
    return "Dňa " + DateText(*this) + " je " + DayName + ", " + DayOfYearText();
}

void SunCalculator::btnVypocitatClick()
{
    // Cleared first so that a month without summer time shows no SELČ line left over from an
    // earlier result.
    view_.SetCaption(ResultLabel::SunriseSelc, "");
    view_.SetCaption(ResultLabel::SunsetSelc, "");
    CheckCoordinates();
    // CheckCoordinates has already shown the message and emptied every label. The status goes back
    // to "OK" so that the next click checks afresh, and nothing is computed.
    if (CoordStatus == "ZLE") {
        CoordStatus = "OK";
        return;
    }
    // CalcSunTimes reads DayOffset, which needs DayNumber, so this order is required.
    SetDayName();
    CalcDayNumber();
    CalcDayOffset();
    CalcSunTimes();

    view_.SetCaption(ResultLabel::DateLine, DateLine());
    std::string placeLine = "Východ a západ Slnka " + LocationText;
    // Typed coordinates are shown as the boxes' texts, not as the rounded stored values.
    if (view_.OtherPlaceChecked())
        placeLine += view_.Text(CoordBox::txtSZS) + " s.z.š., " + view_.Text(CoordBox::txtVZD) + " v.z.d.";
    view_.SetCaption(ResultLabel::PlaceLine, placeLine);

    view_.SetCaption(ResultLabel::SunriseUtc, TimeLine(SunriseHour, -1, SunriseMin, " min. UTC"));
    view_.SetCaption(ResultLabel::SunriseSec, TimeLine(SunriseHour, 0, SunriseMin, " min. SEČ"));
    view_.SetCaption(ResultLabel::SunsetUtc, TimeLine(SunsetHour, -1, SunsetMin, " min. UTC"));
    view_.SetCaption(ResultLabel::SunsetSec, TimeLine(SunsetHour, 0, SunsetMin, " min. SEČ"));
    if (ShowsSummerTime(Month)) {
        view_.SetCaption(ResultLabel::SunriseSelc, TimeLine(SunriseHour, 1, SunriseMin, " min. SELČ"));
        view_.SetCaption(ResultLabel::SunsetSelc, TimeLine(SunsetHour, 1, SunsetMin, " min. SELČ"));
    }
}

} // namespace sun
