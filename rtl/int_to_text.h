// Integer-to-text conversion for numbers shown in result texts.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace rtl {

/// Plain decimal: no padding, no leading zeros, a minus sign only when
/// negative, no digit grouping whatever the locale.
inline std::string IntToText(std::int64_t value)
{
    char buffer[24]; // 19 digits and a sign fit
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace rtl
