#include "platform/help_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QScreen>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Limits on a help file, so that Qt reads and lays it out within a moment
// at any width of the window (doc/design.md: "A help file that cannot hurt"). The
// real file has a handful of levels, no table, a few fonts and no floats.
//
// Nesting: Qt's rich-text layout grows quickly with it (each level of nested
// tables doubles it; thousands of nested elements overflow the stack).
constexpr int kMaxHelpNesting = 32;     // open elements inside each other
constexpr int kMaxHelpTableNesting = 4; // tables (or cells) inside each other
// Each style sheet is applied to every element: thousands of small ones take
// seconds.
constexpr int kMaxHelpStyleSheets = 16; // <style> and <link> elements
// Qt's reader makes every position of a table a cell before anything is
// laid out (1.2 us each here): colspan=20480 in 100 tables took 2.4 s. This
// bounds the positions of all tables from the text alone, before Qt reads
// it: (rows + 1) * columns.
constexpr qint64 kMaxHelpTableGrid = 256 * 1024;
// Laying out a table cell took 35-100 us here, and every level of nesting
// lays out the tables inside it again (about twice). A cell counts 1, times 2
// for each table around its table; a position covered by a spanning cell
// counts 1/16 (3 us each).
constexpr double kMaxHelpTableWork = 4096;
// Qt's reader places each picture by laying out the paragraph it stands in
// again: 4,000 small pictures in one paragraph took 2.4 s, 5,000 between
// letters did not end. Bounded by pictures * characters of the text.
constexpr qint64 kMaxHelpPictureWork = 1 << 20;
// Every rule of every style sheet is matched against every element, along
// its ancestors: 150 rules "* * ... * {}" took 1.9 s for 2,000 elements.
// Bounded by style sheet characters * elements.
constexpr qint64 kMaxHelpStyleWork = 1 << 20;
// Each list item is looked up in its list, from the start: 6,400 items of
// one list took 1.2 s to read and as long to lay out.
constexpr qint64 kMaxHelpListItems = 2048;
// A line is laid out against every change of format in its paragraph, and a
// narrow window makes a line of every few letters: 14,000 changes of bold in
// one paragraph took 0.8 s at 620 pixels and did not end at 40. Bounded, for
// each paragraph, by (changes + 1) * characters, times 2 for each table
// around it (laid out again with it).
constexpr double kMaxHelpParagraphWork = 1 << 20;
// Each distinct font is loaded once: 1,500 sizes took 1.2 s.
constexpr int kMaxHelpFonts = 64;
// Every float is checked against every other one and against every line:
// 1,300 floating pictures took 1 s, 4,000 did not end.
constexpr int kMaxHelpFloats = 64;
// Qt's layout does not end once a text reaches about 8.4 million pixels
// (2^23: ten paragraphs with a margin of a million pixels hang it). This is
// half of that, for the most the text can take at any width: every
// character on a line of its own.
constexpr double kMaxHelpHeight = 4e6;

// Reads tags the way Qt's HTML reader does (same word, quote, blank,
// comment and character-reference rules), so that no text can look
// shallower here than it becomes there.
class NestingScanner {
public:
    explicit NestingScanner(const QString &text) : t_(text), len_(text.size()) {}

    HtmlNesting run()
    {
        while (pos_ < len_) {
            if (t_.at(pos_++) == u'<')
                tag();
        }
        endStyleText(len_);
        // A row listed twice brings its cells twice, a section its rows.
        deepest_.tableRows = rows_ * sectionRepeats_;
        deepest_.cellColumns = columns_ * rowRepeats_ * sectionRepeats_;
        return deepest_;
    }

private:
    bool has(char16_t c, qsizetype offset = 0) const { return pos_ + offset < len_ && t_.at(pos_ + offset) == c; }

    // Qt's reader does not take a paragraph separator for a blank here,
    // though it ends a word.
    void eatSpace()
    {
        while (pos_ < len_ && t_.at(pos_).isSpace() && t_.at(pos_) != QChar::ParagraphSeparator)
            ++pos_;
    }

    void skipPast(char16_t c)
    {
        while (pos_ < len_ && t_.at(pos_++) != c) {
        }
    }

