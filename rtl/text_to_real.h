// Text-to-number conversion of typed coordinates. The decimal separator is
// always the full stop, whatever the user's regional settings say.
#pragma once

#include "xmath.h"

#include <optional>
#include <string_view>

namespace rtl {

/// Reads the whole of `text` as a decimal number:
///   blanks (space only), an optional sign, digits, optionally "." and
///   digits, optionally an exponent ("E" or "e", optional sign, at least one
///   digit).
/// Digits may be missing altogether (".", "-.", "e5" read as 0), but a text
/// that ends right after its leading blanks and sign (empty, blanks only, a
/// lone sign) is refused, and so is any other character anywhere, a
/// trailing blank, a tab or a comma included.
///
/// The result is the decimal number correctly rounded to extended
/// precision, negated after "-" ("-0" gives negative zero). A value beyond
/// the extended range gives infinity and one below it gives zero; storing
/// the result into a 6-byte real is what raises the overflow fault.
/// Refusal is reported as nullopt, never by an exception; the result does
/// not depend on the C locale.
std::optional<Extended> TextToReal(std::string_view text);

} // namespace rtl
