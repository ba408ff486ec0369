// The help engine fed damaged or replaced help files: each is refused with
// the engine's own message or shown without harm, the request returns, and
// nothing but the help file itself is opened. A file that made the viewer
// read without end or lay out for minutes runs into the test's time limit.
#include "platform/application.h"
#include "platform/help_engine.h"
#include "platform/help_file.h"
#include "support/hostile_help_files.h"
#include "support/platform_testing.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

#include <functional>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using hostile_help::Repeat;
using platform_testing::ModalAnswerer;
using platform_testing::WriteFile;

namespace {

const QString kHelpName = QStringLiteral("Torvik.hlp");

// Builds depth tables, each nested in the single cell of the one outside it, with one x at the
// centre and every tag closed. Depth 2 gives
// "<html><body><table><tr><td><table><tr><td>x</td></tr></table></td></tr></table></body></html>".
// The rows below expect a refusal from depth 5 up and acceptance at depth 4.
QByteArray NestedTables(int depth)
{
    return "<html><body>" + Repeat("<table><tr><td>", depth) + "x" + Repeat("</td></tr></table>", depth)
           + "</body></html>";
}

// Records the names of files opened or read in the folders it watches.
class OpenWatch {
public:
    // inotify_init1 returns -1 on failure, and watch() then returns false, so initTestCase fails
    // instead of reporting nothing. The queue is non-blocking so take() can drain it and stop at
    // the first empty read rather than wait. Close-on-exec keeps the descriptor out of the shell
    // started in growingFileIsRefused.
    OpenWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~OpenWatch() { ::close(fd_); }
    // Copying is deleted because two copies would close the same descriptor twice.
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool watch(const QString &folder)
    {
        // IN_OPEN and IN_ACCESS report any open or read of an entry in the folder, and also of the
        // folder itself. A watch covers one folder and not its subfolders, so each folder needs
        // its own call.
        return fd_ >= 0 && inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS) >= 0;
    }

    // Names seen since the last call ("." for a folder itself).
    QSet<QString> take()
    {
        QSet<QString> names;
        // The buffer is aligned for inotify_event so the cast at each offset reads an aligned
        // header. The outer loop reads again until the non-blocking read finds the queue empty and
        // returns -1.
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            // Events have variable length: a fixed header followed by len bytes of name padded
            // with NULs. i therefore steps by the header size plus len, not by the size of the
            // struct alone.
            for (ssize_t i = 0; i < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + i);
                // len is 0 for an event on the watched folder itself, which is recorded as ".".
                // Only names are kept, not folders, so the same name seen in tmp and in app counts
                // once.
                names << (event->len ? QString::fromLocal8Bit(event->name) : QStringLiteral("."));
                i += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    // Stays -1 when inotify_init1 failed.
    int fd_;
};

// Receives what the viewer hands to the desktop's browser.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Every URL the desktop handler was asked to open, in order. links() compares it with exactly
    // the two web links.
    QList<QUrl> urls;
public slots:
    // QDesktopServices::setUrlHandler calls this slot by the name "open", so renaming it stops the
    // recording.
    void open(const QUrl &url) { urls << url; }
};

} // namespace

