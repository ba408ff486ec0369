// Every text of every window, exactly and with its blanks: captions, labels,
// button texts, menu items, the hint of every control and menu item as the
// status bar shows it, and the messages. One table per window, the one place
// that lists them all; the behaviour tests check some of them again where
// they act. A window that gains a text control not in its table fails too.
#include "window_testing.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

using namespace ui_testing;

namespace {

// A hint shows once the input that moved the mouse is handled. Qt Test
// tries a failed wait again for twice as long, so a wrong hint is reported
// in 3 s, well within the time limit of the whole test function.
constexpr int kHintWait = 1000;

struct TextRow {
    const char *name;
    QString text;
};

// The text a control shows: a label's or button's text, a group box's
// title, an edit box's contents.
bool ShownText(QObject *object, QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(object))
        text = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(object))
        text = button->text();
    else if (auto *group = qobject_cast<QGroupBox *>(object))
        text = group->title();
    else if (auto *edit = qobject_cast<QLineEdit *>(object))
        text = edit->text();
    else
        return false;
    return true;
}

// Compares the window's caption and the texts of the table, and fails for
// any named text control of the window that the table does not list (Qt's
// own inner controls, named "qt_...", aside).
void CompareTexts(QWidget *window, const QString &caption, const std::vector<TextRow> &rows)
{
    QCOMPARE(window->windowTitle(), caption);
    QStringList listed;
    for (const TextRow &row : rows) {
        QString text;
        QVERIFY2(ShownText(Child<QWidget>(window, row.name), text), row.name);
        QVERIFY2(text == row.text, qPrintable(QString("%1: \"%2\", expected \"%3\"").arg(row.name, text, row.text)));
        listed << row.name;
    }
    for (QWidget *child : window->findChildren<QWidget *>()) {
        QString text;
        const QString name = child->objectName();
        if (name.isEmpty() || name.startsWith("qt_") || !ShownText(child, text))
            continue;
        QVERIFY2(listed.contains(name), qPrintable(name + " shows \"" + text + "\" but is not in the table"));
    }
}

// Windows without a status bar of their own give no hints: the main
// window's status bar would show them.
void VerifyNoHints(QWidget *window)
{
    QCOMPARE(window->statusTip(), QString());
    for (QWidget *child : window->findChildren<QWidget *>())
        QVERIFY2(child->statusTip().isEmpty(), qPrintable(child->objectName()));
}

struct Message {
    QString caption, text;
};

void VerifyMessages(const ModalAnswerer &answerer, const QVector<Message> &expected)
{
    QCOMPARE(answerer.count(), int(expected.size()));
    for (int i = 0; i < answerer.count(); ++i) {
        const platform_testing::SeenModal &seen = answerer.seen()[i];
        QCOMPARE(seen.title, expected[i].caption);
        QCOMPARE(seen.text, expected[i].text);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttonCount, 1);
    }
}

} // namespace

class TestWindowTexts : public QObject, private MainWindowDriver {
    Q_OBJECT

    std::unique_ptr<ui_testing::WindowSet> set;
    QDate dayBeforeCreation, dayAfterCreation; // the window reads the clock in between

    TfrmTorvik *mainWindow() { return &set->frmTorvik; }
    QString statusText() { return Child<QStatusBar>(mainWindow(), "StatusBar1")->currentMessage(); }

    // Rests the mouse on a control of the main window and compares the
    // hint that the status bar then shows. The mouse first rests on a
    // control with another hint, so every row is a change of its own.
    void verifyHint(const char *name, const QString &hint, QPoint at = {})
    {
        const bool toButton = hint.isEmpty();
        QTest::mouseMove(Child<QWidget>(mainWindow(), toButton ? "btnVypocitat" : "Label3"));
        QTRY_COMPARE_WITH_TIMEOUT(statusText(),
                                  toButton ? QString(" Vypočítať východ a západ Slnka v zadanej lokalite") : QString(),
                                  kHintWait);
        QTest::mouseMove(Child<QWidget>(mainWindow(), name), at);
        QTRY_VERIFY2_WITH_TIMEOUT(statusText() == hint,
                                  qPrintable(QString("%1: \"%2\", expected \"%3\"").arg(name, statusText(), hint)),
                                  kHintWait);
    }

private slots:
    void init()
    {
        dayBeforeCreation = QDate::currentDate();
        QVERIFY(OpenWindowSet(set));
        dayAfterCreation = QDate::currentDate();
        drive(mainWindow());
    }

