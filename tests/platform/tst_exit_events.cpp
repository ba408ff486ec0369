// Exit events driven as a person would: clicks, Tab, Shift+Tab and an
// accelerator key moving the focus out of a box whose handler accepts,
// refuses (message box, focus back) or throws; and the routes that are not
// input: a command started from code or by a screen reader, and a focus
// change from code.
#include "platform/application.h"
#include "platform/command_handler.h"
#include "platform/exit_event.h"
#include "rtl/fp_error.h"
#include "support/platform_testing.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

using platform_testing::ModalAnswerer;
using platform_testing::ScreenReaderActionDone;

namespace {

enum class Mode { Accept, Refuse, Throw };

// A window like the main window's coordinate boxes: the box with its exit
// handler, another box, a button with an accelerator and a label.
class ExitForm : public QWidget {
public:
    ExitForm()
    {
        setWindowTitle(QStringLiteral(" Exit test"));
        auto *layout = new QVBoxLayout(this);
        menuBar = new QMenuBar(this);
        menuBar->addMenu(QStringLiteral("&Súbor"))->addAction(QStringLiteral("&Koniec"));
        layout->setMenuBar(menuBar);
        box = new QLineEdit(QStringLiteral("48.66"), this);
        box->setObjectName(QStringLiteral("txtSZS"));
        other = new QLineEdit(QStringLiteral("19.14"), this);
        other->setObjectName(QStringLiteral("txtVZD"));
        button = new QPushButton(QStringLiteral("&Vypočítať"), this);
        button->setObjectName(QStringLiteral("btnVypocitat"));
        label = new QLabel(QStringLiteral("Východ Slnka:"), this);
        auto *buddyLabel = new QLabel(QStringLiteral("v.z.&dĺžka"), this);
        buddyLabel->setBuddy(other);
        layout->addWidget(buddyLabel);
        for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(other), static_cast<QWidget *>(button),
                           static_cast<QWidget *>(label)})
            layout->addWidget(w);
        setTabOrder(box, other);
        setTabOrder(other, button);

        platform::SetExitHandler(box, [this] { boxExit(); });
        connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
        connect(button, &QPushButton::clicked, this, platform::Handler(this, &ExitForm::command));
    }

    void command() { ++commands; }

    void boxExit()
    {
        ++exits;
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        if (duringExit)
            duringExit();
        switch (mode) {
        case Mode::Accept: break;
        case Mode::Refuse:
            platform::App().messageBox(QStringLiteral("Súradnice zadajte v desatinnom tvare a v rozsahu: 35.0 až 60.0"),
                                       QStringLiteral(" Chyba súradníc s.z.šírky"));
            platform::SetFocus(box);
            break;
        case Mode::Throw: --depth; throw rtl::FloatOverflow();
        }
        --depth;
    }

    QMenuBar *menuBar;
    QLineEdit *box;
    QLineEdit *other;
    QPushButton *button;
    QLabel *label;
    Mode mode = Mode::Accept;
    std::function<void()> duringExit;
    int exits = 0;
    int clicks = 0;
    int commands = 0;
    int depth = 0;
    int maxDepth = 0;
};

} // namespace

Q_DECLARE_METATYPE(Mode)

