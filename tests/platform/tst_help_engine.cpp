// The built-in help engine with the real help file: where it looks, what it
// refuses, the viewer for force-file, context and quit, and its own report of
// a missing file.
#include "platform/application.h"
#include "platform/help_engine.h"
#include "support/platform_testing.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using platform_testing::ModalAnswerer;
using platform_testing::WriteFile;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class EnvironmentScope {
public:
    // Records whether the variable was set and its old bytes before overwriting it, since qgetenv
    // alone returns an empty value both for an unset variable and for one set to empty; the new
    // value is stored in the local 8-bit encoding.
    EnvironmentScope(const char *name, const QString &value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    // Puts the old bytes back only if the variable existed; otherwise unsets it, so a variable
    // that was absent does not come back as an empty one. Scopes in one block are undone in
    // reverse order of creation.
    ~EnvironmentScope()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the caller's string must outlive the scope; the string literals
    // passed here do.
    const char *name_;
    bool had_;
    QByteArray old_;
};

// Counts visible top-level windows that contain a QTextBrowser named "helpViewer"; a viewer hidden
// by quit counts zero, and a second window opened by a repeated request would make it two.
int VisibleViewers()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->findChild<QTextBrowser *>(QStringLiteral("helpViewer")) && w->isVisible())
            ++n;
    return n;
}

} // namespace

