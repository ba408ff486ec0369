// Every way of leaving a box or of starting a command while a box holds an
// unchecked entry, on the real windows: the mouse wheel, a screen reader's
// press and toggle actions, QAbstractButton::click() from code, and the
// arrow keys in the place group. A bad entry gives the box's message, the
// focus back and nothing computed; a good one is stored and the command runs.
#include "window_testing.h"

#include "rtl/real48.h"

#include <QAccessibleActionInterface>
#include <QMenu>
#include <QMenuBar>

using namespace ui_testing;

namespace {

enum class Route { Press, Toggle, Click };

// Press and Toggle go through ScreenReaderActionDone with the matching accessibility action name,
// and Click calls QAbstractButton::click() from code, so one data column can drive the same check
// through all three routes.
void Run(Route route, QAbstractButton *button)
{
    switch (route) {
    case Route::Press: ScreenReaderActionDone(button, QAccessibleActionInterface::pressAction()); break;
    case Route::Toggle: ScreenReaderActionDone(button, QAccessibleActionInterface::toggleAction()); break;
    case Route::Click: button->click(); break;
    }
}

// Expected values are converted through Real48::Store, so they are compared in the same stored
// form the calculator holds, not as doubles.
rtl::Real48 Stored(double value) { return rtl::Real48::Store(value); }

} // namespace

// Registering Route lets it be a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(Route)

class TestExitRoutes : public QObject, private MainWindowDriver {
    Q_OBJECT

    std::unique_ptr<ui_testing::WindowSet> set;

    TfrmTorvik *window() { return &set->frmTorvik; }
    template <class T = QWidget>
    T *control(const char *name)
    {
        return Child<T>(window(), name);
    }
    // Read-only view of the calculator, used to check what was stored (Latitude, Day, Year,
    // LocationText) apart from what the boxes show.
    const sun::SunCalculator &calc() { return window()->Calculator(); }

private slots:
    void init()
    {
        // Each test row gets a fresh window set, so a refused entry or a moved focus from one row
        // cannot carry over into the next.
        set = std::make_unique<ui_testing::WindowSet>();
        // This runs before any MainWindowDriver helper (enterCoordinate, box, focused) is used in
        // a test.
        drive(window());
        window()->activateWindow();
        // The focus checks need the main window to be active, so the row fails here rather than
        // later if it never becomes active.
        QVERIFY(QTest::qWaitForWindowActive(window()));
        // The date is fixed at 21 June 2002, which the Day 21 and Year 2002 expectations below
        // depend on.
        control<QDateEdit>("DateTimePicker1")->setDate(QDate(2002, 6, 21));
    }

    void cleanup() { set.reset(); }