class TestExitEvents : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        platform::App().setTitle(QStringLiteral(" Torvik"));
        form = std::make_unique<ExitForm>();
        form->show();
        form->activateWindow(); // no window manager under Xvfb
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->box->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), form->box);
        QCOMPARE(form->exits, 0); // a programmatic focus move is no exit
    }
    void cleanup() { form.reset(); }

    void clickOnButton_data()
    {
        // The press comes from the mouse, from code (click()) or from a
        // screen reader; only the mouse moves the focus.
        QTest::addColumn<QString>("route");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<int>("clicks"); // commands run
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("boxes");
        QTest::newRow("accepted: the click goes on") << "mouse" << Mode::Accept << 1 << "btnVypocitat" << 0;
        QTest::newRow("refused: no click, focus back") << "mouse" << Mode::Refuse << 0 << "txtSZS" << 1;
        QTest::newRow("error report: focus moves, no click") << "mouse" << Mode::Throw << 0 << "btnVypocitat" << 1;
        QTest::newRow("error report, click() from code: no command") << "click()" << Mode::Throw << 0 << "txtSZS" << 1;
        QTest::newRow("error report, a screen reader's press: no command")
            << "press" << Mode::Throw << 0 << "txtSZS" << 1;
    }
    void clickOnButton()
    {
        QFETCH(QString, route);
        QFETCH(Mode, mode);
        QFETCH(int, clicks);
        QFETCH(QString, focus);
        QFETCH(int, boxes);
        form->mode = mode;
        ModalAnswerer answerer;

        if (route == "mouse")
            QTest::mouseClick(form->button, Qt::LeftButton);
        else if (route == "press")
            ScreenReaderActionDone(form->button, QAccessibleActionInterface::pressAction());
        else
            form->button->click();
        QTest::qWait(50); // let a second box, if any, come up

        QCOMPARE(form->exits, 1);
        QCOMPARE(form->commands, clicks);
        if (route == "mouse")
            QCOMPARE(form->clicks, clicks); // a swallowed press clicks nothing at all
        QVERIFY(!form->button->isDown());
        QCOMPARE(form->focusWidget()->objectName(), focus); // the window may still be re-activating
        QCOMPARE(answerer.count(), boxes);
        if (mode == Mode::Refuse) {
            QCOMPARE(answerer.seen()[0].title, QStringLiteral(" Chyba súradníc s.z.šírky"));
            QCOMPARE(answerer.seen()[0].icon, QMessageBox::Critical);
            QCOMPARE(answerer.seen()[0].buttonCount, 1);
        }
        if (mode == Mode::Throw) {
            QCOMPARE(answerer.seen()[0].title, QStringLiteral(" Torvik"));
            QCOMPARE(answerer.seen()[0].text, QStringLiteral("Floating point overflow."));
        }
    }

    void refusedThenCorrected()
    {
        // The message comes at every attempt while the entry is refused; once
        // accepted, the same click presses the button.
        form->mode = Mode::Refuse;
        ModalAnswerer answerer;
        QTest::mouseClick(form->button, Qt::LeftButton);
        QTest::mouseClick(form->button, Qt::LeftButton);
        QCOMPARE(form->exits, 2);
        QCOMPARE(answerer.count(), 2);
        QCOMPARE(form->clicks, 0);

        form->mode = Mode::Accept;
        QTest::mouseClick(form->button, Qt::LeftButton);
        QCOMPARE(form->exits, 3);
        QCOMPARE(form->clicks, 1);
        QCOMPARE(form->focusWidget(), form->button);
        QCOMPARE(answerer.count(), 2);
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("clicks");
        const int none = Qt::NoModifier;
        QTest::newRow("Tab accepted") << int(Qt::Key_Tab) << none << Mode::Accept << "txtVZD" << 0;
        QTest::newRow("Tab refused") << int(Qt::Key_Tab) << none << Mode::Refuse << "txtSZS" << 0;
        QTest::newRow("Shift+Tab accepted")
            << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << Mode::Accept << "btnVypocitat" << 0;
        QTest::newRow("Shift+Tab refused")
            << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << Mode::Refuse << "txtSZS" << 0;
        QTest::newRow("Backtab accepted")
            << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << Mode::Accept << "btnVypocitat" << 0;
        QTest::newRow("Backtab refused") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << Mode::Refuse << "txtSZS"
                                         << 0;
        QTest::newRow("accelerator accepted")
            << int(Qt::Key_V) << int(Qt::AltModifier) << Mode::Accept << "btnVypocitat" << 1;
        QTest::newRow("accelerator refused") << int(Qt::Key_V) << int(Qt::AltModifier) << Mode::Refuse << "txtSZS" << 0;
        QTest::newRow("label's buddy accepted")
            << int(Qt::Key_D) << int(Qt::AltModifier) << Mode::Accept << "txtVZD" << 0;
        QTest::newRow("label's buddy refused")
            << int(Qt::Key_D) << int(Qt::AltModifier) << Mode::Refuse << "txtSZS" << 0;
        QTest::newRow("Tab with error report") << int(Qt::Key_Tab) << none << Mode::Throw << "txtVZD" << 0;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(Mode, mode);
        QFETCH(QString, focus);
        QFETCH(int, clicks);
        form->mode = mode;
        ModalAnswerer answerer;

        QTest::keyClick(form->box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::qWait(150); // a button's accelerator clicks it after a 100 ms animation

        QCOMPARE(form->exits, 1);
        QCOMPARE(form->focusWidget()->objectName(), focus); // the window may still be re-activating
        QCOMPARE(form->clicks, clicks);
        QVERIFY(!form->button->isDown());
        QCOMPARE(answerer.count(), mode == Mode::Accept ? 0 : 1);
        if (mode == Mode::Refuse)
            QCOMPARE(form->box->text(), QStringLiteral("48.66")); // nothing typed by the key
    }

    void pressesThatAreNoExit_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("label") << "label";
        QTest::newRow("menu bar") << "menuBar";
        QTest::newRow("the box itself") << "box";
        QTest::newRow("window background") << "window";
        QTest::newRow("a disabled button") << "disabled button";
        QTest::newRow("a disabled box") << "disabled box";
    }
    void pressesThatAreNoExit()
    {
        // A disabled control takes no focus, so a press on it leaves nothing.
        QFETCH(QString, where);
        QWidget *target = where == "label"             ? static_cast<QWidget *>(form->label)
                          : where == "menuBar"         ? static_cast<QWidget *>(form->menuBar)
                          : where == "box"             ? static_cast<QWidget *>(form->box)
                          : where == "disabled button" ? static_cast<QWidget *>(form->button)
                          : where == "disabled box"    ? static_cast<QWidget *>(form->other)
                                                       : static_cast<QWidget *>(form.get());
        if (where.startsWith("disabled"))
            target->setEnabled(false);
        QPoint pos = target->rect().center();
        if (target == form.get())
            pos = QPoint(form->width() - 2, form->height() - 2);
        else if (target == form->menuBar)
            pos = QPoint(form->menuBar->width() - 3, form->menuBar->height() / 2); // beside the titles
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, pos);
        QCOMPARE(form->exits, 0);
        QCOMPARE(QApplication::focusWidget(), form->box);
    }

    void tabToNowhereIsNoExit()
    {
        // With every other control disabled, Tab cannot leave the box.
        form->other->setEnabled(false);
        form->button->setEnabled(false);
        QTest::keyClick(form->box, Qt::Key_Tab);
        QCOMPARE(form->exits, 0);
        QCOMPARE(QApplication::focusWidget(), form->box);
    }

    void noReentry_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<int>("clicks");
        QTest::newRow("accepted") << Mode::Accept << 1;
        QTest::newRow("refused") << Mode::Refuse << 0;
    }
    void noReentry()
    {
        // Input that arrives while the handler runs must not start it again,
        // nor move the focus behind its back.
        QFETCH(Mode, mode);
        QFETCH(int, clicks);
        form->mode = mode;
        form->duringExit = [this] {
            QTest::mouseClick(form->button, Qt::LeftButton);
            QTest::keyClick(form->box, Qt::Key_Tab);
        };
        ModalAnswerer answerer;
        QTest::mouseClick(form->button, Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(form->maxDepth, 1);
        QCOMPARE(form->exits, 1);
        QCOMPARE(form->clicks, clicks);
        QCOMPARE(answerer.count(), mode == Mode::Refuse ? 1 : 0);
    }

    void windowActivationIsNoExit()
    {
        // Focus leaving with the window (another window activated) and coming
        // back with it runs nothing, as does closing the refusal's box.
        QWidget second;
        second.setWindowTitle(QStringLiteral(" Mapa"));
        second.resize(100, 100);
        second.show();
        second.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&second));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), form->box);
        QCOMPARE(form->exits, 0);
    }

    void controlInAnotherWindowIsNoExit()
    {
        QWidget second;
        auto *button = new QPushButton(QStringLiteral("OK"), &second);
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(form->exits, 0);
        QCOMPARE(form->focusWidget(), form->box);
    }

    void commandWaitsForTheCheck_data()
    {
        QTest::addColumn<bool>("screenReader");
        QTest::newRow("click() from code") << false;
        QTest::newRow("a screen reader's press") << true;
    }
    void commandWaitsForTheCheck()
    {
        // No focus moves, yet the focused box's entry is checked first, and
        // only while it is unchecked: once passed, until it changes.
        QFETCH(bool, screenReader);
        const auto press = [&] {
            if (screenReader)
                ScreenReaderActionDone(form->button, QAccessibleActionInterface::pressAction());
            else
                form->button->click();
        };
        ModalAnswerer answerer;
        form->mode = Mode::Refuse;
        press();
        QCOMPARE(form->exits, 1);
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(form->commands, 0);
        QCOMPARE(form->focusWidget(), form->box);

        form->mode = Mode::Accept;
        press();
        QCOMPARE(form->exits, 2);
        QCOMPARE(form->commands, 1);
        press();
        QCOMPARE(form->exits, 2); // passed and unchanged: no second check
        QCOMPARE(form->commands, 2);

        form->mode = Mode::Refuse;
        QTest::keyClicks(form->box, "x");
        press();
        QCOMPARE(form->exits, 3);
        QCOMPARE(form->commands, 2);
        QCOMPARE(answerer.count(), 2);
        QCOMPARE(form->focusWidget(), form->box);
    }

    void focusMovedByCodeIsCaughtAfterwards_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("focus");
        QTest::newRow("accepted") << Mode::Accept << "txtVZD";
        QTest::newRow("refused: the focus comes back") << Mode::Refuse << "txtSZS";
    }
    void focusMovedByCodeIsCaughtAfterwards()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, focus);
        form->mode = mode;
        ModalAnswerer answerer;
        QTest::keyClicks(form->box, "1");
        form->other->setFocus(Qt::OtherFocusReason);
        QCOMPARE(form->exits, 1);
        QCOMPARE(answerer.count(), mode == Mode::Refuse ? 1 : 0);
        QCOMPARE(form->focusWidget()->objectName(), focus);

        if (mode == Mode::Accept) {
            // A passed entry goes and comes back unchecked again.
            form->box->setFocus(Qt::OtherFocusReason);
            form->other->setFocus(Qt::OtherFocusReason);
            QCOMPARE(form->exits, 1);
        }
    }

    void menuBarTakingTheKeyboardIsNoExit_data()
    {
        // A popup (the box's own context menu) takes the keyboard without
        // leaving the box, and leaves nothing behind that a later move
        // would count as an exit.
        QTest::addColumn<bool>("contextMenu");
        QTest::addColumn<bool>("menuBar");
        QTest::newRow("the menu bar takes the keyboard") << false << true;
        QTest::newRow("the box's context menu") << true << false;
        QTest::newRow("the box's context menu, then the menu bar") << true << true;
    }
    void menuBarTakingTheKeyboardIsNoExit()
    {
        QFETCH(bool, contextMenu);
        QFETCH(bool, menuBar);
        form->mode = Mode::Refuse;
        ModalAnswerer answerer;
        QTest::keyClicks(form->box, "1");
        if (contextMenu) {
            // The menu QLineEdit shows on a right click, opened as its
            // contextMenuEvent() does, but without waiting in exec().
            std::unique_ptr<QMenu> menu(form->box->createStandardContextMenu());
            menu->popup(form->box->mapToGlobal(form->box->rect().center()));
            QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
            QCOMPARE(QApplication::activePopupWidget(), menu.get());
            QTest::qWait(20);
            QCOMPARE(form->exits, 0);
            menu->close();
            QCOMPARE(QApplication::focusWidget(), form->box);
        }
        if (menuBar)
            form->menuBar->setFocus(Qt::MenuBarFocusReason);
        form->box->setFocus(Qt::OtherFocusReason);
        QCOMPARE(form->exits, 0);
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(form->box->text(), QStringLiteral("48.661"));
    }

private:
    std::unique_ptr<ExitForm> form;
};

PLATFORM_TEST_MAIN(TestExitEvents)
#include "tst_exit_events.moc"
