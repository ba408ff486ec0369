// Reading and checking a help file before the viewer sees it. The help file
// is ours, but it lies on disk where it can be damaged or replaced; what the
// viewer is given must not be able to hang or crash the program, nor take
// more than a moment to show, at any size of the window.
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
// name, comments and <!...> declarations are skipped, tag and attribute words
// are read with Qt's quote, blank and character-reference rules. Also what
// Qt's reader has to build from it, as counted from the text alone, each
// never less than Qt makes of it: each table gets one row per row tag (and
// at most one row of its own) and as many columns as its cells span at most,
// so all tables together hold no more than (tableRows + 1) * cellColumns
// positions; every element gets every rule of the style sheets matched
// against it.
struct HtmlNesting {
    int elements = 0;       // deepest chain of open elements
    int tables = 0;         // deepest chain of tables, or of table cells
    int styleSheets = 0;    // <style> and <link> elements
    qint64 tableRows = 0;   // <tr> elements
    qint64 cellColumns = 0; // columns spanned by all <td> and <th> together
    qint64 startTags = 0;   // elements
    qint64 styleChars = 0;  // characters of <style> elements' style sheets
    qint64 pictures = 0;    // <img> elements
    qint64 listItems = 0;   // <li> elements
};
HtmlNesting MeasureHtmlNesting(const QString &html);

// What laying out a help text would cost Qt, measured on the document Qt's
// own reader builds from it (nothing is laid out). Needs a QGuiApplication.
struct HelpLayoutLoad {
    int tableDepth = 0;       // tables inside tables
    double tableWork = 0;     // table cells, weighted as help_file.cpp says
    int fonts = 0;            // distinct fonts
    int floats = 0;           // pictures and tables floating beside the text
    double paragraphWork = 0; // changes of format times characters, per paragraph
    double height = 0;        // pixels: the most the text can take at any width
};
HelpLayoutLoad MeasureHelpLayout(const QString &html);

enum class HelpFileProblem {
    None,
    Unreadable,           // cannot be opened or read
    NotRegular,           // a folder, device, pipe or socket
    LinkOutside,          // a symbolic link to a file outside its own folder
    TooLarge,             // more than kMaxHelpFileBytes
    NotUtf8,              // not UTF-8 text (UTF-16, other encodings, binary data)
    TooDeep,              // nested deeper than the reader's limits
    TooManyStyleSheets,   // more style sheets, or more of them, than can be applied in time
    TooLargeTables,       // more table cells than can be read and laid out in time
    TooManyPictures,      // more pictures than can be placed in time
    TooLongLists,         // more list items than can be numbered in time
    TooManyFonts,         // more distinct fonts than can be loaded in time
    TooManyFloats,        // more floating pictures or tables than can be placed in time
    TooComplexParagraphs, // paragraphs with more changes of format than can be laid out in time
    TooTall,              // taller, at some window width, than the layout can handle
};

// Whether `path` is a symbolic link to a file outside the folder the link
// lies in (a link that leads nowhere is not).
bool IsLinkOutsideItsFolder(const QString &path);

// Reads the help file at `path` into `html` (UTF-8) and checks it. Opens
// nothing but `path` (following a symbolic link only within the folder it
// lies in), never blocks on a pipe or device, and reads at most one byte
// more than the limit. On any problem `html` is left empty. Needs a
// QGuiApplication (fonts are measured).
HelpFileProblem ReadHelpFile(const QString &path, QString *html);

} // namespace platform
