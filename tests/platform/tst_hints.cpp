// The application-wide hint: status tips of the control under the mouse (or
// of its nearest enclosing control that has one) and of highlighted menu
// items, reported to the hint handler only when the text changes.
#include "platform/application.h"
#include "support/platform_testing.h"

#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QtTest>

namespace {

const QString kPlaceTip = QStringLiteral(" Lokalizácia výpočtu");
const QString kUtcTip = QStringLiteral(" UTC - univerzálny svetový čas (greenwichský čas, GMT, ZULU)");
const QString kPanelTip = QStringLiteral(" Panel s nápovedou");
const QString kMapTip = QStringLiteral(" Zobraziť mapu Slovenska");
const QString kEndTip = QStringLiteral(" Ukončiť program");

class HintWindow : public QMainWindow {
public:
    HintWindow()
    {
        auto *central = new QWidget(this);
        auto *layout = new QVBoxLayout(central);
        auto *group = new QGroupBox(QStringLiteral(" Lokalita "), central);
        auto *groupLayout = new QVBoxLayout(group);
        rbBratislava = new QRadioButton(QStringLiteral("Bratislava"), group);
        rbKosice = new QRadioButton(QStringLiteral("Košice"), group);
        rbBratislava->setStatusTip(kPlaceTip);
        rbKosice->setStatusTip(kPlaceTip);
        staticText = new QLabel(QStringLiteral("s.z.šírka"), group);
        groupLayout->addWidget(rbBratislava);
        groupLayout->addWidget(rbKosice);
        groupLayout->addWidget(staticText);
        layout->addWidget(group);

        label5 = new QLabel(QStringLiteral("2 hod. 39 min. UTC"), central);
        label5->setStatusTip(kUtcTip);
        label3 = new QLabel(QStringLiteral("Východ Slnka:"), central);
        layout->addWidget(label5);
        layout->addWidget(label3);

        // A tipless child of a control with a tip shows the enclosing tip.
        panel = new QWidget(central);
        panel->setStatusTip(kPanelTip);
        panel->setMinimumSize(120, 60);
        auto *panelLayout = new QVBoxLayout(panel);
        panelLabel = new QLabel(QStringLiteral("vnútri"), panel);
        panelLayout->addWidget(panelLabel);
        panelLayout->addStretch();
        layout->addWidget(panel);
        setCentralWidget(central);

        menu = menuBar()->addMenu(QStringLiteral("&Súbor"));
        mnuSlovakia = menu->addAction(QStringLiteral("Mapa &Slovenska"));
        mnuSlovakia->setStatusTip(kMapTip);
        mnuVelkaNoc = menu->addAction(QStringLiteral("&Veľkonočná nedeľa"));
        menu->addSeparator();
        mnuKoniec = menu->addAction(QStringLiteral("&Koniec"));
        mnuKoniec->setStatusTip(kEndTip);
        statusBar();
    }

    QRadioButton *rbBratislava;
    QRadioButton *rbKosice;
    QLabel *staticText;
    QLabel *label5;
    QLabel *label3;
    QWidget *panel;
    QLabel *panelLabel;
    QMenu *menu;
    QAction *mnuSlovakia;
    QAction *mnuVelkaNoc;
    QAction *mnuKoniec;
};

} // namespace

class TestHints : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        window = std::make_unique<HintWindow>();
        window->resize(320, 400);
        window->show();
        window->activateWindow(); // no window manager under Xvfb
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        platform::App().setHint(QString());
        calls.clear();
        // The handler reads the application's current hint, as DisplayHint does.
        connection = connect(&platform::App(), &platform::Application::hintChanged, this,
                             [this] { calls << platform::App().hint(); });
    }
    void cleanup()
    {
        disconnect(connection);
        window.reset();
    }

    void mouseOverControls()
    {
        QTest::mouseMove(window->rbBratislava);
        QTRY_COMPARE(platform::App().hint(), kPlaceTip);

        // Same tip on the next button: no call.
        QTest::mouseMove(window->rbKosice);
        QTest::qWait(20);
        QCOMPARE(platform::App().hint(), kPlaceTip);

        // A control without a tip, inside a group box without one.
        QTest::mouseMove(window->staticText);
        QTRY_COMPARE(platform::App().hint(), QString());

        QTest::mouseMove(window->label5);
        QTRY_COMPARE(platform::App().hint(), kUtcTip);

        QTest::mouseMove(window->label3);
        QTRY_COMPARE(platform::App().hint(), QString());

        // The enclosing control's tip, entering the child directly or coming
        // back onto the panel from it.
        QTest::mouseMove(window->panelLabel);
        QTRY_COMPARE(platform::App().hint(), kPanelTip);
        QTest::mouseMove(window->label3);
        QTRY_COMPARE(platform::App().hint(), QString());
        QTest::mouseMove(window->panel, QPoint(window->panel->width() - 3, window->panel->height() - 3));
        QTRY_COMPARE(platform::App().hint(), kPanelTip);

        const QStringList expected{kPlaceTip, QString(), kUtcTip, QString(), kPanelTip, QString(), kPanelTip};
        QCOMPARE(calls, expected);
        // Qt shows nothing by itself.
        QCOMPARE(window->statusBar()->currentMessage(), QString());
    }

    void menuItems()
    {
        // The pointer rests on a tipless control, clear of the menu.
        QTest::mouseMove(window->label3);
        QTest::qWait(20);
        platform::App().setHint(QString());
        calls.clear();

        window->menu->popup(window->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(window->menu));

        window->menu->setActiveAction(window->mnuSlovakia);
        QTRY_COMPARE(platform::App().hint(), kMapTip);

        // An item without a tip empties the hint.
        QTest::keyClick(window->menu, Qt::Key_Down);
        QCOMPARE(window->menu->activeAction(), window->mnuVelkaNoc);
        QTRY_COMPARE(platform::App().hint(), QString());

        QTest::keyClick(window->menu, Qt::Key_Down);
        QCOMPARE(window->menu->activeAction(), window->mnuKoniec);
        QTRY_COMPARE(platform::App().hint(), kEndTip);

        // Closing the menu leaves no item highlighted.
        QTest::keyClick(window->menu, Qt::Key_Escape);
        QTRY_VERIFY(!window->menu->isVisible());
        QTRY_COMPARE(platform::App().hint(), QString());

        const QStringList expected{kMapTip, QString(), kEndTip, QString()};
        QCOMPARE(calls, expected);
        QCOMPARE(window->statusBar()->currentMessage(), QString());
    }

private:
    std::unique_ptr<HintWindow> window;
    QStringList calls;
    QMetaObject::Connection connection;
};

PLATFORM_TEST_MAIN(TestHints)
#include "tst_hints.moc"
