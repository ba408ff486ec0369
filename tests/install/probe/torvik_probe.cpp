// A Qt generic plug-in that checks an installed Torvik from the inside, as a
// user would meet it: F1 in the main window (the help at its default topic),
// then F1 on the highlighted "Pomocník" in the open menu (topic 1000).
//
// The program itself has no test hooks: Qt loads this plug-in into it when
// started with QT_PLUGIN_PATH=<this folder's parent> and
// QT_QPA_GENERIC_PLUGINS=torvikprobe. It prints what it saw on standard
// output, one "key: value" line each, then closes the main window so that the
// program ends as after a user's close. Any message box the program shows is
// printed as "message: <text>" and answered.
#include <QAction>
#include <QApplication>
#include <QGenericPlugin>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kGiveUpMs = 30000; // a hang is a failure, not a stuck test run

void Print(const char *key, const QString &value)
{
    std::printf("%s: %s\n", key, value.toUtf8().constData());
    std::fflush(stdout);
}

// The visible widget of class T (and name `name`, if given) that is a
// top-level window or lies in one.
template <typename T>
T *TopLevel(const char *name = nullptr)
{
    const QString wanted = name ? QString::fromLatin1(name) : QString();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (auto *t = qobject_cast<T *>(w); t && (wanted.isEmpty() || w->objectName() == wanted))
            return t;
        for (T *t : w->findChildren<T *>(wanted))
            if (t->isVisible())
                return t;
    }
    return nullptr;
}

// The text of the block that holds the anchor `name`; empty when none does.
QString AnchorBlockText(const QTextDocument *document, const QString &name)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(name))
                return block.text();
    return QString();
}

class Probe : public QObject {
public:
    Probe()
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, &Probe::run);
        QTimer::singleShot(kGiveUpMs, this, [] {
            Print("failure", QStringLiteral("gave up after %1 ms").arg(kGiveUpMs));
            std::_Exit(3);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *box = qobject_cast<QMessageBox *>(watched)) {
                Print("message", box->text().replace(QLatin1Char('\n'), QLatin1Char(' ')));
                QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
            }
        return false;
    }

private:
    void run()
    {
        Print("application-name", QCoreApplication::applicationName());
        Print("desktop-file-name", QGuiApplication::desktopFileName());

        auto *main = TopLevel<QMainWindow>();
        if (!main)
            return fail("no visible main window");
        if (!QTest::qWaitForWindowExposed(main))
            return fail("the main window is not exposed");

        // F1 in the main window: the help file at its default topic.
        QTest::keyClick(main, Qt::Key_F1);
        showViewer("default-topic");

        // F1 on the highlighted "Pomocník" of the open menu "Pomoc": topic 1000.
        auto *item = main->findChild<QAction *>(QStringLiteral("mnuNapoveda"));
        auto *menu = main->findChild<QMenu *>(QStringLiteral("mnuPomoc"));
        if (!item || !menu)
            return fail("no menu item mnuNapoveda in a menu mnuPomoc");
        main->activateWindow();
        main->menuBar()->setActiveAction(menu->menuAction());
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
            return fail("the menu Pomoc does not open");
        menu->setActiveAction(item);
        QTest::keyClick(menu, Qt::Key_F1);
        showViewer("topic-1000");

        Print("done", QStringLiteral("closing the main window"));
        main->close();
    }

    // Prints what the help viewer shows: its file (with the topic's anchor,
    // if any), its title, whether it is scrolled away from the top, and the
    // heading at the anchor.
    void showViewer(const char *key)
    {
        auto *viewer = TopLevel<QTextBrowser>("helpViewer");
        if (!viewer)
            return Print(key, QStringLiteral("<no help viewer>"));
        const QUrl source = viewer->source();
        QString shown = source.toLocalFile();
        if (source.hasFragment())
            shown += QLatin1Char('#') + source.fragment();
        Print(key, shown);
        Print("title", viewer->documentTitle());
        Print("scrolled", viewer->verticalScrollBar()->value() > 0 ? QStringLiteral("yes") : QStringLiteral("no"));
        if (source.hasFragment())
            Print("heading", AnchorBlockText(viewer->document(), source.fragment()));
    }

    void fail(const char *why)
    {
        Print("failure", QString::fromUtf8(why));
        std::_Exit(3);
    }
};

} // namespace

class TorvikProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "torvik_probe.json")

public:
    QObject *create(const QString &key, const QString &) override
    {
        return key.compare(QLatin1String("torvikprobe"), Qt::CaseInsensitive) == 0 ? new Probe : nullptr;
    }
};

#include "torvik_probe.moc"
