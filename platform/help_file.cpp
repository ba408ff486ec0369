#include "platform/help_file.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Limits on the nesting of a help file. Qt's rich-text layout grows quickly
// with it (each level of nested tables doubles it; thousands of nested
// elements overflow the stack); the real file has a handful of levels.
constexpr int kMaxHelpNesting = 32;     // open elements inside each other
constexpr int kMaxHelpTableNesting = 4; // tables (or cells) inside each other
// Each style sheet is applied to every element: thousands of small ones take
// seconds.
constexpr int kMaxHelpStyleSheets = 16; // <style> and <link> elements

// Reads tags the way Qt's HTML reader does (same word, quote and comment
// rules), so that no text can look shallower here than it becomes there.
class NestingScanner {
public:
    explicit NestingScanner(const QString &text) : t_(text), len_(text.size()) {}

    HtmlNesting run()
    {
        while (pos_ < len_) {
            if (t_.at(pos_++) == u'<')
                tag();
        }
        return deepest_;
    }

private:
    bool has(char16_t c, qsizetype offset = 0) const { return pos_ + offset < len_ && t_.at(pos_ + offset) == c; }

    void eatSpace()
    {
        while (pos_ < len_ && t_.at(pos_).isSpace())
            ++pos_;
    }

    void skipPast(char16_t c)
    {
        while (pos_ < len_ && t_.at(pos_++) != c) {
        }
    }

    // A tag or attribute word: quoted, or up to a blank, '<', '=', '>' or "/>".
    QString word()
    {
        if (has(u'"') || has(u'\'')) {
            const QChar quote = t_.at(pos_++);
            const qsizetype start = pos_;
            while (pos_ < len_ && t_.at(pos_) != quote)
                ++pos_;
            const QString w = t_.mid(start, pos_ - start);
            if (pos_ < len_)
                ++pos_;
            return w;
        }
        const qsizetype start = pos_;
        while (pos_ < len_) {
            const QChar c = t_.at(pos_);
            if (c == u'>' || (c == u'/' && has(u'>', 1)) || c == u'<' || c == u'=' || c.isSpace())
                break;
            ++pos_;
        }
        return t_.mid(start, pos_ - start);
    }

    void tag()
    {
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
        if (has(u'/')) {
            ++pos_;
            const QString name = word().toLower().trimmed();
            skipPast(u'>');
            close(name);
            return;
        }
        const QString name = word().toLower();
        for (;;) { // attributes
            eatSpace();
            if (pos_ >= len_ || has(u'>') || has(u'/'))
                break;
            if (word().isEmpty())
                break;
            eatSpace();
            if (has(u'=')) {
                ++pos_;
                eatSpace();
                word();
            }
        }
        skipPast(u'>');
        // Qt hangs nothing below these; every other element (even one
        // written "<x/>") counts as open, which can only overstate.
        static const QStringList kEmpty{QStringLiteral("img"), QStringLiteral("hr"), QStringLiteral("br"),
                                        QStringLiteral("meta")};
        if (name == QLatin1String("style") || name == QLatin1String("link"))
            ++deepest_.styleSheets;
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
    // open (or holds an entity, which Qt would decode) closes nothing.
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
    HtmlNesting deepest_;
};

} // namespace

HtmlNesting MeasureHtmlNesting(const QString &html) { return NestingScanner(html).run(); }

HelpFileProblem ReadHelpFile(const QString &path, QString *html)
{
    html->clear();
    const QByteArray name = QFile::encodeName(path);

    // Look before opening: opening a device can have effects of its own.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return HelpFileProblem::Unreadable;
    if (!S_ISREG(st.st_mode))
        return HelpFileProblem::NotRegular;
    if (st.st_size > kMaxHelpFileBytes)
        return HelpFileProblem::TooLarge;

    // The file may have been swapped since: check what was opened, without
    // ever waiting on a pipe.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return HelpFileProblem::Unreadable;
    HelpFileProblem problem = HelpFileProblem::None;
    QByteArray bytes;
    if (::fstat(fd, &st) != 0) {
        problem = HelpFileProblem::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        problem = HelpFileProblem::NotRegular;
    } else {
        // It may also grow while it is read.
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

    QString text = QString::fromUtf8(bytes);
    const HtmlNesting nesting = MeasureHtmlNesting(text);
    if (nesting.elements > kMaxHelpNesting || nesting.tables > kMaxHelpTableNesting)
        return HelpFileProblem::TooDeep;
    if (nesting.styleSheets > kMaxHelpStyleSheets)
        return HelpFileProblem::TooManyStyleSheets;
    *html = std::move(text);
    return HelpFileProblem::None;
}

} // namespace platform
