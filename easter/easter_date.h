// Easter Sunday in the Gregorian calendar by Gauss's method, carried out in
// 6-byte reals the way the program has always done it, for the years 1600
// to 2100 that the year dialog lets through.
#pragma once

#include "rtl/real48.h"

#include <cstdint>
#include <string>

namespace easter {

/// Where the two result lines go: the result window, or a stand-in.
class EasterResultView {
public:
    virtual ~EasterResultView() = default;
    virtual void SetLine1(const std::string &text) = 0;
    virtual void SetLine2(const std::string &text) = 0;
    /// Shows the lines and returns when the user has closed the window.
    virtual void ShowModal() = 0;
};

/// The quantities of one run of CalcEaster, named by the letters of
/// Gauss's method, kept for inspection after the run; nothing in the
/// computation reads them back.
struct GaussTerms {
    rtl::Real48 k, p, q;          // century, lunar and solar corrections
    rtl::Real48 a, b, c;          // year mod 19, mod 4, mod 7
    rtl::Real48 M, d, N, e;       // d: days after 21 March to the full moon
    rtl::Real48 day, month;       // the date: day 1..31, month 3 or 4
    std::string line1, line2;     // the texts handed to the view
};

/// The Easter unit's state and its two routines.
class EasterCalculator {
public:
    EasterCalculator() = default;
    explicit EasterCalculator(EasterResultView &view) : view_(&view) {}

    /// The view that CalcEaster hands its lines to and shows.
    void SetResultView(EasterResultView &view) { view_ = &view; }

    /// The year to compute; the year dialog keeps it within 1600..2100.
    std::int32_t EasterYear = 0;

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
    /// returns when the view has been closed. Without a view it only
    /// computes (see LastTerms).
    void CalcEaster();

    /// The quantities of the last CalcEaster; all zero and empty before it.
    const GaussTerms &LastTerms() const { return last_; }

private:
    EasterResultView *view_ = nullptr;
    GaussTerms last_;
};

} // namespace easter