// initTestCase builds the folders and the watch, which every later test shares through tmp, appDir
// and watch. Qt Test runs initTestCase before any other slot. Each test writes its own help file
// over kHelpName before using it.
class TestHelpHostile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every path below is built from tmp, so a folder that failed to be created must stop the
        // run here.
        QVERIFY(tmp.isValid());
        // tmp/app holds the help file under test; tmp holds files that no
        // help file may make the viewer read.
        const QDir root(tmp.path());
        QVERIFY(root.mkpath(QStringLiteral("app")));
        appDir = root.filePath(QStringLiteral("app"));
        // The secret files sit one level above appDir, so any "../" reference in a help file lands
        // on them, and the watch on tmp would report their names.
        for (const char *name : {"secret.txt", "secret.css", "secret.png"})
            WriteFile(root.filePath(QString::fromLatin1(name)), "secret");
        // beside.png is a real picture next to the help file. If the viewer fetched it, the watch
        // would report "beside.png" besides kHelpName. programPicturesAreShown expects a 1×1 image
        // in its place.
        QImage png(4, 4, QImage::Format_RGB32);
        png.fill(Qt::red);
        QVERIFY(png.save(QDir(appDir).filePath(QStringLiteral("beside.png"))));
        // Opening a pipe for reading waits for a writer: reading it would hang.
        QVERIFY(::mkfifo(QFile::encodeName(root.filePath(QStringLiteral("pipe"))).constData(), 0600) == 0);
        // tmp is watched for the secret files and the pipe, appDir for the help file and
        // beside.png.
        QVERIFY(watch.watch(tmp.path()));
        QVERIFY(watch.watch(appDir));
    }

    void hostileFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Any text other than empty must appear in the engine's message box.
        QTest::addColumn<QString>("refusal"); // part of the message; empty: shown

        const QString secret = QDir(tmp.path()).filePath(QStringLiteral("secret.txt"));
        const QByteArray abs = QFile::encodeName(secret);
        // 3000 openings that are never closed, and without rows, far beyond the table nesting
        // limit.
        QTest::newRow("3000 nested tables") << Repeat("<table><td>", 3000) << "vnorené";
        QTest::newRow("100 nested tables") << NestedTables(100) << "vnorené";
        QTest::newRow("20 nested tables") << NestedTables(20) << "vnorené";
        QTest::newRow("5 nested tables") << NestedTables(5) << "vnorené";
        // Rows 5 and 4 bracket the table nesting limit: five levels are refused and four are
        // shown.
        QTest::newRow("4 nested tables") << NestedTables(4) << "";
        // nestingAsQtReadsIt shows that each bare <td> with no table open counts as a table level.
        // Five cells therefore reach the same limit as five tables.
        QTest::newRow("cells without tables") << Repeat("<td>", 5) << "vnorené";
        // 5000 pairs open 10000 elements, far past the 32-element limit tested below.
        QTest::newRow("10000 nested lists") << Repeat("<ul><li>", 5000) << "vnorené";
        QTest::newRow("unclosed links") << Repeat("<link>", 100) << "vnorené";
        // A closing tag written inside a quoted value must not close anything, so all 100 divs
        // stay open and the depth passes 32.
        QTest::newRow("closing tags in attributes")
            << Repeat("<div title=\"</div>\" class='</div>'>", 100) << "vnorené";
        QTest::newRow("closing tags after a no-break space")
            << Repeat(QString::fromUtf8("<div\u00A0a=\"></div>\">").toUtf8(), 100) << "vnorené";
        // Comments are skipped as Qt skips them, so the </div> inside each one closes nothing.
        QTest::newRow("closing tags in comments") << Repeat("<div><!-- </div> -->", 100) << "vnorené";
        QTest::newRow("thousands of style sheets") << Repeat("<style>p{color:red}</style>", 2000) << "štýlov";
        // 17 links to ../secret.css are refused on their count alone. The watch check then also
        // shows that secret.css was never read.
        QTest::newRow("many linked style sheets")
            << Repeat("<link rel=\"stylesheet\" href=\"../secret.css\"></link>", 17) << "štýlov";
        // 4480 copies of at least 16 bytes each come to at least 71,680 bytes, above the
        // 65,536-byte limit.
        QTest::newRow("too large") << Repeat("<p>Pomocník</p>\n", 70 * 1024 / 16) << "veľký";
        // Exactly at the limits, and one above.
        QTest::newRow("32 nested elements") << Repeat("<div>", 31) + "<b>x</b>"
                                            << "";
        QTest::newRow("33 nested elements") << Repeat("<div>", 32) + "<b>x</b>"
                                            << "vnorené";
        // Sixteen style elements are accepted and seventeen are refused.
        QTest::newRow("16 style sheets") << Repeat("<style>p{color:red}</style>", 16) + "<p>x</p>"
                                         << "";
        QTest::newRow("17 style sheets") << Repeat("<style>p{color:red}</style>", 17) + "<p>x</p>"
                                         << "štýlov";
        // 5461 copies of the 12-byte paragraph make 65,532 bytes, and "<br>" brings the total to
        // exactly 65,536. The next row adds one byte. hostileFiles checks both sizes.
        QTest::newRow("64 kB") << Repeat("<p>Slnko</p>", 64 * 1024 / 12) + "<br>"
                               << "";
        QTest::newRow("64 kB and a byte") << Repeat("<p>Slnko</p>", 64 * 1024 / 12) + "<br>x"
                                          << "veľký";
        // Files that made Qt work for seconds or without end.
        for (const auto &file : hostile_help::Freezers())
            QTest::newRow(file.name) << file.content << QString::fromUtf8(file.refusal);
        // /dev/zero never ends and the pipe blocks until a writer opens it. The row expects the
        // page shown with its text, so the viewer must read neither, and the watch would report
        // "pipe".
        QTest::newRow("device pictures") << QByteArray(
            "<p>a</p><img src=\"/dev/zero\"><img src=\"file:///dev/zero\">"
            "<img src=\"../pipe\"><p>b</p>")
                                         << "";
        QTest::newRow("pictures and style sheets beside and above")
            << QByteArray("<html><head><link rel=\"stylesheet\" href=\"../secret.css\">"
                          "<link rel=\"stylesheet\" href=\"file://" + abs + "\">"
                          "<style>@import url(\"../secret.css\");</style></head>"
                          "<body background=\"../secret.png\"><img src=\"beside.png\">"
                          "<img src=\"../secret.png\"><img src=\"" + abs + "\">"
                          "<table background=\"../secret.png\"><tr><td>x</td></tr></table>"
                          "</body></html>")
            << "";
    }
    void hostileFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, refusal);
        // Guards the row data itself: the shown 64 kB row must be exactly 65,536 bytes and the
        // refused one 65,537.
        if (QByteArray(QTest::currentDataTag()).startsWith("64 kB"))
            QCOMPARE(content.size(), refusal.isEmpty() ? 64 * 1024 : 64 * 1024 + 1);
        const QString path = QDir(appDir).filePath(kHelpName);
        WriteFile(path, content);
        // Drains the events caused by writing the file, so only the engine's own reads are counted
        // below.
        watch.take();

        // The engine looks for help files only in appDir.
        platform::ViewerHelpEngine engine({appDir});
        // Collects each message box the engine raises, readable through count() and seen(), so a
        // refusal can be checked.
        ModalAnswerer answerer;
        // Returns whether the file was shown. On a refusal it returns false after the message has
        // been collected.
        const bool shown = engine.request(nullptr, kHelpName, platform::HelpCommand::ForceFile, 0);
        if (shown) {
            // Lay out and paint, so that every picture is asked for.
            engine.viewer()->grab();
            // The 20 ms wait lets events queued by painting run before the watch is read.
            QTest::qWait(20);
        }

        if (refusal.isEmpty()) {
            QVERIFY(shown);
            QCOMPARE(answerer.count(), 0);
            QVERIFY(!engine.viewer()->toPlainText().isEmpty());
        } else {
            QVERIFY(!shown);
            QCOMPARE(answerer.count(), 1);
            // The expected title starts with a space.
            QCOMPARE(answerer.seen()[0].title, QStringLiteral(" Pomocník"));
            QVERIFY2(answerer.seen()[0].text.contains(refusal), qPrintable(answerer.seen()[0].text));
            QVERIFY2(answerer.seen()[0].text.contains(kHelpName), qPrintable(answerer.seen()[0].text));
            // After a refusal the engine reports no displayed file, so nothing from the damaged
            // file is kept.
            QCOMPARE(engine.displayedFile(), QString());
        }
        const QSet<QString> opened = watch.take();
        // The help file may be reported or not at all. A "." for a folder, the secret files, the
        // pipe or beside.png fail the test, and the message lists what was seen.
        QVERIFY2(opened.isEmpty() || opened == QSet<QString>{kHelpName},
                 qPrintable(QStringList(opened.values()).join(u' ')));
        // Quit is sent before the engine goes out of scope at the end of each row.
        engine.request(nullptr, kHelpName, platform::HelpCommand::Quit, 0);
    }

    void hugeSparseFileIsNotRead()
    {
        const QString path = QDir(appDir).filePath(kHelpName);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // resize makes a sparse file: 100 MB in size with no data written, far above the 64 kB
            // limit.
            QVERIFY(file.resize(100 * 1024 * 1024)); // 100 MB of holes
        }
        watch.take();
        platform::ViewerHelpEngine engine({appDir});
        ModalAnswerer answerer;
        // Only the file's size is looked at, so the request fails without a single byte being
        // read.
        QVERIFY(!engine.request(nullptr, kHelpName, platform::HelpCommand::ForceFile, 0));
        QCOMPARE(answerer.count(), 1);
        QVERIFY(answerer.seen()[0].text.contains(QStringLiteral("veľký")));
        // Refused on its size alone, before it is opened.
        QCOMPARE(watch.take(), QSet<QString>());
    }

    void notRegularFiles_data()
    {
        QTest::addColumn<QString>("path");
        // A FIFO, a character device and a folder: the three kinds of non-regular entry the reader
        // must reject.
        QTest::newRow("pipe") << QDir(tmp.path()).filePath(QStringLiteral("pipe"));
        QTest::newRow("device") << QStringLiteral("/dev/zero");
        QTest::newRow("folder") << tmp.path();
    }
    void notRegularFiles()
    {
        // The lookup only hands over regular files, but a file can be
        // swapped between lookup and reading; the reader checks again.
        QFETCH(QString, path);
        QString html = QStringLiteral("left over");
        // The reader clears html on failure, replacing "left over". If it opened the pipe with a
        // plain read-only open before checking, this row would hang.
        QCOMPARE(platform::ReadHelpFile(path, &html), platform::HelpFileProblem::NotRegular);
        QCOMPARE(html, QString());
        // A missing file is Unreadable, which is kept apart from NotRegular.
        QCOMPARE(platform::ReadHelpFile(QDir(tmp.path()).filePath(QStringLiteral("missing")), &html),
                 platform::HelpFileProblem::Unreadable);
    }

    // elements and tables are the deepest nesting reached; styleSheets is a total count. A cell
    // with no table open counts as a table of its own. Unmatched closing tags are ignored, and a
    // closing tag pops back to the nearest open element with its name.
    void nestingAsQtReadsIt_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("tables");
        QTest::addColumn<int>("styleSheets");
        QTest::newRow("plain text") << "no tags at all" << 0 << 0 << 0;
        // A less-than followed by a blank still starts a tag, as "< div >" below also shows.
        QTest::newRow("a lone less-than opens") << "a < b" << 1 << 0 << 0;
        QTest::newRow("closed") << "<p><b>x</b></p><p>y</p>" << 2 << 0 << 0;
        QTest::newRow("empty elements") << "<p><br><img src=x><hr><meta a=b></p>" << 1 << 0 << 0;
        // Paragraphs are not closed by the next <p>, so three unclosed paragraphs nest three deep.
        QTest::newRow("unclosed paragraphs overstate") << "<p>a<p>b<p>c" << 3 << 0 << 0;
        // </div> pops the table and cell with it, so the later <table> starts again at one level.
        QTest::newRow("close to the nearest") << "<div><table><td></div><table>" << 3 << 1 << 0;
        QTest::newRow("close of nothing open") << "<b></i></i></i><i>" << 2 << 0 << 0;
        QTest::newRow("blanks inside tags") << "< div >< / div><div></ div >" << 2 << 0 << 0;
        QTest::newRow("comment") << "<!-- <div><div> --><p>" << 1 << 0 << 0;
        QTest::newRow("unterminated comment") << "<p><!-- <div><div>" << 1 << 0 << 0;
        QTest::newRow("declaration") << "<!DOCTYPE html><html>" << 1 << 0 << 0;
        QTest::newRow("quoted greater-than") << "<a title=\"x>y\"><b>" << 2 << 0 << 0;
        QTest::newRow("quoted close tag") << "<a title='</a>'><b>" << 2 << 0 << 0;
        QTest::newRow("self-closing still counts") << "<div/><div/>" << 2 << 0 << 0;
        QTest::newRow("one table") << "<table><tr><td>x</td></tr></table>" << 3 << 1 << 0;
        QTest::newRow("two tables deep") << "<table><tr><td><table><tr><td>x</td></tr></table></td></tr></table>" << 6
                                         << 2 << 0;
        // Each bare cell opens a new table level, so three cells give three.
        QTest::newRow("cells without a table") << "<td><td><td>" << 3 << 3 << 0;
        QTest::newRow("tables without cells") << "<table><table>" << 2 << 2 << 0;
        QTest::newRow("case") << "<DIV><Div></div></DIV>" << 2 << 0 << 0;
        QTest::newRow("style sheets") << "<STYLE>p{}</style><link rel=stylesheet href=a.css><link/></link><style/>" << 2
                                      << 0 << 4;
        // Tag and attribute words as Qt's reader takes them: character
        // references decoded (but not in single quotes), a quote after a
        // backslash in single quotes, a paragraph separator.
        QTest::newRow("references in tag names") << "<t&#97;ble><tr><t&#x64;><T&#x61;BLE>" << 4 << 2 << 0;
        QTest::newRow("a close tag by reference") << "<table></t&#97;ble><table>" << 1 << 1 << 0;
        // "&amp;" decodes to "t&ble", which is an element but not a table. Its closing tag then
        // closes the real table as well.
        QTest::newRow("a named reference names nothing known") << "<t&amp;ble><table></t&amp;ble>" << 2 << 1 << 0;
        QTest::newRow("a bad reference is read on") << "<t&x>able><table>" << 2 << 1 << 0;
        // The quote after the backslash does not end the value, so "></div>" stays inside it up to
        // the next single quote. That leaves div, a and div open.
        QTest::newRow("a quote after a backslash goes on") << "<div><a title='\\'></div>'><div>" << 3 << 0 << 0;
        QTest::newRow("a paragraph separator before a slash")
            << QString::fromUtf8("<div><\u2029/div><div>") << 2 << 0 << 0;
    }
    void nestingAsQtReadsIt()
    {
        QFETCH(QString, html);
        QFETCH(int, elements);
        QFETCH(int, tables);
        QFETCH(int, styleSheets);
        // The count comes from the text alone; no QTextDocument is built.
        const platform::HtmlNesting got = platform::MeasureHtmlNesting(html);
        QCOMPARE(got.elements, elements);
        QCOMPARE(got.tables, tables);
        QCOMPARE(got.styleSheets, styleSheets);
    }

    // tableRows counts tr; cellColumns sums the span of each td and th. A span that is not a
    // number counts 1, and a huge one is capped. startTags counts every start tag, known or not.
    void workCountedFromTheText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<qint64>("tableRows");
        QTest::addColumn<qint64>("cellColumns");
        QTest::addColumn<qint64>("pictures");
        QTest::addColumn<qint64>("listItems");
        QTest::addColumn<qint64>("styleChars");
        QTest::addColumn<qint64>("startTags");
        QTest::newRow("rows and spans")
            << "<table><tr><td colspan=3><td COLSPAN=\"2\"><th colspan=x><TR><td colspan=99999999>" << 2LL
            << 3LL + 2 + 1 + 20480 << 0LL << 0LL << 0LL << 7LL;
        // The attribute name and value both decode: c&#111;lspan reads as colspan, and "&#53;" as
        // 5.
        QTest::newRow("a span written with references")
            << "<td c&#111;lspan=\"&#53;\">" << 0LL << 5LL << 0LL << 0LL << 0LL << 1LL;
        // In single quotes the reference stays undecoded, so the value is not a number and counts
        // 1.
        QTest::newRow("no references in single quotes")
            << "<td colspan='&#53;'>" << 0LL << 1LL << 0LL << 0LL << 0LL << 1LL;
        // With no blank after the odd tag name, its quote opens no value. The tag ends at the
        // first >, so the td and its span of 5 are read.
        QTest::newRow("no attributes without a blank after the name")
            << "<\"x\"'><td colspan=5>'>" << 0LL << 5LL << 0LL << 0LL << 0LL << 2LL;
        // Of two spans on one cell, the larger one (7) is taken.
        QTest::newRow("the widest of two spans")
            << "<td colspan=7 colspan=2>" << 0LL << 7LL << 0LL << 0LL << 0LL << 1LL;
        QTest::newRow("pictures and list items")
            << "<img><IMG src=x><li><l&#105;>" << 0LL << 0LL << 2LL << 2LL << 0LL << 4LL;
        QTest::newRow("a style sheet") << "<style>p{}</style><b>" << 0LL << 0LL << 0LL << 0LL << 3LL << 2LL;
        // 12 counts the a, the ten characters of the comment and the b. <i> is read as the second
        // start tag.
        QTest::newRow("a style sheet goes on past comments")
            << "<style>a<!-- x -->b<i>c</style>" << 0LL << 0LL << 0LL << 0LL << 12LL << 2LL;
        QTest::newRow("an unclosed style sheet") << "<style>p{}" << 0LL << 0LL << 0LL << 0LL << 3LL << 1LL;
        // Qt lists the next node once more for each tag without a name.
        QTest::newRow("rows after tags without a name")
            << "<table><><><tr><td colspan=2>< ><td></table>" << 3LL << (2LL + 2) * 3 << 0LL << 0LL << 0LL << 7LL;
        QTest::newRow("a table section after tags without a name")
            << "<table><><tbody><tr><tr></tbody><tbody><tr>" << 6LL << 0LL << 0LL << 0LL << 0LL << 7LL;
    }
    void workCountedFromTheText()
    {
        QFETCH(QString, html);
        const platform::HtmlNesting got = platform::MeasureHtmlNesting(html);
        QTEST(got.tableRows, "tableRows");
        QTEST(got.cellColumns, "cellColumns");
        QTEST(got.pictures, "pictures");
        QTEST(got.listItems, "listItems");
        QTEST(got.styleChars, "styleChars");
        QTEST(got.startTags, "startTags");
    }

    void neverLessThanQtMakesOfIt()
    {
        // Tag soup from pieces that trip readers up, read by Qt (without
        // laying it out) and counted here. The table positions counted from
        // the text may only overstate Qt's (they bound Qt's reading before
        // it happens); tables nested deeper than the limit, which Qt also
        // makes of cells without rows, are refused once Qt has read them.
        // clang-format off
        const char *pieces[] = {
            "<table>", "</table>", "<tr>", "</tr>", "<td>", "</td>", "<th>", "<td colspan=3>", "<td rowspan=4>",
            "<t&#100;>", "</t&#100;>", "<t&#97;ble>", "</t&#97;ble>", "<tbody>", "</tbody>", "<thead>", "<tfoot>",
            "<caption>", "<div>", "</div>", "<p>", "</p>", "<b>", "</b>", "<li>", "<ul>", "</ul>", "<a title='\\'>",
            "'>", "<a title=\"x>y\">", "<!-- <table> -->", "<\u2029/table>", "< /td>", "</ td>", "x", " ", "&amp;",
            "<br>", "<img>", "</x&amp;>", "<dl><dt>", "<style>", "</style>", "<td/>", "<tr/>", "<table/>", "<>",
            "< >", "<\u2029>", "<\"\">", "<=>", "</>", "<!>", "<", ">", "\"", "'", "<!--", "-->"};
        // clang-format on
        const QString path = QDir(appDir).filePath(kHelpName);
        // A fixed seed gives the same soup on every run, so a failure can be reproduced from its
        // message.
        QRandomGenerator random(20020621);
        int deep = 0;
        for (int round = 0; round < 3000; ++round) {
            QString html;
            // Each round joins 5 to 124 random pieces.
            const int length = 5 + int(random.bounded(120));
            for (int i = 0; i < length; ++i)
                html += QString::fromUtf8(pieces[random.bounded(int(std::size(pieces)))]);
            QTextDocument document;
            // setHtml only reads the text into frames. Nothing is laid out, so soup that would
            // take long to lay out stays cheap here.
            document.setHtml(html);
            int depth = 0;
            qint64 positions = 0;
            // The walk passes down the number of tables around each frame. It records the deepest,
            // and adds rows × columns for every table Qt made.
            std::function<void(QTextFrame *, int)> walk = [&](QTextFrame *frame, int tables) {
                for (QTextFrame *child : frame->childFrames()) {
                    int inner = tables;
                    if (auto *table = qobject_cast<QTextTable *>(child)) {
                        inner = tables + 1;
                        positions += qint64(table->rows()) * table->columns();
                    }
                    depth = std::max(depth, inner);
                    walk(child, inner);
                }
            };
            walk(document.rootFrame(), 0);
            const platform::HtmlNesting counted = platform::MeasureHtmlNesting(html);
            // The bound must hold for every round: with 2 rows and 3 columns counted, up to (2 +
            // 1) × 3 = 9 positions in Qt's tables are allowed. On failure the message shows both
            // counts and the soup.
            QVERIFY2((counted.tableRows + 1) * counted.cellColumns >= positions,
                     qPrintable(QStringLiteral("%1 rows, %2 columns, %3 positions: ")
                                    .arg(counted.tableRows)
                                    .arg(counted.cellColumns)
                                    .arg(positions)
                                + html));
            // Soup whose tables Qt nests five or more deep must be refused as TooDeep by the
            // reader, using the file path written here.
            if (depth > 4) {
                ++deep;
                WriteFile(path, html.toUtf8());
                QString shown;
                QCOMPARE(platform::ReadHelpFile(path, &shown), platform::HelpFileProblem::TooDeep);
            }
        }
        // At least eleven rounds have to reach that depth, so the TooDeep branch is really
        // exercised.
        QVERIFY(deep > 10); // the soup does nest tables that deep
    }

    void limits_data()
    {
        // Each limit of the check, exactly at it and one above, as the
        // reader decides (without laying anything out).
        using hostile_help::InTables;
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("problem");
        // The problem column is an int, so each expected problem is cast the same way.
        const int none = int(platform::HelpFileProblem::None);
        // Gives rows × columns cells, each closed, in one table.
        auto table = [](int rows, int columns) {
            return "<table>" + Repeat("<tr>" + Repeat("<td></td>", columns) + "</tr>", rows) + "</table>";
        };
        // 16 × 256 = 4096 cells are accepted; 17 × 241 = 4097 are refused.
        QTest::newRow("4,096 cells") << table(16, 256) << none;
        QTest::newRow("4,097 cells") << table(17, 241) << int(platform::HelpFileProblem::TooLargeTables);
        // InTables comes from the support header; the rows show that 511 cells are accepted at
        // this depth and 512 are refused.
        QTest::newRow("511 cells four tables deep")
            << InTables(4, "<table><tr>" + Repeat("<td></td>", 511) + "</tr></table>") << none;
        QTest::newRow("512 cells four tables deep")
            << InTables(4, "<table><tr>" + Repeat("<td></td>", 512) + "</tr></table>")
            << int(platform::HelpFileProblem::TooLargeTables);
        // Every row spans 20480 columns: three such rows are accepted, and a fourth is refused.
        const QByteArray wide = "<tr><td colspan=20480></td></tr>";
        QTest::newRow("3 rows spanning 20,480 columns") << "<table>" + Repeat(wide, 3) + "</table>" << none;
        QTest::newRow("4 rows spanning 20,480 columns")
            << "<table>" + Repeat(wide, 4) + "</table>" << int(platform::HelpFileProblem::TooLargeTables);
        QByteArray sizes;
        for (int i = 1; i <= 64; ++i)
            sizes += "<span style=\"font-size:" + QByteArray::number(i) + "px\">a</span>";
        // Cutting before the last span leaves the sizes 1 to 63 px. The next row keeps all 64
        // sizes.
        QTest::newRow("64 fonts") << sizes.left(sizes.lastIndexOf("<span")) << none;
        QTest::newRow("65 fonts") << sizes << int(platform::HelpFileProblem::TooManyFonts);
        // Images aligned to a side count as floats; 64 are accepted and 65 refused.
        QTest::newRow("64 floats") << Repeat("<img align=right>", 64) << none;
        QTest::newRow("65 floats") << Repeat("<img align=right>", 65) << int(platform::HelpFileProblem::TooManyFloats);
        // Each "<img>" is 5 characters, so 457 make 2285 characters and 458 make 2290.
        QTest::newRow("457 pictures in 2,285 characters") << Repeat("<img>", 457) << none;
        QTest::newRow("458 pictures in 2,290 characters")
            << Repeat("<img>", 458) << int(platform::HelpFileProblem::TooManyPictures);
        QTest::newRow("2,048 list items") << Repeat("<li></li>", 2048) << none;
        QTest::newRow("2,049 list items") << Repeat("<li></li>", 2049) << int(platform::HelpFileProblem::TooLongLists);
        // "p{}" repeated 100 times gives 300 characters of style.
        const QByteArray sheet = "<style>" + Repeat("p{}", 100) + "</style>";
        // The style element plus 3494 b elements make 3495 elements. One more b makes 3496, which
        // is refused.
        QTest::newRow("300 characters of style, 3,495 elements") << sheet + Repeat("<b></b>", 3494) << none;
        QTest::newRow("300 characters of style, 3,496 elements")
            << sheet + Repeat("<b></b>", 3495) << int(platform::HelpFileProblem::TooManyStyleSheets);
        // Each repeat gives a bold a and a plain c, so 510 repeats change format 1020 times over
        // 1020 characters. 512 repeats make 1024 and are refused.
        QTest::newRow("1,020 changes of format in 1,020 characters")
            << "<p>" + Repeat("<b>a</b>c", 510) + "</p>" << none;
        QTest::newRow("1,024 changes of format in 1,024 characters")
            << "<p>" + Repeat("<b>a</b>c", 512) + "</p>" << int(platform::HelpFileProblem::TooComplexParagraphs);
        // 400 repeats make 800 changes, under the limit on their own, but two tables deep the
        // paragraph is refused.
        QTest::newRow("a paragraph a table deep counts twice") << InTables(2, "<p>" + Repeat("<b>a</b>c", 400) + "</p>")
                                                               << int(platform::HelpFileProblem::TooComplexParagraphs);
        QTest::newRow("3.8 million pixels high") << QByteArray("<img src=x height=1900000>") << none;
        QTest::newRow("4 million pixels high")
            << QByteArray("<img src=x height=2000100>") << int(platform::HelpFileProblem::TooTall);
    }
    void limits()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, problem);
        const QString path = QDir(appDir).filePath(kHelpName);
        WriteFile(path, content);
        QString html;
        QCOMPARE(int(platform::ReadHelpFile(path, &html)), problem);
        // html is filled exactly when the file passes and left empty when it is refused.
        QCOMPARE(html.isEmpty(), problem != int(platform::HelpFileProblem::None));
    }

    void growingFileIsRefused()
    {
        // Files under /proc say they are empty, then give any length: read
        // past the limit, such a file is refused, not cut at the limit and
        // shown. A process's command line here: 70 kB of it.
        QProcess process;
        // With -c the argument after the script becomes the shell's $0, so the 70 kB of x land in
        // the process's command line. "read line" keeps the shell waiting on its input.
        process.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QStringLiteral("read line"), QString(70 * 1024, u'x')});
        QVERIFY(process.waitForStarted());
        // cmdline holds the process's arguments, so it reads as more than 70 kB although its size
        // says 0.
        const QString path = QStringLiteral("/proc/%1/cmdline").arg(process.processId());
        // Empty until the new program's arguments are in place.
        const auto started = [&path] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) && !file.read(1).isEmpty();
        };
        // Polls until the first byte can be read, since the file is empty until the new program's
        // arguments are in place.
        QTRY_VERIFY(started());
        // The size reported is 0, so a check of size alone would let the file through.
        QCOMPARE(QFileInfo(path).size(), 0);
        QString html = QStringLiteral("left over");
        QCOMPARE(platform::ReadHelpFile(path, &html), platform::HelpFileProblem::TooLarge);
        QCOMPARE(html, QString());
        // Closing the shell's input ends its read, so it exits and waitForFinished returns.
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished());
    }

    void realFileFitsTheLimits()
    {
        // The help file beside the test program must pass every limit and still contain the
        // "context-1000" text.
        const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(kHelpName);
        QString html;
        QCOMPARE(platform::ReadHelpFile(path, &html), platform::HelpFileProblem::None);
        QVERIFY(html.contains(QStringLiteral("context-1000")));
    }

    void links()
    {
        const QString path = QDir(appDir).filePath(kHelpName);
        // 200 lines between the two anchors make #top and #end different places in the page.
        WriteFile(path, "<html><body><p><a name=\"top\">Top</a></p>" + Repeat("<p>line</p>\n", 200)
                            + "<p><a name=\"end\">End</a></p></body></html>");
        platform::ViewerHelpEngine engine({appDir});
        ModalAnswerer answerer;
        QVERIFY(engine.request(nullptr, kHelpName, platform::HelpCommand::ForceFile, 0));
        QTextBrowser *viewer = engine.viewer();
        const QUrl file = QUrl::fromLocalFile(path);
        const QString text = viewer->toPlainText();

        // Every scheme below is caught here, so a link handed to the desktop
        // by mistake is seen rather than opened.
        UrlRecorder browser;
        // The empty scheme covers links written without one.
        const QStringList schemes{"http", "https", "file", "ftp", "mailto", "qrc", "data", "javascript", ""};
        for (const QString &scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, &browser, "open");
        // Drains the events from loading the page, so the clicks below start from an empty set.
        watch.take();

        // In-file links move within the file.
        emit viewer->anchorClicked(QUrl(QStringLiteral("#end")));
        // An in-file link keeps the viewer on the help file and only adds the fragment.
        QCOMPARE(viewer->source(), QUrl(file.toString() + QStringLiteral("#end")));
        emit viewer->anchorClicked(QUrl(QStringLiteral("Torvik.hlp#top")));
        QCOMPARE(viewer->source().fragment(), QStringLiteral("top"));

        // Web links go to the desktop's browser; the viewer stays put.
        emit viewer->anchorClicked(QUrl(QStringLiteral("https://example.org/a")));
        // The scheme is matched regardless of case; QUrl lowercases it, so it is recorded as http.
        emit viewer->anchorClicked(QUrl(QStringLiteral("HTTP://example.org/b")));
        QCOMPARE(browser.urls, (QList<QUrl>{QUrl(QStringLiteral("https://example.org/a")),
                                            QUrl(QStringLiteral("http://example.org/b"))}));

        // Anything else does nothing.
        for (const char *link :
             {"/etc/passwd", "file:///etc/passwd", "../secret.txt", "beside.png", "ftp://example.org/",
              "mailto:a@example.org", "qrc:/icons/torvik", "data:text/html,<p>x</p>", "javascript:alert(1)"}) {
            // Each link is handled while the viewer stays at #top of the same file with unchanged
            // text.
            emit viewer->anchorClicked(QUrl(QString::fromLatin1(link)));
            QCOMPARE(viewer->source().fragment(), QStringLiteral("top"));
            QCOMPARE(viewer->source().adjusted(QUrl::RemoveFragment), file);
            QCOMPARE(viewer->toPlainText(), text);
        }
        // Only the two web links reached the desktop handler.
        QCOMPARE(browser.urls.size(), 2);
        QCOMPARE(answerer.count(), 0);
        const QSet<QString> opened = watch.take();
        // Moving within the file, and refusing the other links, opens no file at all, not even the
        // help file.
        QVERIFY2(opened.isEmpty(), qPrintable(QStringList(opened.values()).join(u' ')));
        // The handlers are removed so no later test reaches the recorder.
        for (const QString &scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    void programPicturesAreShown()
    {
        const QString path = QDir(appDir).filePath(kHelpName);
        WriteFile(path, "<p><img src=\":/icons/torvik\"><img src=\"qrc:/icons/easter\"></p>");
        platform::ViewerHelpEngine engine({appDir});
        QVERIFY(engine.request(nullptr, kHelpName, platform::HelpCommand::ForceFile, 0));
        // A picture from the program's resources is loaded through the viewer as it is.
        const QVariant icon =
            engine.viewer()->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("qrc:/icons/torvik")));
        QCOMPARE(icon.value<QImage>().size(), QImage(QStringLiteral(":/icons/torvik")).size());
        QVERIFY(icon.value<QImage>().width() > 1);
        const QVariant outside = engine.viewer()->loadResource(
            QTextDocument::ImageResource, QUrl::fromLocalFile(QDir(appDir).filePath(QStringLiteral("beside.png"))));
        // A picture file next to the help file is not loaded; a 1×1 image comes back in its place.
        QCOMPARE(outside.value<QImage>().size(), QSize(1, 1));
    }

    void goesOnAfterARefusal()
    {
        // A refused file closes nothing else; a mended file shows again.
        const QString path = QDir(appDir).filePath(kHelpName);
        platform::ViewerHelpEngine engine({appDir});
        ModalAnswerer answerer;
        WriteFile(path, "<p>good</p>");
        QVERIFY(engine.request(nullptr, kHelpName, platform::HelpCommand::ForceFile, 0));
        WriteFile(path, NestedTables(3000));
        // A Context request on a file that is now too deep is refused just like ForceFile.
        QVERIFY(!engine.request(nullptr, kHelpName, platform::HelpCommand::Context, 1000));
        // The refusal also drops the good file that was shown before it.
        QCOMPARE(engine.displayedFile(), QString());
        WriteFile(path, "<p>mended</p>");
        QVERIFY(engine.request(nullptr, kHelpName, platform::HelpCommand::ForceFile, 0));
        QCOMPARE(engine.viewer()->toPlainText(), QStringLiteral("mended"));
        // Three requests raise one message, for the refusal only.
        QCOMPARE(answerer.count(), 1);
    }

private:
    // Holds app/ and the files no help file may make the viewer read.
    QTemporaryDir tmp;
    QString appDir;
    // Shared by all tests; each test drains it with take() before the step it checks.
    OpenWatch watch;
};

PLATFORM_TEST_MAIN(TestHelpHostile)
#include "tst_help_hostile.moc"
