// The text of the report of an error that escapes a handler.
#pragma once

#include <QString>

#include <string_view>

namespace platform {

// `message` (UTF-8) with a full stop appended when its last character's code
// is greater than that of '.': "Floating point overflow" gets one, while a
// text ending in '.', '!', ')' or a blank, and the empty text, do not. The
// comparison is on the last byte, which for a non-ASCII character is above
// '.' as its code point is.
QString ErrorReportText(std::string_view message);

} // namespace platform
