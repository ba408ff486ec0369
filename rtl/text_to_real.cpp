#include "text_to_real.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace rtl {

namespace {

// Decimal orders of magnitude beyond which the extended result is known
// without reading the digits: 10^4933 exceeds the largest extended value
// (about 1.19e4932), and 10^-4960 lies far below half the smallest
// denormal (about 1.8e-4951).
constexpr std::int64_t kOverflowOrder = 4934;
constexpr std::int64_t kUnderflowOrder = -4960;

// Exponents are read up to this size and saturate beyond it: so large an
// exponent puts the value past both orders above for any text that fits in
// memory.
constexpr std::int64_t kExponentCap = 1'000'000'000'000LL;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::optional<Extended> TextToReal(std::string_view text)
{
    const std::size_t n = text.size();
    std::size_t i = 0;

    while (i < n && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == n)
        return std::nullopt; // empty, blanks only, or a lone sign

    const std::size_t intBegin = i;
    while (i < n && IsDigit(text[i]))
        ++i;
    const std::string_view intDigits = text.substr(intBegin, i - intBegin);

    std::string_view fracDigits;
    if (i < n && text[i] == '.') {
        const std::size_t fracBegin = ++i;
        while (i < n && IsDigit(text[i]))
            ++i;
        fracDigits = text.substr(fracBegin, i - fracBegin);
    }

    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        const std::size_t expBegin = i;
        while (i < n && IsDigit(text[i])) {
            if (exponent < kExponentCap)
                exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (i == expBegin)
            return std::nullopt; // exponent letter without a digit
        if (expNegative)
            exponent = -exponent;
    }

    if (i != n)
        return std::nullopt; // anything after the number

    // The value is the integer formed by all digits, times
    // 10^(exponent - digits after the full stop). Keep only the significant
    // digits, so that the text handed on is short in the usual case and
    // carries no decimal point, which is what the C locale could change.
    std::string significant;
    significant.reserve(intDigits.size() + fracDigits.size());
    for (const std::string_view part : {intDigits, fracDigits})
        for (const char c : part)
            if (!significant.empty() || c != '0')
                significant.push_back(c);

    if (significant.empty())
        return negative ? -0.0L : 0.0L;

    std::int64_t scale = exponent - static_cast<std::int64_t>(fracDigits.size());
    std::size_t trailingZeros = 0;
    while (significant[significant.size() - 1 - trailingZeros] == '0')
        ++trailingZeros;
    significant.resize(significant.size() - trailingZeros);
    scale += static_cast<std::int64_t>(trailingZeros);

    // value in [10^(order - 1), 10^order)
    const std::int64_t order = scale + static_cast<std::int64_t>(significant.size());
    Extended magnitude;
    if (order > kOverflowOrder) {
        magnitude = std::numeric_limits<Extended>::infinity();
    } else if (order < kUnderflowOrder) {
        magnitude = 0.0L;
    } else {
        // glibc's strtold rounds correctly to extended precision, with any
        // number of digits; ERANGE results (inf, 0, denormals) are wanted.
        significant += 'e';
        significant += std::to_string(scale);
        magnitude = std::strtold(significant.c_str(), nullptr);
    }
    return negative ? -magnitude : magnitude;
}

} // namespace rtl
