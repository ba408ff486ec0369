// Text-to-integer conversion of typed whole numbers (the Easter year).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rtl {

/// Reads the whole of `text` as a 32-bit signed integer: leading blanks
/// (space only) are skipped, then either an optional "+" or "-" and one or
/// more decimal digits, or "$" and one or more hexadecimal digits in either
/// letter case (no sign), up to the end of the text.
///
/// Refused (nullopt): an empty text, blanks only, a sign or "$" without
/// digits, any other character (a blank after or inside the number
/// included), and a value outside -2147483648 .. 2147483647. The hexadecimal
/// form obeys the same range: "$80000000" and above are refused rather than
/// read as negative numbers. Leading zeros are allowed in both forms.
/// Never throws.
std::optional<std::int32_t> TextToInt(std::string_view text);

} // namespace rtl