class TestHelpEngine : public QObject {
    Q_OBJECT

private slots:
    // Builds the shared tree once: app with a sub folder, data with a directory named Folder.hlp,
    // and secret.hlp in the root above both. The search list is app then data, and that order
    // decides the first data row of findHelpFile.
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        // tmp/app: the program's folder; tmp/data: the installed data folder.
        const QDir root(tmp.path());
        // The sub folder gets its own Torvik.hlp so the sub-folder row expects a miss even though
        // that file exists.
        QVERIFY(root.mkpath(QStringLiteral("app/sub")));
        QVERIFY(root.mkpath(QStringLiteral("data/Folder.hlp")));
        WriteFile(root.filePath(QStringLiteral("app/Torvik.hlp")), "<p>app</p>");
        WriteFile(root.filePath(QStringLiteral("app/sub/Torvik.hlp")), "<p>sub</p>");
        WriteFile(root.filePath(QStringLiteral("data/Torvik.hlp")), "<p>data</p>");
        WriteFile(root.filePath(QStringLiteral("data/Other.hlp")), "<p>other</p>");
        // Lies outside both search folders; the rows with a parent folder or an absolute path
        // reach it only if the search escapes them.
        WriteFile(root.filePath(QStringLiteral("secret.hlp")), "<p>secret</p>");
        folders = {root.filePath(QStringLiteral("app")), root.filePath(QStringLiteral("data"))};
    }

    void defaultFolders()
    {
        // The standard data folders come from the environment, so the list
        // below is all there is: nothing else, and no path fixed at build time.
        // The last data folder repeats the installation's, which is listed once.
        const QDir root(tmp.path());
        // Only xdg-b gets a torvik folder with a file; xdg-home and xdg-a are never created, yet
        // the expected list names them, so the defaults are not filtered on existence.
        QVERIFY(root.mkpath(QStringLiteral("xdg-b/torvik")));
        WriteFile(root.filePath(QStringLiteral("xdg-b/torvik/Xdg.hlp")), "<p>xdg</p>");
        const QString appDir = QCoreApplication::applicationDirPath();
        const QString installed = QDir::cleanPath(appDir + QStringLiteral("/../share/torvik"));
        EnvironmentScope home("XDG_DATA_HOME", root.filePath(QStringLiteral("xdg-home")));
        // Three entries joined by colons; the last one plus /torvik cleans to the same path as
        // installed, and the expected list holds that path once, in second place.
        EnvironmentScope dirs("XDG_DATA_DIRS", root.filePath(QStringLiteral("xdg-a")) + QLatin1Char(':')
                                                   + root.filePath(QStringLiteral("xdg-b")) + QLatin1Char(':')
                                                   + QDir::cleanPath(appDir + QStringLiteral("/../share")));

        const QStringList defaults = platform::DefaultHelpFolders();
        QCOMPARE(defaults, (QStringList{appDir, installed, root.filePath(QStringLiteral("xdg-home/torvik")),
                                        root.filePath(QStringLiteral("xdg-a/torvik")),
                                        root.filePath(QStringLiteral("xdg-b/torvik"))}));
        // The build puts the real file next to this program.
        QCOMPARE(platform::FindHelpFile(QStringLiteral("Torvik.hlp"), defaults),
                 QDir(appDir).filePath(QStringLiteral("Torvik.hlp")));
        // Xdg.hlp exists only in the last default folder, so this shows the search walks the whole
        // list.
        QCOMPARE(platform::FindHelpFile(QStringLiteral("Xdg.hlp"), defaults),
                 root.filePath(QStringLiteral("xdg-b/torvik/Xdg.hlp")));
    }

    void findHelpFile_data()
    {
        QTest::addColumn<QString>("name");
        // An empty found value makes the expected result a null QString rather than a path.
        QTest::addColumn<QString>("found"); // relative to tmp; empty: not found
        // clang-format off
        QTest::newRow("program folder first") << "Torvik.hlp" << "app/Torvik.hlp";
        // Other.hlp exists only in data, so the program folder is searched first but is not the
        // only one.
        QTest::newRow("then the data folder") << "Other.hlp" << "data/Other.hlp";
        QTest::newRow("missing") << "Missing.hlp" << "";
        // Folder.hlp in data is a directory, and the expected miss shows that a name matching a
        // directory is not returned.
        QTest::newRow("a folder is no file") << "Folder.hlp" << "";
        QTest::newRow("parent folder") << "../secret.hlp" << "";
        QTest::newRow("dot-dot") << ".." << "";
        QTest::newRow("dot") << "." << "";
        QTest::newRow("sub-folder") << "sub/Torvik.hlp" << "";
        // Expected empty whether the backslash is read as a separator or as part of the name: no
        // file of either kind exists.
        QTest::newRow("backslash") << "sub\\Torvik.hlp" << "";
        // An absolute path to an existing file outside the search folders is still expected to
        // miss.
        QTest::newRow("absolute path") << QDir(tmp.path()).filePath(QStringLiteral("secret.hlp")) << "";
        QTest::newRow("system file") << "/etc/passwd" << "";
        QTest::newRow("empty") << "" << "";
        // clang-format on
    }
    void findHelpFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, found);
        // Misses compare against QString(), so a returned empty but non-null string would fail the
        // comparison.
        const QString expected = found.isEmpty() ? QString() : QDir(tmp.path()).filePath(found);
        QCOMPARE(platform::FindHelpFile(name, folders), expected);
    }

    void refusedOrMissingIsReported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("command");
        QTest::newRow("missing, force file") << "Missing.hlp" << int(platform::HelpCommand::ForceFile);
        QTest::newRow("missing, context") << "Missing.hlp" << int(platform::HelpCommand::Context);
        QTest::newRow("parent folder") << "../secret.hlp" << int(platform::HelpCommand::ForceFile);
        QTest::newRow("system file") << "/etc/passwd" << int(platform::HelpCommand::ForceFile);
        QTest::newRow("sub-folder") << "sub/Torvik.hlp" << int(platform::HelpCommand::ForceFile);
    }
    void refusedOrMissingIsReported()
    {
        QFETCH(QString, name);
        QFETCH(int, command);
        // A fresh engine on the fixture folders for each row; the context number 1000 matters only
        // for the Context row.
        platform::ViewerHelpEngine engine(folders);
        ModalAnswerer answerer;
        // With a null owner the request must fail; the ModalAnswerer answers and records the one
        // message box it shows.
        QVERIFY(!engine.request(nullptr, name, platform::HelpCommand(command), 1000));
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.seen()[0].title, QStringLiteral(" Pomocník"));
        // The report must quote the name exactly as requested; on failure the whole message text
        // is printed.
        QVERIFY2(answerer.seen()[0].text.contains(name), qPrintable(answerer.seen()[0].text));
        QCOMPARE(engine.displayedFile(), QString());
        QCOMPARE(VisibleViewers(), 0);

        // The quit request at the end of a run never reports anything.
        QVERIFY(engine.request(nullptr, name, platform::HelpCommand::Quit, 0));
        // Quit returns true even for a refused name and adds no second box, so the count stays
        // one.
        QCOMPARE(answerer.count(), 1);
    }

    void unusableEntryIsReportedWithItsReason_data()
    {
        // An entry named like the help file that cannot be shown is reported
        // with what is wrong with it, not as missing; a usable file in a
        // later folder is shown instead.
        QTest::addColumn<QString>("kind");
        // Empty means the file is expected on display; otherwise it is the text that follows the
        // fixed prefix of the report.
        QTest::addColumn<QString>("message"); // empty: shown
        QTest::newRow("a folder") << "folder" << QString("„Torvik.hlp“ nie je obyčajný súbor.");
        QTest::newRow("a pipe") << "pipe" << QString("„Torvik.hlp“ nie je obyčajný súbor.");
        QTest::newRow("an unreadable file") << "unreadable" << QString("„Torvik.hlp“ sa nedá prečítať.");
        QTest::newRow("a link to /etc/passwd")
            << "link /etc/passwd" << QString("„Torvik.hlp“ je odkaz na súbor mimo svojho priečinka.");
        QTest::newRow("a link to the folder above")
            << "link ../secret.hlp" << QString("„Torvik.hlp“ je odkaz na súbor mimo svojho priečinka.");
        QTest::newRow("a link leading nowhere") << "link missing.hlp" << QString("„Torvik.hlp“ sa nedá prečítať.");
        // A relative link to sub/real.hlp, which stays inside the app folder.
        QTest::newRow("a link within the folder") << "link inside" << QString();
        QTest::newRow("UTF-16 with a byte order mark")
            << "utf-16" << QString("„Torvik.hlp“ nie je text v kódovaní UTF-8.");
        QTest::newRow("UTF-16 without one") << "utf-16 bare" << QString("„Torvik.hlp“ nie je text v kódovaní UTF-8.");
        // Every second byte of this file is zero, since each ASCII character becomes one UTF-16
        // code unit.
        QTest::newRow("UTF-16 of plain ASCII, without one")
            << "utf-16 ascii" << QString("„Torvik.hlp“ nie je text v kódovaní UTF-8.");
        QTest::newRow("ISO 8859-2") << "latin-2" << QString("„Torvik.hlp“ nie je text v kódovaní UTF-8.");
        QTest::newRow("a usable file further on") << "folder, then data" << QString();
        QTest::newRow("a link out of the folder, then a usable file") << "link out, then data" << QString();
    }
    // Each row builds its own tree with the entry at app/Torvik.hlp; the search starts with app
    // alone, and only the rows ending in "then data" append a data folder holding a usable file.
    void unusableEntryIsReportedWithItsReason()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // A separate temporary folder per row, so no entry from one row is left for the next.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // Searchable by anyone, for the unreadable file's check as root.
        QVERIFY(QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                       | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                       | QFileDevice::ExeOther));
        const QDir dir(root.path());
        QVERIFY(dir.mkpath(QStringLiteral("app/sub")) && dir.mkpath(QStringLiteral("data")));
        // The app folder is opened to others as well, for the same run as root under another user
        // id.
        QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("app")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOther | QFileDevice::ExeOther));
        WriteFile(dir.filePath(QStringLiteral("secret.hlp")), "<p>secret</p>");
        WriteFile(dir.filePath(QStringLiteral("app/sub/real.hlp")), "<p>inside</p>");
        const QString entry = dir.filePath(QStringLiteral("app/Torvik.hlp"));
        // The encoded form of the entry path, for the C call that creates the pipe.
        const QByteArray name = QFile::encodeName(entry);
        const QString html = QStringLiteral("<p>Pomocník – Slnko</p>");
        QStringList searched{dir.filePath(QStringLiteral("app"))};
        bool asNobody = false;
        if (kind == "folder") {
            QVERIFY(dir.mkpath(QStringLiteral("app/Torvik.hlp")));
        } else if (kind == "folder, then data") {
            QVERIFY(dir.mkpath(QStringLiteral("app/Torvik.hlp")));
            WriteFile(dir.filePath(QStringLiteral("data/Torvik.hlp")), "<p>data</p>");
            searched << dir.filePath(QStringLiteral("data"));
        } else if (kind == "link out, then data") {
            // An absolute link pointing outside the folder, followed by a good file in data: the
            // shown text must come from data.
            QVERIFY(QFile::link(QStringLiteral("/etc/passwd"), entry));
            WriteFile(dir.filePath(QStringLiteral("data/Torvik.hlp")), "<p>data</p>");
            searched << dir.filePath(QStringLiteral("data"));
        } else if (kind == "pipe") {
            // A named pipe with mode 0644; a read from it would wait for a writer, so it has to be
            // rejected as no ordinary file.
            QVERIFY(::mkfifo(name.constData(), 0644) == 0);
        } else if (kind == "unreadable") {
            WriteFile(entry, "<p>app</p>");
            // Leaves only the owner's write permission, so the owner cannot read the file.
            QVERIFY(QFile::setPermissions(entry, QFileDevice::WriteOwner));
            asNobody = ::geteuid() == 0; // root reads any file
        } else if (kind.startsWith("link ")) {
            // mid(5) strips "link " and keeps the target; relative targets resolve from the app
            // folder, so "../secret.hlp" reaches the root's file and "missing.hlp" reaches
            // nothing.
            const QString target = kind == "link inside" ? QStringLiteral("sub/real.hlp") : kind.mid(5);
            QVERIFY(QFile::link(target, entry));
        } else if (kind == "utf-16") {
            QByteArray bytes("\xff\xfe");
            // The bytes after the mark are the QString's raw code units, two bytes for each of its
            // size() units.
            bytes += QByteArray(reinterpret_cast<const char *>(html.utf16()), html.size() * 2);
            WriteFile(entry, bytes);
        } else if (kind == "utf-16 bare") {
            WriteFile(entry, QByteArray(reinterpret_cast<const char *>(html.utf16()), html.size() * 2));
        } else if (kind == "utf-16 ascii") {
            const QString ascii = QStringLiteral("<p>Slnko</p>");
            WriteFile(entry, QByteArray(reinterpret_cast<const char *>(ascii.utf16()), ascii.size() * 2));
        } else if (kind == "latin-2") {
            // The literal is split after each escape because a hex escape swallows any hex digits
            // that follow, as the "c" of the last piece would be.
            WriteFile(entry,
                      "<p>Pomocn\xed"
                      "k \x96 Slnko v\xfd"
                      "chod</p>");
        }

        platform::ViewerHelpEngine engine(searched);
        ModalAnswerer answerer;
        // The effective user id is changed to 65534 around the request alone and set back to 0
        // right after, so the checks and the cleanup run as before.
        if (asNobody)
            QVERIFY(::seteuid(65534) == 0);
        const bool shown = engine.request(nullptr, QStringLiteral("Torvik.hlp"), platform::HelpCommand::ForceFile, 0);
        if (asNobody)
            QVERIFY(::seteuid(0) == 0);
        if (message.isEmpty()) {
            QVERIFY(shown);
            QCOMPARE(answerer.count(), 0);
            // The viewer holds the file's paragraph without markup: "inside" for the in-folder
            // link, "data" for the rows that fall through to the second folder.
            QCOMPARE(engine.viewer()->toPlainText(), kind == "link inside" ? QString("inside") : QString("data"));
            // Nothing from the linked system file may appear on screen.
            QVERIFY(!engine.viewer()->toPlainText().contains("root:"));
        } else {
            QVERIFY(!shown);
            QCOMPARE(answerer.count(), 1);
            // The whole report is the fixed prefix followed by the row's message.
            QCOMPARE(answerer.seen()[0].text, QStringLiteral("Súbor pomocníka ") + message);
            QCOMPARE(engine.displayedFile(), QString());
        }
        // Closes any viewer the row opened; the result is not checked.
        engine.request(nullptr, QStringLiteral("Torvik.hlp"), platform::HelpCommand::Quit, 0);
    }

    void forceFileContextQuit()
    {
        // Relies on the real help file placed beside the test program, as defaultFolders checks.
        platform::ViewerHelpEngine engine; // the default folders: the real file
        const QString file = QStringLiteral("Torvik.hlp");
        ModalAnswerer answerer;

        QVERIFY(engine.request(nullptr, file, platform::HelpCommand::ForceFile, 0));
        QTextBrowser *viewer = engine.viewer();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QVERIFY(!viewer->isModal());
        QCOMPARE(engine.displayedFile(), QDir(QCoreApplication::applicationDirPath()).filePath(file));
        QCOMPARE(viewer->window()->windowTitle(), QStringLiteral(" Torvik – pomocník"));
        // Read as UTF-8 HTML, whatever the suffix.
        const QString text = viewer->toPlainText();
        QVERIFY(text.contains(QStringLiteral("Vypočítať")));
        QVERIFY(text.contains(QStringLiteral("35.0")));
        QVERIFY(text.contains(QStringLiteral("1600")));
        // Markup must not survive as text, so the file was parsed as HTML.
        QVERIFY(!text.contains(QStringLiteral("<h1>")));
        QCOMPARE(viewer->verticalScrollBar()->value(), 0);

        // The topic with context number 1000 lies further down.
        QVERIFY(engine.request(nullptr, file, platform::HelpCommand::Context, 1000));
        // A context request moves the viewer to the fragment "context-" plus the number; the
        // scroll is retried because it may need more turns of the event loop.
        QCOMPARE(viewer->source().fragment(), QStringLiteral("context-1000"));
        QTRY_VERIFY(viewer->verticalScrollBar()->value() > 0);
        // Kept to show that the next force-file leaves the scroll position where the topic put it.
        const int topicScroll = viewer->verticalScrollBar()->value();

        // Force-file while the file is on display: nothing more happens.
        QVERIFY(engine.request(nullptr, file, platform::HelpCommand::ForceFile, 0));
        // The same viewer object is reused and only one window is visible.
        QCOMPARE(engine.viewer(), viewer);
        QCOMPARE(VisibleViewers(), 1);
        QCOMPARE(viewer->verticalScrollBar()->value(), topicScroll);

        QCOMPARE(answerer.count(), 0);

        QVERIFY(engine.request(nullptr, file, platform::HelpCommand::Quit, 0));
        // Quit hides the viewer and clears the displayed file, but the viewer object is still
        // there to reopen.
        QVERIFY(!viewer->isVisible());
        QCOMPARE(engine.displayedFile(), QString());

        // After quit, force-file opens it again at the top.
        QVERIFY(engine.request(nullptr, file, platform::HelpCommand::ForceFile, 0));
        QVERIFY(viewer->isVisible());
        // An empty fragment means the reopened file starts at its top, not at the last topic.
        QCOMPARE(viewer->source().fragment(), QString());
        QCOMPARE(VisibleViewers(), 1);
        engine.request(nullptr, file, platform::HelpCommand::Quit, 0);
    }

    void unknownTopicIsReported()
    {
        platform::ViewerHelpEngine engine;
        ModalAnswerer answerer;
        // Context 4711 fails and its report names the missing fragment, yet the file stays on
        // display at scroll position 0.
        QVERIFY(!engine.request(nullptr, QStringLiteral("Torvik.hlp"), platform::HelpCommand::Context, 4711));
        QCOMPARE(answerer.count(), 1);
        QVERIFY(answerer.seen()[0].text.contains(QStringLiteral("context-4711")));
        // The file is still shown, at its top.
        QVERIFY(engine.viewer() && engine.viewer()->isVisible());
        QCOMPARE(engine.viewer()->verticalScrollBar()->value(), 0);
    }

    void emptyFileIsReported()
    {
        const QDir root(tmp.path());
        // A zero-byte file is an ordinary, readable file and is still reported and not shown.
        WriteFile(root.filePath(QStringLiteral("app/Empty.hlp")), QByteArray());
        platform::ViewerHelpEngine engine(folders);
        ModalAnswerer answerer;
        QVERIFY(!engine.request(nullptr, QStringLiteral("Empty.hlp"), platform::HelpCommand::ForceFile, 0));
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(engine.displayedFile(), QString());
    }

    void throughTheApplication()
    {
        // The application's own engine, named help file and owner.
        platform::Application *app = &platform::App();
        // The application's engine must be a ViewerHelpEngine; the static_cast below depends on
        // this check.
        QVERIFY(dynamic_cast<platform::ViewerHelpEngine *>(app->helpEngine()));
        QWidget owner;
        // The stack-allocated owner is unset again at the end, before it goes out of scope.
        app->setMainWindow(&owner);
        app->setHelpFile(QStringLiteral("Torvik.hlp"));
        auto *engine = static_cast<platform::ViewerHelpEngine *>(app->helpEngine());

        // The application passes the name set with setHelpFile to its engine, so this force-file
        // shows the real file.
        QVERIFY(app->helpCommand(platform::HelpCommand::ForceFile, 0));
        QVERIFY(!engine->displayedFile().isEmpty());
        QVERIFY(app->helpCommand(platform::HelpCommand::Quit, 0));
        QCOMPARE(engine->displayedFile(), QString());

        app->setHelpFile(QStringLiteral("Missing.hlp"));
        ModalAnswerer answerer;
        // With a missing name the command fails and shows exactly one report.
        QVERIFY(!app->helpCommand(platform::HelpCommand::ForceFile, 0));
        QCOMPARE(answerer.count(), 1);
        app->setMainWindow(nullptr);
    }

private:
    // Lives for the whole test case, so the fixture from initTestCase stays until the last test;
    // folders holds app then data.
    QTemporaryDir tmp;
    QStringList folders;
};

PLATFORM_TEST_MAIN(TestHelpEngine)
#include "tst_help_engine.moc"