    // A character reference after '&', as Qt reads it: up to ';' (or the
    // end of the text), at most nine characters, no blank. A number is
    // decoded as Qt decodes it, so "<t&#100;>" is a table cell. A name Qt
    // may know (letters and digits only) is kept as written: no named
    // reference stands for a letter, so the word it is part of names no
    // element Qt knows. Anything else is no reference, and Qt reads on
    // after the '&'.
    QString reference()
    {
        const qsizetype start = pos_;
        qsizetype length = 0;
        bool bad = false;
        while (pos_ < len_) {
            const QChar c = t_.at(pos_++);
            if (c.isSpace() || pos_ - start > 9) {
                bad = true;
                break;
            }
            if (c == u';')
                break;
            ++length;
        }
        const QStringView entity = QStringView(t_).mid(start, length);
        if (!bad && length > 1 && entity.at(0) == u'#') {
            QStringView digits = entity.mid(1);
            int base = 10;
            if (digits.at(0).toLower() == u'x') {
                digits = digits.mid(1);
                base = 16;
            }
            bool ok = false;
            uint code = digits.toUInt(&ok, base);
            if (ok) {
                // Qt reads 128-159 as Windows-1252; none of those is a letter
                // either, so one stand-in serves for them all.
                if (code >= 0x80 && code < 0xA0)
                    code = 0x20AC;
                return QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
            }
        } else if (!bad && length > 0 && std::all_of(entity.begin(), entity.end(), [](QChar c) {
                       return c.unicode() < 128 && c.isLetterOrNumber();
                   })) {
            return t_.mid(start - 1, pos_ - start + 1);
        }
        pos_ = start;
        return QStringLiteral("&");
    }

    // A tag or attribute word: quoted, or up to a blank, '<', '=', '>' or
    // "/>". Character references count in double quotes and unquoted; in
    // single quotes a quote after a backslash does not end the word.
    QString word()
    {
        QString w;
        if (has(u'"')) {
            ++pos_;
            while (pos_ < len_) {
                const QChar c = t_.at(pos_++);
                if (c == u'"')
                    break;
                if (c == u'&')
                    w += reference();
                else
                    w += c;
            }
            return w;
        }
        if (has(u'\'')) {
            ++pos_;
            while (pos_ < len_) {
                const QChar c = t_.at(pos_++);
                if (c == u'\'' && t_.at(pos_ - 2) != u'\\')
                    break;
                w += c;
            }
            return w;
        }
        while (pos_ < len_) {
            const QChar c = t_.at(pos_);
            if (c == u'>' || (c == u'/' && has(u'>', 1)) || c == u'<' || c == u'=' || c.isSpace())
                break;
            ++pos_;
            if (c == u'&')
                w += reference();
            else
                w += c;
        }
        return w;
    }

    // Qt takes a style sheet from the text of a <style> element up to the
    // next tag (comments aside); counted up to the next tag of any kind.
    void endStyleText(qsizetype at)
    {
        if (styleStart_ >= 0)
            deepest_.styleChars += at - styleStart_;
        styleStart_ = -1;
    }

    void tag()
    {
        const qsizetype start = pos_ - 1;
        eatSpace();
        if (has(u'!')) { // comment or declaration
            ++pos_;
            if (has(u'-') && has(u'-', 1)) {
                const qsizetype end = t_.indexOf(QLatin1String("-->"), pos_ + 2);
                pos_ = end >= 0 ? end + 3 : len_;
            } else {
                skipPast(u'>');
            }
            return;
        }
        endStyleText(start);
        if (has(u'/')) {
            ++pos_;
            const QString name = word().toLower().trimmed();
            skipPast(u'>');
            close(name);
            return;
        }
        const QString name = word().toLower();
        const bool cell = IsCell(name);
        qint64 columns = 1;
        // Qt reads attributes only after a blank; otherwise it goes
        // straight to the next '>', quotes or not.
        const bool attributes = pos_ < len_ && t_.at(pos_).isSpace();
        while (attributes) {
            eatSpace();
            if (pos_ >= len_ || has(u'>') || has(u'/'))
                break;
            const QString key = word().toLower();
            if (key.isEmpty())
                break;
            eatSpace();
            if (has(u'=')) {
                ++pos_;
                eatSpace();
                const QString value = word();
                // Qt takes a span it can read as a number, within 1..20480.
                bool ok = false;
                const int span = value.toInt(&ok);
                if (cell && ok && key == QLatin1String("colspan"))
                    columns = std::max<qint64>(columns, std::clamp(span, 1, 20480));
            }
        }
        skipPast(u'>');
        // Qt hangs nothing below these; every other element (even one
        // written "<x/>") counts as open, which can only overstate.
        static const QStringList kEmpty{QStringLiteral("img"), QStringLiteral("hr"), QStringLiteral("br"),
                                        QStringLiteral("meta")};
        ++deepest_.startTags;
        // Qt reuses the node of a tag without a name for the next one, and
        // lists it among its parent's children once more each time: after
        // "<><>", a row (or cell, or table section) counts three times.
        const qint64 repeats = name.isEmpty() ? 0 : 1 + unnamedRun_;
        unnamedRun_ = name.isEmpty() ? unnamedRun_ + 1 : 0;
        if (name == QLatin1String("thead") || name == QLatin1String("tbody") || name == QLatin1String("tfoot"))
            sectionRepeats_ = std::max(sectionRepeats_, repeats);
        if (name == QLatin1String("style") || name == QLatin1String("link"))
            ++deepest_.styleSheets;
        if (name == QLatin1String("style"))
            styleStart_ = pos_;
        if (name == QLatin1String("tr")) {
            rows_ += repeats;
            rowRepeats_ = std::max(rowRepeats_, repeats);
        }
        if (cell)
            columns_ += repeats * columns;
        if (name == QLatin1String("img"))
            ++deepest_.pictures;
        if (name == QLatin1String("li"))
            ++deepest_.listItems;
        if (!name.isEmpty() && !kEmpty.contains(name))
            open(name);
    }

