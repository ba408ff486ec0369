// Easter Sunday in the Gregorian calendar by Gauss's method, carried out in
// 6-byte reals the way the program has always done it, for the years 1600
// to 2100 that the year dialog lets through.
#pragma once

#include "rtl/real48.h"

#include <cstdint>
#include <functional>
#include <string>

namespace easter {

/// The years the computation is right for; the year dialog and the command
/// line refuse any other with the year message.
inline constexpr std::int32_t kFirstYear = 1600;
inline constexpr std::int32_t kLastYear = 2100;
inline constexpr const char *kYearMessage = "Rok zadajte v rozsahu: 1600 - 2100";
inline constexpr const char *kYearCaption = " Chyba vstupu";

constexpr bool IsComputableYear(std::int32_t year) { return year >= kFirstYear && year <= kLastYear; }

/// Where the two result lines go: the result window, or a stand-in.
class EasterResultView {
public:
    virtual ~EasterResultView() = default;
    virtual void SetLine1(const std::string &text) = 0;
    virtual void SetLine2(const std::string &text) = 0;
    /// Shows the lines and returns when the user has closed the window.
    virtual void ShowModal() = 0;
};

/// A view that shows nothing and returns at once: for a calculation whose
/// lines are read from LastTerms, or until the result window exists.
class NoResultView final : public EasterResultView {
public:
    void SetLine1(const std::string &) override {}
    void SetLine2(const std::string &) override {}
    void ShowModal() override {}
};

/// The quantities of one run of CalcEaster, named by the letters of
/// Gauss's method, kept for inspection after the run; nothing in the
/// computation reads them back.
struct GaussTerms {
    rtl::Real48 k, p, q;      // century, lunar and solar corrections
    rtl::Real48 a, b, c;      // year mod 19, mod 4, mod 7
    rtl::Real48 M, d, N, e;   // d: days after 21 March to the full moon
    rtl::Real48 day, month;   // the date: day 1..31, month 3 or 4
    std::string line1, line2; // the texts handed to the view
};

/// The Easter unit's state and its two routines.
class EasterCalculator {
public:
    /// CalcEaster hands its lines to this view and shows it; the view must
    /// outlive the calculator, or be replaced by SetResultView first.
    explicit EasterCalculator(EasterResultView &view) : view_(view) {}

    /// Another view for the following runs (the result window of the year
    /// dialog is made after the dialog).
    void SetResultView(EasterResultView &view) { view_ = view; }

    /// The year to compute; EnterYear lets only 1600..2100 through.
    std::int32_t EasterYear = 0;

    /// The year box is left with this text. A whole number is stored in
    /// EasterYear even when it is outside 1600..2100; returns whether the
    /// entry stands. Text that is no whole number leaves EasterYear alone.
    /// A refused entry is met with kYearMessage.
    bool EnterYear(const std::string &text);

    /// Operands and result of RealMod. ModDivisor keeps its value between
    /// calls: CalcEaster writes it only where the divisor changes.
    rtl::Real48 ModDividend, ModDivisor, ModResult;

    /// ModResult := ModDividend mod ModDivisor, as a floating-point
    /// remainder with a 0.1 guard against truncating a product that falls a
    /// trace short of a whole number. Exact for whole dividends >= 0 and the
    /// small divisors used here.
    void RealMod();

    /// Computes Easter Sunday of EasterYear, forms the two result lines and
    /// hands them to the view (line 1, then line 2), then shows it modally;
    /// returns when the view has been closed.
    void CalcEaster();

    /// The quantities of the last CalcEaster; all zero and empty before it.
    const GaussTerms &LastTerms() const { return last_; }

private:
    std::reference_wrapper<EasterResultView> view_;
    GaussTerms last_;
};

} // namespace easter
