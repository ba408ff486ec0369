// The theory, About and map windows and their place in the window set:
// modal versus non-modal, one window per map, the keys of the modal ones,
// where they appear, and F1 from a map window.
#include "window_testing.h"

#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTextBrowser>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

#include <cmath>

using namespace ui_testing;

namespace {

// The frame's top-left corner at the centre of the screen, as a window of
// this outer size is placed at its first showing.
QPoint ScreenCentred(const QWidget *window)
{
    const QRect screen = window->screen()->geometry();
    const QSize outer = window->frameGeometry().size();
    return {screen.left() + std::max(0, (screen.width() - outer.width()) / 2),
            screen.top() + std::max(0, (screen.height() - outer.height()) / 2)};
}

// The window that the X server records as the owner of `window`
// (WM_TRANSIENT_FOR, read by xprop as a window manager reads it); 0 for
// none, -1 where it could not be read.
qlonglong TransientForOnX11(const QWidget *window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("WM_TRANSIENT_FOR")});
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0)
        return -1;
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    const QRegularExpressionMatch id = QRegularExpression(QStringLiteral("window id # (0x[0-9a-f]+)")).match(out);
    return id.hasMatch() ? id.captured(1).toLongLong(nullptr, 16) : 0;
}

// The luma of each pixel of `image` (from 0 black to 1 white, of the
// colours as stored, as pictures are averaged), averaged over the areas of a
// `grid` whose cells are `rx` by `ry` pixels of the image (cell x covers
// [x * rx, (x + 1) * rx)), each pixel weighted by its share.
std::vector<double> AveragedOntoGrid(const QImage &image, double rx, double ry, QSize grid)
{
    std::vector<double> luma(size_t(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(image.pixel(x, y));
            luma[size_t(y) * image.width() + x] = 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
        }
    // The pixels that cell `i` of cells `step` wide covers, with their shares.
    const auto cover = [](int i, double step, int limit) {
        std::vector<std::pair<int, double>> parts;
        const double from = i * step, to = (i + 1) * step;
        for (int p = int(std::floor(from)); p < std::min(limit, int(std::ceil(to))); ++p)
            parts.emplace_back(p, std::min(to, p + 1.0) - std::max(from, double(p)));
        return parts;
    };
    std::vector<double> cells(size_t(grid.width()) * grid.height());
    for (int gy = 0; gy < grid.height(); ++gy)
        for (int gx = 0; gx < grid.width(); ++gx) {
            double sum = 0, weight = 0;
            for (const auto &[y, wy] : cover(gy, ry, image.height()))
                for (const auto &[x, wx] : cover(gx, rx, image.width())) {
                    sum += wx * wy * luma[size_t(y) * image.width() + x];
                    weight += wx * wy;
                }
            cells[size_t(gy) * grid.width() + gx] = weight > 0 ? sum / weight : 0;
        }
    return cells;
}

// Every colour that `image` shows.
QSet<QRgb> ColoursOf(const QImage &image)
{
    QSet<QRgb> colours;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            colours.insert(rgb.pixel(x, y));
    return colours;
}

} // namespace

class TestInformationWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<ui_testing::WindowSet> set;

    TfrmTorvik *mainWindow() { return &set->frmTorvik; }

    QWidget *window(const QString &name)
    {
        const std::map<QString, QWidget *> windows = {
            {"frmAbout", set->frmAbout.get()},       {"frmTeoria", set->frmTeoria.get()},
            {"frmSlovak", set->frmSlovak.get()},     {"frmRozsah", set->frmRozsah.get()},
            {"frmVelkaNoc", set->frmVelkaNoc.get()}, {"frmVypis", set->frmVypis.get()},
        };
        return windows.at(name);
    }

    void trigger(const QString &command) { set->command(command.toLatin1().constData())->trigger(); }

    // Opens the modal window `name` by `command` (the Easter result through
    // its year dialog), calls `act` on it while it is open, and closes it.
    void whileModalOpen(const QString &command, const QString &name, const std::function<void(QWidget *)> &act)
    {
        if (name == "frmVypis") {
            ModalAnswerer result(IsEasterResult, [&](QWidget *w) {
                act(w);
                QTest::mouseClick(Child<QPushButton>(w, "btnOK"), Qt::LeftButton);
            });
            QVERIFY(WhileModal([&] { trigger(command); }, window("frmVelkaNoc"),
                               [&] {
                                   QTest::mouseClick(Child<QPushButton>(window("frmVelkaNoc"), "Button1"),
                                                     Qt::LeftButton);
                                   QCOMPARE(result.count(), 1);
                                   ClickCloseBox(window("frmVelkaNoc"));
                               }));
        } else {
            QWidget *modal = window(name);
            QVERIFY(WhileModal([&] { trigger(command); }, modal,
                               [&] {
                                   act(modal);
                                   ClickCloseBox(modal);
                               }));
        }
    }

    // The main window is active again and takes the keys typed.
    void verifyKeyboardInTheMainWindow()
    {
        QTRY_COMPARE(QApplication::activeWindow(), mainWindow());
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && focus->window() == mainWindow());
        QTest::keyClick(focus, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != focus);
    }

    // On an X server, the main window's menu bar shows on the screen as the
    // window draws it: no other window lies over it. Without a window
    // manager only the program can have raised it.
    void verifyMainWindowOnTop()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        auto *bar = mainWindow()->findChild<QMenuBar *>();
        QVERIFY(bar);
        const QRect area(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        const auto onScreen = [&] {
            return bar->screen()
                ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        const QImage drawn = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QTRY_COMPARE(onScreen(), drawn);
    }

    // Clicks "Vypočítať" in the main window through the window system, the
    // way a user's click arrives, so that a modal window can block it.
    void clickCalculateAsUser()
    {
        auto *button = Child<QPushButton>(mainWindow(), "btnVypocitat");
        QTest::mouseClick(mainWindow()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->mapTo(mainWindow(), button->rect().center()));
        QCoreApplication::processEvents();
    }
    QString firstResultLine() { return Child<QLabel>(mainWindow(), "Label1")->text(); }

    // The main window, made active again, computes on a user's click.
    void verifyMainWindowComputes()
    {
        mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
        clickCalculateAsUser();
        QVERIFY(!firstResultLine().isEmpty());
    }

    void modalRows()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("clientSize");
        QTest::addColumn<QString>("okButton");
        // clang-format off
        QTest::newRow("theory") << "mnuZakladnePojmy" << "frmTeoria" << QString::fromUtf8(" Trocha teórie")
                                << QSize(452, 430) << "OKBtn";
        QTest::newRow("About") << "mnuOPrograme" << "frmAbout" << " O programe ..." << QSize(298, 213)
                               << "OKButton";
        // clang-format on
    }

    // The menu commands that open a modal window, and that window; the
    // Easter result window (opened from the year dialog) when asked for.
    void modalCommandRows(bool withEasterResult)
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        // clang-format off
        QTest::newRow("theory") << "mnuZakladnePojmy" << "frmTeoria";
        QTest::newRow("About") << "mnuOPrograme" << "frmAbout";
        QTest::newRow("Easter year dialog") << "mnuVelkaNoc" << "frmVelkaNoc";
        if (withEasterResult)
            QTest::newRow("Easter result window") << "mnuVelkaNoc" << "frmVypis";
        // clang-format on
    }

    void mapRows()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QSize>("clientSize");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("pictureSize");
        // clang-format off
        QTest::newRow("Slovakia") << "mnuSlovakia" << "frmSlovak" << " Mapa Slovenska" << QPoint(25, 25)
                                  << QSize(642, 451) << ":/maps/slovakia" << QSize(644, 453);
        QTest::newRow("Europe") << "mnuEuropa" << "frmRozsah"
                                << QString::fromUtf8(" Mapa Európy - rozsahu použiteľnosti") << QPoint(50, 50)
                                << QSize(473, 459) << ":/maps/europe" << QSize(474, 460);
        // clang-format on
    }

