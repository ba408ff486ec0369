// Every text of the windows can be read under a light and a dark theme: the
// contrast between the text and its ground, measured from the pixels drawn,
// is at least WCAG's 4.5:1 for body text, disabled text included.
#include "window_testing.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTextBlock>
#include <QTextBrowser>

#include <cmath>
#include <map>

using namespace ui_testing;

namespace {

constexpr double kMinContrast = 4.5; // WCAG 2, body text

// WCAG 2's relative luminance and contrast ratio.
double Luminance(const QColor &colour)
{
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}
double Contrast(const QColor &a, const QColor &b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The dark scheme "darker" of qt6ct (/usr/share/qt6ct/colors/darker.conf),
// which a user of a dark desktop chooses; the colours in the order of
// QPalette::ColorRole.
QPalette DarkerPalette()
{
    const char *active[] = {"#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff",
                            "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
                            "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff", "#80ffffff"};
    const char *disabled[] = {"#808080", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#808080",
                              "#ffffff", "#808080", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#808080",
                              "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff", "#80ffffff"};
    QPalette palette;
    for (int role = 0; role < int(std::size(active)); ++role) {
        const auto r = QPalette::ColorRole(role);
        palette.setColor(QPalette::Active, r, QColor::fromString(QLatin1String(active[role])));
        palette.setColor(QPalette::Inactive, r, QColor::fromString(QLatin1String(active[role])));
        palette.setColor(QPalette::Disabled, r, QColor::fromString(QLatin1String(disabled[role])));
    }
    return palette;
}

// The contrast of what is drawn in `area` of `image`: the colour that most of
// the area shows (the ground) against the pixel farthest from it (the core of
// a letter).
double DrawnContrast(const QImage &image, const QRect &area, QString *seen)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb ground = 0;
    int most = 0;
    for (const auto &[rgb, count] : counts)
        if (count > most) {
            most = count;
            ground = rgb;
        }
    double best = 1;
    QColor text = QColor(ground);
    for (const auto &[rgb, count] : counts)
        if (Contrast(QColor(rgb), QColor(ground)) > best) {
            best = Contrast(QColor(rgb), QColor(ground));
            text = QColor(rgb);
        }
    *seen = text.name() + QLatin1String(" on ") + QColor(ground).name();
    return best;
}

// Where `widget` draws its text, in its own coordinates.
QRect TextArea(QWidget *widget)
{
    if (auto *button = qobject_cast<QRadioButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    }
    if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    }
    if (qobject_cast<QLineEdit *>(widget))
        return widget->rect().adjusted(3, 3, -3, -3); // inside the frame
    if (qobject_cast<QPushButton *>(widget))
        return widget->rect().adjusted(4, 4, -4, -4); // inside the bevel
    return widget->rect();
}

bool HasText(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return !label->text().isEmpty() && label->pixmap().isNull();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return !button->text().isEmpty();
    if (auto *group = qobject_cast<QGroupBox *>(widget))
        return !group->title().isEmpty();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return !edit->text().isEmpty();
    return false;
}

// Every text control of `window` as drawn, each with its contrast; the
// controls below kMinContrast are listed in `poor`.
void CheckWindow(QWidget *window, QStringList *poor, int *checked)
{
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.devicePixelRatio(), 1.0);
    QList<QPair<QString, QRect>> areas;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || !HasText(widget))
            continue;
        const QRect area = TextArea(widget).translated(widget->mapTo(window, QPoint(0, 0)));
        const QString state = widget->isEnabled() ? QString() : QStringLiteral(" (disabled)");
        areas.append({widget->objectName() + state, area});
    }
    // The menu bar's captions and the status bar's message.
    if (auto *menuBar = window->findChild<QMenuBar *>())
        for (QAction *menu : menuBar->actions())
            areas.append({menu->text(), menuBar->actionGeometry(menu).translated(menuBar->mapTo(window, QPoint()))});
    if (auto *statusBar = window->findChild<QStatusBar *>(); statusBar && !statusBar->currentMessage().isEmpty())
        areas.append({QStringLiteral("status bar"), statusBar->rect().translated(statusBar->mapTo(window, QPoint()))});

    for (const auto &[name, area] : areas) {
        QString seen;
        const double contrast = DrawnContrast(image, area.intersected(image.rect()), &seen);
        ++*checked;
        if (contrast < kMinContrast)
            poor->append(QStringLiteral("%1: %2 (%3)").arg(name).arg(contrast, 0, 'f', 2).arg(seen));
    }
}

// The texts in `areas` of `image` below kMinContrast, as "name: contrast (colours)".
QStringList PoorAreas(const QImage &image, const QList<QPair<QString, QRect>> &areas)
{
    QStringList poor;
    for (const auto &[name, area] : areas) {
        QString seen;
        const double contrast = DrawnContrast(image, area.intersected(image.rect()), &seen);
        if (contrast < kMinContrast)
            poor.append(QStringLiteral("%1: %2 (%3)").arg(name).arg(contrast, 0, 'f', 2).arg(seen));
    }
    return poor;
}

QWidget *HelpWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("helpWindow"))
            return w;
    return nullptr;
}

} // namespace

