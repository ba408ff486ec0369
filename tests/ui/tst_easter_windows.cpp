// The Easter year dialog and its result window, opened from the main
// window's menu and driven as a person would.
#include "window_testing.h"

using namespace ui_testing;

namespace {

// The first result line the window shows for 2002, expected by several tests.
const QString kLine1For2002 = QString::fromUtf8("V roku 2002 veľkonočná nedeľa vychádza na:");

// What the result window showed at one showing.
struct ShownResult {
    // The texts of the two result labels at that showing.
    QString line1, line2;
    // True only when the window became active and btnOK then had its focus.
    bool okHadFocus = false;
    // True when the year dialog was still visible and the result window was the active modal
    // widget, meaning it opened over the dialog.
    bool overOpenDialog = false;
};

} // namespace

class TestEasterWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<ui_testing::WindowSet> set;
    std::unique_ptr<ModalAnswerer> messages; // answers the entry messages with OK
    std::unique_ptr<ModalAnswerer> results;  // records and closes the result window
    // One entry per result window, in the order they were shown; init() clears it.
    QVector<ShownResult> shown;
    // By default it clicks the window's btnOK. Tests replace it to inspect the window or to close
    // it another way, and the replacement must leave the window closed.
    std::function<void(QWidget *)> closeResult; // how the next result window is closed

    TfrmVelkaNoc *dialog() { return set->frmVelkaNoc.get(); }
    QLineEdit *yearBox() { return Child<QLineEdit>(dialog(), "txtROK"); }
    QPushButton *okButton() { return Child<QPushButton>(dialog(), "Button1"); }
    QPushButton *cancelButton() { return Child<QPushButton>(dialog(), "Button2"); }
    // The year the dialog's calculator holds. It is 0 before the first check and is updated by
    // each check, including refused numbers.
    std::int32_t easterYear() { return dialog()->Calculator().EasterYear; }

    // Opens the dialog from the menu and runs `body` in it.
    bool inDialog(const std::function<void()> &body)
    {
        // Opens the dialog through its menu command and runs body while the dialog is up. The
        // result goes to QVERIFY in every test.
        return WhileModal([this] { set->command("mnuVelkaNoc")->trigger(); }, dialog(), body);
    }

    // Replaces the text of the year box, which must have the focus.
    void type(const QString &text)
    {
        // Typing goes through key events, so the box's length limit and the check on leaving the
        // box run as they do for a user.
        QCOMPARE(dialog()->focusWidget(), yearBox());
        yearBox()->selectAll();
        // Select and Delete empty the box first, so the comparison below sees only the typed text.
        QTest::keyClick(yearBox(), Qt::Key_Delete);
        QTest::keyClicks(yearBox(), text);
        QCOMPARE(yearBox()->text(), text);
    }

    // messageCount is the total number of messages so far, and only the newest one is inspected.
    // The focus returns to the box only once the message closes, hence QTRY_COMPARE. The dialog
    // must stay open with neither button left pressed.
    void verifyRefused(int messageCount)
    {
        QCOMPARE(messages->count(), messageCount);
        const platform_testing::SeenModal &seen = messages->seen().last();
        QCOMPARE(seen.title, QString(" Chyba vstupu"));
        QCOMPARE(seen.text, QString("Rok zadajte v rozsahu: 1600 - 2100"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttonCount, 1);
        QTRY_COMPARE(dialog()->focusWidget(), yearBox());
        QVERIFY(dialog()->isVisible());
        QVERIFY(!okButton()->isDown());
        QVERIFY(!cancelButton()->isDown());
    }

private slots:
    void init()
    {
        // Fresh windows and answerers for each test. shown and closeResult are reset, so a
        // replacement set by one test does not leak into the next.
        QVERIFY(OpenWindowSet(set));
        shown.clear();
        closeResult = [](QWidget *w) { QTest::mouseClick(Child<QPushButton>(w, "btnOK"), Qt::LeftButton); };
        messages = std::make_unique<ModalAnswerer>();
        // Handles only windows that IsEasterResult accepts; each one is recorded, then closed
        // through closeResult.
        results = std::make_unique<ModalAnswerer>(IsEasterResult, [this](QWidget *w) {
            ShownResult r;
            r.line1 = Child<QLabel>(w, "Label1")->text();
            r.line2 = Child<QLabel>(w, "Label2")->text();
            // The window is activated and waited for before the focus is read. If activation times
            // out, okHadFocus stays false.
            w->activateWindow();
            if (QTest::qWaitForWindowActive(w))
                r.okHadFocus = w->focusWidget() == Child<QWidget>(w, "btnOK");
            r.overOpenDialog = dialog()->isVisible() && QApplication::activeModalWidget() == w;
            shown.append(r);
            closeResult(w);
            // A true result means the window was still open after closeResult, which fails the
            // test.
            if (ui_testing::CloseIfOpen(w))
                QFAIL("the result window did not close");
        });
    }

    void cleanup()
    {
        // The answerers are destroyed before the windows they act on.
        results.reset();
        messages.reset();
        set.reset();
    }

    void firstOpeningComputes2002()
    {
        QVERIFY(!dialog()->isVisible());
        QVERIFY(inDialog([this] {
            QCOMPARE(dialog()->windowTitle(), QString::fromUtf8(" Výpočet veľkonočnej nedele"));
            QVERIFY(dialog()->isModal());
            QCOMPARE(yearBox()->text(), QString("2002"));
            QCOMPARE(dialog()->focusWidget(), yearBox());
            // Nothing has been checked yet, so no year is held.
            QCOMPARE(easterYear(), 0);

            // The click leaves the box, so the check runs before OK computes.
            QTest::mouseClick(okButton(), Qt::LeftButton);
            // Clicking OK takes the focus out of the box, so 2002 is checked and accepted before
            // OK computes; no message appears.
            QCOMPARE(messages->count(), 0);
            QCOMPARE(easterYear(), 2002);
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].line1, kLine1For2002);
            QCOMPARE(shown[0].line2, QString("31. marca"));
            QVERIFY(shown[0].okHadFocus);
            QVERIFY(shown[0].overOpenDialog);

            // OK does not close the dialog; the focus stays on OK, so Enter
            // shows the same result again.
            QVERIFY(dialog()->isVisible());
            QCOMPARE(yearBox()->text(), QString("2002"));
            QCOMPARE(dialog()->focusWidget(), okButton());
            // The focus stays on OK after the result window closes, so Return presses OK again.
            PressKey(dialog(), Qt::Key_Return);
            QCOMPARE(shown.size(), 2);
            QCOMPARE(shown[1].line1, kLine1For2002);
            QCOMPARE(shown[1].line2, QString("31. marca"));

            QTest::mouseClick(cancelButton(), Qt::LeftButton);
            QVERIFY(!dialog()->isVisible());
        }));
        QCOMPARE(messages->count(), 0);
    }

    void yearEntries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("yearAfter"); // EasterYear once the check has run
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");

        // The first line is built from the year. For example, "$7D2" is hexadecimal 7×256 + 13×16
        // + 2 = 2002, and "$640" is 1536 + 64 = 1600.
        const auto accepted = [](const char *row, const char *entry, int year, const char *line2) {
            QTest::newRow(row) << QString(entry) << true << year
                               << QString::fromUtf8("V roku %1 veľkonočná nedeľa vychádza na:").arg(year)
                               << QString::fromUtf8(line2);
        };
        accepted("lower bound", "1600", 1600, "2. apríla");
        accepted("upper bound", "2100", 2100, "28. marca");
        accepted("hexadecimal", "$7D2", 2002, "31. marca");
        accepted("hexadecimal lower case", "$7d2", 2002, "31. marca");
        accepted("hexadecimal lower bound", "$640", 1600, "2. apríla");
        accepted("hexadecimal upper bound", "$834", 2100, "28. marca");

        // Numbers out of range are kept in EasterYear but never computed;
        // texts that are not numbers leave the accepted 2002 in place.
        const auto refused = [](const char *row, const char *entry, int year) {
            // A refused row expects no result lines, and yearAfter is the value left in
            // EasterYear.
            QTest::newRow(row) << QString::fromUtf8(entry) << false << year << QString() << QString();
        };
        refused("below the range", "1599", 1599);
        refused("above the range", "2101", 2101);
        refused("zero", "0", 0);
        refused("negative", "-999", -999);
        // " 999" and "0999" are both read as 999, which is kept in EasterYear and refused as out
        // of range.
        refused("leading blank", " 999", 999);
        refused("leading zero", "0999", 999);
        refused("hexadecimal below", "$63F", 1599);
        refused("hexadecimal above", "$835", 2101);
        // These texts are not read as numbers, so EasterYear keeps the 2002 accepted at the start
        // of the test.
        refused("letters", "abc", 2002);
        refused("empty", "", 2002);
        refused("blank inside", "20 2", 2002);
        refused("trailing blank", "200 ", 2002);
        refused("sign alone", "+", 2002);
        refused("dollar alone", "$", 2002);
        refused("signed hexadecimal", "-$10", 2002);
        refused("comma", "2,00", 2002);
    }

    void yearEntries()
    {
        QFETCH(QString, entry);
        QFETCH(bool, accepted);
        QFETCH(int, yearAfter);
        QFETCH(QString, line1);
        QFETCH(QString, line2);

        QVERIFY(inDialog([&] {
            // Accept the offered 2002 first, then come back into the box.
            QTest::keyClick(yearBox(), Qt::Key_Tab);
            // Tab out of the box has checked and accepted the offered 2002, so the row starts from
            // that value.
            QCOMPARE(dialog()->focusWidget(), okButton());
            QCOMPARE(easterYear(), 2002);
            QTest::mouseClick(yearBox(), Qt::LeftButton);
            QCOMPARE(dialog()->focusWidget(), yearBox());

            type(entry);
            // The click on OK takes the focus out of the box, which runs the check before OK acts.
            QTest::mouseClick(okButton(), Qt::LeftButton);
            QCOMPARE(easterYear(), std::int32_t(yearAfter));
            if (accepted) {
                QCOMPARE(messages->count(), 0);
                QCOMPARE(shown.size(), 1);
                QCOMPARE(shown[0].line1, line1);
                QCOMPARE(shown[0].line2, line2);
                QCOMPARE(dialog()->focusWidget(), okButton());
            } else {
                verifyRefused(1);
                QCOMPARE(yearBox()->text(), entry); // kept for correcting
                QCOMPARE(shown.size(), 0);          // nothing computed
                // A refused year leaves the calculator without computed terms.
                QVERIFY(dialog()->Calculator().LastTerms().line1.empty());
            }
            // The close box leaves without the check, so the dialog closes even when a refused
            // text is still in the box.
            ClickCloseBox(dialog());
        }));
    }

    void everyWayOutOfTheBoxChecks_data()
    {
        QTest::addColumn<int>("way");
        // The row number selects one way out of the box in the switch below.
        QTest::newRow("Tab") << 0;
        QTest::newRow("Shift+Tab") << 1;
        QTest::newRow("click on OK") << 2;
        QTest::newRow("click on Zrušiť") << 3;
    }

    void everyWayOutOfTheBoxChecks()
    {
        QFETCH(int, way);
        QVERIFY(inDialog([&] {
            type("1500");
            switch (way) {
            case 0: QTest::keyClick(yearBox(), Qt::Key_Tab); break;
            // Shift+Tab arrives as Key_Backtab.
            case 1: QTest::keyClick(yearBox(), Qt::Key_Backtab); break;
            case 2: QTest::mouseClick(okButton(), Qt::LeftButton); break;
            case 3: QTest::mouseClick(cancelButton(), Qt::LeftButton); break;
            }
            // 1500 is below 1600, so every way out, Zrušiť included, gives the message and keeps
            // 1500 in EasterYear.
            verifyRefused(1);
            QCOMPARE(easterYear(), 1500);
            QCOMPARE(shown.size(), 0);
            // Still refused on a second try: the focus cannot get out.
            QTest::keyClick(yearBox(), Qt::Key_Tab);
            // The refused text keeps the focus in the box, so each attempt to leave it brings
            // another message.
            verifyRefused(2);
            ClickCloseBox(dialog());
        }));
    }

    void refusedYearSurvivesClosing()
    {
        QVERIFY(inDialog([this] {
            type("1500");
            QTest::mouseClick(cancelButton(), Qt::LeftButton);
            verifyRefused(1);
            // The close box does not check.
            ClickCloseBox(dialog());
            QVERIFY(!dialog()->isVisible());
        }));
        QCOMPARE(messages->count(), 1);

        QVERIFY(inDialog([this] {
            // Closing kept both the refused text and the focus in the box.
            QCOMPARE(yearBox()->text(), QString("1500"));
            QCOMPARE(dialog()->focusWidget(), yearBox());
            // The kept text is checked again when the focus next leaves it.
            QTest::keyClick(yearBox(), Qt::Key_Tab);
            // Leaving the box checks the kept text again, so this is the second message.
            verifyRefused(2);
            type("1954");
            QTest::keyClick(yearBox(), Qt::Key_Tab);
            // The count stays at 2, so 1954 was accepted; Tab has moved the focus to OK, which
            // Return then presses.
            QCOMPARE(messages->count(), 2);
            QCOMPARE(easterYear(), 1954);
            PressKey(dialog(), Qt::Key_Return);
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].line2, QString::fromUtf8("18. apríla"));
            ClickCloseBox(dialog());
        }));
    }

    void textAndFocusKeptBetweenShowings()
    {
        QVERIFY(inDialog([this] {
            type("1818");
            // Tab accepts 1818, a second Tab moves to Zrušiť, and Space presses it; the year is
            // checked but nothing is computed.
            QTest::keyClick(yearBox(), Qt::Key_Tab);
            QTest::keyClick(okButton(), Qt::Key_Tab);
            QCOMPARE(dialog()->focusWidget(), cancelButton());
            QTest::keyClick(cancelButton(), Qt::Key_Space); // "Zrušiť"
            QVERIFY(!dialog()->isVisible());
        }));
        QCOMPARE(easterYear(), 1818);
        QCOMPARE(shown.size(), 0);

        QVERIFY(inDialog([this] {
            QCOMPARE(yearBox()->text(), QString("1818"));
            // The focus is where it was left, on Zrušiť.
            QCOMPARE(dialog()->focusWidget(), cancelButton());
            // Shift+Tab moves back to OK, and Space computes 1818 without a new check.
            QTest::keyClick(cancelButton(), Qt::Key_Backtab);
            QTest::keyClick(okButton(), Qt::Key_Space);
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].line2, QString("22. marca"));
            ClickCloseBox(dialog());
        }));
    }

    void fifthCharacterRefused()
    {
        QVERIFY(inDialog([this] {
            yearBox()->selectAll();
            // The box takes at most 4 characters, so the fifth is dropped.
            QTest::keyClicks(yearBox(), "19541");
            QCOMPARE(yearBox()->text(), QString("1954"));
            // A key pressed at the end of the full box is dropped as well.
            QTest::keyClick(yearBox(), Qt::Key_End);
            QTest::keyClick(yearBox(), Qt::Key_5);
            QCOMPARE(yearBox()->text(), QString("1954"));
            ClickCloseBox(dialog());
        }));
    }

    void enterAndEscPressNothing()
    {
        closeResult = [this](QWidget *w) {
            // Esc leaves the result window open; Enter presses its OK.
            PressKey(w, Qt::Key_Escape);
            // Esc leaves the result window open.
            QVERIFY(w->isVisible());
            PressKey(w, Qt::Key_Return);
            QVERIFY(!w->isVisible());
            QVERIFY(dialog()->isVisible());
        };
        QVERIFY(inDialog([this] {
            // No button is a default button, so Return and keypad Enter press nothing, no message
            // appears and the focus stays in the box.
            PressKey(dialog(), Qt::Key_Return);
            PressKey(dialog(), Qt::Key_Enter, Qt::KeypadModifier);
            QCOMPARE(shown.size(), 0);
            QCOMPARE(messages->count(), 0);
            QCOMPARE(dialog()->focusWidget(), yearBox());
            PressKey(dialog(), Qt::Key_Escape);
            QVERIFY(dialog()->isVisible());

            // After a computed result the focus is on OK, and Esc still does not close the dialog.
            QTest::mouseClick(okButton(), Qt::LeftButton);
            QCOMPARE(shown.size(), 1);
            PressKey(dialog(), Qt::Key_Escape);
            QVERIFY(dialog()->isVisible());
            ClickCloseBox(dialog());
        }));
    }

    // When the result window or a message closes, the year dialog has the
    // keyboard again by itself (no window manager need hand it back).
    void keyboardBackInTheDialogAfterAModalWindow()
    {
        QVERIFY(inDialog([this] {
            QTest::mouseClick(okButton(), Qt::LeftButton);
            QCOMPARE(shown.size(), 1);
            // The dialog becomes active again only after the result window closes, hence the
            // waiting QTRY_COMPARE.
            QTRY_COMPARE(QApplication::activeWindow(), dialog());
            QCOMPARE(QApplication::focusWidget(), okButton());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // OK again
            QCOMPARE(shown.size(), 2);
            QTRY_COMPARE(QApplication::activeWindow(), dialog());

            // Shift+Tab moves from OK back to the box, where "abc" is typed and then refused when
            // Tab leaves the box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            type("abc");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            verifyRefused(1);
            QTRY_COMPARE(QApplication::activeWindow(), dialog());
            QCOMPARE(QApplication::focusWidget(), yearBox());
            // One Backspace empties "abc", so the refused text is selected when the focus comes
            // back to the box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            QCOMPARE(yearBox()->text(), QString()); // typing reaches the box
            ClickCloseBox(dialog());
        }));
    }

    void windowsAsStored()
    {
        QVERIFY(inDialog([this] {
            // The stored position is that of the outer window, frame included.
            QCOMPARE(dialog()->frameGeometry().topLeft(), QPoint(212, 129));
            QCOMPARE(dialog()->size(), QSize(256, 138));
            // Equal minimum and maximum sizes make the dialog fixed in size.
            QCOMPARE(dialog()->minimumSize(), dialog()->maximumSize());
            const Qt::WindowFlags flags = dialog()->windowFlags();
            QVERIFY(flags & Qt::WindowCloseButtonHint);
            QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            QCOMPARE(yearBox()->maxLength(), 4);
            QCOMPARE(yearBox()->font().pixelSize(), 16);
            QVERIFY(yearBox()->font().bold());
            QVERIFY(Child<QLabel>(dialog(), "Label1")->font().bold());
            QVERIFY(!Child<QLabel>(dialog(), "Label2")->font().bold());
            // This is why Return and Enter press nothing in enterAndEscPressNothing.
            for (QPushButton *button : {okButton(), cancelButton()})
                QVERIFY(!button->isDefault() && !button->autoDefault());

            // The result window, moved by the user, opens where it was left.
            closeResult = [](QWidget *w) {
                // The first showing checks the stored geometry of the result window, then moves it
                // to (300, 200) before closing it.
                QCOMPARE(w->windowTitle(), QString::fromUtf8(" Veľkonočná nedeľa"));
                QCOMPARE(w->frameGeometry().topLeft(), QPoint(230, 154));
                QCOMPARE(w->size(), QSize(255, 116));
                auto *line2 = Child<QLabel>(w, "Label2");
                QCOMPARE(line2->font().pixelSize(), 19);
                QCOMPARE(line2->size(), line2->sizeHint()); // sized to its text
                w->move(300, 200);
                QTest::mouseClick(Child<QPushButton>(w, "btnOK"), Qt::LeftButton);
            };
            QTest::mouseClick(okButton(), Qt::LeftButton);
            // The second showing must open at the position the user left it at.
            closeResult = [](QWidget *w) {
                QCOMPARE(w->pos(), QPoint(300, 200));
                QTest::mouseClick(Child<QPushButton>(w, "btnOK"), Qt::LeftButton);
            };
            QTest::mouseClick(okButton(), Qt::LeftButton);
            // Both result windows were recorded, one for each click on OK.
            QCOMPARE(shown.size(), 2);
            ClickCloseBox(dialog());
        }));
    }
};

PLATFORM_TEST_MAIN(TestEasterWindows, ui::ConfigureApplication)

#include "tst_easter_windows.moc"
