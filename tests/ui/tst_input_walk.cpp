// A seeded random walk of input over the main window and the Easter windows:
// clicks on every control, keys (Tab, arrows, digits, letters, '.', '$',
// Backspace, Enter, Space, Esc, F4), wheel turns, a screen reader's presses
// and clicks from code, closing every message box it brings up. After every
// step it holds:
//  - the result lines show exactly what the core computes for the date and
//    the place that they name;
//  - an Easter result names a year from 1600 to 2100 and that year's date;
//  - no modal window is left open that nothing can close.
//
// TORVIK_WALK_SEED repeats a walk, TORVIK_WALK_STEPS makes it longer (the
// default is short enough for every test run). A failure prints the seed and
// the last steps.
#include "window_testing.h"

#include "easter/easter_date.h"
#include "rtl/real48.h"
#include "rtl/text_to_real.h"
#include "sun/places.h"
#include "sun/sun_calculator.h"

#include <QAccessibleActionInterface>
#include <QEventLoop>
#include <QRegularExpression>

#include <deque>
#include <map>
#include <optional>
#include <random>

using namespace ui_testing;

namespace {

constexpr int kDefaultSteps = 600;
constexpr int kLogLength = 60;

// The calculate command's lines as the core writes them, for typed texts.
class LineRecorder : public sun::MainView {
public:
    std::string latitude, longitude;
    bool otherPlace = false;
    std::map<sun::ResultLabel, std::string> lines;
    int messages = 0;

    std::string Text(sun::CoordBox box) const override { return box == sun::CoordBox::txtSZS ? latitude : longitude; }
    void SetText(sun::CoordBox, const std::string &) override {}
    void SetEnabled(sun::CoordBox, bool) override {}
    void SetFocus(sun::CoordBox) override {}
    bool OtherPlaceChecked() const override { return otherPlace; }
    void SetCaption(sun::ResultLabel label, const std::string &text) override { lines[label] = text; }
    void ShowMessage(const std::string &, const std::string &) override { ++messages; }
};

// What the main window's result lines must read, computed by the core for
// the date and place that the first two lines name; or why no result can
// name them.
struct Expected {
    QStringList lines;
    QString error;
};

Expected ExpectedResult(const QString &dateLine, const QString &placeLine)
{
    static const QRegularExpression datePattern(QStringLiteral("^Dňa (\\d+)\\.(\\d+)\\.(\\d+) je "));
    const QRegularExpressionMatch date = datePattern.match(dateLine);
    if (!date.hasMatch())
        return {{}, "no date in the first line"};
    const int day = date.captured(1).toInt(), month = date.captured(2).toInt(), year = date.captured(3).toInt();
    if (!QDate(year, month, day).isValid())
        return {{}, "not a real date"};

    LineRecorder view;
    sun::SunCalculator core(view);
    core.SetDate({year, month, day});
    core.CoordStatus = "OK";

    const QString heading = QString::fromUtf8("Východ a západ Slnka ");
    const QString other = QString::fromStdString(std::string(sun::kOtherPlaceText));
    if (!placeLine.startsWith(heading))
        return {{}, "no place heading"};
    const QString place = placeLine.mid(heading.size());
    if (place.startsWith(other)) {
        const QString coordinates = place.mid(other.size());
        const QString between = QString::fromUtf8(" s.z.š., ");
        const QString end = QString::fromUtf8(" v.z.d.");
        const qsizetype split = coordinates.indexOf(between);
        if (split < 0 || !coordinates.endsWith(end))
            return {{}, "coordinates not named"};
        view.otherPlace = true;
        view.latitude = coordinates.left(split).toStdString();
        view.longitude = coordinates.mid(split + between.size()).chopped(end.size()).toStdString();
        const auto latitude = rtl::TextToReal(view.latitude);
        const auto longitude = rtl::TextToReal(view.longitude);
        if (!latitude || !longitude)
            return {{}, "the named coordinates are no numbers"};
        try {
            core.Latitude = rtl::Real48::Store(*latitude);
            core.Longitude = rtl::Real48::Store(*longitude);
        } catch (const std::exception &) {
            return {{}, "the named coordinates cannot be stored"};
        }
        core.LocationText = sun::kOtherPlaceText;
    } else {
        int index = 0;
        while (index < sun::kPlaceCount
               && QString::fromStdString(std::string(sun::kPlaces[index].locationText)) != place)
            ++index;
        if (index == sun::kPlaceCount)
            return {{}, "no such town"};
        core.ChoosePlace(sun::PlaceIndex(index));
    }
    try {
        core.btnVypocitatClick();
    } catch (const std::exception &error) {
        return {{}, QString("the core fails: ") + error.what()};
    }
    if (view.messages != 0)
        return {{}, "the core refuses the named place"};
    Expected expected;
    for (const sun::ResultLabelName &row : sun::kResultLabels)
        expected.lines << QString::fromStdString(view.lines[row.label]);
    return expected;
}

std::uint64_t SeedFromEnvironment()
{
    bool ok = false;
    const std::uint64_t seed = qEnvironmentVariable("TORVIK_WALK_SEED").toULongLong(&ok);
    return ok ? seed : std::random_device{}();
}

int StepsFromEnvironment()
{
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("TORVIK_WALK_STEPS", &ok);
    return ok && steps > 0 ? steps : kDefaultSteps;
}

// The window that input goes to: an open popup, else the top modal window,
// else the main window.
QWidget *TopWindow(QWidget *mainWindow)
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return mainWindow;
}

