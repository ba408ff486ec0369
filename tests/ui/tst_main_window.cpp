#include "main_window.h"
#include "platform/command_handler.h"
#include "rtl/fp_error.h"
#include "support/platform_testing.h"
#include "window_testing.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

using namespace ui_testing;

namespace {

QString LabelText(QWidget *window, const char *name) { return Child<QLabel>(window, name)->text(); }

} // namespace

class TestMainWindow : public QObject, private MainWindowDriver {
    Q_OBJECT

    std::unique_ptr<TfrmTorvik> window;
    QDate dayBeforeCreation, dayAfterCreation;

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

    QString statusText() { return Child<QStatusBar>(window.get(), "StatusBar1")->currentMessage(); }

private slots:
    void init()
    {
        // The window reads the clock once, while it is made: today is the
        // date read just before or just after, whatever the hour.
        dayBeforeCreation = QDate::currentDate();
        window = std::make_unique<TfrmTorvik>();
        dayAfterCreation = QDate::currentDate();
        drive(window.get());
        platform::App().setMainWindow(window.get());
        window->show();
        window->activateWindow(); // no window manager does it under Xvfb
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup() { window.reset(); }

    void startState()
    {
        const QDate today = Child<QDateEdit>(window.get(), "DateTimePicker1")->date();
        QVERIFY(today == dayBeforeCreation || today == dayAfterCreation);
        const char *names[] = {"pondelok", "utorok", "streda", "štvrtok", "piatok", "sobota", "nedeľa"};
        QCOMPARE(LabelText(window.get(), "lblDnes1"), QString("Dnes je %1.%2.%3, %4")
                                                          .arg(today.day())
                                                          .arg(today.month())
                                                          .arg(today.year())
                                                          .arg(QString::fromUtf8(names[today.dayOfWeek() - 1])));
        QCOMPARE(LabelText(window.get(), "lblDnes2"), QString("je to %1. deň v roku").arg(today.dayOfYear()));
        QVERIFY(Child<QRadioButton>(window.get(), "rbSliac")->isChecked());
        QCOMPARE(box("txtSZS")->text(), QString("48.66"));
        QCOMPARE(box("txtVZD")->text(), QString("19.14"));
        QVERIFY(!box("txtSZS")->isEnabled());
        QVERIFY(!box("txtVZD")->isEnabled());
        for (const QString &text : ResultLines(window.get()))
            QCOMPARE(text, QString());
        QCOMPARE(window->windowTitle(), QString(" Torvik"));
        QCOMPARE(window->centralWidget()->size(), QSize(459, 399 - 19));
        QCOMPARE(focused(), Child<QWidget>(window.get(), "DateTimePicker1"));
    }

    void calculateSliacSummerSolstice()
    {
        pickDate(SliacSolsticeDate());
        // Picking a date changes no line until the button is pressed.
        QVERIFY(LabelText(window.get(), "Label1").isEmpty());
        QVERIFY(LabelText(window.get(), "lblDnes1").startsWith("Dnes je "));
        clickCalculate();
        QCOMPARE(ResultLines(window.get()), SliacSolsticeLines());
        // Labels size themselves to their text.
        auto *label1 = Child<QLabel>(window.get(), "Label1");
        QCOMPARE(label1->width(), label1->sizeHint().width());
        QCOMPARE(label1->pos(), QPoint(168, 144));
    }

    // A result line, or the part of it selected with the mouse, is copied
    // with Ctrl+C or the line's menu; Ctrl+Shift+C copies all lines, in
    // reading order with their captions.
    void resultLinesCopied()
    {
        pickDate(SliacSolsticeDate());
        clickCalculate();
        const QStringList lines = SliacSolsticeLines();
        QClipboard *clipboard = QGuiApplication::clipboard();
        auto *line = Child<QLabel>(window.get(), "Label5");
        QCOMPARE(line->text(), lines[2]);

        // Dragged over with the mouse: the part passed over.
        const int y = line->height() / 2;
        const int to = line->fontMetrics().horizontalAdvance(QStringLiteral("2 hod. 39")) + 1;
        QTest::mousePress(line, Qt::LeftButton, {}, QPoint(1, y));
        QTest::mouseMove(line, QPoint(to, y));
        QTest::mouseRelease(line, Qt::LeftButton, {}, QPoint(to, y));
        QCOMPARE(focused(), line);
        QCOMPARE(line->selectedText(), QString("2 hod. 39"));
        clipboard->clear();
        QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QString("2 hod. 39"));

        // Clicked without dragging: the whole line.
        auto *sunset = Child<QLabel>(window.get(), "Label9");
        QTest::mouseClick(sunset, Qt::LeftButton, {}, QPoint(2, sunset->height() / 2));
        QCOMPARE(focused(), sunset);
        QVERIFY(!sunset->hasSelectedText());
        QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), lines[6]);

        // All lines, from any control of the window.
        Child<QPushButton>(window.get(), "btnVypocitat")->setFocus();
        QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(clipboard->text(), QStringList({lines[0], lines[1], "Východ Slnka:", lines[2], lines[3], lines[4],
                                                 "Západ Slnka:", lines[5], lines[6], lines[7]})
                                        .join('\n'));

        // The line's menu, from the keyboard's menu key: "Kopírovať".
        QTest::mouseClick(sunset, Qt::LeftButton, {}, QPoint(2, sunset->height() / 2));
        clipboard->clear();
        QTimer::singleShot(0, this, [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->actions().size(), 2);
            menu->actions().at(0)->trigger();
            menu->close();
        });
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2), sunset->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(sunset, &menuKey);
        QCOMPARE(clipboard->text(), lines[6]);
    }

    // Before any result there is nothing to copy: the clipboard keeps what
    // it held.
    void nothingToCopyBeforeTheFirstResult()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("held"));
        QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(clipboard->text(), QString("held"));
    }

    // A click on a result line leaves a coordinate box like a click on any
    // other control: its check runs, and a refusal keeps the focus in the
    // box and selects nothing.
    void clickOnAResultLineChecksTheBox()
    {
        clickCalculate();
        chooseOtherPlace();
        type("txtSZS", "x");
        auto *line = Child<QLabel>(window.get(), "Label6");
        {
            ModalAnswerer answerer;
            QTest::mousePress(line, Qt::LeftButton, {}, QPoint(1, line->height() / 2));
            QTest::mouseMove(line, QPoint(line->width() - 1, line->height() / 2));
            QTest::mouseRelease(line, Qt::LeftButton, {}, QPoint(line->width() - 1, line->height() / 2));
            QCOMPARE(answerer.count(), 1);
            QCOMPARE(answerer.seen()[0].title, QString::fromUtf8(" Chyba súradníc s.z.šírky"));
        }
        reactivate();
        QCOMPARE(focused(), box("txtSZS"));
        QVERIFY(!line->hasSelectedText());
        // A right click too, and it opens no menu.
        {
            ModalAnswerer answerer;
            QTest::mouseClick(line, Qt::RightButton, {}, QPoint(2, line->height() / 2));
            QCOMPARE(answerer.count(), 1);
            QVERIFY(!QApplication::activePopupWidget());
        }
        reactivate();
        QCOMPARE(focused(), box("txtSZS"));
        // Mended, the box lets the focus go to the line.
        type("txtSZS", "48.5");
        ModalAnswerer answerer;
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(2, line->height() / 2));
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(focused(), line);
    }

    // A line with the focus shows where Ctrl+C will act: a dotted frame on
    // its edges in the text colour, the text inside as before; the mark goes
    // with the focus, and the line looks as it did.
    void focusedResultLineMarked()
    {
        pickDate(SliacSolsticeDate());
        clickCalculate();
        auto *line = Child<QLabel>(window.get(), "Label9");
        const QImage before = line->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(2, line->height() / 2));
        QCOMPARE(focused(), line);
        const QImage marked = line->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(marked.size(), before.size());
        const QRect inside = marked.rect().adjusted(1, 1, -1, -1);
        QCOMPARE(marked.copy(inside), before.copy(inside));
        const QRgb text = line->palette().color(QPalette::WindowText).rgb();
        int onEdges = 0;
        for (int x = 0; x < marked.width(); ++x)
            onEdges += (marked.pixel(x, 0) == text) + (marked.pixel(x, marked.height() - 1) == text);
        for (int y = 1; y < marked.height() - 1; ++y)
            onEdges += (marked.pixel(0, y) == text) + (marked.pixel(marked.width() - 1, y) == text);
        const int edge = 2 * (marked.width() + marked.height()) - 4;
        QVERIFY2(onEdges >= edge / 3 && onEdges < edge, qPrintable(QStringLiteral("%1 of %2").arg(onEdges).arg(edge)));

        QTest::keyClick(line, Qt::Key_Tab);
        QVERIFY(focused() != line);
        QCOMPARE(line->grab().toImage().convertToFormat(QImage::Format_RGB32), before);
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
        for (const QString &text : ResultLines(window.get()))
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
        for (const QString &text : ResultLines(window.get()))
            QCOMPARE(text, QString()); // nothing was computed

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
        QCOMPARE(picker->date(), before); // the key did not step the date
        QTest::keyClick(picker->calendarWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!picker->calendarWidget()->isVisible());
        reactivate();
    }

    void placeButtons()
    {
        chooseOtherPlace();
        QVERIFY(box("txtSZS")->isEnabled());
        QVERIFY(box("txtVZD")->isEnabled());
        QCOMPARE(box("txtSZS")->selectedText(), QString("0")); // typing replaces the 0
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
        // One key press per tab stop, the date picker included, both ways round.
        const auto cycle = [this](QStringList expected) {
            for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
                Child<QWidget>(window.get(), "DateTimePicker1")->setFocus();
                QStringList seen;
                for (int i = 0; i < expected.size(); ++i) {
                    seen << focused()->objectName();
                    QTest::keyClick(focused(), key);
                }
                if (key == Qt::Key_Backtab)
                    std::reverse(seen.begin() + 1, seen.end());
                QCOMPARE(seen, expected);
                QCOMPARE(focused()->objectName(), QString("DateTimePicker1"));
            }
        };
        cycle({"DateTimePicker1", "rbSliac", "btnVypocitat"});
        // Each town in its place of the order, whichever is checked.
        for (const char *town : {"rbBratislava", "rbKosice", "rbMichalovce", "rbPiestany", "rbPoprad", "rbPresov",
                                 "rbRoznava", "rbSturovo", "rbZilina"}) {
            Child<QRadioButton>(window.get(), town)->click();
            cycle({"DateTimePicker1", town, "btnVypocitat"});
        }
        chooseOtherPlace();
        cycle({"DateTimePicker1", "rbInaLOK", "txtSZS", "txtVZD", "btnVypocitat"});
    }

    void datePickerIsOneTabStop_data()
    {
        QTest::addColumn<int>("fieldsRight"); // Right presses before the Tab
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("reached");
        QTest::newRow("Tab from the day") << 0 << int(Qt::Key_Tab) << "rbSliac";
        QTest::newRow("Tab from the month") << 1 << int(Qt::Key_Tab) << "rbSliac";
        QTest::newRow("Tab from the year") << 2 << int(Qt::Key_Tab) << "rbSliac";
        QTest::newRow("Shift+Tab from the day") << 0 << int(Qt::Key_Backtab) << "btnVypocitat";
        QTest::newRow("Shift+Tab from the year") << 2 << int(Qt::Key_Backtab) << "btnVypocitat";
    }

    void datePickerIsOneTabStop()
    {
        QFETCH(int, fieldsRight);
        QFETCH(int, key);
        QFETCH(QString, reached);
        auto *picker = Child<QDateEdit>(window.get(), "DateTimePicker1");
        const QDate before = picker->date();
        picker->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < fieldsRight; ++i)
            QTest::keyClick(focused(), Qt::Key_Right);
        QCOMPARE(focused(), picker);
        QTest::keyClick(focused(), Qt::Key(key));
        QCOMPARE(focused()->objectName(), reached);
        QCOMPARE(picker->date(), before);
    }

    void arrowKeysMoveBetweenDateFields()
    {
        auto *picker = Child<QDateEdit>(window.get(), "DateTimePicker1");
        const QDate before(2002, 6, 15); // mid-month and mid-year: a step carries nowhere
        picker->setDate(before);
        picker->setFocus(Qt::TabFocusReason);
        // The fields in the order of the short date format, whatever it is.
        QList<QDateTimeEdit::Section> order;
        for (int i = 0; i < picker->sectionCount(); ++i)
            order << picker->sectionAt(i);
        QCOMPARE(order.size(), 3);
        QCOMPARE(picker->currentSection(), order[0]);
        const QList<QPair<Qt::Key, QDateTimeEdit::Section>> steps = {
            {Qt::Key_Right, order[1]}, {Qt::Key_Right, order[2]}, {Qt::Key_Right, order[0]},
            {Qt::Key_Left, order[2]},  {Qt::Key_Left, order[1]},
        };
        for (const auto &[key, section] : steps) {
            QTest::keyClick(focused(), key);
            QCOMPARE(focused(), picker);
            QCOMPARE(picker->currentSection(), section);
            QCOMPARE(picker->sectionText(section), picker->findChild<QLineEdit *>()->selectedText());
        }
        // Up steps the selected field, as before.
        QTest::keyClick(focused(), Qt::Key_Up);
        const QDate stepped = order[1] == QDateTimeEdit::MonthSection ? before.addMonths(1)
                              : order[1] == QDateTimeEdit::DaySection ? before.addDays(1)
                                                                      : before.addYears(1);
        QCOMPARE(picker->date(), stepped);
    }

    // Any year of the picker's range (100 to 9999: Qt's date editor holds
    // none before 100) can be typed into the year field, with or without
    // leading zeros; a year before the range changes nothing.
    void yearTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("year");
        QTest::newRow("999") << "999" << 999;
        QTest::newRow("0999") << "0999" << 999;
        QTest::newRow("100") << "100" << 100;
        QTest::newRow("0100") << "0100" << 100;
        QTest::newRow("1600") << "1600" << 1600;
        QTest::newRow("9999") << "9999" << 9999;
        QTest::newRow("five digits: the fifth starts anew") << "20021999" << 1999;
        QTest::newRow("42: before the range") << "42" << 2002;
        QTest::newRow("0: no year") << "0" << 2002;
    }
    void yearTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, year);
        auto *picker = Child<QDateEdit>(window.get(), "DateTimePicker1");
        picker->setDate(QDate(2002, 6, 15));
        picker->setFocus(Qt::TabFocusReason);
        // To the year field with the arrow keys, which select it.
        while (picker->currentSection() != QDateTimeEdit::YearSection)
            QTest::keyClick(focused(), Qt::Key_Right);
        QTest::keyClicks(focused(), typed);
        QTest::keyClick(focused(), Qt::Key_Tab);
        QVERIFY(focused() != picker);
        QCOMPARE(picker->date(), QDate(year, 6, 15));
        // The program's date, too.
        QCOMPARE(int(window->Calculator().Year), year);
        // The picker's range.
        QCOMPARE(picker->minimumDate(), QDate(100, 1, 1));
        QCOMPARE(picker->maximumDate(), QDate(9999, 12, 31));
    }

    // The calendar pop-up speaks the user's language, and Slovak when the
    // system gives none (the C locale), like the date format.
    void calendarSpeaksTheRegionalLanguage()
    {
        const QLocale system = QLocale::system();
        const QLocale expected = system.language() == QLocale::C ? QLocale(QLocale::Slovak) : system;
        auto *picker = Child<QDateEdit>(window.get(), "DateTimePicker1");
        picker->setDate(QDate(2002, 12, 1));
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_F4);
        QCalendarWidget *calendar = picker->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->locale().language(), expected.language());
        auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        QCOMPARE(month->text(), expected.standaloneMonthName(12));
        if (system.language() == QLocale::C)
            QCOMPARE(month->text(), QString("december"));
        QTest::keyClick(calendar, Qt::Key_Escape);
        QTRY_VERIFY(!calendar->isVisible());
    }

    // The menu bar's overflow button (hidden: the menus fit) has Fusion's own
    // icon, though the program reads it only when it is first drawn.
    void menuBarOverflowButtonHasItsIcon()
    {
        auto *button = window->menuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(button);
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QIcon expected = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        QVERIFY(!expected.availableSizes().isEmpty());
        const QIcon icon = button->icon();
        QCOMPARE(icon.availableSizes(), expected.availableSizes());
        for (int size : {8, 16, 32})
            QCOMPARE(icon.pixmap(size).toImage(), expected.pixmap(size).toImage());
        QCOMPARE(icon.pixmap(QSize(16, 16), 2.0).toImage(), expected.pixmap(QSize(16, 16), 2.0).toImage());
    }

    // The group box's frame starts at its top edge, with the caption set into
    // the frame's top line; no button touches it.
    void groupBoxFrameAroundItsCaption()
    {
        auto *group = Child<QGroupBox>(window.get(), "GroupBox1");
        QCOMPARE(group->geometry(), QRect(24, 56, 121, 313));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QImage image = group->grab().toImage();
        const QColor background = group->palette().color(QPalette::Window);
        const int lineHeight = group->fontMetrics().height(); // the caption's line
        const int captionRight = 8 + group->fontMetrics().horizontalAdvance(group->title());

        // The row that carries the frame's top line, within the caption's line.
        int top = -1;
        for (int y = 0; y < lineHeight && top < 0; ++y)
            if (image.pixelColor(3, y) != background && image.pixelColor(group->width() - 10, y) != background)
                top = y;
        QVERIFY2(top >= 0, "no top line beside the caption");
        QVERIFY(top >= lineHeight / 2 - 2 && top <= lineHeight / 2 + 1); // through the caption's middle
        // The line runs on both sides of the caption and breaks for it.
        for (int x : {2, 5, captionRight + 3, group->width() / 2 + 30, group->width() - 4})
            QVERIFY2(image.pixelColor(x, top) != background, qPrintable(QString("x = %1").arg(x)));
        int gap = 0;
        for (int x = 10; x < captionRight - 2; ++x)
            gap += image.pixelColor(x, top) == background;
        QVERIFY(gap > 0);
        // The caption's text lies on the line, not above or below the frame.
        int ink = 0;
        for (int y = 0; y < lineHeight; ++y)
            for (int x = 9; x < captionRight; ++x)
                ink += qGray(image.pixel(x, y)) < 96;
        QVERIFY(ink > 20);
        // Inside the frame, between the top line and the first button, the
        // background shows (Fusion drew its frame's top line there).
        const int firstButton = Child<QWidget>(window.get(), "rbBratislava")->y();
        for (int y = top + 3; y < firstButton; ++y)
            QCOMPARE(image.pixelColor(group->width() / 2 + 30, y), background);
    }

    // A place button takes a click anywhere in its 95 x 17 area, also far
    // to the right of its caption.
    void placeButtonTakesClicksInItsWholeArea_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("88 px into Košice") << "rbKosice" << QPoint(88, 8);
        QTest::newRow("bottom-right corner of Žilina") << "rbZilina" << QPoint(94, 16);
        QTest::newRow("top edge of Iná lokalita, right") << "rbInaLOK" << QPoint(80, 0);
    }

    void placeButtonTakesClicksInItsWholeArea()
    {
        QFETCH(QString, button);
        QFETCH(QPoint, at);
        auto *radio = Child<QRadioButton>(window.get(), button.toLatin1().constData());
        QCOMPARE(radio->size(), QSize(95, 17));
        QVERIFY(!radio->isChecked());
        QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(radio->isChecked());
        QVERIFY(!Child<QRadioButton>(window.get(), "rbSliac")->isChecked());
        QCOMPARE(focused(), button == "rbInaLOK" ? static_cast<QWidget *>(box("txtSZS")) : radio);
    }

    // After a message box closes the main window has the keyboard again,
    // without the user clicking: no window manager need hand it back.
    void keyboardWorksAfterAMessageBox()
    {
        chooseOtherPlace();
        type("txtSZS", "30");
        ModalAnswerer answerer;
        clickCalculate();
        QCOMPARE(answerer.count(), 1);
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == window.get());
        // A key typed now reaches the window: Tab moves on from the button.
        QWidget *before = QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != before);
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

    // A menu opened from the keyboard highlights its first item, whose hint
    // shows at once and stays, whatever the pointer rests on (here a town,
    // whose own hint the idle pointer would bring back).
    void menuFromTheKeyboardShowsTheHint_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("hint");
        QTest::newRow("Alt+S") << Qt::Key_S << "mnuSubor" << QString::fromUtf8(" Zobraziť mapu Slovenska");
        QTest::newRow("Alt+P") << Qt::Key_P << "mnuPomoc" << QString::fromUtf8(" Zobraziť nápovedu k programu");
    }
    void menuFromTheKeyboardShowsTheHint()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, menu);
        QFETCH(QString, hint);
        auto *town = Child<QWidget>(window.get(), "rbBratislava");
        QTest::mouseMove(town);
        QTRY_COMPARE(statusText(), QString(" Lokalizácia výpočtu"));

        QTest::keyClick(focused(), key, Qt::AltModifier);
        auto *opened = Child<QMenu>(window.get(), menu.toLatin1().constData());
        QTRY_VERIFY(opened->isVisible());
        QVERIFY(opened->activeAction());
        QTRY_COMPARE(statusText(), hint);
        // Still there once the program has been idle a while.
        QTest::qWait(100);
        QCOMPARE(statusText(), hint);
        // The next item speaks as before; closing the menu lets the pointer's
        // control speak again.
        QTest::keyClick(opened, Qt::Key_Down);
        QTRY_VERIFY(statusText() != hint);
        QTest::keyClick(opened, Qt::Key_Escape);
        QTest::keyClick(window.get(), Qt::Key_Escape); // the menu bar lets go of the keyboard
        QTRY_VERIFY(!opened->isVisible());
        QTest::mouseMove(town, QPoint(5, 5));
        QTRY_COMPARE(statusText(), QString(" Lokalizácia výpočtu"));
    }

    void helpRequests()
    {
        HelpEngineScope help;
        QTest::keyClick(window.get(), Qt::Key_F1);
        QCOMPARE(help.engine.requests, (QVector<HelpRequest>{{window.get(), "Torvik.hlp", HelpCommand::ForceFile, 0}}));

        auto *menu = Child<QMenu>(window.get(), "mnuPomoc");
        window->menuBar()->setActiveAction(menu->menuAction());
        QTRY_VERIFY(menu->isVisible());
        menu->setActiveAction(window->findChild<QAction *>("mnuNapoveda"));
        QTest::keyClick(menu, Qt::Key_F1);
        QCOMPARE(help.engine.requests.size(), 2);
        QCOMPARE(help.engine.requests[1], (HelpRequest{window.get(), "Torvik.hlp", HelpCommand::Context, 1000}));
        QTRY_VERIFY(!menu->isVisible());

        // The menu item itself asks for the file.
        window->findChild<QAction *>("mnuNapoveda")->trigger();
        QCOMPARE(help.engine.requests.size(), 3);
        QCOMPARE(help.engine.requests[2], (HelpRequest{window.get(), "Torvik.hlp", HelpCommand::ForceFile, 0}));
    }

    void quitRequestAtTheEnd()
    {
        HelpEngineScope help;
        QTimer::singleShot(0, window.get(), [this] { window->findChild<QAction *>("mnuKoniec")->trigger(); });
        platform::App().run();
        QVERIFY(!window->isVisible());
        QCOMPARE(help.engine.requests, (QVector<HelpRequest>{{window.get(), "Torvik.hlp", HelpCommand::Quit, 0}}));
    }

    // The help's list of messages is what the program says: every box that
    // bad input brings up is listed, and nothing else is.
    void helpListsTheMessagesShown()
    {
        QFile file(QStringLiteral(TORVIK_HELP_FILE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString help = QString::fromUtf8(file.readAll());
        const qsizetype start = help.indexOf(QLatin1String("name=\"hlasenia\""));
        QVERIFY(start >= 0);
        const QString section = help.mid(start, help.indexOf(QLatin1String("<h2>"), start) - start);
        QStringList listed;
        static const QRegularExpression item(QStringLiteral("<li><b>(.*?)</b>"),
                                             QRegularExpression::DotMatchesEverythingOption);
        for (const QRegularExpressionMatch &m : item.globalMatch(section))
            listed << m.captured(1).simplified();
        QVERIFY(!listed.isEmpty());

        // What the boxes say: a text that is no number, a number too large
        // for the program, coordinates out of range; the year dialog's
        // message is the Easter tests' matter.
        ModalAnswerer answerer;
        chooseOtherPlace();
        type("txtSZS", "1e39");
        QTest::keyClick(box("txtSZS"), Qt::Key_Tab);
        type("txtSZS", "48.x");
        QTest::keyClick(box("txtSZS"), Qt::Key_Tab);
        type("txtSZS", "48.66");
        QTest::keyClick(box("txtSZS"), Qt::Key_Tab);
        type("txtVZD", "1e39");
        QTest::keyClick(box("txtVZD"), Qt::Key_Tab);
        type("txtVZD", "40");
        clickCalculate();
        QCOMPARE(answerer.count(), 4);
        QStringList said{QStringLiteral("Rok zadajte v rozsahu: 1600 - 2100")};
        for (const auto &seen : answerer.seen())
            said << seen.text;

        // A listed text ending in "..." stands for every message it begins.
        const auto matches = [](const QString &entry, const QString &message) {
            return entry.endsWith(QLatin1String("...")) ? message.startsWith(entry.chopped(3).trimmed())
                                                        : message == entry;
        };
        for (const QString &entry : listed)
            QVERIFY2(std::any_of(said.begin(), said.end(), [&](const QString &m) { return matches(entry, m); }),
                     qPrintable(QStringLiteral("listed but never shown: ") + entry));
        for (const QString &message : said)
            QVERIFY2(std::any_of(listed.begin(), listed.end(), [&](const QString &e) { return matches(e, message); }),
                     qPrintable(QStringLiteral("shown but not listed: ") + message));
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

PLATFORM_TEST_MAIN(TestMainWindow, ui::ConfigureApplication)

#include "tst_main_window.moc"
