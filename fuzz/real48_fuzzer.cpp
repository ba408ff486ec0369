// Holds Real48::Store and Real48::Load against an exact model in integers:
// a value is sign * M * 2^E with a whole M, so rounding to 40 significant
// bits is a matter of the bits shifted out, decided without any
// floating-point arithmetic. The model knows the rules, not the code:
//  - round to 40 significant bits, a tie away from zero;
//  - below 2^-128 (after rounding) store 0, at 2^127 and above overflow;
//  - infinity overflows, NaN is an invalid operation;
//  - the six bytes: exponent + 129, then the 39 fraction bits below the
//    leading 1, least significant byte first, the sign on top of byte 5;
//  - Load is exact, and Store(Load(r)) gives r back.
// Each input is read three ways: as the ten bytes of an extended value, as a
// value built to hit rounding ties and the range ends, and as six stored
// bytes. A disagreement aborts with the case printed.
#include "rtl/fp_error.h"
#include "rtl/real48.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

using rtl::Extended;
using rtl::Real48;

static_assert(sizeof(Extended) >= 10 && std::numeric_limits<Extended>::digits == 64);

enum class Outcome { Stored, Overflow, Invalid };

struct Expected {
    Outcome outcome = Outcome::Stored;
    Real48::Bytes bytes{};
    bool negative = false;
    std::uint64_t q = 0; // 40-bit significand of the stored value, 0 for zero
    int exponent = 0;    // value = q * 2^exponent
};

[[noreturn]] void Disagree(const char *what, Extended x, const Expected &want)
{
    std::fprintf(stderr, "DISAGREEMENT: %s for %La (%.21Lg); model: outcome %d, bytes", what, x, x,
                 static_cast<int>(want.outcome));
    for (std::uint8_t b : want.bytes)
        std::fprintf(stderr, " %02X", b);
    std::fprintf(stderr, "\n");
    std::abort();
}

