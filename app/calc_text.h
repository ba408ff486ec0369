// Texts of the command line: checking and quoting what the user typed,
// matching town names, and coordinates as the files write them.
#pragma once

#include <string>
#include <string_view>

namespace torvik {

/// True for valid UTF-8 without control characters (C0, DEL, C1).
bool IsPrintableUtf8(std::string_view text);

/// The text made safe to show: printable UTF-8 as it is; a backslash, control
/// characters, invisible format characters and bytes that are not UTF-8 as
/// escapes (\\, \n, \t, \xNN for a byte or an ASCII control, \u{NNNN} above).
std::string Printable(std::string_view text);

/// An argument echoed in a message: Printable, and a long one cut to its
/// first kEchoBytes bytes (never inside a UTF-8 sequence) with its length
/// told, so a mistyped megabyte does not come back as a megabyte.
inline constexpr std::size_t kEchoBytes = 48;
std::string EchoArgument(std::string_view text);

/// Lower-case ASCII with the Slovak diacritics of the town names removed.
std::string FoldName(std::string_view text);

/// A stable ASCII key of typed coordinates, such as 48.660000n19.140000e.
std::string CoordinateKey(double latitude, double longitude);

/// A coordinate in degrees as JSON, iCalendar's GEO and the picture's title
/// write it: the shortest of up to ten significant digits, "48.66".
std::string CoordinateText(double degrees);

} // namespace torvik