    static bool IsTable(const QString &name) { return name == QLatin1String("table"); }
    static bool IsCell(const QString &name) { return name == QLatin1String("td") || name == QLatin1String("th"); }

    void open(const QString &name)
    {
        stack_.append(name);
        ++openCount_[name];
        tables_ += IsTable(name);
        cells_ += IsCell(name);
        deepest_.elements = std::max(deepest_.elements, int(stack_.size()));
        deepest_.tables = std::max({deepest_.tables, tables_, cells_});
    }

    // Closes up to the nearest open element of that name; a name that is not
    // open (or holds an '&', which a named reference may stand for) closes
    // nothing.
    void close(const QString &name)
    {
        if (name.isEmpty() || name.contains(u'&') || openCount_.value(name) == 0)
            return;
        for (;;) {
            const QString top = stack_.takeLast();
            --openCount_[top];
            tables_ -= IsTable(top);
            cells_ -= IsCell(top);
            if (top == name)
                return;
        }
    }

    const QString &t_;
    const qsizetype len_;
    qsizetype pos_ = 0;
    QStringList stack_;
    QHash<QString, int> openCount_;
    int tables_ = 0;
    int cells_ = 0;
    qsizetype styleStart_ = -1;
    qint64 unnamedRun_ = 0;     // tags without a name since the last named one
    qint64 rows_ = 0;           // rows, each as often as Qt lists it
    qint64 columns_ = 0;        // cells' spans, likewise
    qint64 rowRepeats_ = 1;     // the most often a row is listed
    qint64 sectionRepeats_ = 1; // the most often a table section is listed
    HtmlNesting deepest_;
};

// A document that reads nothing: style sheets it links to are empty (as the
// viewer makes them), no file is ever opened.
class InertDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl &) override { return QString(); }
};

// Measures a document Qt has read, without laying it out.
class LayoutMeter {
public:
    explicit LayoutMeter(const QTextDocument &document) : document_(document)
    {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            dpiScale_ = std::max(1.0, screen->logicalDotsPerInchY() / 96.0);
    }

