// Help files that made Qt's reader and layout work for seconds or without
// end, each within the size limit, and files just inside the limits that
// guard against them. Shared by the hostile help file test and the help
// benchmark. Header-only; needs Qt Core.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace hostile_help {

inline QByteArray Repeat(const QByteArray &piece, int times)
{
    QByteArray out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// `inner` inside `depth` - 1 tables.
inline QByteArray InTables(int depth, const QByteArray &inner)
{
    return Repeat("<table><tr><td>", depth - 1) + inner + Repeat("</td></tr></table>", depth - 1);
}

struct HostileFile {
    const char *name;
    QByteArray content;
    const char *refusal = ""; // a word of the engine's message; empty: shown
};

// The files that froze the program: each must be refused (or shown)
// quickly, whatever it is.
inline QList<HostileFile> Freezers()
{
    QList<HostileFile> files;
    // Tag names written with character references ("&#97;" is "a"): Qt
    // reads them as tables, a reader that does not decode them sees none.
    // 10 tables inside each other, 2,000 cells in all: 40 s of CPU.
    files.append(
        {"tables named by character references", Repeat("<t&#97;ble><tr>" + Repeat("<td>x</td>", 200), 10), "vnorené"});
    files.append({"cells named by character references",
                  Repeat("<table><tr><t&#x64;>", 6) + "x" + Repeat("</t&#x64;></tr></table>", 6), "vnorené"});
    // Spans in the millions: Qt makes every position a cell (it caps a
    // column span at 20,480). 35 s and 194 MB.
    files.append({"10 tables with spans in the millions",
                  Repeat("<table><tr><td colspan=\"9999999\" rowspan=\"9999999\">x</td></tr></table>", 10), "tabuľky"});
    // 15 s and 111 MB.
    files.append({"100 tables with colspan=99999999",
                  Repeat("<table><tr><td colspan=99999999>x</td></tr></table>", 100), "tabuľky"});
    files.append({"a span written with character references",
                  Repeat("<table><tr><td c&#111;lspan=\"&#50;0000\">x</td></tr></table>", 100), "tabuľky"});
    // Every row spanning all the rows below it: a triangle of cells.
    files.append({"rows spanning all the rows below",
                  "<table>" + Repeat("<tr><td rowspan=100000>x</td></tr>", 1700) + "</table>", "tabuľky"});
    // One wide row and one tall column: 2,200 x 2,200 cells.
    files.append({"a wide row over a tall column",
                  "<table><tr>" + Repeat("<td></td>", 2200) + "</tr>" + Repeat("<tr><td></td></tr>", 2200) + "</table>",
                  "tabuľky"});
    // Many cells: 3 to 7.5 s.
    files.append({"four tables inside each other, 6,000 cells in a row",
                  InTables(4, "<table><tr>" + Repeat("<td>x</td>", 6000) + "</tr></table>"), "tabuľky"});
    files.append({"a 64 x 64 table", "<table>" + Repeat("<tr>" + Repeat("<td></td>", 64) + "</tr>", 64) + "</table>",
                  "tabuľky"});
    files.append({"17 x 256 cells", "<table>" + Repeat("<tr>" + Repeat("<td></td>", 256) + "</tr>", 17) + "</table>",
                  "tabuľky"});
    // Every distinct font is loaded: 1,500 sizes are slow.
    QByteArray sizes;
    for (int i = 1; i <= 1500; ++i)
        sizes += "<span style=\"font-size:" + QByteArray::number(i) + "px\">a</span>";
    files.append({"1,500 font sizes", sizes, "písiem"});
    QByteArray families;
    for (int i = 1; i <= 1500; ++i)
        families += "<span style=\"font-family:f" + QByteArray::number(i) + "\">a</span>";
    files.append({"1,500 font families", families, "písiem"});
    // Floats are placed against each other: 4,000 never end.
    files.append({"4,000 floating pictures", Repeat("<img align=left>", 4000), "obrázkov"});
    files.append(
        {"floating tables", Repeat("<table style=\"float:right\"><tr><td>x</td></tr></table>", 65), "obtekaných"});
    // Pictures are placed by laying out their paragraph again.
    files.append({"5,000 pictures between letters", Repeat("<img>a</img>", 5000), "obrázkov"});
    // Every style rule is matched against every element and its ancestors.
    files.append({"style rules matching every element",
                  "<style>" + Repeat("* * * * * * * * * * * * {color:red}", 150) + "</style>" + Repeat("<div>", 28)
                      + Repeat("<b>x</b>", 2000) + Repeat("</div>", 28),
                  "štýlov"});
    // List items are numbered by looking them up from the start.
    files.append({"a list of 6,400 items", "<ul>" + Repeat("<li>x</li>", 6400) + "</ul>", "zoznamy"});
    // Each line is laid out against each change of format in its paragraph.
    files.append(
        {"14,000 changes of format in a paragraph", "<p>" + Repeat("<b>a</b>c", 7000) + "</p>", "zmenami písma"});
    // Qt's layout does not end past about 8.4 million pixels.
    files.append({"paragraphs a million pixels apart", Repeat("<p style=\"margin-top:1000000px\">a</p>", 10), "dlhý"});
    files.append({"a style sheet spacing every paragraph",
                  "<style>p { margin-bottom: 1000px }</style>" + Repeat("<p>a</p>", 7000), "dlhý"});
    files.append({"lines 20,000 % high", "<p style=\"line-height:20000%\">" + Repeat("ab<br>", 5000) + "</p>", "dlhý"});
    files.append({"pictures three million pixels high",
                  Repeat("<img src=\"x\" width=\"10\" height=\"3000000\"><br>", 4), "dlhý"});
    files.append({"a picture as high as it is wide", QByteArray("<img src=\"x\" width=\"9000000\">"), "dlhý"});
    return files;
}

// Files at the limits, or just inside them, that must be shown.
inline QList<HostileFile> AtTheLimits()
{
    QList<HostileFile> files;
    files.append({"16 x 256 cells", "<table>" + Repeat("<tr>" + Repeat("<td></td>", 256) + "</tr>", 16) + "</table>"});
    files.append({"four tables inside each other, 511 cells in a row",
                  InTables(4, "<table><tr>" + Repeat("<td>x</td>", 511) + "</tr></table>")});
    QByteArray sizes;
    for (int i = 1; i <= 63; ++i)
        sizes += "<span style=\"font-size:" + QByteArray::number(i) + "px\">a</span>";
    files.append({"63 font sizes and the default", sizes});
    files.append({"64 floating pictures", Repeat("<img align=left>", 64) + Repeat("text ", 2000)});
    files.append({"pictures in a paragraph", Repeat("<img>a", 400)});
    files.append({"a style sheet matching every element", "<style>" + Repeat("* * * * * * * * * * * * {color:red}", 14)
                                                              + "</style>" + Repeat("<div>", 28)
                                                              + Repeat("<b>x</b>", 2000) + Repeat("</div>", 28)});
    files.append({"a list of 2,048 items", "<ul>" + Repeat("<li>x</li>", 2048) + "</ul>"});
    files.append({"changes of format in a paragraph", "<p>" + Repeat("<b>a</b>c", 510) + "</p>"});
    files.append({"64 kB of text", Repeat("Slnko ", 64 * 1024 / 6)});
    return files;
}

} // namespace hostile_help
