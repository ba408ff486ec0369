// F1 and the help requests: the main window's F1 item from the main window
// and from a map window, menu help for a highlighted item with a context
// number, nothing while a modal window is open, and the quit request when the
// main window's closing ends the run.
#include "platform/application.h"
#include "support/platform_testing.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

using platform_testing::HelpEngineScope;
using platform_testing::HelpRequest;

namespace {

class MainWindow : public QMainWindow {
public:
    MainWindow()
    {
        setWindowTitle(QStringLiteral(" Torvik"));
        edit = new QLineEdit(this);
        setCentralWidget(edit);
        mnuSubor = menuBar()->addMenu(QStringLiteral("&Súbor"));
        mnuSubor->addAction(QStringLiteral("Mapa &Slovenska"));
        mnuPomoc = menuBar()->addMenu(QStringLiteral("&Pomoc"));
        mnuNapoveda = mnuPomoc->addAction(QStringLiteral("&Pomocník"));
        mnuNapoveda->setShortcut(QKeySequence(Qt::Key_F1));
        // The Pomocník item carries help context 1000, which f1InOpenMenu expects when this item
        // is highlighted as F1 is pressed.
        platform::SetHelpContext(mnuNapoveda, 1000);
        mnuZakladnePojmy = mnuPomoc->addAction(QStringLiteral("&Základné pojmy"));
        // The F1 item's own action: a ForceFile request with number 0, which is the request
        // forceFile() describes.
        connect(mnuNapoveda, &QAction::triggered, this,
                [] { platform::App().helpCommand(platform::HelpCommand::ForceFile, 0); });
    }
    QLineEdit *edit;
    QMenu *mnuSubor;
    QMenu *mnuPomoc;
    QAction *mnuNapoveda;
    QAction *mnuZakladnePojmy;
};

} // namespace

class TestHelpKeys : public QObject {
    Q_OBJECT

private slots:
    // Each test starts with a new help engine scope, the main window registered with the
    // application, active and with keyboard focus in its edit, and a map window that is built but
    // hidden; tests that need the map window show it themselves.
    void init()
    {
        platform::App().setHelpFile(QStringLiteral("Torvik.hlp"));
        help = std::make_unique<HelpEngineScope>();
        main = std::make_unique<MainWindow>();
        main->resize(300, 200);
        platform::App().setMainWindow(main.get());
        main->show();
        main->activateWindow(); // no window manager under Xvfb
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        main->edit->setFocus();
        map = std::make_unique<QWidget>();
        map->setWindowTitle(QStringLiteral(" Mapa Slovenska"));
        new QLabel(QStringLiteral("mapa"), map.get());
        map->resize(200, 100);
    }
    // Windows go before the help scope, the reverse of the order init made them in.
    void cleanup()
    {
        map.reset();
        main.reset();
        help.reset();
    }

    void helpContextProperty()
    {
        QAction action;
        // An action with no context set reports 0, and so does nullptr.
        QCOMPARE(platform::HelpContext(&action), 0);
        platform::SetHelpContext(&action, 1000);
        QCOMPARE(platform::HelpContext(&action), 1000);
        // What a .ui file's dynamic property sets.
        action.setProperty("helpContext", 42);
        // A later setProperty replaces the 1000: HelpContext now gives 42.
        QCOMPARE(platform::HelpContext(&action), 42);
        QCOMPARE(platform::HelpContext(nullptr), 0);
    }

    void f1InMainWindow()
    {
        // F1 in the main window's edit runs the F1 item and yields one ForceFile request owned by
        // the main window.
        QTest::keyClick(main->edit, Qt::Key_F1);
        QCOMPARE(requests(), forceFile());
    }

