// Reading and checking a help file before the viewer sees it. The help file
// is ours, but it lies on disk where it can be damaged or replaced; what the
// viewer is given must not be able to hang or crash the program.
#pragma once

#include <QString>

namespace platform {

// The largest help file read. Qt's rich-text layout grows quickly with size
// (and with nesting: help_file.cpp limits that too); the real file is a few
// kilobytes.
inline constexpr qint64 kMaxHelpFileBytes = 64 * 1024;

// How deeply the elements of an HTML text nest, as Qt's HTML reader will
// nest them or deeper (never shallower): every start tag but a few empty
// ones opens a level, an end tag closes up to the nearest open element of its
// name, comments and <!...> declarations are skipped, attribute values are
// read with their quotes.
struct HtmlNesting {
    int elements = 0;    // deepest chain of open elements
    int tables = 0;      // deepest chain of tables, or of table cells
    int styleSheets = 0; // <style> and <link> elements
};
HtmlNesting MeasureHtmlNesting(const QString &html);

enum class HelpFileProblem {
    None,
    Unreadable,         // cannot be opened or read
    NotRegular,         // a folder, device, pipe or socket
    TooLarge,           // more than kMaxHelpFileBytes
    TooDeep,            // nested deeper than the reader's limits
    TooManyStyleSheets, // more style sheets than the reader's limit
};

// Reads the help file at `path` into `html` (UTF-8). Opens nothing but
// `path`, never blocks on a pipe or device, and reads at most one byte more
// than the limit. On any problem `html` is left empty.
HelpFileProblem ReadHelpFile(const QString &path, QString *html);

} // namespace platform