    void wheelChangesNothingButTheFocusedControl_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("over");
        // The two entries, a bad "x" and a good "50", are each tried over three controls, giving
        // six rows.
        for (const char *entry : {"x", "50"}) {
            QTest::addRow("%s, over the date picker", entry) << entry << "DateTimePicker1";
            QTest::addRow("%s, over a town", entry) << entry << "rbZilina";
            QTest::addRow("%s, over Vypočítať", entry) << entry << "btnVypocitat";
        }
    }

    void wheelChangesNothingButTheFocusedControl()
    {
        QFETCH(QString, entry);
        QFETCH(QString, over);
        enterCoordinate("txtSZS", entry);
        ModalAnswerer answerer;
        const QDate date = control<QDateEdit>("DateTimePicker1")->date();

        // One notch forward and then three back, over a control that does not hold the focus.
        TurnWheel(control(over.toLatin1()), 1);
        TurnWheel(control(over.toLatin1()), -3);
        // The short wait lets any queued reaction to the wheel run before the checks.
        QTest::qWait(20);

        QCOMPARE(focused(), box("txtSZS")); // no move, so no check either
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(control<QDateEdit>("DateTimePicker1")->date(), date);
        QCOMPARE(int(calc().Day), 21);
        QVERIFY(control<QRadioButton>("rbInaLOK")->isChecked());
        QCOMPARE(box("txtSZS")->text(), entry);
        QCOMPARE(calc().Latitude, rtl::Real48{}); // "Iná lokalita" set 0; nothing stored since

        // The focused control itself takes the wheel.
        auto *picker = control<QDateEdit>("DateTimePicker1");
        box("txtSZS")->setText("50");
        // Moving the focus to the picker is a way out of the box, so the good 50 is stored at
        // once.
        picker->setFocus();
        QCOMPARE(calc().Latitude, Stored(50));
        // On a date edit the wheel steps the current section, and with DaySection one notch takes
        // 21 June to 22 June.
        picker->setCurrentSection(QDateTimeEdit::DaySection);
        TurnWheel(picker, 1);
        QCOMPARE(picker->date(), QDate(2002, 6, 22));
        QCOMPARE(int(calc().Day), 22);
    }

    void commandsOfTheMainWindow_data()
    {
        QTest::addColumn<Route>("route");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<bool>("good");
        const struct {
            const char *name;
            Route route;
            const char *target;
        } routes[] = {
            {"press on Vypočítať", Route::Press, "btnVypocitat"},
            {"click() on Vypočítať", Route::Click, "btnVypocitat"},
            {"press on a town", Route::Press, "rbZilina"},
            {"toggle of a town", Route::Toggle, "rbZilina"},
            {"click() on a town", Route::Click, "rbZilina"},
            {"press on Iná lokalita", Route::Press, "rbInaLOK"},
        };
        // There are 6 routes × 2 boxes × bad or good, which gives 24 rows.
        for (const auto &r : routes)
            for (const char *boxName : {"txtSZS", "txtVZD"})
                for (bool good : {false, true})
                    QTest::addRow("%s, %s %s", r.name, good ? "good" : "bad", boxName)
                        << r.route << r.target << boxName << good;
    }

    void commandsOfTheMainWindow()
    {
        QFETCH(Route, route);
        QFETCH(QString, target);
        QFETCH(QString, boxName);
        QFETCH(bool, good);
        // This flag picks both the coordinate to check and the title of the expected message.
        const bool latitude = boxName == "txtSZS";
        // The bad entry is 2 followed by the letter O, so it reads like the good 20 but is
        // refused.
        enterCoordinate(boxName.toLatin1(), good ? "20" : "2O");
        QLineEdit *edit = box(boxName.toLatin1());
        // The answerer is created before the action, so any message the route raises is recorded
        // in count() and seen().
        ModalAnswerer answerer;

        auto *button = control<QAbstractButton>(target.toLatin1());
        Run(route, button);
        QTest::qWait(20);

        // The coordinate is chosen only after the action, from the box that was entered.
        const rtl::Real48 &coordinate = latitude ? calc().Latitude : calc().Longitude;
        if (!good) {
            QCOMPARE(answerer.count(), 1); // one message, however the action goes on
            QCOMPARE(answerer.seen()[0].title,
                     QString::fromUtf8(latitude ? " Chyba súradníc s.z.šírky" : " Chyba súradníc v.z.dĺžky"));
            // QTRY_ retries because the focus may return only after the message closes.
            QTRY_COMPARE(focused(), static_cast<QWidget *>(edit));
            QCOMPARE(edit->text(), QString("2O"));
            // It is still the zero from the start, because the refused text was never stored.
            QCOMPARE(coordinate, rtl::Real48{});
            QVERIFY(control<QRadioButton>("rbInaLOK")->isChecked()); // no other place chosen
            QVERIFY(!control<QRadioButton>("rbZilina")->isChecked());
            QVERIFY(edit->isEnabled());
            // The button is not left pressed down after its action was cut short.
            QVERIFY(!button->isDown());
            // Every result line stays empty, because nothing was computed.
            for (const QString &line : ResultLines(window()))
                QCOMPARE(line, QString());
            return;
        }
        if (target == "btnVypocitat") {
            // Latitude 20 is out of range, longitude 20 is not.
            QCOMPARE(answerer.count(), latitude ? 1 : 0);
            // The value is stored even when it is out of range, before the range message.
            QCOMPARE(coordinate, Stored(20));
            if (latitude)
                QCOMPARE(answerer.seen()[0].text, QString("Opakujte vstup !"));
            else
                QCOMPARE(ResultLines(window())[1],
                         QString::fromUtf8("Východ a západ Slnka v lokalite: 48 s.z.š., 20 v.z.d."));
        } else if (target == "rbZilina") {
            QCOMPARE(answerer.count(), 0);
            QVERIFY(control<QRadioButton>("rbZilina")->isChecked());
            // Choosing a town overwrites the latitude box with the town's value and disables the
            // coordinate boxes, so the typed 20 is gone.
            QCOMPARE(box("txtSZS")->text(), QString("49.23"));
            QVERIFY(!edit->isEnabled());
            QCOMPARE(calc().LocationText, std::string("v meste Žilina:"));
        } else {
            // Already checked: the press only takes the focus, after the check.
            QCOMPARE(answerer.count(), 0);
            // Here 20 is stored by the check before the focus moves to the button, and the box
            // keeps the text as typed.
            QCOMPARE(coordinate, Stored(20));
            QCOMPARE(focused(), button);
            QCOMPARE(edit->text(), QString("20"));
        }
    }

    void boxLeftUnseenInAnInactiveWindow()
    {
        // Qt moves the focus of a window that is not active with no event:
        // the next command still checks the box that was left.
        enterCoordinate("txtVZD", "x");
        // Activating the map makes the main window inactive, so its focus moves below happen
        // without the usual events.
        set->frmSlovak->show();
        set->frmSlovak->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(set->frmSlovak.get()));
        ModalAnswerer answerer;
        Run(Route::Press, control<QAbstractButton>("rbInaLOK"));
        // The press moved the focus off txtVZD, yet no message has appeared; the click on the next
        // line is what brings the check.
        QCOMPARE(focused(), control("rbInaLOK"));
        control<QAbstractButton>("btnVypocitat")->click();
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.seen()[0].title, QString::fromUtf8(" Chyba súradníc v.z.dĺžky"));
        QCOMPARE(focused(), box("txtVZD"));
        for (const QString &line : ResultLines(window()))
            QCOMPARE(line, QString());
    }

    void otherPlaceSendsTheFocusToTheLatitude_data()
    {
        QTest::addColumn<QString>("way");
        // The last two rows depend on the group's order: Down from Žilina and Up from Bratislava,
        // going round the end, both land on rbInaLOK.
        QTest::newRow("mouse") << "mouse";
        QTest::newRow("press") << "press";
        QTest::newRow("toggle") << "toggle";
        QTest::newRow("click()") << "click";
        QTest::newRow("Down from Žilina") << "down";
        QTest::newRow("Up from Bratislava, round the end") << "up";
    }

    void otherPlaceSendsTheFocusToTheLatitude()
    {
        QFETCH(QString, way);
        auto *other = control<QRadioButton>("rbInaLOK");
        if (way == "down" || way == "up") {
            auto *from = control<QRadioButton>(way == "down" ? "rbZilina" : "rbBratislava");
            // The mouse click first gives the town the focus, so the arrow key reaches the radio
            // group.
            QTest::mouseClick(from, Qt::LeftButton);
            QCOMPARE(focused(), from);
            QTest::keyClick(from, way == "down" ? Qt::Key_Down : Qt::Key_Up);
        } else if (way == "mouse") {
            QTest::mouseClick(other, Qt::LeftButton);
        } else {
            Run(way == "press" ? Route::Press : way == "toggle" ? Route::Toggle : Route::Click, other);
        }
        QVERIFY(other->isChecked());
        QTRY_COMPARE(focused(), box("txtSZS"));
        // The 0 is selected, so the typing at the end of the test replaces it instead of adding to
        // it.
        QCOMPARE(box("txtSZS")->selectedText(), QString("0"));
        QCOMPARE(box("txtVZD")->text(), QString("0"));
        QCOMPARE(calc().LocationText, std::string("v lokalite: "));

        // Typing replaces the 0, and the arrow keys still walk the towns.
        QTest::keyClicks(box("txtSZS"), "48.5");
        QCOMPARE(box("txtSZS")->text(), QString("48.5"));
    }

    void arrowKeysChooseTowns()
    {
        // The walk goes Sliač, then Down to Štúrovo, then Left and Up, two steps back to Rožňava,
        // and each step re-fills the latitude box (48.66 at the end).
        QTest::mouseClick(control<QRadioButton>("rbSliac"), Qt::LeftButton);
        QTest::keyClick(focused(), Qt::Key_Down);
        QCOMPARE(focused()->objectName(), QString("rbSturovo"));
        QVERIFY(control<QRadioButton>("rbSturovo")->isChecked());
        QCOMPARE(calc().LocationText, std::string("v meste Štúrovo:"));
        QTest::keyClick(focused(), Qt::Key_Left);
        QTest::keyClick(focused(), Qt::Key_Up);
        QCOMPARE(focused()->objectName(), QString("rbRoznava"));
        QCOMPARE(calc().LocationText, std::string("v meste Rožňava:"));
        QCOMPARE(box("txtSZS")->text(), QString("48.66"));
    }

    void dateChangedFromCodeWaitsForTheCheck()
    {
        // A date set while a box holds a refused entry is taken back.
        enterCoordinate("txtSZS", "x");
        ModalAnswerer answerer;
        // Setting the date from code still runs the box's check: one message, the date put back to
        // 21 June 2002, and the year left unstored.
        control<QDateEdit>("DateTimePicker1")->setDate(QDate(2003, 1, 1));
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(control<QDateEdit>("DateTimePicker1")->date(), QDate(2002, 6, 21));
        QCOMPARE(int(calc().Year), 2002);
        QCOMPARE(focused(), box("txtSZS"));
    }

    void menuCommandsDoNotCheck()
    {
        enterCoordinate("txtSZS", "x");
        // The predicate accepts every modal, so the single count is the Easter dialog itself and
        // no coordinate message appeared.
        ModalAnswerer answerer([](QWidget *) { return true; }); // closes the Easter dialog too
        set->command("mnuVelkaNoc")->trigger();
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.seen()[0].className, QString("TfrmVelkaNoc"));
        QCOMPARE(box("txtSZS")->text(), QString("x"));
        QCOMPARE(focused(), box("txtSZS"));
    }

    void contextMenuAndMenuBarAreNoExit()
    {
        // The box's own context menu takes the keyboard without leaving the
        // box; then Alt gives the keyboard to the menu bar, which is no exit
        // either. The bad entry is left alone: no message, nothing stored.
        enterCoordinate("txtSZS", "x");
        ModalAnswerer answerer;
        // The unique_ptr owns the created menu, so it is deleted when the test ends.
        std::unique_ptr<QMenu> menu(box("txtSZS")->createStandardContextMenu());
        menu->popup(box("txtSZS")->mapToGlobal(box("txtSZS")->rect().center()));
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
        // The menu is shown as the active popup, holding the keyboard while the box keeps the
        // focus.
        QCOMPARE(QApplication::activePopupWidget(), menu.get());
        menu->close();
        QCOMPARE(QApplication::focusWidget(), box("txtSZS"));

        // Alt hands the focus to the menu bar, and Escape on the line after gives it back.
        QTest::keyClick(box("txtSZS"), Qt::Key_Alt);
        QVERIFY(qobject_cast<QMenuBar *>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(focused(), box("txtSZS"));
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(box("txtSZS")->text(), QString("x"));
        QCOMPARE(calc().Latitude, rtl::Real48{});
    }

    void easterButtons_data()
    {
        QTest::addColumn<Route>("route");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("entry");
        // The rows are 2 routes × 2 buttons × 3 entries, 12 in all, plus one row that types
        // nothing.
        for (const auto &[name, route] : {std::pair{"press", Route::Press}, std::pair{"click()", Route::Click}})
            for (const char *target : {"Button1", "Button2"})
                for (const char *entry : {"2002", "1500", "20x"})
                    QTest::addRow("%s on %s, %s", name, target, entry) << route << target << entry;
        QTest::addRow("press on OK at the first opening") << Route::Press << "Button1" << QString();
    }

    void easterButtons()
    {
        QFETCH(Route, route);
        QFETCH(QString, target);
        QFETCH(QString, entry);
        TfrmVelkaNoc *dialog = set->frmVelkaNoc.get();
        auto *yearBox = Child<QLineEdit>(dialog, "txtROK");
        ModalAnswerer messages;
        QStringList shown;
        // Only result windows (IsEasterResult) reach this answerer, which records their two labels
        // and rejects them; any other modal, such as a message, goes to `messages`.
        ModalAnswerer results(IsEasterResult, [&shown](QWidget *w) {
            shown << Child<QLabel>(w, "Label1")->text() + " / " + Child<QLabel>(w, "Label2")->text();
            static_cast<QDialog *>(w)->reject();
        });
        bool stillOpen = false;
        // WhileModal opens the year dialog from the menu and runs the lambda while it is modal.
        QVERIFY(WhileModal([this] { set->command("mnuVelkaNoc")->trigger(); }, dialog,
                           [&] {
                               if (!entry.isEmpty()) {
                                   // Selecting all first makes the typed entry replace the year
                                   // already in the box.
                                   yearBox->selectAll();
                                   QTest::keyClicks(yearBox, entry);
                               }
                               Run(route, Child<QAbstractButton>(dialog, target.toLatin1()));
                               QTest::qWait(20);
                               // Whether the button closed the dialog is recorded before the test
                               // closes it itself, so WhileModal can return.
                               stillOpen = dialog->isVisible();
                               if (stillOpen)
                                   dialog->reject();
                           }));

        // 1500 lies outside 1600–2100 and 20x is no number, so only 2002 and the untouched first
        // opening are good.
        const bool good = entry.isEmpty() || entry == "2002";
        QCOMPARE(messages.count(), good ? 0 : 1);
        if (!good) {
            QCOMPARE(messages.seen()[0].title, QString(" Chyba vstupu"));
            QCOMPARE(messages.seen()[0].text, QString("Rok zadajte v rozsahu: 1600 - 2100"));
            QVERIFY(stillOpen);
            QCOMPARE(dialog->focusWidget(), yearBox);
            QCOMPARE(shown, QStringList());
            QVERIFY(dialog->Calculator().LastTerms().line1.empty()); // nothing computed
            return;
        }
        QCOMPARE(dialog->Calculator().EasterYear, 2002);
        // Button1 computes and shows the result but keeps the dialog open, while Button2 stores
        // the year and closes it without a result.
        if (target == "Button1") {
            QVERIFY(stillOpen);
            QCOMPARE(shown, QStringList{QString::fromUtf8("V roku 2002 veľkonočná nedeľa vychádza na: / 31. marca")});
        } else {
            QVERIFY(!stillOpen); // Zrušiť closed it
            QCOMPARE(shown, QStringList());
        }
    }
};

PLATFORM_TEST_MAIN(TestExitRoutes, ui::ConfigureApplication)

#include "tst_exit_routes.moc"