    void f1InMapWindow()
    {
        map->show();
        map->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(map.get()));
        // The map window is a separate top-level window, yet F1 there still yields the main
        // window's ForceFile request.
        QTest::keyClick(map.get(), Qt::Key_F1);
        QCOMPARE(requests(), forceFile());
    }

    void f1InOpenMenu_data()
    {
        QTest::addColumn<bool>("contextItem");
        QTest::addColumn<int>("shortcutContext");
        QTest::addColumn<QVector<HelpRequest>>("expected");
        const QVector<HelpRequest> context{
            {nullptr, QStringLiteral("Torvik.hlp"), platform::HelpCommand::Context, 1000}};
        // Each case runs with the action's default window shortcut and again with an
        // application-wide shortcut.
        for (int sc : {int(Qt::WindowShortcut), int(Qt::ApplicationShortcut)}) {
            const QByteArray suffix = sc == Qt::WindowShortcut ? " (window shortcut)" : " (application shortcut)";
            QTest::newRow("Pomocník highlighted: context 1000" + suffix) << true << sc << context;
            QTest::newRow("item without context: the F1 item runs" + suffix) << false << sc << forceFile();
        }
    }
    void f1InOpenMenu()
    {
        QFETCH(bool, contextItem);
        QFETCH(int, shortcutContext);
        QFETCH(QVector<HelpRequest>, expected);
        main->mnuNapoveda->setShortcutContext(Qt::ShortcutContext(shortcutContext));
        // The rows carry no usable owner, so every expected request is given the current main
        // window here.
        for (HelpRequest &r : expected)
            r.owner = main.get();

        // Opening Pomoc from the menu bar makes it the active popup, so the F1 click below goes to
        // the open menu.
        main->menuBar()->setActiveAction(main->mnuPomoc->menuAction());
        QTRY_VERIFY(main->mnuPomoc->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), main->mnuPomoc);
        // The highlighted item decides the outcome: Pomocník (context 1000) yields a Context
        // request with 1000, while Základné pojmy has no context, so the F1 item's ForceFile runs
        // instead.
        main->mnuPomoc->setActiveAction(contextItem ? main->mnuNapoveda : main->mnuZakladnePojmy);

        QTest::keyClick(main->mnuPomoc, Qt::Key_F1);
        QCOMPARE(help->engine.requests, expected);
        // The menu closes after F1. QTRY polls because the popup may close later.
        QTRY_VERIFY(!main->mnuPomoc->isVisible());
    }

    void f1WhileModal_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("shortcutContext");
        QTest::newRow("in the dialog") << "dialog" << int(Qt::WindowShortcut);
        QTest::newRow("in the dialog, application shortcut") << "dialog" << int(Qt::ApplicationShortcut);
        QTest::newRow("sent to the main window") << "main" << int(Qt::WindowShortcut);
        QTest::newRow("sent to the main window, application shortcut") << "main" << int(Qt::ApplicationShortcut);
        QTest::newRow("sent to a map window") << "map" << int(Qt::WindowShortcut);
    }
    void f1WhileModal()
    {
        QFETCH(QString, where);
        QFETCH(int, shortcutContext);
        main->mnuNapoveda->setShortcutContext(Qt::ShortcutContext(shortcutContext));
        map->show();
        QVERIFY(QTest::qWaitForWindowExposed(map.get()));

        // exec() runs the dialog's own event loop, so the key press is queued with a zero-delay
        // timer and then runs inside that loop.
        QDialog dialog(main.get());
        dialog.setWindowTitle(QStringLiteral(" O programe"));
        auto *edit = new QLineEdit(&dialog);
        bool pressed = false;
        // A failing QVERIFY here only leaves the lambda. The pressed flag shows afterwards that
        // the click happened, and reject() ends exec().
        QTimer::singleShot(0, &dialog, [&] {
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QWidget *target = where == "dialog" ? static_cast<QWidget *>(edit)
                              : where == "main" ? static_cast<QWidget *>(main->edit)
                                                : map.get();
            QTest::keyClick(target, Qt::Key_F1);
            pressed = true;
            dialog.reject();
        });
        dialog.exec();
        QVERIFY(pressed);
        // In every row, F1 makes no help request while the modal dialog is open.
        QCOMPARE(help->engine.requests, QVector<HelpRequest>());
    }

    void closingMainWindowEndsRunWithQuitRequest()
    {
        // The map window stays open; the run ends all the same, and the
        // engine hears the quit request though help was never opened.
        map->show();
        // The close is queued so that it happens inside run(). run() then returns 0 even though
        // the map window is still shown.
        QTimer::singleShot(0, main.get(), [this] { main->close(); });
        QCOMPARE(platform::App().run(), 0);
        // Exactly one Quit request is made, owned by the main window, for the help file set in
        // init, with number 0.
        QCOMPARE(help->engine.requests,
                 (QVector<HelpRequest>{{main.get(), QStringLiteral("Torvik.hlp"), platform::HelpCommand::Quit, 0}}));
    }

private:
    QVector<HelpRequest> requests() const { return help->engine.requests; }
    // This is the single request the F1 item makes.
    QVector<HelpRequest> forceFile() const
    {
        return {{main.get(), QStringLiteral("Torvik.hlp"), platform::HelpCommand::ForceFile, 0}};
    }

    std::unique_ptr<HelpEngineScope> help;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<QWidget> map;
};

PLATFORM_TEST_MAIN(TestHelpKeys)
#include "tst_help_keys.moc"
