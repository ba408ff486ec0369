// Extended-precision helpers. Arithmetic between stores is carried out in
// x87 extended precision; the checked operations raise the faults that an
// unmasked floating-point unit would raise instead of yielding NaN or inf.
#pragma once

#include "fp_error.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace rtl {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended precision needs the x87 80-bit long double (64-bit mantissa)");
static_assert(std::numeric_limits<Extended>::is_iec559);

/// Integer part: truncation toward zero, as a real.
inline Extended IntPart(Extended x) { return std::trunc(x); }

/// Whole number: truncation toward zero, as a 32-bit integer.
/// Raises the invalid-operation fault for NaN or a value outside int32.
inline std::int32_t WholeNumber(Extended x)
{
    const Extended t = std::trunc(x);
    if (!(t >= -2147483648.0L && t <= 2147483647.0L))
        throw FloatInvalidOperation();
    return static_cast<std::int32_t>(t);
}

/// a / b; a zero divisor raises the division-by-zero fault (0/0 is invalid).
inline Extended Divide(Extended a, Extended b)
{
    if (b == 0.0L) {
        if (a == 0.0L || std::isnan(a))
            throw FloatInvalidOperation();
        throw FloatZeroDivide();
    }
    const Extended q = a / b;
    if (std::isinf(q) && !std::isinf(a))
        throw FloatOverflow();
    return q;
}

/// Square root; a negative operand raises the invalid-operation fault.
inline Extended Sqrt(Extended x)
{
    if (x < 0.0L || std::isnan(x))
        throw FloatInvalidOperation();
    return std::sqrt(x);
}

/// tan(u) as the program has always formed it: sin(u) / cos(u), each
/// evaluated on its own.
inline Extended Tan(Extended u) { return Divide(std::sin(u), std::cos(u)); }

} // namespace rtl