// The model of Store for sign * m * 2^e.
Expected Model(bool negative, std::uint64_t m, int e)
{
    Expected r;
    if (m == 0)
        return r; // zero: all six bytes 0
    const int n = std::bit_width(m);
    std::uint64_t q;
    if (n > 40) {
        const int drop = n - 40;
        q = m >> drop;
        const std::uint64_t rest = m & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        if (rest >= half) // a tie goes away from zero
            ++q;
        e += drop;
    } else {
        q = m << (40 - n);
        e -= 40 - n;
    }
    if (q == std::uint64_t{1} << 40) { // rounded up into the next binade
        q >>= 1;
        ++e;
    }
    const int lead = e + 39; // value in [2^lead, 2^(lead+1))
    if (lead < -128)
        return r;
    if (lead >= 127) {
        r.outcome = Outcome::Overflow;
        return r;
    }
    r.negative = negative;
    r.q = q;
    r.exponent = e;
    // The exponent byte, then the sign above the 39 fraction bits, least
    // significant byte first.
    const std::uint64_t bits = (q - (std::uint64_t{1} << 39)) | (negative ? std::uint64_t{1} << 39 : 0);
    r.bytes[0] = static_cast<std::uint8_t>(lead + 129);
    for (int i = 0; i < 5; ++i)
        r.bytes[1 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return r;
}

Extended ExactValue(const Expected &want)
{
    const Extended magnitude = std::ldexp(static_cast<Extended>(want.q), want.exponent);
    return want.negative ? -magnitude : magnitude;
}

void CheckStore(Extended x, const Expected &want)
{
    Outcome got = Outcome::Stored;
    Real48 stored;
    try {
        stored = Real48::Store(x);
    } catch (const rtl::FloatOverflow &) {
        got = Outcome::Overflow;
    } catch (const rtl::FloatInvalidOperation &) {
        got = Outcome::Invalid;
    }
    if (got != want.outcome)
        Disagree("Store outcome", x, want);
    if (got != Outcome::Stored)
        return;
    if (stored.bytes() != want.bytes)
        Disagree("Store bytes", x, want);
    const Extended loaded = stored.Load();
    if (loaded != ExactValue(want) || std::signbit(loaded) != (want.q != 0 && want.negative))
        Disagree("Load of the stored value", x, want);
    if (Real48::Store(loaded) != stored)
        Disagree("Store(Load(r)) is not r", x, want);
}

// An extended value from its ten bytes, with the integer bit that every
// valid non-zero encoding has put in place.
void CheckRawExtended(const std::uint8_t *data)
{
    std::uint64_t m;
    std::uint16_t se;
    std::memcpy(&m, data, 8);
    std::memcpy(&se, data + 8, 2);
    const bool negative = se >> 15;
    const int field = se & 0x7FFF;
    if (field != 0)
        m |= std::uint64_t{1} << 63;
    std::uint8_t raw[sizeof(Extended)] = {};
    std::memcpy(raw, &m, 8);
    std::memcpy(raw + 8, &se, 2);
    Extended x;
    std::memcpy(&x, raw, sizeof x);

    Expected want;
    if (field == 0x7FFF)
        want.outcome = (m << 1) == 0 ? Outcome::Overflow : Outcome::Invalid;
    else if (field == 0)
        want = Model(negative, m, 1 - 16383 - 63); // denormal
    else
        want = Model(negative, m, field - 16383 - 63);
    CheckStore(x, want);
}

// A value sign * M * 2^E whose leading bit lies between 2^-150 and 2^149 and
// whose bits below the 40th are chosen to sit on, just below or just above a
// tie, or to carry into the next power of two.
void CheckBuilt(const std::uint8_t *data)
{
    std::uint64_t m;
    std::uint16_t lead16;
    std::memcpy(&m, data, 8);
    std::memcpy(&lead16, data + 8, 2);
    const bool negative = data[10] & 1;
    const int shape = (data[10] >> 1) & 7;
    m |= std::uint64_t{1} << 63;
    constexpr std::uint64_t kLow24 = (std::uint64_t{1} << 24) - 1;
    switch (shape) {
    case 1: m = (m & ~kLow24) | 0x800000; break; // exact tie
    case 2: m = (m & ~kLow24) | 0x7FFFFF; break; // just below
    case 3: m = (m & ~kLow24) | 0x800001; break; // just above
    case 4: m = ~kLow24 | 0x800000; break;       // tie that carries
    case 5: m &= ~kLow24; break;                 // exactly 40 bits
    default: break;
    }
    const int lead = static_cast<int>(lead16 % 300) - 150;
    const int e = lead - 63;
    const Extended magnitude = std::ldexp(static_cast<Extended>(m), e);
    CheckStore(negative ? -magnitude : magnitude, Model(negative, m, e));
}

// Six stored bytes: Load as the layout says, and Store gives them back (a
// zero exponent byte means 0, whatever the other bytes hold).
void CheckStoredBytes(const std::uint8_t *data)
{
    Real48::Bytes bytes;
    std::memcpy(bytes.data(), data, 6);
    const Real48 r = Real48::FromBytes(bytes);
    Expected want;
    if (bytes[0] != 0) {
        std::uint64_t fraction = bytes[5] & 0x7F;
        for (int i = 4; i >= 1; --i)
            fraction = (fraction << 8) | bytes[i];
        want.negative = bytes[5] & 0x80;
        want.q = fraction | (std::uint64_t{1} << 39);
        want.exponent = bytes[0] - 129 - 39;
        want.bytes = bytes;
    }
    const Extended loaded = r.Load();
    if (loaded != ExactValue(want))
        Disagree("Load of six bytes", loaded, want);
    CheckStore(loaded, want);
}

void CheckEnds()
{
    struct Case {
        bool negative;
        std::uint64_t m;
        int e;
    };
    constexpr std::uint64_t kTop40 = (std::uint64_t{1} << 40) - 1;
    // clang-format off
    const Case cases[] = {
        {false, 0, 0},
        {false, 1, 0}, {true, 1, 0}, {false, 1, -1},
        {false, 1, -128}, {true, 1, -128},                   // smallest stored
        {false, 1, -129},                                    // stored as 0
        {false, (kTop40 << 1) | 1, -169}, {true, (kTop40 << 1) | 1, -169}, // ties up to 2^-128
        {false, (kTop40 << 1) | 0, -169},                    // exactly 40 bits, below 2^-128
        {false, kTop40, 87}, {true, kTop40, 87},             // largest stored
        {false, 1, 127}, {true, 1, 127},                     // overflow
        {false, (kTop40 << 1) | 1, 86}, {true, (kTop40 << 1) | 1, 86}, // ties up to 2^127
        {false, (kTop40 << 2) | 1, 85},                      // just under that tie
    };
    // clang-format on
    for (const Case &c : cases) {
        const Extended magnitude = std::ldexp(static_cast<Extended>(c.m), c.e);
        CheckStore(c.negative ? -magnitude : magnitude, Model(c.negative, c.m, c.e));
    }
    CheckStore(-0.0L, Model(true, 0, 0));
    Expected overflow;
    overflow.outcome = Outcome::Overflow;
    CheckStore(HUGE_VALL, overflow);
    CheckStore(-HUGE_VALL, overflow);
    Expected invalid;
    invalid.outcome = Outcome::Invalid;
    CheckStore(std::nanl(""), invalid);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    CheckEnds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::uint8_t buffer[11] = {};
    std::memcpy(buffer, data, size < sizeof buffer ? size : sizeof buffer);
    CheckRawExtended(buffer);
    CheckBuilt(buffer);
    CheckStoredBytes(buffer);
    return 0;
}
