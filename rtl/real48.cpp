#include "real48.h"

#include <cmath>

namespace rtl {

namespace {
constexpr int kBias = 129;        // exponent byte = binary exponent + 129
constexpr int kMantissaBits = 40; // with the implicit leading 1
constexpr Extended kTwoTo40 = 1099511627776.0L;
} // namespace

Real48 Real48::Store(Extended value)
{
    if (std::isnan(value))
        throw FloatInvalidOperation();
    if (std::isinf(value))
        throw FloatOverflow();
    if (value == 0.0L)
        return Real48{};

    const bool negative = std::signbit(value);
    int exp2 = 0;
    // value = m * 2^exp2 with m in [0.5, 1)
    const Extended m = std::frexp(std::fabs(value), &exp2);
    // m * 2^40 is exact in a 64-bit mantissa; round half away from zero.
    Extended scaled = std::round(std::ldexp(m, kMantissaBits));
    if (scaled == kTwoTo40) {
        scaled = kTwoTo40 / 2;
        ++exp2;
    }
    // scaled in [2^39, 2^40): value = 1.f * 2^(exp2 - 1)
    const int exponent = exp2 - 1;
    if (exponent < -128)
        return Real48{}; // below 2^-128: stored as zero
    if (exponent >= 127)
        throw FloatOverflow(); // 2^127 or more does not fit

    auto fraction = static_cast<std::uint64_t>(scaled) - (std::uint64_t{1} << 39);
    Real48 r;
    r.bytes_[0] = static_cast<std::uint8_t>(exponent + kBias);
    for (int i = 1; i <= 5; ++i) {
        r.bytes_[i] = static_cast<std::uint8_t>(fraction & 0xFF);
        fraction >>= 8;
    }
    if (negative)
        r.bytes_[5] |= 0x80;
    return r;
}

Extended Real48::Load() const
{
    if (bytes_[0] == 0)
        return 0.0L;
    std::uint64_t fraction = bytes_[5] & 0x7F;
    for (int i = 4; i >= 1; --i)
        fraction = (fraction << 8) | bytes_[i];
    const std::uint64_t mantissa = fraction | (std::uint64_t{1} << 39);
    const Extended magnitude = std::ldexp(static_cast<Extended>(mantissa), bytes_[0] - kBias - (kMantissaBits - 1));
    return (bytes_[5] & 0x80) ? -magnitude : magnitude;
}

} // namespace rtl