    void cleanup() { set.reset(); }

    void mainWindowTexts()
    {
        // Today is the date read just before or just after the window was made, whatever the hour.
        const QDate today = Child<QDateEdit>(mainWindow(), "DateTimePicker1")->date();
        QVERIFY(today == dayBeforeCreation || today == dayAfterCreation);
        const char *dayNames[] = {"pondelok", "utorok", "streda", "štvrtok", "piatok", "sobota", "nedeľa"};
        const QString town = " Lokalizácia výpočtu";
        const QString utc = " UTC - univerzálny svetový čas (greenwichský čas, GMT, ZULU)";
        const QString sec = " SEČ - stredoeurópsky čas";
        const QString selc = " SELČ - stredoeurópsky letný čas";

        // At start-up.
        CompareTexts(mainWindow(), " Torvik",
                     {
                         {"lblDnes1", QString("Dnes je %1.%2.%3, %4")
                                          .arg(today.day())
                                          .arg(today.month())
                                          .arg(today.year())
                                          .arg(dayNames[today.dayOfWeek() - 1])},
                         {"lblDnes2", QString("je to %1. deň v roku").arg(today.dayOfYear())},
                         {"GroupBox1", " Lokalita "},
                         {"rbBratislava", "Bratislava"},
                         {"rbKosice", "Košice"},
                         {"rbMichalovce", "Michalovce"},
                         {"rbPiestany", "Piešťany"},
                         {"rbPoprad", "Poprad"},
                         {"rbPresov", "Prešov"},
                         {"rbRoznava", "Rožňava"},
                         {"rbSliac", "Sliač"},
                         {"rbSturovo", "Štúrovo"},
                         {"rbZilina", "Žilina"},
                         {"StaticText3", "---------------------------------"},
                         {"rbInaLOK", "Iná lokalita"},
                         {"StaticText1", "s.z.šírka"},
                         {"StaticText2", "v.z.dĺžka"},
                         {"txtSZS", "48.66"},
                         {"txtVZD", "19.14"},
                         {"btnVypocitat", "Vypočítať"},
                         {"Label1", ""},
                         {"Label2", ""},
                         {"Label3", "Východ Slnka:"},
                         {"Label5", ""},
                         {"Label6", ""},
                         {"Label7", ""},
                         {"Label4", "Západ Slnka:"},
                         {"Label8", ""},
                         {"Label9", ""},
                         {"Label10", ""},
                         {"resultNoticeText", ""}, // read by a screen reader, never drawn
                     });

        // The menu, its separators written "-", and the hint of every item
        // as it shows while the item is highlighted.
        const struct {
            const char *menu;
            QString title;
            QStringList items;
            QStringList hints;
        } menus[] = {
            {"mnuSubor",
             "&Súbor",
             {"Mapa &Slovenska", "Mapa &Európy", "-", "&Veľkonočná nedeľa", "-", "&Koniec"},
             {" Zobraziť mapu Slovenska", " Zobraziť mapu Európy, rozsahu použiteľnosti programu", "", "", "",
              " Ukončiť program"}},
            {"mnuPomoc",
             "&Pomoc",
             {"&Pomocník", "&Základné pojmy", "&O programe ..."},
             {" Zobraziť nápovedu k programu", " Zobraziť niektoré základné pojmy k pochopeniu problematiky",
              " Zobraziť základné informácie o programe"}},
        };
        QStringList menuTitles;
        for (QAction *action : mainWindow()->menuBar()->actions())
            menuTitles << action->text();
        QCOMPARE(menuTitles, QStringList({"&Súbor", "&Pomoc"}));
        for (const auto &m : menus) {
            auto *menu = Child<QMenu>(mainWindow(), m.menu);
            QCOMPARE(menu->title(), m.title);
            QCOMPARE(menu->menuAction()->statusTip(), QString());
            QStringList items;
            for (QAction *action : menu->actions())
                items << (action->isSeparator() ? QString("-") : action->text());
            QCOMPARE(items, m.items);

            mainWindow()->menuBar()->setActiveAction(menu->menuAction());
            QTRY_VERIFY(menu->isVisible());
            for (int i = 0; i < m.items.size(); ++i) {
                QAction *action = menu->actions()[i];
                if (action->isSeparator())
                    continue;
                menu->setActiveAction(action);
                QTRY_VERIFY2_WITH_TIMEOUT(statusText() == m.hints[i],
                                          qPrintable(m.items[i] + ": \"" + statusText() + "\""), kHintWait);
            }
            menu->close();
            QTRY_VERIFY(!menu->isVisible());
        }
        QCOMPARE(Child<QAction>(mainWindow(), "mnuNapoveda")->shortcut(), QKeySequence(Qt::Key_F1));

        // The result lines' own menu, with its keys and hints.
        {
            auto *menu = Child<QMenu>(mainWindow(), "mnuVysledok");
            const QStringList items{"&Kopírovať", "Kopírovať &všetko"};
            const QStringList hints{" Kopírovať označený text riadku, inak celý riadok",
                                    " Kopírovať všetky riadky výsledku"};
            const QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_C),
                                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)};
            QCOMPARE(menu->actions().size(), items.size());
            menu->popup(mainWindow()->mapToGlobal(QPoint(300, 200)));
            QTRY_VERIFY(menu->isVisible());
            for (int i = 0; i < items.size(); ++i) {
                QAction *action = menu->actions()[i];
                QCOMPARE(action->text(), items[i]);
                QCOMPARE(action->shortcut(), keys[i]);
                menu->setActiveAction(action);
                QTRY_VERIFY2_WITH_TIMEOUT(statusText() == hints[i], qPrintable(items[i] + ": \"" + statusText() + "\""),
                                          kHintWait);
            }
            menu->close();
            QTRY_VERIFY(!menu->isVisible());
        }

        // The messages: a latitude and a longitude that do not convert, then
        // a place out of range.
        mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
        ModalAnswerer answerer;
        QTest::mouseClick(Child<QRadioButton>(mainWindow(), "rbInaLOK"), Qt::LeftButton);
        QCOMPARE(box("txtSZS")->text(), QString("0"));
        QCOMPARE(box("txtVZD")->text(), QString("0"));
        type("txtSZS", "x");
        QTest::keyClick(box("txtSZS"), Qt::Key_Tab);
        QTRY_COMPARE(focused(), box("txtSZS"));
        type("txtSZS", "50");
        QTest::keyClick(box("txtSZS"), Qt::Key_Tab);
        type("txtVZD", "x");
        QTest::keyClick(box("txtVZD"), Qt::Key_Backtab);
        QTRY_COMPARE(focused(), box("txtVZD"));
        type("txtVZD", "40");
        clickCalculate();
        VerifyMessages(answerer,
                       {{" Chyba súradníc s.z.šírky", "Súradnice zadajte v desatinnom tvare a v rozsahu: 35.0 až 60.0"},
                        {" Chyba súradníc v.z.dĺžky", "Súradnice zadajte v desatinnom tvare a v rozsahu: 0.0 až 30.0"},
                        {" Chyba rozsahu súradníc", "Opakujte vstup !"}});

        // The result lines, so that every label with a hint has a text to rest on.
        // Offscreen there is no window manager to hand the activation back.
        mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
        QTest::mouseClick(Child<QRadioButton>(mainWindow(), "rbSliac"), Qt::LeftButton, {}, QPoint(20, 8));
        Child<QDateEdit>(mainWindow(), "DateTimePicker1")->setDate(SliacSolsticeDate());
        clickCalculate();
        QCOMPARE(answerer.count(), 3);
        QCOMPARE(ResultLines(mainWindow()), SliacSolsticeLines());

        // The hint of every control (its own, else its nearest enclosing
        // control's, else none).
        const TextRow hints[] = {
            {"DateTimePicker1", " Kalendár, na výber dátumu výpočtu"},
            {"lblDnes1", ""},
            {"lblDnes2", ""},
            {"GroupBox1", ""},
            {"rbBratislava", town},
            {"rbKosice", town},
            {"rbMichalovce", town},
            {"rbPiestany", town},
            {"rbPoprad", town},
            {"rbPresov", town},
            {"rbRoznava", town},
            {"rbSliac", town},
            {"rbSturovo", town},
            {"rbZilina", town},
            {"StaticText3", ""},
            {"rbInaLOK", " Výpočet vykonať so zemepisnými súradnicami, ktoré vloží uživateľ"},
            {"StaticText1", ""},
            {"StaticText2", ""},
            {"txtSZS", " Vložte severnú zemepisnú šírku [v rozsahu 35.0 - 60.0,  v desatinnej podobe]"},
            {"txtVZD", " Vložte východnú zemepisnú výšku [v rozsahu 0.0 - 30.0,  v desatinnej podobe]"},
            {"btnVypocitat", " Vypočítať východ a západ Slnka v zadanej lokalite"},
            {"Label1", ""},
            {"Label2", ""},
            {"Label3", ""},
            {"Label5", utc},
            {"Label6", sec},
            {"Label7", selc},
            {"Label4", ""},
            {"Label8", utc},
            {"Label9", sec},
            {"Label10", selc},
            {"StatusBar1", ""},
        };
        for (const TextRow &row : hints) {
            // The group box's own area, off its buttons and boxes.
            const QPoint at = qstrcmp(row.name, "GroupBox1") == 0 ? QPoint(116, 10) : QPoint();
            verifyHint(row.name, row.text, at);
        }
    }

    void easterYearDialogTexts()
    {
        TfrmVelkaNoc *dialog = set->frmVelkaNoc.get();
        VerifyNoHints(dialog);
        ModalAnswerer answerer;
        QVERIFY(WhileModal([this] { set->command("mnuVelkaNoc")->trigger(); }, dialog,
                           [&] {
                               CompareTexts(dialog, " Výpočet veľkonočnej nedele",
                                            {
                                                {"Label1", "Vložte rok, na ktorý sa vykoná výpočet:"},
                                                {"Label2", "(Možný rozsah: 1600 - 2100)"},
                                                {"txtROK", "2002"},
                                                {"Button1", "OK"},
                                                {"Button2", "Zrušiť"},
                                            });
                               // A text that is not a year, and a year out of range.
                               auto *year = Child<QLineEdit>(dialog, "txtROK");
                               for (const char *entry : {"abc", "1599"}) {
                                   year->selectAll();
                                   QTest::keyClicks(year, entry);
                                   QTest::keyClick(year, Qt::Key_Tab);
                                   QTRY_COMPARE(dialog->focusWidget(), year);
                               }
                               ClickCloseBox(dialog);
                           }));
        VerifyMessages(answerer, {{" Chyba vstupu", "Rok zadajte v rozsahu: 1600 - 2100"},
                                  {" Chyba vstupu", "Rok zadajte v rozsahu: 1600 - 2100"}});
    }

    void easterResultWindowTexts()
    {
        TfrmVypis *result = set->frmVypis.get();
        VerifyNoHints(result);
        // The design texts, until the first result replaces them.
        CompareTexts(result, " Veľkonočná nedeľa", {{"Label1", "V roku"}, {"Label2", ""}, {"btnOK", "OK"}});

        QString caption, line1, line2;
        ModalAnswerer answerer(IsEasterResult, [&](QWidget *w) {
            caption = w->windowTitle();
            line1 = Child<QLabel>(w, "Label1")->text();
            line2 = Child<QLabel>(w, "Label2")->text();
            QTest::mouseClick(Child<QPushButton>(w, "btnOK"), Qt::LeftButton);
        });
        TfrmVelkaNoc *dialog = set->frmVelkaNoc.get();
        QVERIFY(WhileModal([this] { set->command("mnuVelkaNoc")->trigger(); }, dialog,
                           [&] {
                               QTest::mouseClick(Child<QPushButton>(dialog, "Button1"), Qt::LeftButton);
                               ClickCloseBox(dialog);
                           }));
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(caption, QString(" Veľkonočná nedeľa"));
        QCOMPARE(line1, QString("V roku 2002 veľkonočná nedeľa vychádza na:"));
        QCOMPARE(line2, QString("31. marca"));
    }

    void theoryWindowTexts()
    {
        QWidget *theory = set->frmTeoria.get();
        VerifyNoHints(theory);
        CompareTexts(theory, " Trocha teórie",
                     {
                         // The opening paragraph's wording is ours.
                         {"Label2",
                          "  Zem sa otáča okolo svojej osi. Jedna otáčka trvá približne 24 hodín. Slnko osvetľuje "
                          "tú stranu Zeme, ktorá je k nemu privrátená, kým odvrátená strana je v tme. Vďaka otáčaniu "
                          "Zeme môžeme pozorovať východ a západ Slnka."},
                         {"Label1",
                          "  VÝCHODOM Slnka sa označuje pre pozorovateľa, nachádzajúceho sa na konkrétnom mieste "
                          "Zeme, okamih prechodu slnečného kotúča cez horizont."},
                         {"Label3",
                          "  ZÁPADOM Slnka sa označuje okamih poklesu slnečného kotúča pod horizont pozorovacieho "
                          "miesta."},
                         {"Label4",
                          "  BRIEŽDENIE a SÚMRAK sú javy šera v prechodnom čase medzi nocou a dňom, resp. opačne, "
                          "keď pribúda/ubúda jasnosť svetla. Vzniká tak, že horné vrstvy atmosféry sú už/ešte "
                          "osvetlené slnečným svetlom a časť toho svetla sa difúzne rozptyľuje k povrchu Zeme."},
                         {"Label5",
                          "  Dĺžka brieždenia a súmraku závisí od uhla medzi slnečnou dráhou a horizontom, teda od "
                          "striedajúcej sa deklinácie (odchýlky) Slnka v ročných obdobiach a od zemepisnej šírky. "
                          "Brieždenie a súmrak sú vo vyšších zemepisných šírkach dlhšie, v nižších kratšie."},
                         {"Label6",
                          "  OBČIANSKY SÚMRAK je časový interval, trvá od západu Slnka až po polohu slnečného "
                          "kotúča 6 stupňov pod horizont (v teréne je možné pracovať bez umelého osvetlenia)."},
                         {"Label8",
                          "  NAUTICKÝ SÚMRAK je časový interval, trvá od západu Slnka až po polohu slnečného kotúča "
                          "12 stupňov pod horizont."},
                         {"Label7",
                          "  ASTRONOMICKÝ SÚMRAK je časový interval, trvá od západu Slnka až po polohu slnečného "
                          "kotúča 18 stupňov pod horizont."},
                         {"OKBtn", "OK"},
                     });
    }

    void aboutWindowTexts()
    {
        QWidget *about = set->frmAbout.get();
        VerifyNoHints(about);
        CompareTexts(about, " O programe ...",
                     {
                         {"ProgramIcon", ""}, // the picture
                         {"ProductName", "TORVIK 2.0"},
                         // The four small labels are ours.
                         {"lblStatus", "Voľne šíriteľný program"},
                         {"lblAutor", "Autor: tím Torvik"},
                         {"Label1", "Slovensko, 2002"},
                         {"Label2", "e-mail: torvik@example.com"},
                         {"OKButton", "OK"},
                     });
    }

    void mapWindowTexts()
    {
        for (QWidget *map :
             {static_cast<QWidget *>(set->frmSlovak.get()), static_cast<QWidget *>(set->frmRozsah.get())})
            VerifyNoHints(map);
        CompareTexts(set->frmSlovak.get(), " Mapa Slovenska", {{"Image1", ""}});
        CompareTexts(set->frmRozsah.get(), " Mapa Európy - rozsahu použiteľnosti", {{"Image1", ""}});
    }
};

PLATFORM_TEST_MAIN(TestWindowTexts, ui::ConfigureApplication)

#include "tst_window_texts.moc"