class TestThemes : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowSet> set;

    void checkAll(QWidget *window, int minimumChecked)
    {
        QStringList poor;
        int checked = 0;
        CheckWindow(window, &poor, &checked);
        QVERIFY2(poor.isEmpty(),
                 qPrintable(window->windowTitle() + QLatin1String(": ") + poor.join(QLatin1String("; "))));
        QVERIFY2(checked >= minimumChecked, qPrintable(QString::number(checked)));
    }

private slots:
    void init() {}
    void cleanup()
    {
        set.reset();
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void palettes()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light (Fusion)") << QApplication::style()->standardPalette();
        QTest::newRow("dark (qt6ct darker)") << DarkerPalette();
    }
    void everyTextReadable_data() { palettes(); }
    void everyTextReadable()
    {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        QVERIFY(OpenWindowSet(set));
        TfrmTorvik *main = &set->frmTorvik;

        // Results on display, a hint in the status bar, the focus on the
        // button (no text selected anywhere).
        Child<QPushButton>(main, "btnVypocitat")->click();
        platform::App().setHint(QStringLiteral(" Lokalizácia výpočtu"));
        Child<QPushButton>(main, "btnVypocitat")->setFocus();
        // With the coordinate boxes disabled (a town chosen): lines, labels,
        // places, boxes, button, menu bar and status bar.
        QVERIFY(!Child<QLineEdit>(main, "txtSZS")->isEnabled());
        checkAll(main, 30);
        // Enabled: "Iná lokalita".
        Child<QRadioButton>(main, "rbInaLOK")->click();
        Child<QPushButton>(main, "btnVypocitat")->setFocus();
        Child<QLineEdit>(main, "txtSZS")->deselect(); // where no window is active, it keeps the focus
        QVERIFY(Child<QLineEdit>(main, "txtSZS")->isEnabled());
        checkAll(main, 30);

        for (QWidget *window :
             {static_cast<QWidget *>(set->frmVelkaNoc.get()), static_cast<QWidget *>(set->frmVypis.get()),
              static_cast<QWidget *>(set->frmTeoria.get()), static_cast<QWidget *>(set->frmAbout.get())})
            checkAll(window, 2);
    }

    // The date picker's calendar: every cell but the chosen day, the day
    // names and the days of the weekend (a colour of Qt's own) and of the
    // neighbouring months (Qt's disabled text) among them. June 2002 shows
    // days of May and July.
    void calendarReadable_data() { palettes(); }
    void calendarReadable()
    {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        QVERIFY(OpenWindowSet(set));
        auto *picker = Child<QDateEdit>(&set->frmTorvik, "DateTimePicker1");
        picker->setDate(QDate(2002, 6, 21));
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_Down, Qt::AltModifier);
        QCalendarWidget *calendar = picker->calendarWidget();
        QVERIFY(calendar);
        QTRY_VERIFY(calendar->isVisible());
        auto *view = calendar->findChild<QTableView *>();
        QVERIFY(view);
        const QImage image = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QList<QPair<QString, QRect>> cells;
        const QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                const QString text = cell.data().toString();
                // Not the chosen day: it is drawn in the theme's selection colours.
                if (!text.isEmpty() && !view->selectionModel()->isSelected(cell))
                    cells.append({QStringLiteral("%1,%2 \"%3\"").arg(row).arg(column).arg(text),
                                  view->visualRect(cell).adjusted(1, 1, -1, -1)});
            }
        QVERIFY2(cells.size() >= 7 * 7 - 1, qPrintable(QString::number(cells.size())));
        const QStringList poor = PoorAreas(image, cells);
        QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QLatin1String("; "))));
        QTest::keyClick(calendar, Qt::Key_Escape);
    }

    // The help viewer's links, drawn in the colour Qt gives links.
    void helpLinksReadable_data() { palettes(); }
    void helpLinksReadable()
    {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        QVERIFY(OpenWindowSet(set));
        PressKey(&set->frmTorvik, Qt::Key_F1);
        QWidget *help = HelpWindow();
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
        auto *viewer = Child<QTextBrowser>(help, "helpViewer");
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QList<QPair<QString, QRect>> links;
        for (QTextBlock block = viewer->document()->begin(); block.isValid(); block = block.next())
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QTextFragment part = fragment.fragment();
                if (!part.charFormat().isAnchor() || part.charFormat().anchorHref().isEmpty())
                    continue;
                QTextCursor start(viewer->document());
                start.setPosition(part.position());
                QTextCursor end(viewer->document());
                end.setPosition(part.position() + part.length());
                const QRect first = viewer->cursorRect(start);
                const QRect last = viewer->cursorRect(end);
                if (first.top() != last.top() || last.left() - first.left() < 8)
                    continue; // broken over lines: left out
                const QRect area(first.topLeft(), QPoint(last.left(), first.bottom()));
                if (viewer->viewport()->rect().contains(area))
                    links.append({part.text(), area});
            }
        QVERIFY2(links.size() >= 3, qPrintable(QString::number(links.size())));
        const QImage image = viewer->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QStringList poor = PoorAreas(image, links);
        QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QLatin1String("; "))));
        help->close();
    }
};

PLATFORM_TEST_MAIN(TestThemes, ui::ConfigureApplication)
#include "tst_themes.moc"