    HelpLayoutLoad run()
    {
        walk(document_.rootFrame(), 0);
        load_.fonts = int(fonts_.size());
        // Heights need every font loaded: only worth it (and only quick)
        // within the other limits.
        if (load_.fonts <= kMaxHelpFonts && load_.tableWork <= kMaxHelpTableWork && load_.floats <= kMaxHelpFloats
            && load_.paragraphWork <= kMaxHelpParagraphWork)
            load_.height = frameHeight(document_.rootFrame());
        return load_;
    }

private:
    // Tables, floats, fonts and paragraphs, `depth` tables deep.
    void walk(QTextFrame *frame, int depth)
    {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            QTextFrame *child = it.currentFrame();
            if (!child) {
                const QTextBlock block = it.currentBlock();
                fonts_.insert(block.charFormat().font().key());
                qint64 runs = 1;
                for (auto f = block.begin(); !f.atEnd(); ++f, ++runs) {
                    const QTextCharFormat chars = f.fragment().charFormat();
                    fonts_.insert(chars.font().key());
                    // A floating picture is an object of its own, in no
                    // frame of the document.
                    const auto *object = qobject_cast<QTextFrame *>(document_.objectForFormat(chars));
                    if (chars.isImageFormat() && object && object->frameFormat().position() != QTextFrameFormat::InFlow)
                        ++load_.floats;
                }
                load_.paragraphWork += double(runs) * std::max(1, block.length()) * std::ldexp(1.0, depth);
                continue;
            }
            int childDepth = depth;
            if (child->frameFormat().position() != QTextFrameFormat::InFlow)
                ++load_.floats;
            if (auto *table = qobject_cast<QTextTable *>(child)) {
                childDepth = depth + 1;
                load_.tableDepth = std::max(load_.tableDepth, childDepth);
                qint64 cells = 0;
                for (int r = 0; r < table->rows(); ++r)
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextTableCell cell = table->cellAt(r, c);
                        cells += cell.row() == r && cell.column() == c;
                    }
                const double positions = double(table->rows()) * table->columns();
                load_.tableWork += (double(cells) + (positions - double(cells)) / 16) * std::ldexp(1.0, depth);
            }
            walk(child, childDepth);
        }
    }

    double lineSpacing(const QFont &font)
    {
        const QString key = font.key();
        auto it = lineSpacings_.constFind(key);
        if (it == lineSpacings_.constEnd()) {
            const QFontMetricsF metrics(font);
            it = lineSpacings_.insert(key, std::max(metrics.height(), metrics.lineSpacing()));
        }
        return *it;
    }

    // A picture's height as the viewer shows it: the program's own pictures
    // at their size, any other an empty stand-in of 1 x 1, either scaled by
    // a width or height of the text.
    static double pictureHeight(const QTextImageFormat &format)
    {
        QSizeF size(1, 1);
        QString name = format.name();
        if (name.startsWith(QLatin1String("qrc:")))
            name = name.mid(4);
        if (name.startsWith(QLatin1Char(':'))) {
            const QSize own = QImageReader(name).size();
            if (own.isValid() && !own.isEmpty())
                size = own;
        }
        double height = size.height();
        if (format.hasProperty(QTextFormat::ImageHeight))
            height = std::abs(format.height());
        else if (format.hasProperty(QTextFormat::ImageWidth))
            height = std::abs(format.width()) * size.height() / size.width();
        return height;
    }

    // The most a paragraph can take: each of its characters on a line of
    // its own, each line as high as its highest font or picture.
    double blockHeight(const QTextBlock &block)
    {
        const QTextBlockFormat format = block.blockFormat();
        double item = lineSpacing(block.charFormat().font());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat chars = it.fragment().charFormat();
            double height = chars.isImageFormat() ? pictureHeight(chars.toImageFormat()) : lineSpacing(chars.font());
            if (chars.verticalAlignment() != QTextCharFormat::AlignNormal)
                height *= 2; // raised or lowered by up to its own height
            item = std::max(item, height);
        }
        item = std::ceil(item);
        const double line = std::max(item, std::abs(format.lineHeight(item, dpiScale_)));
        const double margins = (std::abs(format.topMargin()) + std::abs(format.bottomMargin())) * dpiScale_;
        return margins + double(std::max(1, block.length())) * line;
    }

    double frameHeight(QTextFrame *frame)
    {
        const QTextFrameFormat format = frame->frameFormat();
        double height = std::abs(format.topMargin()) + std::abs(format.bottomMargin())
                        + 2 * (std::abs(format.padding()) + std::abs(format.border()));
        if (format.height().type() == QTextLength::FixedLength)
            height += std::abs(format.height().rawValue());
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            const QTextTableFormat tableFormat = table->format();
            height += (table->rows() + 1) * std::abs(tableFormat.cellSpacing());
            // Every cell's own padding and borders, as if the cells stood one
            // above the other.
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    if (cell.row() != r || cell.column() != c)
                        continue;
                    const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                    height += 2 * std::abs(tableFormat.cellPadding()) + std::abs(cellFormat.topPadding())
                              + std::abs(cellFormat.bottomPadding()) + std::abs(cellFormat.topBorder())
                              + std::abs(cellFormat.bottomBorder());
                }
        }
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame *child = it.currentFrame())
                height += frameHeight(child);
            else
                height += blockHeight(it.currentBlock());
        }
        return height;
    }

    const QTextDocument &document_;
    double dpiScale_ = 1;
    QSet<QString> fonts_;
    QHash<QString, double> lineSpacings_;
    HelpLayoutLoad load_;
};

} // namespace

HtmlNesting MeasureHtmlNesting(const QString &html) { return NestingScanner(html).run(); }