private slots:
    void init() { QVERIFY(OpenWindowSet(set)); }

    void cleanup() { set.reset(); }

    void startUpShowsOnlyTheMainWindow()
    {
        for (const char *name : {"frmAbout", "frmTeoria", "frmSlovak", "frmRozsah", "frmVelkaNoc", "frmVypis"})
            QVERIFY2(!window(name)->isVisible(), name);
        QCOMPARE(QApplication::activeWindow(), mainWindow());
    }

    // The main window is centred by its outer size, frame included, once
    // the window system has given it its frame.
    void mainWindowCentredAtStartUp()
    {
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
        if (qEnvironmentVariableIsSet("TORVIK_TEST_WINDOW_FRAME")) // a window manager framed it
            QTRY_VERIFY(mainWindow()->frameGeometry().top() < mainWindow()->geometry().top());
        QTRY_COMPARE(mainWindow()->frameGeometry().topLeft(), ScreenCentred(mainWindow()));
    }

    // The theory and About windows carry no icon: neither their own nor the
    // program's, which the main window and the maps carry.
    void theoryAndAboutCarryNoIcon_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("programIcon");
        QTest::newRow("theory") << "frmTeoria" << false;
        QTest::newRow("About") << "frmAbout" << false;
        QTest::newRow("map of Slovakia") << "frmSlovak" << true;
        QTest::newRow("map of Europe") << "frmRozsah" << true;
    }

    void theoryAndAboutCarryNoIcon()
    {
        QFETCH(QString, name);
        QFETCH(bool, programIcon);
        // The program's icon, which its start-up (ui::ConfigureApplication)
        // gives the application.
        const QIcon program(QStringLiteral(":/icons/torvik"));
        QVERIFY(!program.pixmap(32).isNull());
        const QImage programPicture = program.pixmap(32).toImage();
        QCOMPARE(mainWindow()->windowHandle()->icon().pixmap(32).toImage(), programPicture);

        QWidget *w = window(name);
        w->winId(); // what the window system is given
        const QIcon given = w->windowHandle()->icon();
        if (programIcon) {
            QCOMPARE(given.pixmap(32).toImage(), programPicture);
        } else {
            for (int size : {16, 32, 48, 64})
                QVERIFY2(given.pixmap(size).isNull(), qPrintable(QString::number(size)));
            QVERIFY(w->windowIcon().pixmap(32).isNull());
        }
    }

    // When a modal window closes, the main window has the keyboard again by
    // itself: the user need not click it first (no window manager does it
    // on a bare X server).
    void keyboardBackInTheMainWindowAfterAModalWindow_data() { modalCommandRows(false); }

    void keyboardBackInTheMainWindowAfterAModalWindow()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QWidget *modal = window(name);
        QWidget *picker = Child<QWidget>(mainWindow(), "DateTimePicker1");
        QCOMPARE(QApplication::focusWidget(), picker);
        QVERIFY(WhileModal([&] { trigger(command); }, modal, [&] { ClickCloseBox(modal); }));
        QTRY_COMPARE(QApplication::activeWindow(), mainWindow());
        QCOMPARE(QApplication::focusWidget(), picker);
        // Keys reach it: Tab moves on to the checked place.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Child<QWidget>(mainWindow(), "rbSliac"));
    }

    void modalWindowBlocksTheOthers_data() { modalRows(); }
    void modalWindowBlocksTheOthers()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QSize, clientSize);
        QFETCH(QString, okButton);
        QWidget *dialog = window(name);
        // Centred on the screen, not over the main window.
        mainWindow()->move(10, 10);

        trigger("mnuSlovakia"); // an open map is blocked too
        QVERIFY(set->frmSlovak->isVisible());
        QVERIFY(WhileModal([&] { trigger(command); }, dialog,
                           [&] {
                               QCOMPARE(dialog->windowTitle(), caption);
                               QCOMPARE(QApplication::activeModalWidget(), dialog);
                               QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
                               QCOMPARE(dialog->size(), clientSize);
                               QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
                               const Qt::WindowFlags flags = dialog->windowFlags();
                               QVERIFY(flags & Qt::WindowCloseButtonHint);
                               QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
                               // The frame is known once the window manager has framed it.
                               QTRY_COMPARE(dialog->frameGeometry().topLeft(), ScreenCentred(dialog));

                               // A click in the main window does nothing while the window is open.
                               clickCalculateAsUser();
                               QCOMPARE(firstResultLine(), QString());
                               QCOMPARE(QApplication::activeModalWidget(), dialog);

                               // OK is the only control that takes the focus: Tab stays on it.
                               auto *ok = Child<QPushButton>(dialog, okButton.toLatin1().constData());
                               QCOMPARE(dialog->focusWidget(), ok);
                               PressKey(dialog, Qt::Key_Tab);
                               QCOMPARE(dialog->focusWidget(), ok);
                               QVERIFY(ok->isDefault());

                               PressKey(dialog, Qt::Key_Escape);
                               QVERIFY(dialog->isVisible());
                               PressKey(dialog, Qt::Key_Return);
                               QVERIFY(!dialog->isVisible());
                           }));
        // Closed, the window blocks nothing any more: the same click computes.
        verifyMainWindowComputes();
    }

    // Each modal window is owned by the window it blocks: the window system
    // is told (a transient parent), so every desktop keeps it above its
    // owner. On X11 the server's record is read back as a window manager
    // reads it (xprop); elsewhere Qt's.
    void modalWindowOwnedByTheWindowItBlocks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("owner");
        QTest::newRow("theory") << "frmTeoria"
                                << "main";
        QTest::newRow("About") << "frmAbout"
                               << "main";
    }
    void modalWindowOwnedByTheWindowItBlocks()
    {
        QFETCH(QString, name);
        QFETCH(QString, owner);
        const auto command = std::map<QString, QString>{
            {"frmTeoria", "mnuZakladnePojmy"},
            {"frmAbout", "mnuOPrograme"},
            {"frmVelkaNoc", "mnuVelkaNoc"},
            {"frmVypis",
             "mnuVelkaNoc"}}.at(name);
        QWidget *expected = owner == "main" ? static_cast<QWidget *>(mainWindow()) : window(owner);
        bool checked = false;
        const auto check = [&](QWidget *modal) {
            QVERIFY(modal->windowHandle());
            QCOMPARE(modal->windowHandle()->transientParent(), expected->windowHandle());
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                QCOMPARE(TransientForOnX11(modal), qlonglong(expected->winId()));
            checked = true;
        };
        whileModalOpen(command, name, check);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(checked);
    }

    void modalWindowOpensWhereItWasLeft_data() { modalRows(); }
    void modalWindowOpensWhereItWasLeft()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(QString, okButton);
        QWidget *dialog = window(name);
        mainWindow()->move(10, 10);
        QVERIFY(WhileModal([&] { trigger(command); }, dialog,
                           [&] {
                               // The frame is known once the window manager has framed it.
                               QTRY_COMPARE(dialog->frameGeometry().topLeft(), ScreenCentred(dialog));
                               // As a user would, move it once the window manager has framed it:
                               // a move before that places the client area, not the frame.
                               QVERIFY(QTest::qWaitForWindowExposed(dialog));
                               if (qEnvironmentVariableIsSet("TORVIK_TEST_WINDOW_FRAME"))
                                   QTRY_VERIFY_WITH_TIMEOUT(dialog->frameGeometry() != dialog->geometry(), 2000);
                               dialog->move(30, 40);
                               ClickCloseBox(dialog);
                           }));
        QVERIFY(!dialog->isVisible());
        QVERIFY(WhileModal([&] { trigger(command); }, dialog,
                           [&] {
                               QCOMPARE(dialog->pos(), QPoint(30, 40));
                               // The space bar presses the focused OK as well.
                               PressKey(dialog, Qt::Key_Space);
                           }));
        QVERIFY(WhileModal([&] { trigger(command); }, dialog,
                           [&] {
                               QCOMPARE(dialog->pos(), QPoint(30, 40));
                               QTest::mouseClick(Child<QPushButton>(dialog, okButton.toLatin1().constData()),
                                                 Qt::LeftButton);
                           }));
    }

    void theoryParagraphsWrapInTheirWidths()
    {
        QWidget *theory = window("frmTeoria");
        // In screen order, with the stored widths and the heights of their
        // wrapped texts; the sunrise paragraph keeps its stored box.
        const struct {
            const char *name;
            QRect geometry;
        } paragraphs[] = {
            {"Label2", {8, 8, 425, 39}},   {"Label1", {8, 64, 433, 25}},  {"Label3", {8, 104, 378, 26}},
            {"Label4", {8, 144, 418, 52}}, {"Label5", {8, 208, 425, 39}}, {"Label6", {8, 264, 427, 26}},
            {"Label8", {8, 304, 420, 26}}, {"Label7", {8, 344, 400, 26}},
        };
        int previousBottom = 0;
        for (const auto &p : paragraphs) {
            auto *label = Child<QLabel>(theory, p.name);
            QVERIFY2(label->wordWrap(), p.name);
            QVERIFY2(label->text().startsWith("  ") && label->text().at(2) != ' ', p.name);
            QCOMPARE(label->geometry(), p.geometry);
            QVERIFY2(label->y() > previousBottom, p.name); // no paragraph runs into the next
            previousBottom = label->geometry().bottom();
            if (qstrcmp(p.name, "Label1") != 0)
                QCOMPARE(label->height(), label->heightForWidth(label->width()));
        }
        QVERIFY(Child<QWidget>(theory, "OKBtn")->y() > previousBottom);
        const QString opening = Child<QLabel>(theory, "Label2")->text();
        QVERIFY(opening.size() >= 180 && opening.size() <= 240);
        QCOMPARE(opening.count(QLatin1Char('.')), 4); // four sentences
    }

    void aboutContents()
    {
        QWidget *about = window("frmAbout");
        auto *panel = Child<QFrame>(about, "Panel1");
        QCOMPARE(panel->geometry(), QRect(8, 8, 281, 161));
        auto *product = Child<QLabel>(about, "ProductName");
        QCOMPARE(product->text(), QString("TORVIK 2.0"));
        QCOMPARE(product->font().pixelSize(), 19);
        QVERIFY(product->font().bold());
        QCOMPARE(product->pos(), QPoint(120, 32));

        // The picture fills its 65 x 57 box, stretched, its pixels drawn as
        // blocks at any scale: no colour but its own (no smoothing), sky in
        // the top corner, sea in the bottom one, no panel colour showing.
        auto *icon = Child<QLabel>(about, "ProgramIcon");
        QCOMPARE(icon->geometry(), QRect(16, 16, 65, 57));
        const QImage shown = icon->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), (QSizeF(65, 57) * icon->devicePixelRatioF()).toSize());
        const QSet<QRgb> own = ColoursOf(QImage(QStringLiteral(":/pictures/about")));
        const QSet<QRgb> drawn = ColoursOf(shown);
        QVERIFY2(own.contains(drawn), qPrintable(QStringLiteral("%1 colours drawn").arg(drawn.size())));
        QCOMPARE(QColor(shown.pixel(1, 1)), QColor(Qt::cyan));
        QCOMPARE(QColor(shown.pixel(shown.width() - 2, shown.height() - 2)), QColor(Qt::blue));

        // Four one-line labels centred one under the other near x = 144.
        int previousTop = product->geometry().bottom();
        for (const char *name : {"lblStatus", "lblAutor", "Label1", "Label2"}) {
            auto *label = Child<QLabel>(about, name);
            QVERIFY2(!label->text().trimmed().isEmpty(), name);
            QVERIFY2(!label->font().bold(), name);
            QCOMPARE(label->height(), label->fontMetrics().height()); // one line
            QVERIFY2(std::abs(label->geometry().center().x() - 144) <= 1, name);
            QVERIFY2(label->y() > previousTop, name);
            QVERIFY2(panel->rect().contains(label->geometry()), name);
            previousTop = label->y();
        }

        // On screen the product name is sized to its text (its font is
        // measured at the window's first showing, not at start-up).
        QVERIFY(WhileModal([&] { trigger("mnuOPrograme"); }, about,
                           [&] {
                               QCOMPARE(product->pos(), QPoint(120, 32));
                               QCOMPARE(product->size(), product->sizeHint());
                               QVERIFY(product->width() >= product->fontMetrics().horizontalAdvance(product->text()));
                               Child<QPushButton>(about, "OKButton")->click();
                           }));
    }

    void mapOpensBesideTheMainWindow_data() { mapRows(); }
    void mapOpensBesideTheMainWindow()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QPoint, position);
        QFETCH(QSize, clientSize);
        QWidget *map = window(name);

        trigger(command); // returns at once: the map does not block
        QVERIFY(map->isVisible());
        QVERIFY(!map->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(map->windowTitle(), caption);
        QCOMPARE(map->frameGeometry().topLeft(), position);
        QCOMPARE(map->size(), clientSize);
        QCOMPARE(map->minimumSize(), map->maximumSize());
        const Qt::WindowFlags flags = map->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!map->windowIcon().isNull());

        // The main window goes on working with the map open.
        verifyMainWindowComputes();
    }

    void mapPictureFromTheTopLeftCorner_data() { mapRows(); }
    void mapPictureFromTheTopLeftCorner()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(QSize, clientSize);
        QFETCH(QString, picture);
        QFETCH(QSize, pictureSize);
        QVERIFY2(QFile::exists(picture), qPrintable(picture + " is missing from the resources"));
        const QImage full(picture);
        QCOMPARE(full.size(), pictureSize);

        trigger(command);
        QWidget *map = window(name);
        QVERIFY(QTest::qWaitForWindowExposed(map));
        // What shows is the picture without its last columns and rows, drawn
        // for the screen's scale: pixel for pixel the picture made for it
        // where there is one (1, 2, 3), so no colour but the map's own; else
        // resampled from the next finer one (mapLettersKeepTheirStrokes).
        const qreal ratio = map->devicePixelRatioF();
        // The scale the test was run for (tests/ui, tests/wayland), if any.
        if (qEnvironmentVariableIsSet("TORVIK_TEST_SCALE"))
            QCOMPARE(ratio, qEnvironmentVariable("TORVIK_TEST_SCALE").toDouble());
        const QImage shown = map->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), (QSizeF(clientSize) * ratio).toSize());
        if (ratio == std::round(ratio)) {
            const QSet<QRgb> drawn = ColoursOf(shown);
            QVERIFY2(ColoursOf(full).contains(drawn), qPrintable(QStringLiteral("%1 colours drawn").arg(drawn.size())));
            const int scale = int(ratio);
            const QImage source(scale == 1 ? picture : picture + QStringLiteral("@%1x").arg(scale));
            QCOMPARE(source.size(), pictureSize * scale);
            QCOMPARE(shown, source.copy(QRect(QPoint(0, 0), shown.size())).convertToFormat(QImage::Format_RGB32));
        }
    }

    // At a scale no picture was drawn for (1.25, 1.5) the map's letters and
    // lines keep every stroke. The measure: the map as shown, averaged back
    // onto the grid of the 1x picture (each pixel of it the mean of the
    // screen area it covers), against the picture it was resampled from (the
    // next finer one, at 1.25 and 1.5 the 2x picture) averaged onto the same
    // grid, each cell taken with its eight neighbours. No cell may differ by
    // more than kStrokeLost in luma (0 black, 1 white). Measured: averaged
    // down, as shown, 0.11 to 0.13 at both scales on both maps; taken by the
    // nearest pixel instead, which drops whole rows and columns and with
    // them strokes one pixel wide, 0.21 to 0.31.
    void mapLettersKeepTheirStrokes_data() { mapRows(); }
    void mapLettersKeepTheirStrokes()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(QString, picture);
        QFETCH(QSize, pictureSize);
        constexpr double kStrokeLost = 0.17;
        trigger(command);
        QWidget *map = window(name);
        QVERIFY(QTest::qWaitForWindowExposed(map));
        const qreal ratio = map->devicePixelRatioF();
        if (qEnvironmentVariableIsSet("TORVIK_TEST_SCALE"))
            QCOMPARE(ratio, qEnvironmentVariable("TORVIK_TEST_SCALE").toDouble());
        const int finer = std::clamp(int(std::ceil(ratio - 0.01)), 1, 3);
        const QImage source(finer == 1 ? picture : picture + QStringLiteral("@%1x").arg(finer));
        QCOMPARE(source.size(), pictureSize * finer);
        const QImage shown = map->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Screen pixels to a pixel of the 1x picture, as the picture was made.
        const double rx = std::round(pictureSize.width() * ratio) / pictureSize.width();
        const double ry = std::round(pictureSize.height() * ratio) / pictureSize.height();
        const QSize grid(int(shown.width() / rx), int(shown.height() / ry));
        const std::vector<double> seen = AveragedOntoGrid(shown, rx, ry, grid);
        const std::vector<double> drawn =
            AveragedOntoGrid(source.convertToFormat(QImage::Format_RGB32), finer, finer, grid);
        // Each cell with its eight neighbours: a letter's stroke, spread by
        // the resampling over the cells next to it, counts where it belongs.
        const auto around = [&](const std::vector<double> &cells, int x, int y) {
            double sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    sum += cells[size_t(y + dy) * grid.width() + x + dx];
            return sum / 9;
        };
        double worst = 0;
        QPoint at;
        for (int y = 1; y + 1 < grid.height(); ++y)
            for (int x = 1; x + 1 < grid.width(); ++x) {
                const double d = std::abs(around(seen, x, y) - around(drawn, x, y));
                if (d > worst) {
                    worst = d;
                    at = QPoint(x, y);
                }
            }
        shown.save("/tmp/i35/shown_" + name + ".png");
        qInfo("ratio %g: worst difference %.3f at (%d, %d)", ratio, worst, at.x(), at.y());
        QVERIFY2(worst <= kStrokeLost, qPrintable(QStringLiteral("%1 at (%2, %3)").arg(worst).arg(at.x()).arg(at.y())));
    }

    void mapIsNeverDuplicated_data() { mapRows(); }
    void mapIsNeverDuplicated()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QWidget *map = window(name);
        const auto mapWindows = [&] {
            int count = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                count += w->isVisible() && w->metaObject() == map->metaObject();
            return count;
        };

        trigger(command);
        QVERIFY(QTest::qWaitForWindowActive(map));
        mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
        // Chosen again, the same window comes to the front.
        trigger(command);
        QTRY_COMPARE(QApplication::activeWindow(), map);
        QCOMPARE(mapWindows(), 1);

        // Minimised, it stays minimised and is only moved up.
        map->showMinimized();
        QTRY_VERIFY(map->isMinimized());
        trigger(command);
        QVERIFY(map->isMinimized());
        QCOMPARE(mapWindows(), 1);
    }

    void mapOpensWhereItWasLeft_data() { mapRows(); }
    void mapOpensWhereItWasLeft()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QPointer<QWidget> map = window(name);
        trigger(command);
        QVERIFY(QTest::qWaitForWindowExposed(map));
        const QImage before = map->grab().toImage();
        map->move(120, 90);
        ClickCloseBox(map);
        QVERIFY(map); // closing only hides it
        QVERIFY(!map->isVisible());
        trigger(command);
        QVERIFY(map->isVisible());
        QCOMPARE(map->pos(), QPoint(120, 90));
        QCOMPARE(map->grab().toImage(), before);
    }

    void bothMapsOpenTogether()
    {
        trigger("mnuSlovakia");
        trigger("mnuEuropa");
        QVERIFY(set->frmSlovak->isVisible());
        QVERIFY(set->frmRozsah->isVisible());
        QVERIFY(mainWindow()->isVisible());
    }

    // A map that goes while the other map has the keyboard leaves it there:
    // the main window takes it back only from the window that closes.
    void mapClosedBehindTheOtherMap()
    {
        trigger("mnuSlovakia");
        QVERIFY(QTest::qWaitForWindowExposed(set->frmSlovak.get()));
        trigger("mnuEuropa");
        QWidget *europe = set->frmRozsah.get();
        europe->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(europe));
        set->frmSlovak->close();
        QVERIFY(!set->frmSlovak->isVisible());
        QTest::qWait(300);
        QCOMPARE(QApplication::activeWindow(), europe);
    }

    void helpKeyInAMapWindow_data() { mapRows(); }
    void helpKeyInAMapWindow()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        HelpEngineScope help;
        trigger(command);
        QWidget *map = window(name);
        QVERIFY(QTest::qWaitForWindowActive(map));
        PressKey(map, Qt::Key_F1);
        QCOMPARE(help.engine.requests, (QVector<HelpRequest>{{mainWindow(), "Torvik.hlp", HelpCommand::ForceFile, 0}}));
    }

    // A map minimised by the window manager while another program has the
    // keyboard leaves it there: only a window the program closes itself
    // hands the keyboard back to the main window.
    void mapMinimisedFromOutsideLeavesTheKeyboardAlone_data() { mapRows(); }
    void mapMinimisedFromOutsideLeavesTheKeyboardAlone()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")
            || qEnvironmentVariableIsEmpty("TORVIK_TEST_WINDOW_FRAME"))
            QSKIP("needs an X server with a window manager");
        QFETCH(QString, command);
        QFETCH(QString, name);
        trigger(command);
        QWidget *map = window(name);
        QVERIFY(QTest::qWaitForWindowActive(map));
        QProcess other;
        other.start("xmessage", {"another program"});
        QVERIFY(other.waitForStarted());
        QTRY_VERIFY(!QApplication::activeWindow());
        // As a task bar or the window's own button asks the window manager.
        QCOMPARE(QProcess::execute("xdotool", {"windowminimize", QString::number(map->winId())}), 0);
        QTRY_VERIFY(map->isMinimized());
        QTest::qWait(500);
        QVERIFY(!QApplication::activeWindow());
        QVERIFY(mainWindow()->isVisible() && !mainWindow()->isActiveWindow());
        other.kill();
        other.waitForFinished();
    }

    // A map closed from the keyboard while the main window is minimised
    // leaves it minimised: the keyboard goes where the window manager says.
    void mapClosedWhileTheMainWindowIsMinimised_data() { mapRows(); }
    void mapClosedWhileTheMainWindowIsMinimised()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")
            || qEnvironmentVariableIsEmpty("TORVIK_TEST_WINDOW_FRAME"))
            QSKIP("needs an X server with a window manager");
        QFETCH(QString, command);
        QFETCH(QString, name);
        trigger(command);
        QWidget *map = window(name);
        QVERIFY(QTest::qWaitForWindowActive(map));
        mainWindow()->showMinimized();
        QTRY_VERIFY(mainWindow()->isMinimized());
        map->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(map));
        QTest::keyClick(map, Qt::Key_Escape);
        QTRY_VERIFY(!map->isVisible());
        QTest::qWait(500);
        QVERIFY(mainWindow()->isMinimized());
        QVERIFY(!mainWindow()->isActiveWindow());
    }

    // Esc and Ctrl+W close a map window, and the keyboard is back in the
    // main window, also where no window manager hands it on.
    void mapClosesFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QKeySequence>("keys");
        for (const auto &[map, command, name] :
             {std::tuple("Slovakia", "mnuSlovakia", "frmSlovak"), std::tuple("Europe", "mnuEuropa", "frmRozsah")}) {
            QTest::addRow("%s, Esc", map) << command << name << QKeySequence(Qt::Key_Escape);
            QTest::addRow("%s, Ctrl+W", map) << command << name << QKeySequence(Qt::CTRL | Qt::Key_W);
        }
    }
    void mapClosesFromTheKeyboard()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(QKeySequence, keys);
        // The other map open too, over the main window's menu bar.
        trigger(command == QLatin1String("mnuSlovakia") ? "mnuEuropa" : "mnuSlovakia");
        trigger(command);
        QWidget *map = window(name);
        QVERIFY(QTest::qWaitForWindowActive(map));
        QTest::keySequence(map, keys);
        QTRY_VERIFY(!map->isVisible());
        verifyKeyboardInTheMainWindow();
        verifyMainWindowOnTop();
        // And it opens again as before.
        trigger(command);
        QVERIFY(QTest::qWaitForWindowActive(map));
    }

    // The help window too; the viewer's own keys stay its own (Tab moves to
    // the next link and selects it).
    void helpClosesFromTheKeyboard_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Esc") << QKeySequence(Qt::Key_Escape);
        QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
    }
    void helpClosesFromTheKeyboard()
    {
        QFETCH(QKeySequence, keys);
        trigger("mnuSlovakia"); // over the main window's menu bar
        PressKey(mainWindow(), Qt::Key_F1);
        QWidget *help = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("helpWindow"))
                help = w;
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
        help->activateWindow(); // no window manager under Xvfb
        QVERIFY(QTest::qWaitForWindowActive(help));
        auto *viewer = Child<QTextBrowser>(help, "helpViewer");
        viewer->setFocus();
        QTest::keyClick(viewer, Qt::Key_Tab);
        QVERIFY(viewer->textCursor().hasSelection());
        QVERIFY(help->isVisible());

        QTest::keySequence(viewer, keys);
        QTRY_VERIFY(!help->isVisible());
        verifyKeyboardInTheMainWindow();
        verifyMainWindowOnTop();
    }

    void helpKeyDoesNothingWhileAModalWindowIsOpen_data() { modalCommandRows(true); }

    void helpKeyDoesNothingWhileAModalWindowIsOpen()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        HelpEngineScope help;
        trigger("mnuSlovakia");
        QWidget *map = set->frmSlovak.get();
        QVERIFY(QTest::qWaitForWindowExposed(map));

        // F1 in the modal window itself, in the open map and in the main window.
        const auto pressHelpEverywhere = [&](QWidget *modal) {
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_F1);
            QTest::keyClick(map, Qt::Key_F1);
            QTest::keyClick(mainWindow(), Qt::Key_F1);
            QCOMPARE(help.engine.requests.size(), 0);
        };
        whileModalOpen(command, name, pressHelpEverywhere);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(help.engine.requests.size(), 0);

        // With the modal window closed, F1 in the map asks for help again.
        map->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(map));
        QTest::keyClick(map, Qt::Key_F1);
        QCOMPARE(help.engine.requests, (QVector<HelpRequest>{{mainWindow(), "Torvik.hlp", HelpCommand::ForceFile, 0}}));
    }
};

PLATFORM_TEST_MAIN(TestInformationWindows, ui::ConfigureApplication)

#include "tst_information_windows.moc"
