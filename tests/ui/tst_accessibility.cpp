// The windows as a screen reader meets them, through Qt's accessibility
// interfaces (no AT-SPI bus): names, descriptions, roles, text alternatives,
// reading order, the events that carry new results, and the contrast of the
// disabled coordinate boxes.
#include "window_testing.h"

#include "platform/accessibility.h"
#include "platform/help_engine.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBrowser>

using namespace ui_testing;

namespace {

// Stops the run with qFatal when Qt has no interface for the object, so every helper below can use
// the result without a null check.
QAccessibleInterface *Iface(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// The texts a screen reader reads as the control's name and as its longer description.
QString Name(QObject *object) { return Iface(object)->text(QAccessible::Name); }
QString Description(QObject *object) { return Iface(object)->text(QAccessible::Description); }

// One accessibility event as the platform bridge would get it.
struct SeenEvent {
    QObject *object;
    QAccessible::Event type;
    QString name; // the object's accessible name when the event was sent
};
// The event list of the EventRecorder that is alive, or null when none is; RecordEvent appends
// only while this is set, and only one list can be the target at a time.
QVector<SeenEvent> *seenEvents = nullptr;

// Events without an object are dropped. The name is read from the event's interface when the event
// is sent, so a later change of the label cannot alter what was recorded.
void RecordEvent(QAccessibleEvent *event)
{
    if (!seenEvents || !event->object())
        return;
    QString name;
    if (QAccessibleInterface *iface = event->accessibleInterface())
        name = iface->text(QAccessible::Name);
    seenEvents->append({event->object(), event->type(), name});
}

// Records the accessibility events that the windows send while it lives
// (Qt itself passes them on only while a screen reader listens).
class EventRecorder {
public:
    // The observer that was installed before is kept in previous_, and the destructor puts it
    // back; the global list is pointed at this recorder's events only after its observer is
    // installed.
    EventRecorder() : previous_(platform::SetAccessibleEventObserver(RecordEvent)) { seenEvents = &events; }
    ~EventRecorder()
    {
        seenEvents = nullptr;
        platform::SetAccessibleEventObserver(previous_);
    }
    // Copying is deleted because the destructor clears the global pointer and restores the
    // observer, and a copy would do both a second time.
    EventRecorder(const EventRecorder &) = delete;
    EventRecorder &operator=(const EventRecorder &) = delete;

    // The objects of the events of `type`, in the order sent.
    QList<QObject *> objects(QAccessible::Event type) const
    {
        QList<QObject *> objects;
        for (const SeenEvent &event : events)
            if (event.type == type)
                objects << event.object;
        return objects;
    }
    // Every recorded event in the order it was sent, read directly by the tests.
    QVector<SeenEvent> events;

private:
    platform::AccessibleEventObserver previous_;
};

// WCAG's relative luminance and contrast ratio.
double Luminance(QColor colour)
{
    // Converts an sRGB channel in 0..1 to linear light. For example, 0.5 becomes ((0.5 + 0.055) /
    // 1.055)^2.4 ≈ 0.214, and values up to 0.03928 are simply divided by 12.92.
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}
double Contrast(QColor a, QColor b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // The lighter luminance always goes on top, so the argument order does not matter. Black on
    // white gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The widget whose hint a control carries: its own, or that of the compound
// control whose inner part it is (the date picker's text field).
QString HintOf(const QWidget *widget)
{
    // The widget's own status tip is used first. Otherwise, when the parent is a spin box such as
    // the QDateEdit, the hint comes from that parent. Otherwise the hint is empty.
    if (!widget->statusTip().isEmpty())
        return widget->statusTip();
    if (auto *spinBox = qobject_cast<const QAbstractSpinBox *>(widget->parentWidget()))
        return spinBox->statusTip();
    return QString();
}

// Writes the object, its accessible name and its rectangle through QDebug into a string, for use
// in failure messages.
QString Describe(QAccessibleInterface *iface)
{
    QString text;
    QDebug(&text) << iface->object() << iface->text(QAccessible::Name) << iface->rect();
    return text;
}

// The accessible children of `iface` that take room on screen, in the order a
// screen reader reads them.
QList<QAccessibleInterface *> ShownChildren(QAccessibleInterface *iface)
{
    QList<QAccessibleInterface *> children;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        // Skips null children, children flagged invisible and children with an empty rectangle,
        // such as a widget of zero size.
        if (child && !child->state().invisible && !child->rect().isEmpty())
            children << child;
    }
    return children;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<ui_testing::WindowSet> set;
    // The main window is a member of the set, so it lives exactly as long as the set does.
    TfrmTorvik *mainWindow() { return &set->frmTorvik; }

    // Every window of the set with the main window first; the tests below walk this list.
    QList<QWidget *> windows()
    {
        return {mainWindow(),         set->frmAbout.get(),    set->frmTeoria.get(), set->frmSlovak.get(),
                set->frmRozsah.get(), set->frmVelkaNoc.get(), set->frmVypis.get()};
    }

    // Runs a calculation for `date` at the preset place.
    void calculate(QDate date)
    {
        // Sets the date and presses the button through the widgets' own calls, without mouse
        // events or a check of focus.
        Child<QDateEdit>(mainWindow(), "DateTimePicker1")->setDate(date);
        Child<QPushButton>(mainWindow(), "btnVypocitat")->click();
    }

private slots:
    // Each test function gets a freshly opened window set, and cleanup() destroys it, so no state
    // carries over from one test to the next.
    void init() { QVERIFY(OpenWindowSet(set)); }

    void cleanup() { set.reset(); }

    void focusableControlsAreNamedAndDescribedByTheirHints()
    {
        // The calendar of the date picker is made when first opened.
        auto *picker = Child<QDateEdit>(mainWindow(), "DateTimePicker1");
        // F4 opens the popup, which makes the calendar and its qt_calendar_* parts exist as
        // descendants of the main window. The walk below and the name checks need them to exist;
        // the popup is then closed.
        picker->setFocus();
        ui_testing::PressKey(mainWindow(), Qt::Key_F4);
        QVERIFY(picker->calendarWidget());
        QTRY_VERIFY(picker->calendarWidget()->isVisible());
        picker->calendarWidget()->window()->close();
        int controls = 0;
        for (QWidget *window : windows()) {
            QList<QWidget *> widgets = window->findChildren<QWidget *>();
            // The window itself is added to the walk so its tool tip is checked too; it is skipped
            // further down by isWindow().
            widgets.prepend(window);
            for (QWidget *widget : widgets) {
                const QString where = window->objectName() + QLatin1Char('/') + widget->objectName() + QLatin1Char(' ')
                                      + QLatin1String(widget->metaObject()->className());
                // Hints reach the user through the status bar only.
                QVERIFY2(widget->toolTip().isEmpty(), qPrintable(where));
                if (widget->isWindow())
                    continue;
                // Any widget that can take the focus counts as a control and must have a name that
                // is not blank.
                if (widget->focusPolicy() != Qt::NoFocus) {
                    ++controls;
                    QVERIFY2(!Name(widget).trimmed().isEmpty(), qPrintable(where));
                }
                // Focusable widgets and widgets that carry a hint must describe themselves exactly
                // as DescriptionFromHint renders their hint, whether that hint is their own or
                // their spin box's.
                if (widget->focusPolicy() != Qt::NoFocus || !widget->statusTip().isEmpty())
                    QVERIFY2(Description(widget) == platform::DescriptionFromHint(HintOf(widget)),
                             qPrintable(where + QLatin1String(": ") + Description(widget)));
            }
        }
        // The minimum count keeps the test from passing when the walk finds too few controls.
        QVERIFY(controls >= 25);

        // Names from the controls' own labels, not from the group's title.
        const std::pair<QWidget *, QString> named[] = {
            {Child(mainWindow(), "txtSZS"), QStringLiteral("s.z.šírka")},
            {Child(mainWindow(), "txtVZD"), QStringLiteral("v.z.dĺžka")},
            {Child(set->frmVelkaNoc.get(), "txtROK"), QStringLiteral("Vložte rok, na ktorý sa vykoná výpočet:")},
            {Child(mainWindow(), "DateTimePicker1"), QStringLiteral("Dátum výpočtu")},
            {Child(mainWindow(), "btnVypocitat"), QStringLiteral("Vypočítať")},
            {Child(mainWindow(), "rbSliac"), QStringLiteral("Sliač")},
            {Child(mainWindow(), "qt_calendar_prevmonth"), QStringLiteral("Predchádzajúci mesiac")},
            {Child(mainWindow(), "qt_calendar_nextmonth"), QStringLiteral("Nasledujúci mesiac")},
            {Child(mainWindow(), "qt_calendar_yearedit"), QStringLiteral("Rok")},
            {Child(mainWindow(), "qt_calendar_calendarview"), QStringLiteral("Dni mesiaca")},
        };
        for (const auto &[widget, name] : named)
            QCOMPARE(Name(widget), name);
        // Examples of descriptions: a hint without its leading blank.
        QCOMPARE(Description(Child(mainWindow(), "rbKosice")), QStringLiteral("Lokalizácia výpočtu"));
        QCOMPARE(Description(Child(mainWindow(), "txtSZS")),
                 QStringLiteral("Vložte severnú zemepisnú šírku v rozsahu 35.0 až 60.0, v desatinnej podobe"));
        QCOMPARE(Description(Child(mainWindow(), "Label6")), QStringLiteral("SEČ, stredoeurópsky čas"));
        QCOMPARE(Description(Child(mainWindow(), "Label5")),
                 QStringLiteral("UTC, univerzálny svetový čas, greenwichský čas, GMT, ZULU"));
        QCOMPARE(Description(Child(mainWindow(), "DateTimePicker1")),
                 QStringLiteral("Kalendár, na výber dátumu výpočtu"));
        QCOMPARE(Description(Child(mainWindow(), "btnVypocitat")),
                 QStringLiteral("Vypočítať východ a západ Slnka v zadanej lokalite"));
    }

    void everyWindowIsAWindowWithNoFrameInside()
    {
        // Plain windows report the Window role and the modal forms report the Dialog role; in both
        // cases the accessible name is the window title.
        const std::pair<QWidget *, QAccessible::Role> roles[] = {
            {mainWindow(), QAccessible::Window},         {set->frmSlovak.get(), QAccessible::Window},
            {set->frmRozsah.get(), QAccessible::Window}, {set->frmAbout.get(), QAccessible::Dialog},
            {set->frmTeoria.get(), QAccessible::Dialog}, {set->frmVelkaNoc.get(), QAccessible::Dialog},
            {set->frmVypis.get(), QAccessible::Dialog},
        };
        for (const auto &[window, role] : roles) {
            QCOMPARE(Iface(window)->role(), role);
            QCOMPARE(Name(window), window->windowTitle());
            // Inner widgets, such as group frames, must not show up as a Border or a nested
            // Window, which would add levels for a screen reader to pass through.
            for (QWidget *widget : window->findChildren<QWidget *>())
                if (!widget->isWindow())
                    QVERIFY2(Iface(widget)->role() != QAccessible::Border
                                 && Iface(widget)->role() != QAccessible::Window,
                             qPrintable(window->objectName() + QLatin1Char('/') + widget->objectName()));
        }
    }

    void helpViewerIsAWindowWithADocumentWhoseLinksCanBeFollowed()
    {
        platform::ViewerHelpEngine engine;
        // ForceFile opens the help file in the engine's own viewer; QVERIFY requires the request
        // to succeed.
        QVERIFY(engine.request(nullptr, QStringLiteral("Torvik.hlp"), platform::HelpCommand::ForceFile, 0));
        QTextBrowser *viewer = engine.viewer();
        QWidget *window = viewer->window();
        // The browser sits inside a separate top-level window, which is checked as a window the
        // same way the forms are.
        QVERIFY(window != viewer);
        QCOMPARE(Iface(window)->role(), QAccessible::Window);
        QCOMPARE(Name(window), window->windowTitle());

        QAccessibleInterface *document = Iface(viewer);
        QCOMPARE(document->role(), QAccessible::Document);
        QVERIFY(document->state().readOnly);
        QVERIFY(!document->text(QAccessible::Name).isEmpty());
        QAccessibleTextInterface *text = document->textInterface();
        QVERIFY(text);
        // Reading the document through the text interface must give exactly the browser's plain
        // text.
        const QString all = text->text(0, text->characterCount());
        QCOMPARE(all, viewer->toPlainText());
        QVERIFY(all.contains(QStringLiteral("Vypočítať")));
        // The scroll bars are cast to QWidget so both fit in one initializer list; each must have
        // a name.
        for (QWidget *part : {static_cast<QWidget *>(viewer->verticalScrollBar()),
                              static_cast<QWidget *>(viewer->horizontalScrollBar())})
            QVERIFY(!Name(part).isEmpty());

        // Tab selects the first link, and the screen reader can read it;
        // Enter follows it.
        window->activateWindow();
        // Key events go to the active window, so the help window must be active before Tab is
        // sent.
        QVERIFY(QTest::qWaitForWindowActive(window));
        viewer->setFocus();
        // In the read-only browser, Tab moves to the first link and selects it, and the selection
        // is exposed as the single text selection.
        QTest::keyClick(viewer, Qt::Key_Tab);
        QCOMPARE(text->selectionCount(), 1);
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        // The selected range, read back through the text interface, must be the link's text.
        QCOMPARE(text->text(start, end), QStringLiteral("Hlavné okno"));
        QTest::keyClick(viewer, Qt::Key_Return);
        // Return follows the selected link, so the browser's source now ends in the link's
        // fragment.
        QCOMPARE(viewer->source().fragment(), QStringLiteral("okno"));
        engine.request(nullptr, QStringLiteral("Torvik.hlp"), platform::HelpCommand::Quit, 0);
    }

    void picturesHaveTextAlternatives()
    {
        // Each picture is made when its window is first shown.
        set->frmSlovak->show();
        set->frmRozsah->show();
        set->frmAbout->show();
        const std::pair<QWidget *, QString> pictures[] = {
            {Child(set->frmSlovak.get(), "Image1"), QStringLiteral("Mapa Slovenska")},
            {Child(set->frmRozsah.get(), "Image1"), QStringLiteral("Mapa Európy")},
            {Child(set->frmAbout.get(), "ProgramIcon"), QStringLiteral("palmou")},
        };
        for (const auto &[picture, words] : pictures) {
            // Each picture must be a Graphic whose name contains the expected words; the failure
            // message shows the full name.
            QCOMPARE(Iface(picture)->role(), QAccessible::Graphic);
            QVERIFY2(Name(picture).contains(words), qPrintable(Name(picture)));
        }
        set->frmSlovak->close();
        set->frmRozsah->close();
        set->frmAbout->close();
    }

    void readingOrderIsTheOrderOnScreen()
    {
        // Top to bottom, and on one line left to right, in every container.
        for (QWidget *window : windows()) {
            window->show();
            // Breadth-first walk: pending holds interfaces whose shown children are still to be
            // checked, so every container at every depth gets checked.
            QList<QAccessibleInterface *> pending{Iface(window)};
            while (!pending.isEmpty()) {
                QAccessibleInterface *iface = pending.takeFirst();
                const QList<QAccessibleInterface *> children = ShownChildren(iface);
                // Neighbouring children are compared by (top, left) in that order. For example,
                // (10, 200) comes before (12, 5) because 10 < 12, and at an equal top the left
                // edges decide.
                for (qsizetype i = 1; i < children.size(); ++i) {
                    const QRect a = children[i - 1]->rect(), b = children[i]->rect();
                    QVERIFY2(std::pair(a.top(), a.left()) <= std::pair(b.top(), b.left()),
                             qPrintable(Describe(children[i - 1]) + QLatin1String(" before ") + Describe(children[i])));
                }
                pending << children;
            }
            if (window != mainWindow())
                window->hide();
        }

        // The theory window's paragraphs are declared out of their order.
        set->frmTeoria->show();
        // The expected list puts Label2 before Label1 and Label8 before Label7, so it passes only
        // when the reading order follows the position on screen and not the order the widgets were
        // declared in.
        QStringList read;
        for (QAccessibleInterface *child : ShownChildren(Iface(set->frmTeoria.get())))
            read << child->object()->objectName();
        set->frmTeoria->hide();
        QCOMPARE(read, QStringList(
                           {"Label2", "Label1", "Label3", "Label4", "Label5", "Label6", "Label8", "Label7", "OKBtn"}));
    }

    void newResultsAreAnnouncedInReadingOrder()
    {
        // The notice is a Notification that draws nothing and has no name of its own; its text is
        // carried by the one label inside it.
        QWidget *notice = Child(mainWindow(), "resultNotice");
        QCOMPARE(Iface(notice)->role(), QAccessible::Notification);
        QVERIFY(notice->rect().isEmpty()); // it draws nothing
        QVERIFY(Iface(notice)->text(QAccessible::Name).isEmpty());
        // The result labels in reading order; the lines and the expected events below are taken in
        // this order.
        const QList<QLabel *> labels = ResultLabels(mainWindow());

        struct Case {
            const char *name;
            QDate date;
        };
        // Summer (eight lines), winter (the two SELČ lines go), summer again.
        for (const Case &row : {Case{"summer", QDate(2002, 6, 21)}, Case{"winter", QDate(2003, 1, 15)},
                                Case{"summer again", QDate(2002, 6, 22)}}) {
            const QString where = QString::fromLatin1(row.name);
            // Snapshot of the lines before calculating. It is compared with labels index by index,
            // so both must come in the same order and have the same length.
            const QStringList before = ResultLines(mainWindow());
            // Created after the snapshot, so only the events of this one calculation are recorded.
            EventRecorder recorder;
            calculate(row.date);

            QList<QObject *> changed;
            QStringList lines;
            // A label counts as changed when its text differs from the snapshot; empty labels,
            // such as the winter rows without SELČ, add no line.
            for (qsizetype i = 0; i < labels.size(); ++i) {
                if (labels[i]->text() != before[i])
                    changed << labels[i];
                if (!labels[i]->text().isEmpty())
                    lines << labels[i]->text();
            }
            QVERIFY2(!changed.isEmpty(), qPrintable(where));
            QList<QObject *> named;
            // The NameChanged events of result labels must name exactly the changed labels, once
            // each and in reading order.
            for (QObject *object : recorder.objects(QAccessible::NameChanged))
                if (labels.contains(object))
                    named << object;
            if (named != changed)
                qDebug() << named << changed;
            QVERIFY2(named == changed, qPrintable(where));
            // Each recorded name must equal the label's final text, which means each event was
            // sent after its text was set.
            for (const SeenEvent &event : recorder.events)
                if (event.type == QAccessible::NameChanged && labels.contains(event.object))
                    QCOMPARE(event.name, static_cast<QLabel *>(event.object)->text());

            // Then the notification appears, carrying every line.
            const QList<QObject *> shown = recorder.objects(QAccessible::ObjectShow);
            QCOMPARE(shown, QList<QObject *>{notice});
            qsizetype lastName = -1, show = -1;
            // The index of the last NameChanged event of a label is compared with the index of the
            // ObjectShow event, which the check above found exactly once. If no label changed,
            // lastName stays at -1.
            for (qsizetype i = 0; i < recorder.events.size(); ++i) {
                if (recorder.events[i].type == QAccessible::NameChanged && labels.contains(recorder.events[i].object))
                    lastName = i;
                if (recorder.events[i].type == QAccessible::ObjectShow)
                    show = i;
            }
            QVERIFY2(show > lastName, qPrintable(where));
            // The notice has no name of its own: its text is a label in it,
            // which a braille display shows too.
            QVERIFY(recorder.events[show].name.isEmpty());
            const QList<QAccessibleInterface *> inNotice = ShownChildren(Iface(notice));
            QCOMPARE(inNotice.size(), 1);
            QCOMPARE(inNotice.first()->role(), QAccessible::StaticText);
            const QString announced = inNotice.first()->text(QAccessible::Name);
            qsizetype at = 0;
            // Each spoken line must appear in the announcement after the previous one: the search
            // starts one character past the last match. A line that is missing gives -1, which
            // fails found >= at.
            for (const QString &line : lines) {
                const qsizetype found = announced.indexOf(SpokenResultLine(line), at);
                QVERIFY2(found >= at, qPrintable(where + QLatin1String(": ") + line));
                at = found + 1;
            }
            QVERIFY(announced.contains(QStringLiteral("Východ Slnka.")));
            // The abbreviations of the shown lines (":" , "hod.", "min.") must not reach the ear;
            // they are spoken as words, as the data rows below show.
            for (const char *spokenByName : {":", "hod.", "min."})
                QVERIFY2(!announced.contains(QLatin1String(spokenByName)), spokenByName);
            // Each line reads as what it shows.
            for (QLabel *label : labels)
                QCOMPARE(Name(label), label->text());
        }
    }

    void resultLinesAreWrittenForTheEar_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("spoken");
        // The rows show the rules: hodina and minúta after 1, hodiny and minúty after 2 to 4, and
        // hodín and minút after 0 and after 5 and up. UTC is spelled letter by letter. A trailing
        // colon becomes a period, and a line without one gets a period.
        const std::pair<const char *, const char *> rows[] = {
            {"7 hod. 30 min. SEČ", "7 hodín 30 minút SEČ."},
            {"1 hod. 1 min. SELČ", "1 hodina 1 minúta SELČ."},
            {"2 hod. 4 min. UTC", "2 hodiny 4 minúty U T C."},
            {"4 hod. 5 min. UTC", "4 hodiny 5 minút U T C."},
            {"21 hod. 0 min. SEČ", "21 hodín 0 minút SEČ."},
            {"0 hod. 22 min. UTC", "0 hodín 22 minút U T C."},
            {"Východ Slnka:", "Východ Slnka."},
            {"Východ a západ Slnka v lokalite: 50 s.z.š., 0 v.z.d.",
             "Východ a západ Slnka v lokalite 50 severnej šírky, 0 východnej dĺžky."},
            {"Východ a západ Slnka v meste Sliač:", "Východ a západ Slnka v meste Sliač."},
            {"Dňa 21.06.2002 je piatok, je to 172. deň v roku", "Dňa 21.06.2002 je piatok, je to 172. deň v roku."},
        };
        for (const auto &[line, spoken] : rows)
            QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(spoken);
    }

    void resultLinesAreWrittenForTheEar()
    {
        QFETCH(QString, line);
        QFETCH(QString, spoken);
        QCOMPARE(SpokenResultLine(line), spoken);
    }

    void refusedCoordinatesAnnounceNothing()
    {
        // Answers the out-of-range message so the calculation returns, and counts the messages it
        // has seen.
        platform_testing::ModalAnswerer answerer;
        Child<QRadioButton>(mainWindow(), "rbInaLOK")->click();
        EventRecorder recorder;
        // Clicking rbInaLOK directly leaves both coordinates at 0, which gets a message and no
        // results.
        calculate(QDate(2002, 6, 21)); // 0, 0 is out of range: a message, no results
        QCOMPARE(answerer.count(), 1);
        // No ObjectShow event means the notice was never shown, and the first result label stays
        // empty.
        QVERIFY(recorder.objects(QAccessible::ObjectShow).isEmpty());
        QVERIFY(Child<QLabel>(mainWindow(), "Label1")->text().isEmpty());
    }

    void easterResultReadsItsTwoLines()
    {
        TfrmVypis *result = set->frmVypis.get();
        // The description joins the two lines, drops the colon of the first and ends in a period:
        // "…na:" and "31. marca" give "…na 31. marca."
        result->SetLine1("V roku 2002 veľkonočná nedeľa vychádza na:");
        result->SetLine2("31. marca");
        QCOMPARE(Description(result), QStringLiteral("V roku 2002 veľkonočná nedeľa vychádza na 31. marca."));
        result->show();
        QStringList read;
        for (QAccessibleInterface *child : ShownChildren(Iface(result)))
            read << child->text(QAccessible::Name);
        // Read in screen order: the first line, the second line, then the OK button.
        QCOMPARE(read, QStringList({"V roku 2002 veľkonočná nedeľa vychádza na:", "31. marca", "OK"}));
        result->hide();
    }

    void disabledCoordinateBoxesAreReadable()
    {
        for (const char *name : {"txtSZS", "txtVZD"}) {
            auto *box = Child<QLineEdit>(mainWindow(), name);
            QVERIFY(!box->isEnabled());
            // The boxes of the fresh main window start disabled, and the accessible state reports
            // it too.
            QVERIFY(Iface(box)->state().disabled);
            const QPalette palette = box->palette();
            const QColor text = palette.color(QPalette::Disabled, QPalette::Text);
            const QColor ground = palette.color(QPalette::Disabled, QPalette::Base);
            // 4.5 to 1 is the WCAG minimum contrast for normal-size text; the message shows the
            // ratio that was measured.
            QVERIFY2(Contrast(text, ground) >= 4.5, qPrintable(QString::number(Contrast(text, ground))));
            // Still unlike an enabled box: grey text on a grey ground.
            QVERIFY(text != palette.color(QPalette::Active, QPalette::Text));
            QVERIFY(ground != palette.color(QPalette::Active, QPalette::Base));

            // And so it is drawn: the darkest pixel of the text against the
            // ground in the middle of the box's left margin.
            const QImage image = box->grab().toImage();
            const QColor drawnGround = image.pixelColor(3, image.height() / 2);
            QColor darkest = drawnGround;
            for (int y = 2; y < image.height() - 2; ++y)
                for (int x = 2; x < image.width() - 2; ++x)
                    if (Luminance(image.pixelColor(x, y)) < Luminance(darkest))
                        darkest = image.pixelColor(x, y);
            QVERIFY2(Contrast(darkest, drawnGround) >= 4.5,
                     qPrintable(darkest.name() + QLatin1String(" on ") + drawnGround.name()));
        }
    }
};

PLATFORM_TEST_MAIN(TestAccessibility, ui::ConfigureApplication)
#include "tst_accessibility.moc"
