// The 6-byte real: every fractional quantity the program keeps in a variable
// is held in this form, so rounding happens exactly where a value is stored.
//
// Layout (storage order): byte 0 is the exponent biased by 129 (0 means the
// value 0); bytes 1..5 hold the 39 fraction bits below an implicit leading 1,
// least significant byte first, with the sign in the top bit of byte 5.
// 40 significant bits, range about 2.9e-39 .. 1.7e38.
#pragma once

#include "xmath.h"

#include <array>
#include <cstdint>

namespace rtl {

class Real48 {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    constexpr Real48() = default;

    /// Rounds an extended value to 40 significant bits, a tie going away
    /// from zero. Magnitudes below 2^-128 after rounding store 0; 2^127 or
    /// more (and infinity) raise FloatOverflow; NaN raises
    /// FloatInvalidOperation.
    static Real48 Store(Extended value);

    static constexpr Real48 FromBytes(const Bytes &bytes)
    {
        Real48 r;
        r.bytes_ = bytes;
        return r;
    }

    /// Exact: every 6-byte real is representable in extended precision.
    Extended Load() const;

    const Bytes &bytes() const { return bytes_; }

    friend bool operator==(const Real48 &, const Real48 &) = default;

private:
    Bytes bytes_{};
};

} // namespace rtl