HelpLayoutLoad MeasureHelpLayout(const QString &html)
{
    InertDocument document;
    document.setHtml(html);
    return LayoutMeter(document).run();
}

bool IsLinkOutsideItsFolder(const QString &path)
{
    const QFileInfo link(path);
    if (!link.isSymLink())
        return false;
    const QString target = link.canonicalFilePath();
    QString folder = QFileInfo(link.absolutePath()).canonicalFilePath();
    if (target.isEmpty() || folder.isEmpty())
        return false; // leads nowhere
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return !target.startsWith(folder);
}

HelpFileProblem ReadHelpFile(const QString &path, QString *html)
{
    html->clear();
    QByteArray name = QFile::encodeName(path);

    // Look before opening: opening a device can have effects of its own. A
    // symbolic link is followed only to a file in the folder it lies in
    // (the help file must not show /etc/passwd).
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return HelpFileProblem::Unreadable;
    if (S_ISLNK(st.st_mode)) {
        const QString target = QFileInfo(path).canonicalFilePath();
        if (target.isEmpty())
            return HelpFileProblem::Unreadable;
        if (IsLinkOutsideItsFolder(path))
            return HelpFileProblem::LinkOutside;
        name = QFile::encodeName(target);
        if (::lstat(name.constData(), &st) != 0)
            return HelpFileProblem::Unreadable;
    }
    if (!S_ISREG(st.st_mode))
        return HelpFileProblem::NotRegular;
    if (st.st_size > kMaxHelpFileBytes)
        return HelpFileProblem::TooLarge;

    // The file may have been swapped since (for a link too): check what was
    // opened, without ever waiting on a pipe.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return HelpFileProblem::Unreadable;
    HelpFileProblem problem = HelpFileProblem::None;
    QByteArray bytes;
    if (::fstat(fd, &st) != 0) {
        problem = HelpFileProblem::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        problem = HelpFileProblem::NotRegular;
    } else {
        // It may also grow while it is read, or be one whose size the system
        // does not know (those under /proc say 0): read one byte past the
        // limit to see.
        bytes.resize(kMaxHelpFileBytes + 1);
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n == 0)
                break;
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                problem = HelpFileProblem::Unreadable;
                break;
            }
            got += n;
        }
        bytes.truncate(got);
        if (problem == HelpFileProblem::None && got > kMaxHelpFileBytes)
            problem = HelpFileProblem::TooLarge;
    }
    ::close(fd);
    if (problem != HelpFileProblem::None)
        return problem;

    // UTF-8 text only: a file saved as UTF-16 is full of zero bytes (and
    // its byte order mark is no UTF-8 at all).
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || bytes.contains('\0'))
        return HelpFileProblem::NotUtf8;

    const HtmlNesting nesting = MeasureHtmlNesting(text);
    if (nesting.elements > kMaxHelpNesting || nesting.tables > kMaxHelpTableNesting)
        return HelpFileProblem::TooDeep;
    if (nesting.styleSheets > kMaxHelpStyleSheets)
        return HelpFileProblem::TooManyStyleSheets;
    if (nesting.styleChars * nesting.startTags > kMaxHelpStyleWork)
        return HelpFileProblem::TooManyStyleSheets;
    if ((nesting.tableRows + 1) * nesting.cellColumns > kMaxHelpTableGrid)
        return HelpFileProblem::TooLargeTables;
    if (nesting.pictures * text.size() > kMaxHelpPictureWork)
        return HelpFileProblem::TooManyPictures;
    if (nesting.listItems > kMaxHelpListItems)
        return HelpFileProblem::TooLongLists;

    // Read by Qt now, as the viewer will read it, but not laid out.
    const HelpLayoutLoad load = MeasureHelpLayout(text);
    const std::pair<bool, HelpFileProblem> layoutLimits[] = {
        {load.tableDepth > kMaxHelpTableNesting, HelpFileProblem::TooDeep},
        {load.tableWork > kMaxHelpTableWork, HelpFileProblem::TooLargeTables},
        {load.fonts > kMaxHelpFonts, HelpFileProblem::TooManyFonts},
        {load.floats > kMaxHelpFloats, HelpFileProblem::TooManyFloats},
        {load.paragraphWork > kMaxHelpParagraphWork, HelpFileProblem::TooComplexParagraphs},
        {load.height > kMaxHelpHeight, HelpFileProblem::TooTall},
    };
    for (const auto &[over, problem] : layoutLimits)
        if (over)
            return problem;
    *html = std::move(text);
    return HelpFileProblem::None;
}

} // namespace platform