QString Name(const QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

class Walk : public QObject {
public:
    Walk(ui_testing::WindowSet &set, std::uint64_t seed, int steps) : set_(set), rng_(seed), steps_(steps) {}

    // Runs the walk to its end; returns the first broken rule, or empty.
    QString run()
    {
        scheduleTick();
        loop_.exec();
        if (failure_.isEmpty())
            checkClosedAtEnd();
        return failure_;
    }

    // What the walk got to see, for the test's output.
    QString summary() const
    {
        return QString(
                   "%1 steps, %2 results held against the core (%3 for typed coordinates), %4 Easter results, "
                   "%5 messages closed")
            .arg(done_)
            .arg(sunResults_)
            .arg(typedResults_)
            .arg(easterResults_)
            .arg(messages_);
    }

    QString log() const
    {
        QStringList lines(log_.begin(), log_.end());
        return lines.join('\n');
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(int percent) { return pick(100) < percent; }

    void note(const QString &what)
    {
        log_.push_back(QString("%1 [%2] %3").arg(done_).arg(Name(current_)).arg(what));
        if (log_.size() > kLogLength)
            log_.pop_front();
    }

    // A timer does not fire again while its own handler runs, and a step
    // may run for a long time (a modal window it opened is walked inside
    // it): so every tick is a timer of its own, set before the step.
    void scheduleTick()
    {
        QTimer::singleShot(1, this, [this] { onTick(); });
    }

    void onTick()
    {
        if (ended_)
            return;
        scheduleTick();
        QWidget *top = TopWindow(&set_.frmTorvik);
        // A step in this window is still under way (waiting for a press,
        // for the activation); a new step may start only in a window that
        // it brought up.
        if (std::find(busy_.begin(), busy_.end(), top) != busy_.end())
            return;
        if (done_ >= steps_ || !failure_.isEmpty()) {
            if (!closeOne(top)) {
                ended_ = true;
                loop_.quit();
            }
            return;
        }
        busy_.push_back(top);
        QWidget *outer = current_;
        current_ = top;
        ++done_;
        step(top);
        note(QString("  = focus %1, boxes \"%2\" \"%3\"")
                 .arg(Name(set_.frmTorvik.focusWidget()))
                 .arg(Child<QLineEdit>(&set_.frmTorvik, "txtSZS")->text(),
                      Child<QLineEdit>(&set_.frmTorvik, "txtVZD")->text()));
        current_ = outer;
        busy_.erase(std::find(busy_.begin(), busy_.end(), top));
        checkInvariants();
    }

    // At the end: closes the top window if it is a popup or modal one.
    bool closeOne(QWidget *top)
    {
        if (top == &set_.frmTorvik)
            return false;
        ModalAnswerer::CloseDialog(top);
        return true;
    }

    void step(QWidget *top)
    {
        if (top->windowType() == Qt::Popup) {
            const Qt::Key keys[] = {Qt::Key_Escape, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Left, Qt::Key_Down};
            const Qt::Key key = keys[pick(int(std::size(keys)))];
            note(QString("popup key %1").arg(QKeySequence(key).toString()));
            QTest::keyClick(top->focusWidget() ? top->focusWidget() : top, key);
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(top)) {
            answerMessage(box);
            return;
        }
        if (top != &set_.frmTorvik && top != set_.frmVelkaNoc.get() && top != set_.frmVypis.get()) {
            note("closes an unexpected window " + Name(top));
            closeOne(top);
            return;
        }

        const int roll = pick(100);
        if (roll < 8)
            clickCommand(top);
        else if (roll < 26)
            clickControl(top);
        else if (roll < 62)
            typeKey(top);
        else if (roll < 70)
            turnWheel(top);
        else if (roll < 82)
            screenReader(top);
        else if (roll < 87)
            clickFromCode(top);
        else if (top == &set_.frmTorvik && roll < 95)
            typePlace(top);
        else if (top == &set_.frmTorvik) {
            note("menu Veľkonočná nedeľa");
            set_.command("mnuVelkaNoc")->trigger();
        } else if (roll < 94) {
            typeKey(top);
        } else {
            note("close box");
            top->windowHandle()->close();
        }
    }

    void answerMessage(QMessageBox *box)
    {
        ++messages_;
        QAbstractButton *ok = box->buttons().isEmpty() ? nullptr : box->buttons().first();
        switch (pick(4)) {
        case 0:
            note("message: click OK");
            if (ok)
                QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case 1:
            note("message: Enter");
            keyInto(box, Qt::Key_Return);
            break;
        case 2:
            note("message: Esc");
            keyInto(box, Qt::Key_Escape);
            break;
        default:
            note("message: screen reader presses OK");
            if (ok)
                press(ok, QAccessibleActionInterface::pressAction());
            break;
        }
    }

    // The controls of `window` that a user can point at (no menu bar, whose
    // commands end the run or open other windows).
    QList<QWidget *> controls(QWidget *window)
    {
        QList<QWidget *> list;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (w->isVisible() && !w->objectName().isEmpty() && !w->objectName().startsWith("qt_")
                && !qobject_cast<QMenuBar *>(w) && !w->inherits("QMenu"))
                list << w;
        }
        return list;
    }

    template <class T>
    QList<T *> all(QWidget *window)
    {
        QList<T *> list;
        for (T *w : window->findChildren<T *>())
            if (w->isVisible())
                list << w;
        return list;
    }

    // Mostly a control that does something (a button, a box, the date
    // picker), sometimes anything visible (labels, the group, the status bar).
    QWidget *pickControl(QWidget *window)
    {
        QList<QWidget *> list = controls(window);
        if (chance(75)) {
            QList<QWidget *> active;
            for (QWidget *w : list)
                if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QDateEdit *>(w))
                    active << w;
            if (!active.isEmpty())
                list = active;
        }
        return list.isEmpty() ? nullptr : list[pick(int(list.size()))];
    }

    void clickControl(QWidget *window)
    {
        QWidget *target = pickControl(window);
        if (!target)
            return;
        note("click " + Name(target));
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
    }

    // The window's own command button, clicked: often enough for results.
    void clickCommand(QWidget *window)
    {
        const char *name = window == set_.frmVypis.get()      ? "btnOK"
                           : window == set_.frmVelkaNoc.get() ? "Button1"
                           : chance(60)                       ? "btnVypocitat"
                                                              : "rbInaLOK";
        note(QString("click %1").arg(name));
        QTest::mouseClick(Child<QWidget>(window, name), Qt::LeftButton);
    }

    // A whole entry typed over the box's text with Backspace and digits, so
    // that good entries come up as often as bad ones.
    void typeEntry(QWidget *window, QLineEdit *edit)
    {
        QString entry;
        if (window == set_.frmVelkaNoc.get()) {
            const int year = 1550 + pick(601);
            entry = chance(15) ? "$" + QString::number(year, 16).toUpper() : QString::number(year);
        } else {
            const bool latitude = edit->objectName() == "txtSZS";
            const int whole = latitude ? 30 + pick(35) : pick(36) - 3;
            entry = QString::number(whole);
            if (chance(60))
                entry += "." + QString::number(pick(100));
            if (chance(15))
                entry.insert(pick(int(entry.size()) + 1), QChar("x$."[pick(3)]));
        }
        note(QString("types %1 over %2").arg(entry, Name(edit)));
        edit->end(false);
        for (int i = 0; i < 12; ++i)
            keyInto(window, Qt::Key_Backspace);
        for (QChar c : entry)
            keyInto(window, Qt::Key_unknown, c.toLatin1());
    }

    // "Iná lokalita" clicked, a latitude typed, Tab, a longitude typed, as a
    // user fills in a place; what follows is random again.
    void typePlace(QWidget *window)
    {
        note("fills in a place");
        QTest::mouseClick(Child<QWidget>(window, "rbInaLOK"), Qt::LeftButton);
        for (const char *name : {"txtSZS", "txtVZD"}) {
            auto *edit = qobject_cast<QLineEdit *>(window->focusWidget());
            if (!edit || edit->objectName() != name)
                return;
            typeEntry(window, edit);
            if (QByteArray(name) == "txtSZS")
                keyInto(window, Qt::Key_Tab);
        }
    }

    void keyInto(QWidget *window, Qt::Key key, char text = 0)
    {
        if (QApplication::activeWindow() != window) {
            window->activateWindow();
            // The key goes to the window's focused control whether or not
            // the activation has arrived: a walk asserts nothing here.
            (void)QTest::qWaitForWindowActive(window, 500);
        }
        QWidget *target = window->focusWidget() ? window->focusWidget() : window;
        if (text)
            QTest::keyClick(target, text);
        else
            QTest::keyClick(target, key);
    }

    void typeKey(QWidget *window)
    {
        static const char texts[] = "0123456789012345678.$xaE-";
        const Qt::Key keys[] = {Qt::Key_Tab,    Qt::Key_Backtab,   Qt::Key_Up,        Qt::Key_Down,
                                Qt::Key_Left,   Qt::Key_Right,     Qt::Key_Return,    Qt::Key_Space,
                                Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_F4};
        if (auto *edit = qobject_cast<QLineEdit *>(window->focusWidget()); edit && chance(50)) {
            typeEntry(window, edit);
        } else if (chance(55)) {
            const char c = texts[pick(int(sizeof texts) - 1)];
            note(QString("type '%1' into %2").arg(c).arg(Name(window->focusWidget())));
            keyInto(window, Qt::Key_unknown, c);
        } else {
            const Qt::Key key = keys[pick(int(std::size(keys)))];
            note(QString("key %1 in %2").arg(QKeySequence(key).toString(), Name(window->focusWidget())));
            keyInto(window, key);
        }
    }

    void turnWheel(QWidget *window)
    {
        // The date picker is the control that the wheel would focus.
        QWidget *target =
            window == &set_.frmTorvik && chance(40) ? Child<QWidget>(window, "DateTimePicker1") : pickControl(window);
        if (!target)
            return;
        const int notches = pick(2) ? 1 + pick(3) : -1 - pick(3);
        note(QString("wheel %1 over %2").arg(notches).arg(Name(target)));
        TurnWheel(target, notches);
    }

    // A screen reader's action; a press clicks 100 ms later, which the step
    // waits for (a window it brings up is walked meanwhile).
    void press(QAbstractButton *button, const QString &action)
    {
        QPointer<QAbstractButton> guard = button;
        ScreenReaderAction(button, action);
        for (int i = 0; i < 200 && guard && guard->isDown(); ++i)
            QTest::qWait(5);
    }

    void screenReader(QWidget *window)
    {
        const QList<QAbstractButton *> buttons = all<QAbstractButton>(window);
        if (buttons.isEmpty())
            return;
        QAbstractButton *button = buttons[pick(int(buttons.size()))];
        const bool toggle = button->isCheckable() && chance(40);
        note(QString("screen reader %1 %2").arg(toggle ? "toggles" : "presses", Name(button)));
        press(button, toggle ? QAccessibleActionInterface::toggleAction() : QAccessibleActionInterface::pressAction());
    }

    void clickFromCode(QWidget *window)
    {
        const QList<QAbstractButton *> buttons = all<QAbstractButton>(window);
        if (buttons.isEmpty())
            return;
        QAbstractButton *button = buttons[pick(int(buttons.size()))];
        note("click() " + Name(button));
        button->click();
    }

    void fail(const QString &why)
    {
        if (failure_.isEmpty())
            failure_ = QString("after step %1: %2").arg(done_).arg(why);
    }

    void checkInvariants()
    {
        checkSunResult();
        checkEasterResult();
        checkModalWindows();
    }

    void checkSunResult()
    {
        const QStringList shown = ResultLines(&set_.frmTorvik);
        if (shown[0].isEmpty()) {
            if (shown.join(QString()).isEmpty())
                return;
            fail("result lines without their date line: " + shown.join(" | "));
            return;
        }
        if (shown != lastSun_) {
            lastSun_ = shown;
            ++sunResults_;
            typedResults_ += shown[1].contains(QString::fromStdString(std::string(sun::kOtherPlaceText))) ? 1 : 0;
        }
        const Expected expected = ExpectedResult(shown[0], shown[1]);
        if (!expected.error.isEmpty()) {
            fail(expected.error + ": " + shown.join(" | "));
            return;
        }
        for (int i = 0; i < shown.size(); ++i) {
            // The command empties the two SELČ lines before its range check,
            // whose message may be up now.
            const auto label = sun::kResultLabels[i].label;
            const bool emptiedFirst =
                (label == sun::ResultLabel::SunriseSelc || label == sun::ResultLabel::SunsetSelc) && shown[i].isEmpty();
            if (shown[i] != expected.lines[i] && !emptiedFirst) {
                fail(QString("%1 reads \"%2\", the core says \"%3\"")
                         .arg(LabelName(label), shown[i], expected.lines[i]));
                return;
            }
        }
    }

    void checkEasterResult()
    {
        const QString line1 = Child<QLabel>(set_.frmVypis.get(), "Label1")->text();
        const QString line2 = Child<QLabel>(set_.frmVypis.get(), "Label2")->text();
        if (line1 == QString("V roku")) // the design text: nothing computed yet
            return;
        static const QRegularExpression pattern(QString::fromUtf8("^V roku (-?\\d+) veľkonočná nedeľa vychádza na:$"));
        const QRegularExpressionMatch match = pattern.match(line1);
        if (!match.hasMatch()) {
            fail("Easter result without a year: " + line1);
            return;
        }
        if (line1 + line2 != lastEaster_ || set_.frmVypis->isVisible() != easterShown_) {
            lastEaster_ = line1 + line2;
            easterShown_ = set_.frmVypis->isVisible();
            easterResults_ += easterShown_ ? 1 : 0;
        }
        const int year = match.captured(1).toInt();
        if (year < 1600 || year > 2100) {
            fail("Easter result for the year " + QString::number(year));
            return;
        }
        easter::NoResultView lines; // read from LastTerms
        easter::EasterCalculator core(lines);
        core.EasterYear = year;
        core.CalcEaster();
        if (line2 != QString::fromStdString(core.LastTerms().line2))
            fail(QString("Easter %1 shown as \"%2\", the core says \"%3\"")
                     .arg(year)
                     .arg(line2, QString::fromStdString(core.LastTerms().line2)));
    }

    void checkModalWindows()
    {
        if (set_.frmVypis->isVisible() && !set_.frmVelkaNoc->isVisible())
            fail("the result window is open without the year dialog");
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (!modal->isVisible()) {
            fail("a hidden modal window " + Name(modal) + " blocks the program");
            return;
        }
        bool closable = modal->isEnabled() && (modal->windowFlags() & Qt::WindowCloseButtonHint);
        for (QAbstractButton *button : modal->findChildren<QAbstractButton *>())
            closable = closable || (button->isVisible() && button->isEnabled());
        if (!closable)
            fail("the modal window " + Name(modal) + " has nothing that closes it");
    }

    void checkClosedAtEnd()
    {
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
            fail("a window stayed open after the walk closed them all");
        else if (set_.frmVelkaNoc->isVisible() || set_.frmVypis->isVisible())
            fail("an Easter window stayed visible with no modal showing");
    }

    ui_testing::WindowSet &set_;
    std::mt19937_64 rng_;
    int steps_;
    int done_ = 0;
    bool ended_ = false;
    QEventLoop loop_;
    std::vector<QWidget *> busy_;
    QWidget *current_ = nullptr;
    std::deque<QString> log_;
    QString failure_;
    QStringList lastSun_;
    QString lastEaster_;
    bool easterShown_ = false;
    int sunResults_ = 0, typedResults_ = 0, easterResults_ = 0, messages_ = 0;
};

} // namespace

class TestInputWalk : public QObject {
    Q_OBJECT

private slots:
    void walk()
    {
        const std::uint64_t seed = SeedFromEnvironment();
        const int steps = StepsFromEnvironment();
        ui_testing::WindowSet set;
        set.frmTorvik.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&set.frmTorvik));

        Walk walk(set, seed, steps);
        const QString failure = walk.run();
        if (!failure.isEmpty()) {
            // QtTest cuts long messages: the steps go out line by line.
            for (const QString &line : walk.log().split('\n'))
                qInfo("%s", qPrintable(line));
        }
        const QString report = QString("seed %1 (TORVIK_WALK_SEED=%1 TORVIK_WALK_STEPS=%2 repeats it): %3")
                                   .arg(seed)
                                   .arg(steps)
                                   .arg(failure);
        QVERIFY2(failure.isEmpty(), qPrintable(report));
        qInfo("seed %llu: %s", static_cast<unsigned long long>(seed), qPrintable(walk.summary()));
    }
};

PLATFORM_TEST_MAIN(TestInputWalk, ui::ConfigureApplication)

#include "tst_input_walk.moc"
