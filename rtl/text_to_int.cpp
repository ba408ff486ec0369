/*
 * Parses the whole text as a 32-bit signed integer in one pass: skip spaces, take "$" for
 * hexadecimal (no sign) or an optional sign, then add digits into an unsigned 64-bit magnitude
 * that is checked against the sign's limit after each digit. The digit function pointer picks the
 * base, so one loop serves both forms.
 */
#include "text_to_int.h"

namespace rtl {

namespace {

constexpr std::uint64_t kMaxPositive = 2147483647; // 2^31 - 1
constexpr std::uint64_t kMaxNegative = 2147483648; // magnitude of -2^31

int DecimalDigit(char c) { return (c >= '0' && c <= '9') ? c - '0' : -1; }

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::optional<std::int32_t> TextToInt(std::string_view text)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ')
        ++i;

    std::uint64_t base = 10;
    int (*digitOf)(char) = DecimalDigit;
    bool negative = false;
    if (i < n && text[i] == '$') {
        base = 16;
        digitOf = HexDigit;
        ++i;
    } else if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == n)
        return std::nullopt; // no digit at all

    // A negative number may reach 2147483648, so "-2147483648" is accepted. Hexadecimal is never
    // negative, so "$80000000" exceeds 2147483647 and is refused.
    const std::uint64_t limit = negative ? kMaxNegative : kMaxPositive;
    std::uint64_t magnitude = 0; // stays <= limit, so never wraps
    for (; i < n; ++i) {
        const int digit = digitOf(text[i]);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + static_cast<std::uint64_t>(digit);
        if (magnitude > limit)
            return std::nullopt;
    }

    const auto value = static_cast<std::int64_t>(magnitude);
    // Negating in 64 bits keeps 2147483648 from overflowing; its negation fits int32.
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace rtl
