#include "SUN_Unit1.h"
#include "support/platform_testing.h"
#include "window_testing.h"
#include "rtl/fp_error.h"

#include <QCalendarWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

using platform_testing::HelpEngineScope;
using platform_testing::HelpRequest;
using platform_testing::ModalAnswerer;
using ui_testing::Child;

namespace {

const char *const kResultLabels[] = {"Label1", "Label2", "Label5", "Label6", "Label7", "Label8", "Label9", "Label10"};

QString LabelText(QWidget *window, const char *name) { return Child<QLabel>(window, name)->text(); }

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TfrmTorvik> window;

    QLineEdit *box(const char *name) { return Child<QLineEdit>(window.get(), name); }

    void pickDate(QDate date)
    {
        auto *picker = Child<QDateEdit>(window.get(), "DateTimePicker1");
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_F4);
        QCalendarWidget *calendar = picker->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        calendar->setSelectedDate(date);
        QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(picker->date(), date);
        // Offscreen there is no window manager to hand the activation back.
        reactivate();
    }

    void reactivate()
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // The window's focused control (also while a message box is up).
    QWidget *focused() { return window->focusWidget(); }

    void clickCalculate() { QTest::mouseClick(Child<QPushButton>(window.get(), "btnVypocitat"), Qt::LeftButton); }

    void chooseOtherPlace()
    {
        QTest::mouseClick(Child<QRadioButton>(window.get(), "rbInaLOK"), Qt::LeftButton);
        QTRY_COMPARE(focused(), box("txtSZS"));
    }

    // Types a whole new text into a box that has the focus (its text is selected).
    void type(const char *boxName, const QString &text)
    {
        QLineEdit *edit = box(boxName);
        QCOMPARE(focused(), edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QCOMPARE(edit->text(), text);
    }

    QStringList results()
    {
        QStringList texts;
        for (const char *name : kResultLabels)
            texts << LabelText(window.get(), name);
        return texts;
    }

    QString statusText() { return Child<QStatusBar>(window.get(), "StatusBar1")->currentMessage(); }

private slots:
    void init()
    {
        window = std::make_unique<TfrmTorvik>();
        platform::App()->setMainWindow(window.get());
        window->show();
        window->activateWindow();   // no window manager does it under Xvfb
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup()
    {
        window.reset();
    }

    void startState()
    {
        const QDate today = QDate::currentDate();
        const char *names[] = {"pondelok", "utorok", "streda", "štvrtok", "piatok", "sobota", "nedeľa"};
        QCOMPARE(LabelText(window.get(), "lblDnes1"),
                 QString("Dnes je %1.%2.%3, %4").arg(today.day()).arg(today.month()).arg(today.year())
                     .arg(QString::fromUtf8(names[today.dayOfWeek() - 1])));
        QCOMPARE(LabelText(window.get(), "lblDnes2"), QString("je to %1. deň v roku").arg(today.dayOfYear()));
        QCOMPARE(Child<QDateEdit>(window.get(), "DateTimePicker1")->date(), today);
        QVERIFY(Child<QRadioButton>(window.get(), "rbSliac")->isChecked());
        QCOMPARE(box("txtSZS")->text(), QString("48.66"));
        QCOMPARE(box("txtVZD")->text(), QString("19.14"));
        QVERIFY(!box("txtSZS")->isEnabled());
        QVERIFY(!box("txtVZD")->isEnabled());
        for (const QString &text : results())
            QCOMPARE(text, QString());
        QCOMPARE(window->windowTitle(), QString(" Torvik"));
        QCOMPARE(window->centralWidget()->size(), QSize(459, 399 - 19));
        QCOMPARE(focused(), Child<QWidget>(window.get(), "DateTimePicker1"));
    }

    void calculateSliacSummerSolstice()
    {
        pickDate(QDate(2002, 6, 21));
        // Picking a date changes no line until the button is pressed.
        QVERIFY(LabelText(window.get(), "Label1").isEmpty());
        QVERIFY(LabelText(window.get(), "lblDnes1").startsWith("Dnes je "));
        clickCalculate();
        QCOMPARE(results(), QStringList({"Dňa 21.6.2002 je piatok, je to 172. deň v roku",
                                         "Východ a západ Slnka v meste Sliač:", "2 hod. 39 min. UTC",
                                         "3 hod. 39 min. SEČ", "4 hod. 39 min. SELČ", "18 hod. 50 min. UTC",
                                         "19 hod. 50 min. SEČ", "20 hod. 50 min. SELČ"}));
        // Labels size themselves to their text.
        auto *label1 = Child<QLabel>(window.get(), "Label1");
        QCOMPARE(label1->width(), label1->sizeHint().width());
        QCOMPARE(label1->pos(), QPoint(168, 144));
    }

    void rangeFailureEmptiesAllLines()
    {
        pickDate(QDate(2002, 6, 21));
        clickCalculate();
        QVERIFY(!LabelText(window.get(), "Label10").isEmpty());
        chooseOtherPlace();
        type("txtSZS", "30");
        QTest::keyClick(box("txtSZS"), Qt::Key_Tab);
        QCOMPARE(focused(), box("txtVZD"));
        type("txtVZD", "40");
        ModalAnswerer answerer;
        clickCalculate();
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.seen()[0].title, QString(" Chyba rozsahu súradníc"));
        QCOMPARE(answerer.seen()[0].text, QString("Opakujte vstup !"));
        QCOMPARE(answerer.seen()[0].icon, QMessageBox::Critical);
        for (const QString &text : results())
            QCOMPARE(text, QString());

        // Corrected, the lines come back with the typed place.
        box("txtSZS")->setFocus();
        type("txtSZS", "50");
        QTest::keyClick(box("txtSZS"), Qt::Key_Tab);
        type("txtVZD", "20");
        clickCalculate();
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(LabelText(window.get(), "Label2"), QString("Východ a západ Slnka v lokalite: 50 s.z.š., 20 v.z.d."));
    }

    void badCoordinateRefused_data()
    {
        QTest::addColumn<bool>("byTab");
        QTest::newRow("mouse click on Vypočítať") << false;
        QTest::newRow("Tab key") << true;
    }

    void badCoordinateRefused()
    {
        QFETCH(bool, byTab);
        chooseOtherPlace();
        type("txtSZS", "48,66");
        ModalAnswerer answerer;
        if (byTab)
            QTest::keyClick(box("txtSZS"), Qt::Key_Tab);
        else
            clickCalculate();
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.seen()[0].title, QString(" Chyba súradníc s.z.šírky"));
        QCOMPARE(answerer.seen()[0].text, QString("Súradnice zadajte v desatinnom tvare a v rozsahu: 35.0 až 60.0"));
        QTRY_COMPARE(focused(), box("txtSZS"));
        QCOMPARE(box("txtSZS")->text(), QString("48,66"));
        QVERIFY(!Child<QPushButton>(window.get(), "btnVypocitat")->isDown());
        for (const QString &text : results())
            QCOMPARE(text, QString());  // nothing was computed

        // The longitude box refuses in its own words.
        type("txtSZS", "48.66");
        QTest::keyClick(box("txtSZS"), Qt::Key_Tab);
        type("txtVZD", "");
        QTest::keyClick(box("txtVZD"), Qt::Key_Backtab);
        QCOMPARE(answerer.count(), 2);
        QCOMPARE(answerer.seen()[1].title, QString(" Chyba súradníc v.z.dĺžky"));
        QTRY_COMPARE(focused(), box("txtVZD"));
    }

    void calendarOpensFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    }

    void calendarOpensFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        auto *picker = Child<QDateEdit>(window.get(), "DateTimePicker1");
        const QDate before = picker->date();
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(picker->calendarWidget()->isVisible());
        QCOMPARE(picker->date(), before);   // the key did not step the date
        QTest::keyClick(picker->calendarWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!picker->calendarWidget()->isVisible());
        reactivate();
    }

    void placeButtons()
    {
        chooseOtherPlace();
        QVERIFY(box("txtSZS")->isEnabled());
        QVERIFY(box("txtVZD")->isEnabled());
        QCOMPARE(box("txtSZS")->selectedText(), QString("0"));   // typing replaces the 0
        type("txtSZS", "55");
        // A click on the checked button runs nothing: the typed text stays.
        QTest::mouseClick(Child<QRadioButton>(window.get(), "rbInaLOK"), Qt::LeftButton);
        QCOMPARE(box("txtSZS")->text(), QString("55"));
        // A town replaces the typed place and disables the boxes again.
        QTest::mouseClick(Child<QRadioButton>(window.get(), "rbZilina"), Qt::LeftButton);
        QCOMPARE(box("txtSZS")->text(), QString("49.23"));
        QCOMPARE(box("txtVZD")->text(), QString("18.62"));
        QVERIFY(!box("txtSZS")->isEnabled());
        clickCalculate();
        QCOMPARE(LabelText(window.get(), "Label2"), QString("Východ a západ Slnka v meste Žilina:"));
    }

    void tabOrder()
    {
        const auto cycle = [this](QStringList expected) {
            Child<QWidget>(window.get(), "DateTimePicker1")->setFocus();
            QStringList seen;
            for (int i = 0; i < expected.size(); ++i) {
                QWidget *focus = focused();
                seen << focus->objectName();
                // The date picker takes Tab between its sections: leave from its last one.
                QTest::keyClick(focus, Qt::Key_Tab);
                if (seen.last() == "DateTimePicker1") {
                    while (focused()->objectName() == "DateTimePicker1"
                           || focused()->parent()->objectName() == "DateTimePicker1")
                        QTest::keyClick(focused(), Qt::Key_Tab);
                }
            }
            QCOMPARE(seen, expected);
            QCOMPARE(focused()->objectName(), QString("DateTimePicker1"));
        };
        cycle({"DateTimePicker1", "rbSliac", "btnVypocitat"});
        chooseOtherPlace();
        cycle({"DateTimePicker1", "rbInaLOK", "txtSZS", "txtVZD", "btnVypocitat"});
    }

    void hintsInTheStatusBar()
    {
        QTest::mouseMove(Child<QWidget>(window.get(), "rbBratislava"));
        QTRY_COMPARE(statusText(), QString(" Lokalizácia výpočtu"));
        QTest::mouseMove(Child<QWidget>(window.get(), "Label3"));
        QTRY_COMPARE(statusText(), QString());
        QTest::mouseMove(Child<QWidget>(window.get(), "btnVypocitat"));
        QTRY_COMPARE(statusText(), QString(" Vypočítať východ a západ Slnka v zadanej lokalite"));
        QTest::mouseMove(Child<QWidget>(window.get(), "Label1"));
        QTRY_COMPARE(statusText(), QString());

        auto *menu = Child<QMenu>(window.get(), "mnuSubor");
        window->menuBar()->setActiveAction(menu->menuAction());
        QTRY_VERIFY(menu->isVisible());
        menu->setActiveAction(window->findChild<QAction *>("mnuSlovakia"));
        QTRY_COMPARE(statusText(), QString(" Zobraziť mapu Slovenska"));
        menu->setActiveAction(window->findChild<QAction *>("mnuVelkaNoc"));
        QTRY_COMPARE(statusText(), QString());
        menu->close();
    }

    void helpRequests()
    {
        HelpEngineScope help;
        QTest::keyClick(window.get(), Qt::Key_F1);
        QCOMPARE(help.engine.requests, (QVector<HelpRequest>{{window.get(), "Torvik.hlp", 9, 0}}));

        auto *menu = Child<QMenu>(window.get(), "mnuPomoc");
        window->menuBar()->setActiveAction(menu->menuAction());
        QTRY_VERIFY(menu->isVisible());
        menu->setActiveAction(window->findChild<QAction *>("mnuNapoveda"));
        QTest::keyClick(menu, Qt::Key_F1);
        QCOMPARE(help.engine.requests.size(), 2);
        QCOMPARE(help.engine.requests[1], (HelpRequest{window.get(), "Torvik.hlp", 1, 1000}));
        QTRY_VERIFY(!menu->isVisible());

        // The menu item itself asks for the file.
        window->findChild<QAction *>("mnuNapoveda")->trigger();
        QCOMPARE(help.engine.requests.size(), 3);
        QCOMPARE(help.engine.requests[2], (HelpRequest{window.get(), "Torvik.hlp", 9, 0}));
    }

    void quitRequestAtTheEnd()
    {
        HelpEngineScope help;
        QTimer::singleShot(0, window.get(), [this] { window->findChild<QAction *>("mnuKoniec")->trigger(); });
        platform::App()->run();
        QVERIFY(!window->isVisible());
        QCOMPARE(help.engine.requests, (QVector<HelpRequest>{{window.get(), "Torvik.hlp", 2, 0}}));
    }

    void escapedErrorIsReported()
    {
        ModalAnswerer answerer;
        platform::RunHandler([] { throw rtl::FloatOverflow(); });
        platform::RunHandler([] { throw std::runtime_error("Opakujte vstup !"); });
        QCOMPARE(answerer.count(), 2);
        QCOMPARE(answerer.seen()[0].title, QString(" Torvik"));
        QCOMPARE(answerer.seen()[0].text, QString("Floating point overflow."));
        QCOMPARE(answerer.seen()[0].icon, QMessageBox::Critical);
        QCOMPARE(answerer.seen()[1].text, QString("Opakujte vstup !"));
        QVERIFY(window->isVisible());
    }
};

TORVIK_UI_TEST_MAIN(TestMainWindow)

#include "tst_main_window.moc"
