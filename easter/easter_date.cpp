#include "easter_date.h"

#include "rtl/int_to_text.h"
#include "rtl/text_to_int.h"
#include "rtl/xmath.h"

namespace easter {

using rtl::Extended;
using rtl::IntPart;
using rtl::Real48;

namespace {

// Extended-precision (80-bit) constants, each the extended value nearest
// to its decimal.
constexpr Extended kPerCentury = 0.01L;   // 1/100, slightly below it
constexpr Extended kPerLunarStep = 0.04L; // 1/25, slightly below it
constexpr Extended kModGuard = 0.1L;      // slightly above 1/10

// Single-precision constants, all exact.
constexpr float kQuarter = 0.25f;    // 1/4: leap-century correction
constexpr float kLunarFactor = 8.0f; // p = (8k + 13) div 25
constexpr float kLunarOffset = 13.0f;
constexpr float kCenturyBase = 15.0f;  // M = (15 + k - p - q) mod 30
constexpr float kMetonicCycle = 19.0f; // years of the lunar cycle
constexpr float kWeekdayBase = 4.0f;   // N = (4 + k - q) mod 7
constexpr float kWeightB = 2.0f;       // e = (2b + 4c + 6d + N) mod 7
constexpr float kWeightC = 4.0f;
constexpr float kWeightD = 6.0f;
constexpr float kFirstDay = 22.0f; // 22 March, the earliest Easter
constexpr float kDaysInMarch = 31.0f;
constexpr float kOneMonth = 1.0f;
constexpr float kWeek = 7.0f;                // Gauss's exceptions move back a week
constexpr float kFullMoonLate = 29.0f;       // d of the first exception
constexpr float kFullMoonLateSecond = 28.0f; // d of the second exception
constexpr float kLastWeekday = 6.0f;         // e of both exceptions
constexpr float kCycleThreshold = 10.0f;     // a > 10 for the second exception

// Divisors and the starting month, as 6-byte reals when written.
constexpr float kLeapCycle = 4.0f;  // year mod 4
constexpr float kWeekCycle = 7.0f;  // year mod 7 and the weekday terms
constexpr float kMoonCycle = 30.0f; // the lunar month terms
constexpr float kMarch = 3.0f;

constexpr const char *kMarchWord = " marca";
constexpr const char *kAprilWord = " apríla";

} // namespace

bool EasterCalculator::EnterYear(const std::string &text)
{
    const std::optional<std::int32_t> year = rtl::TextToInt(text);
    if (!year)
        return false;
    EasterYear = *year;
    return IsComputableYear(EasterYear);
}

void EasterCalculator::RealMod()
{
    const Extended x = ModDividend.Load();
    const Extended m = ModDivisor.Load();
    const Extended quotient = rtl::Divide(x, m);
    const Extended fraction = quotient - IntPart(quotient); // in [0, 1) for x >= 0
    const Extended product = fraction * m + kModGuard;
    ModResult = Real48::Store(IntPart(product));
}

void EasterCalculator::CalcEaster()
{
    const std::int32_t Y = EasterYear;

    // k, p, q: 16..21, 5..7, 4..5 for 1600..2100
    const Real48 k = Real48::Store(IntPart(static_cast<Extended>(Y) * kPerCentury));
    const Real48 p = Real48::Store(IntPart((k.Load() * kLunarFactor + kLunarOffset) * kPerLunarStep));
    const Real48 q = Real48::Store(IntPart(k.Load() * kQuarter));

    ModDividend = Real48::Store(Y);
    ModDivisor = Real48::Store(kMetonicCycle);
    RealMod();
    const Real48 a = ModResult; // 0..18

    ModDivisor = Real48::Store(kLeapCycle);
    RealMod();
    const Real48 b = ModResult; // 0..3

    ModDivisor = Real48::Store(kWeekCycle);
    RealMod();
    const Real48 c = ModResult; // 0..6

    ModDividend = Real48::Store(k.Load() + (kCenturyBase - p.Load()) - q.Load());
    ModDivisor = Real48::Store(kMoonCycle);
    RealMod();
    const Real48 M = ModResult; // 22..24

    ModDividend = Real48::Store(a.Load() * kMetonicCycle + M.Load());
    RealMod();
    const Real48 d = ModResult; // 0..29

    ModDividend = Real48::Store((k.Load() + kWeekdayBase) - q.Load());
    ModDivisor = Real48::Store(kWeekCycle);
    RealMod();
    const Real48 N = ModResult; // 2..6

    ModDividend = Real48::Store(kWeightB * b.Load() + kWeightC * c.Load() + kWeightD * d.Load() + N.Load());
    RealMod();
    const Real48 e = ModResult; // 0..6

    Real48 month = Real48::Store(kMarch);
    Real48 day = Real48::Store(d.Load() + kFirstDay + e.Load()); // 22..57, a day of March

    if (day.Load() > kDaysInMarch)
        month = Real48::Store(month.Load() + kOneMonth);
    if (day.Load() > kDaysInMarch)
        day = Real48::Store(day.Load() - kDaysInMarch);

    // Gauss's exceptions: 26 April becomes 19 April, and 25 April becomes
    // 18 April late in the lunar cycle.
    if (d.Load() == kFullMoonLate && e.Load() == kLastWeekday)
        day = Real48::Store(day.Load() - kWeek);
    if (d.Load() == kFullMoonLateSecond && e.Load() == kLastWeekday && a.Load() > kCycleThreshold)
        day = Real48::Store(day.Load() - kWeek);

    const char *const monthWord = (month.Load() == kMarch) ? kMarchWord : kAprilWord;

    std::string line1 = "V roku " + rtl::IntToText(Y) + " veľkonočná nedeľa vychádza na:";
    std::string line2 = rtl::IntToText(rtl::WholeNumber(day.Load())) + "." + monthWord;

    last_ = GaussTerms{k, p, q, a, b, c, M, d, N, e, day, month, line1, line2};

    EasterResultView &view = view_;
    view.SetLine1(line1);
    view.SetLine2(line2);
    view.ShowModal();
}

} // namespace easter
