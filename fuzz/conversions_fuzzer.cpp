// Feeds arbitrary bytes to TextToReal and TextToInt and checks each answer
// against a second, independent reading of the same rules:
//  - accept/refuse of real texts by a table-driven automaton;
//  - the real value by exact big-integer comparison: the extended result
//    must be the correctly rounded value of digits * 10^scale (ties to even);
//  - integer texts by a separate scan accumulating in __int128.
// Any disagreement aborts with the input printed.
#include "rtl/fp_error.h"
#include "rtl/real48.h"
#include "rtl/text_to_int.h"
#include "rtl/text_to_real.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using rtl::Extended;

[[noreturn]] void Disagree(const char *what, std::string_view text)
{
    std::fprintf(stderr, "DISAGREEMENT: %s for text of %zu bytes: \"", what, text.size());
    for (unsigned char c : text)
        std::fprintf(stderr, (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') ? "%c" : "\\x%02X", c);
    std::fprintf(stderr, "\"\n");
    std::abort();
}

// ---- Big unsigned integers: just enough to compare D * 10^a * 2^b exactly.

class BigUint {
public:
    explicit BigUint(std::uint64_t v = 0)
    {
        while (v != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(v));
            v >>= 32;
        }
    }

    void MulSmall(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t &limb : limbs_) {
            const std::uint64_t t = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void AddSmall(std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (std::size_t i = 0; carry != 0; ++i) {
            if (i == limbs_.size())
                limbs_.push_back(0);
            const std::uint64_t t = std::uint64_t{limbs_[i]} + carry;
            limbs_[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }

    void MulPow10(std::int64_t n)
    {
        for (; n >= 9; n -= 9)
            MulSmall(1'000'000'000u);
        for (; n > 0; --n)
            MulSmall(10u);
    }

    void ShiftLeft(std::int64_t bits)
    {
        if (limbs_.empty() || bits <= 0)
            return;
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0u);
        const int rest = static_cast<int>(bits % 32);
        if (rest != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t &limb : limbs_) {
                const std::uint32_t next = limb >> (32 - rest);
                limb = (limb << rest) | carry;
                carry = next;
            }
            if (carry != 0)
                limbs_.push_back(carry);
        }
    }

    friend int Compare(const BigUint &x, const BigUint &y)
    {
        if (x.limbs_.size() != y.limbs_.size())
            return x.limbs_.size() < y.limbs_.size() ? -1 : 1;
        for (std::size_t i = x.limbs_.size(); i-- > 0;)
            if (x.limbs_[i] != y.limbs_[i])
                return x.limbs_[i] < y.limbs_[i] ? -1 : 1;
        return 0;
    }

private:
    std::vector<std::uint32_t> limbs_; // least significant first, no leading zero limbs
};

// Sign of digits * 10^scale - (high * 2^64 + low) * 2^binExp, exactly.
int CompareDecimalWithBinary(const std::string &digits, std::int64_t scale, std::uint64_t high, std::uint64_t low,
                             std::int64_t binExp)
{
    BigUint lhs;
    for (char c : digits) {
        lhs.MulSmall(10);
        lhs.AddSmall(static_cast<std::uint32_t>(c - '0'));
    }
    BigUint rhs(high);
    rhs.ShiftLeft(32);
    rhs.AddSmall(static_cast<std::uint32_t>(low >> 32));
    rhs.ShiftLeft(32);
    rhs.AddSmall(static_cast<std::uint32_t>(low));

    if (scale >= 0)
        lhs.MulPow10(scale);
    else
        rhs.MulPow10(-scale);
    if (binExp >= 0)
        rhs.ShiftLeft(binExp);
    else
        lhs.ShiftLeft(-binExp);
    return Compare(lhs, rhs);
}

// ---- Real texts: an automaton over character classes.

enum Class { kBlank, kSign, kDigit, kPoint, kExpLetter, kOther, kClassCount };
enum State { kLead, kAfterSign, kInt, kFrac, kExp, kExpSign, kExpDigits, kDead, kStateCount };

Class ClassOf(unsigned char c)
{
    if (c == ' ')
        return kBlank;
    if (c == '+' || c == '-')
        return kSign;
    if (c >= '0' && c <= '9')
        return kDigit;
    if (c == '.')
        return kPoint;
    if (c == 'e' || c == 'E')
        return kExpLetter;
    return kOther;
}

// clang-format off
constexpr State kNext[kStateCount][kClassCount] = {
    //            blank  sign        digit       point  exp-letter other
    /* lead   */ {kLead, kAfterSign, kInt,       kFrac, kExp,      kDead},
    /* sign   */ {kDead, kDead,      kInt,       kFrac, kExp,      kDead},
    /* int    */ {kDead, kDead,      kInt,       kFrac, kExp,      kDead},
    /* frac   */ {kDead, kDead,      kFrac,      kDead, kExp,      kDead},
    /* exp    */ {kDead, kExpSign,   kExpDigits, kDead, kDead,     kDead},
    /* expsgn */ {kDead, kDead,      kExpDigits, kDead, kDead,     kDead},
    /* expdig */ {kDead, kDead,      kExpDigits, kDead, kDead,     kDead},
    /* dead   */ {kDead, kDead,      kDead,      kDead, kDead,     kDead},
};
// clang-format on

constexpr bool kAccepting[kStateCount] = {false, false, true, true, false, false, true, false};

struct RealReading {
    bool accepted = false;
    bool negative = false;
    std::string digits;     // integer and fraction digits, leading zeros dropped
    std::int64_t scale = 0; // value = digits * 10^scale
};

RealReading ReadReal(std::string_view text)
{
    RealReading r;
    State s = kLead;
    std::int64_t exponent = 0;
    bool expNegative = false;
    std::int64_t fractionDigits = 0;
    for (unsigned char c : text) {
        const State next = kNext[s][ClassOf(c)];
        if (next == kAfterSign)
            r.negative = c == '-';
        if (next == kExpSign)
            expNegative = c == '-';
        if ((next == kInt || next == kFrac) && ClassOf(c) == kDigit) {
            if (next == kFrac)
                ++fractionDigits;
            if (!(r.digits.empty() && c == '0'))
                r.digits.push_back(static_cast<char>(c));
        }
        if (next == kExpDigits && exponent < 100'000'000)
            exponent = exponent * 10 + (c - '0');
        s = next;
    }
    r.accepted = kAccepting[s];
    r.scale = (expNegative ? -exponent : exponent) - fractionDigits;
    return r;
}

constexpr int kMinUlpExp = -16445; // spacing of the extended denormals
constexpr int kMantissaBits = 64;

void CheckReal(std::string_view text)
{
    const std::optional<Extended> got = rtl::TextToReal(text);
    const RealReading want = ReadReal(text);
    if (got.has_value() != want.accepted)
        Disagree(got ? "TextToReal accepted a text the automaton refuses"
                     : "TextToReal refused a text the automaton accepts",
                 text);
    if (!got)
        return;

    const Extended x = *got;
    if (std::isnan(x))
        Disagree("TextToReal gave NaN", text);
    if (std::signbit(x) != want.negative)
        Disagree("sign differs", text);
    const Extended mag = std::fabs(x);

    if (want.digits.empty()) {
        if (mag != 0)
            Disagree("no significant digit, yet not zero", text);
        return;
    }

    // Orders of magnitude that need no big numbers (the value lies in
    // [10^(order-1), 10^order)): extended overflows above 10^4933 and
    // rounds to zero below about 1.8e-4951.
    const std::int64_t order = want.scale + static_cast<std::int64_t>(want.digits.size());
    if (order > 4940) {
        if (!std::isinf(mag))
            Disagree("huge value is not infinite", text);
        return;
    }
    if (order < -4970) {
        if (mag != 0)
            Disagree("tiny value is not zero", text);
        return;
    }

    if (std::isinf(mag)) {
        // Must be at or above the midpoint between the largest extended
        // value and 2^16384: (2^65 - 1) * 2^16319.
        if (CompareDecimalWithBinary(want.digits, want.scale, 1, ~std::uint64_t{0}, 16319) < 0)
            Disagree("infinite but below the overflow threshold", text);
        return;
    }
    if (mag == 0) {
        // Must be at most half the smallest denormal, 2^-16446.
        if (CompareDecimalWithBinary(want.digits, want.scale, 0, 1, kMinUlpExp - 1) > 0)
            Disagree("zero but above half the smallest denormal", text);
        return;
    }

    int ex = 0;
    std::frexp(mag, &ex); // mag in [2^(ex-1), 2^ex)
    const int ulpExp = std::max(ex - kMantissaBits, kMinUlpExp);
    const auto m = static_cast<std::uint64_t>(std::ldexp(mag, -ulpExp));
    if (std::ldexp(static_cast<Extended>(m), ulpExp) != mag)
        Disagree("internal: mantissa split", text);
    const bool even = (m & 1) == 0;

    // Upper midpoint (2m + 1) * 2^(ulpExp - 1).
    const std::uint64_t upHigh = m >> 63, upLow = (m << 1) | 1;
    const int cmpUp = CompareDecimalWithBinary(want.digits, want.scale, upHigh, upLow, ulpExp - 1);
    if (cmpUp > 0 || (cmpUp == 0 && !even))
        Disagree("value should have rounded up", text);

    // Lower midpoint: (2m - 1) * 2^(ulpExp - 1), or a quarter step below m
    // at the bottom of a normal binade, where the spacing halves.
    int cmpLow;
    if (m == (std::uint64_t{1} << 63) && ulpExp > kMinUlpExp)
        cmpLow = CompareDecimalWithBinary(want.digits, want.scale, 1, ~std::uint64_t{0}, ulpExp - 2);
    else
        cmpLow = CompareDecimalWithBinary(want.digits, want.scale, m >> 63, (m << 1) - 1, ulpExp - 1);
    if (cmpLow < 0 || (cmpLow == 0 && !even))
        Disagree("value should have rounded down", text);

    // Storing into a 6-byte real faults only at 2^127 and above after
    // rounding to 40 bits, i.e. from (2^40 - 1/2) * 2^87 = 2^127 - 2^86 on.
    const Extended kOverflowFrom = std::ldexp(Extended{1}, 127) - std::ldexp(Extended{1}, 86);
    bool overflowed = false;
    try {
        (void)rtl::Real48::Store(x);
    } catch (const rtl::FloatOverflow &) {
        overflowed = true;
    }
    if (overflowed != (mag >= kOverflowFrom))
        Disagree("6-byte store overflow decision", text);
}

// ---- Integer texts.

std::optional<std::int32_t> ReadInt(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = text.substr(start);

    constexpr std::string_view kHex = "0123456789abcdef";
    constexpr __int128 kSaturate = __int128{1} << 40;
    __int128 value = 0;
    bool negative = false;
    int base = 10;
    if (rest.front() == '$') {
        base = 16;
        rest.remove_prefix(1);
    } else if (rest.front() == '-' || rest.front() == '+') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty())
        return std::nullopt;
    for (char c : rest) {
        const char lower = (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c;
        const std::size_t digit = kHex.substr(0, static_cast<std::size_t>(base)).find(lower);
        if (digit == std::string_view::npos)
            return std::nullopt;
        value = value * base + static_cast<__int128>(digit);
        if (value > kSaturate)
            value = kSaturate;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

void CheckInt(std::string_view text)
{
    const std::optional<std::int32_t> got = rtl::TextToInt(text);
    const std::optional<std::int32_t> want = ReadInt(text);
    if (got != want)
        Disagree(got ? (want ? "TextToInt read another value" : "TextToInt accepted a refused text")
                     : "TextToInt refused an accepted text",
                 text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The exact view of the fuzzer's buffer: reading one byte past it is
    // caught by the address sanitizer.
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    CheckReal(text);
    CheckInt(text);
    return 0;
}
