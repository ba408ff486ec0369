#include "main_window.h"

#include "about_window.h"
#include "easter_year_dialog.h"
#include "europe_map.h"
#include "form_support.h"
#include "group_box_style.h"
#include "legacy_font.h"
#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/command_handler.h"
#include "platform/exit_event.h"
#include "platform/key_event.h"
#include "platform/modal_window.h"
#include "readable_text.h"
#include "rtl/civil_date.h"
#include "slovakia_map.h"
#include "theory_window.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kClientWidth = 459;
constexpr int kClientHeight = 399;
constexpr int kStatusBarHeight = 19;
constexpr int kNapovedaHelpContext = 1000;
const QDate kFirstDate(100, 1, 1); // the date picker's range
const QDate kLastDate(9999, 12, 31);

// The user's regional settings; without any (the C locale) the program's
// own Slovak ones.
QLocale DatePickerLocale()
{
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? QLocale(QLocale::Slovak, QLocale::Slovakia) : system;
}

// The short date format, with the year always in four digits: a two-digit
// year would make earlier centuries unreachable.
QString ShortDateFormat()
{
    QString format = DatePickerLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

} // namespace

TfrmTorvik::TfrmTorvik(QWidget *parent) : QMainWindow(parent)
{
    ui.setupUi(this);
    LayOut();
    WireHandlers();
    platform::RunHandler([this] { FormCreate(); });
}

void TfrmTorvik::LayOut()
{
    setWindowFlags(ui::kFixedWindowFrame);
    setFont(ui::WindowFont());

    // Own fonts of the controls that have one.
    ui.DateTimePicker1->setFont(ui::LegacyFont(10, true));
    ui.lblDnes1->setFont(ui::LegacyFont(10, true));
    ui.lblDnes2->setFont(ui::LegacyFont(10, true));
    ui.btnVypocitat->setFont(ui::LegacyFont(12, true));
    for (QWidget *w : std::initializer_list<QWidget *>{ui.Label3, ui.Label4, ui.txtSZS, ui.txtVZD})
        w->setFont(ui::LegacyFont(8, true));

    // Separators keep their field names.
    ui.N1->setSeparator(true);
    ui.N2->setSeparator(true);
    platform::SetHelpContext(ui.mnuNapoveda, kNapovedaHelpContext);

    // Hints reach the user only through the status bar.
    for (QWidget *w : findChildren<QWidget *>())
        w->setToolTip(QString());
    ui.StatusBar1->setFixedHeight(kStatusBarHeight);
    ui.StatusBar1->setSizeGripEnabled(false);
    // Disabled only so it takes no input: its text is drawn as normal.
    ui::DrawDisabledTextAsEnabled(ui.StatusBar1);

    ui.DateTimePicker1->setDisplayFormat(ShortDateFormat());
    // Its drop-down calendar speaks the same language.
    ui.DateTimePicker1->setLocale(DatePickerLocale());
    ui::KeepCalendarReadableWhenOpened(ui.DateTimePicker1);
    // Labels size themselves to their text, growing from their left edge.
    for (QLabel *label : {ui.lblDnes1, ui.lblDnes2, ui.Label1, ui.Label2, ui.Label3, ui.Label4, ui.Label5, ui.Label6,
                          ui.Label7, ui.Label8, ui.Label9, ui.Label10})
        label->adjustSize();
    // The widest range Qt's date editor holds (it refuses any date before
    // 1 January 100, and without a range of our own stops at 14 September 1752).
    ui.DateTimePicker1->setMinimumDate(kFirstDate);
    ui.DateTimePicker1->setMaximumDate(kLastDate);
    ui.DateTimePicker1->installEventFilter(this);

    // The window's client area is fixed; the menu bar stands above it.
    const int menuHeight = ui.MainMenu1->sizeHint().height();
    setFixedSize(kClientWidth, kClientHeight + menuHeight);

    // The tab order (date, the checked place, the coordinate boxes, the
    // button) is the form's; these take no focus at all.
    for (QWidget *w : std::initializer_list<QWidget *>{ui.GroupBox1, ui.StatusBar1})
        w->setFocusPolicy(Qt::NoFocus);
    ui::UseClassicGroupBox(ui.GroupBox1);
    UpdatePlaceTabStops();
    ui.DateTimePicker1->setFocus();
    SetUpScreenReader();
    SetUpCopying();

    // Centred on the screen, frame included, at the first showing.
    ui::CentreAtFirstShowing(this);
}

void TfrmTorvik::WireHandlers()
{
    using platform::MenuHandler;
    const std::pair<QRadioButton *, void (sun::SunCalculator::*)()> places[] = {
        {ui.rbBratislava, &sun::SunCalculator::rbBratislavaClick},
        {ui.rbKosice, &sun::SunCalculator::rbKosiceClick},
        {ui.rbMichalovce, &sun::SunCalculator::rbMichalovceClick},
        {ui.rbPiestany, &sun::SunCalculator::rbPiestanyClick},
        {ui.rbPoprad, &sun::SunCalculator::rbPopradClick},
        {ui.rbPresov, &sun::SunCalculator::rbPresovClick},
        {ui.rbRoznava, &sun::SunCalculator::rbRoznavaClick},
        {ui.rbSliac, &sun::SunCalculator::rbSliacClick},
        {ui.rbSturovo, &sun::SunCalculator::rbSturovoClick},
        {ui.rbZilina, &sun::SunCalculator::rbZilinaClick},
        {ui.rbInaLOK, &sun::SunCalculator::rbInaLOKClick},
    };
    for (const auto &[button, handler] : places) {
        // A place handler runs when its button becomes checked, not when a
        // checked button is clicked again; a choice refused by the exit
        // check of a coordinate box is undone.
        connect(button, &QRadioButton::toggled, this, [this, button = button, handler = handler](bool checked) {
            UpdatePlaceTabStops();
            if (!checked)
                return;
            if (platform::RunCommand(button, [this, handler] { (calc_.*handler)(); }))
                checkedPlace_ = button;
            else
                RestorePlace();
        });
        button->installEventFilter(this);
        if (button->isChecked())
            checkedPlace_ = button;
    }
    platform::SetExitHandler(ui.txtSZS, [this] { calc_.txtSZSExit(); });
    platform::SetExitHandler(ui.txtVZD, [this] { calc_.txtVZDExit(); });
    connect(ui.btnVypocitat, &QPushButton::clicked, this,
            platform::Handler(this, &TfrmTorvik::btnVypocitatClick, ui.btnVypocitat));
    connect(ui.DateTimePicker1, &QDateEdit::dateChanged, this, [this] {
        if (!platform::RunCommand(ui.DateTimePicker1, [this] { DateTimePicker1Change(); }))
            RestoreDate();
    });

    connect(ui.mnuKoniec, &QAction::triggered, this, MenuHandler(this, &TfrmTorvik::mnuKoniecClick));
    connect(ui.mnuNapoveda, &QAction::triggered, this, MenuHandler(this, &TfrmTorvik::mnuNapovedaClick));
    connect(ui.mnuSlovakia, &QAction::triggered, this, MenuHandler(this, &TfrmTorvik::mnuSlovakiaClick));
    connect(ui.mnuEuropa, &QAction::triggered, this, MenuHandler(this, &TfrmTorvik::mnuEuropaClick));
    connect(ui.mnuZakladnePojmy, &QAction::triggered, this, MenuHandler(this, &TfrmTorvik::mnuZakladnePojmyClick));
    connect(ui.mnuOPrograme, &QAction::triggered, this, MenuHandler(this, &TfrmTorvik::mnuOProgrameClick));
    connect(ui.mnuVelkaNoc, &QAction::triggered, this, MenuHandler(this, &TfrmTorvik::mnuVelkaNocClick));
}

// Only the checked place button is a tab stop; the others still take the
// focus when clicked.
void TfrmTorvik::UpdatePlaceTabStops()
{
    for (QRadioButton *button : ui.GroupBox1->findChildren<QRadioButton *>())
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// The application's hint may change while the widgets are being destroyed
// (the focus and the pointer move): by then this is no longer a TfrmTorvik,
// and its hint handler must not run.
TfrmTorvik::~TfrmTorvik() { disconnect(&platform::App(), &platform::Application::hintChanged, this, nullptr); }

void TfrmTorvik::FormCreate()
{
    connect(&platform::App(), &platform::Application::hintChanged, this,
            platform::MenuHandler(this, &TfrmTorvik::DisplayHint));
    const rtl::CivilDate today = rtl::Today();
    {
        const QSignalBlocker quiet(ui.DateTimePicker1);
        ui.DateTimePicker1->setDate(QDate(today.year, today.month, today.day));
    }
    calc_.StartUp(today);
    ui.lblDnes1->setText(QString::fromStdString(calc_.TodayText()));
    ui.lblDnes1->adjustSize();
    ui.lblDnes2->setText(QString::fromStdString(calc_.DayOfYearText()));
    ui.lblDnes2->adjustSize();
}

void TfrmTorvik::DateTimePicker1Change()
{
    const QDate date = ui.DateTimePicker1->date();
    calc_.SetDate({date.year(), date.month(), date.day()});
}

// A refused choice of place or date leaves the controls showing the place
// and date that the state holds.
void TfrmTorvik::RestorePlace()
{
    if (!checkedPlace_)
        return;
    const QList<QRadioButton *> buttons = ui.GroupBox1->findChildren<QRadioButton *>();
    for (QRadioButton *button : buttons)
        button->blockSignals(true);
    checkedPlace_->setChecked(true);
    for (QRadioButton *button : buttons)
        button->blockSignals(false);
    UpdatePlaceTabStops();
}

void TfrmTorvik::RestoreDate()
{
    const sun::SunCalculator &c = calc_;
    const QSignalBlocker quiet(ui.DateTimePicker1);
    ui.DateTimePicker1->setDate(QDate(c.Year, c.Month, c.Day));
}

// An arrow key in the place group moves the focus to the next place button
// (around at the ends) and then chooses it, in this order, so that the place
// handler runs with the focus on its button and "Iná lokalita" can send it
// on into the latitude box.
bool TfrmTorvik::MovePlaceByArrow(QRadioButton *from, int key)
{
    const QRadioButton *const order[] = {ui.rbBratislava, ui.rbKosice, ui.rbMichalovce, ui.rbPiestany,
                                         ui.rbPoprad,     ui.rbPresov, ui.rbRoznava,    ui.rbSliac,
                                         ui.rbSturovo,    ui.rbZilina, ui.rbInaLOK};
    constexpr int count = int(std::size(order));
    const int step = key == Qt::Key_Up || key == Qt::Key_Left ? count - 1 : 1;
    int at = int(std::find(std::begin(order), std::end(order), from) - std::begin(order));
    if (at == count)
        return false;
    for (int i = 1; i < count; ++i) {
        at = (at + step) % count;
        auto *next = const_cast<QRadioButton *>(order[at]);
        if (next->isEnabled() && next->isVisible()) {
            next->setFocus(step == 1 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            next->click();
            return true;
        }
    }
    return true;
}

void TfrmTorvik::DisplayHint()
{
    QString hint = platform::App().hint();
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    if (bar >= 0)
        hint = hint.mid(bar + 1);
    ui.StatusBar1->showMessage(hint);
}

void TfrmTorvik::mnuKoniecClick() { close(); }

void TfrmTorvik::mnuNapovedaClick() { platform::App().helpCommand(platform::HelpCommand::ForceFile, 0); }

void TfrmTorvik::mnuSlovakiaClick() { ShowMap(windows_.frmSlovak); }
void TfrmTorvik::mnuEuropaClick() { ShowMap(windows_.frmRozsah); }
void TfrmTorvik::mnuZakladnePojmyClick() { ShowModal(windows_.frmTeoria); }
void TfrmTorvik::mnuOProgrameClick() { ShowModal(windows_.frmAbout); }
void TfrmTorvik::mnuVelkaNocClick()
{
    if (windows_.frmVelkaNoc)
        platform::ExecModal(*windows_.frmVelkaNoc, platform::ModalOwnership::NotOwned);
}

void TfrmTorvik::ShowModal(QDialog *window)
{
    if (window)
        platform::ExecModal(*window);
}

// A map window comes to the front; a minimised one stays minimised.
void TfrmTorvik::ShowMap(QWidget *window)
{
    if (!window)
        return;
    if (window->isMinimized()) {
        window->raise();
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

bool TfrmTorvik::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.DateTimePicker1 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        typedYear_.clear();
    if (watched == ui.DateTimePicker1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = platform::HeldModifiers(key);
        // Digits typed into the year: ours to take (see TypeYearDigit).
        const bool digit = key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9;
        if (digit && !(modifiers & ~Qt::KeypadModifier)
            && ui.DateTimePicker1->currentSection() == QDateTimeEdit::YearSection) {
            TypeYearDigit(key->key() - Qt::Key_0);
            return true;
        }
        typedYear_.clear();
        // Alt+Down and F4 open the date picker's calendar, as on other systems.
        const bool altDown = key->key() == Qt::Key_Down && (modifiers & Qt::AltModifier);
        const bool f4 = key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier;
        if (altDown || f4) {
            OpenDateCalendar();
            return true;
        }
        // The picker is one tab stop: Tab and Shift+Tab leave it at once
        // (QDateEdit would walk its fields first); the arrow keys move
        // between its fields instead.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
                return QMainWindow::eventFilter(watched, event);
            const bool forward = key->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
            focusNextPrevChild(forward);
            return true;
        }
        if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) && modifiers == Qt::NoModifier) {
            StepDateField(key->key() == Qt::Key_Right ? 1 : -1);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && watched->parent() == ui.GroupBox1) {
        auto *button = qobject_cast<QRadioButton *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_Left
                           || key->key() == Qt::Key_Right;
        if (button && arrow && platform::HeldModifiers(key) == Qt::NoModifier)
            return MovePlaceByArrow(button, key->key());
    }
    return QMainWindow::eventFilter(watched, event);
}

// Selects the next (`step` 1) or previous (-1) field of the date picker,
// from the last field round to the first and back.
void TfrmTorvik::StepDateField(int step)
{
    QDateEdit *edit = ui.DateTimePicker1;
    const int count = edit->sectionCount();
    if (count == 0)
        return;
    const int index = (edit->currentSectionIndex() + step + count) % count;
    edit->setSelectedSection(edit->sectionAt(index));
}

// A year typed into the picker, digit by digit. Qt's own reading of a
// four-digit year field refuses what has fewer digits (no year below 1000
// could be typed, "0999" reverted). Here every digit typed is added to the
// year typed so far (a fifth starts a new one), and as soon as that reads as
// a year of the picker's range it shows it, the day kept where the month has
// it; a year before the range ("42") changes nothing.
void TfrmTorvik::TypeYearDigit(int digit)
{
    QDateEdit *edit = ui.DateTimePicker1;
    if (typedYear_.size() == 4)
        typedYear_.clear();
    typedYear_ += QChar(u'0' + digit);
    const int year = typedYear_.toInt();
    if (year >= edit->minimumDate().year() && year <= edit->maximumDate().year()) {
        const QDate shown = edit->date();
        const int lastDay = QDate(year, shown.month(), 1).daysInMonth();
        const QDate typed(year, shown.month(), std::min(shown.day(), lastDay));
        // Handling the change of date must not end the typing.
        const QString digits = typedYear_;
        edit->setDate(std::clamp(typed, edit->minimumDate(), edit->maximumDate()));
        typedYear_ = digits;
    }
    edit->setSelectedSection(QDateTimeEdit::YearSection);
}

// QDateEdit opens its calendar only on a press on its arrow: press there.
void TfrmTorvik::OpenDateCalendar()
{
    QDateEdit *edit = ui.DateTimePicker1;
    QStyleOptionComboBox option;
    option.initFrom(edit);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = edit->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, edit);
    const QPointF at = arrow.center();
    QMouseEvent press(QEvent::MouseButtonPress, at, edit->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &press);
}

QLineEdit *TfrmTorvik::Box(sun::CoordBox box) const { return box == sun::CoordBox::txtSZS ? ui.txtSZS : ui.txtVZD; }

std::string TfrmTorvik::Text(sun::CoordBox box) const { return Box(box)->text().toStdString(); }

void TfrmTorvik::SetText(sun::CoordBox box, const std::string &text)
{
    QLineEdit *edit = Box(box);
    // The window's focus child, not hasFocus(): under Wayland the window may
    // not be active yet when the focus is given.
    const bool wholeSelected = edit->window()->focusWidget() == edit && edit->selectedText() == edit->text();
    edit->setText(QString::fromStdString(text));
    if (wholeSelected)
        edit->selectAll();
}

void TfrmTorvik::SetEnabled(sun::CoordBox box, bool enabled) { Box(box)->setEnabled(enabled); }

void TfrmTorvik::SetFocus(sun::CoordBox box)
{
    // Focus given by the program selects the whole text, so typing replaces it.
    platform::SetFocus(Box(box), Qt::TabFocusReason);
    Box(box)->selectAll();
}

bool TfrmTorvik::OtherPlaceChecked() const { return ui.rbInaLOK->isChecked(); }

// "Vypočítať": the calculation, whose error is reported here so that the
// result lines are announced all the same.
void TfrmTorvik::btnVypocitatClick()
{
    platform::RunHandler([this] {
        // Shown also when the calculation ends in an error, before its report.
        struct Release {
            TfrmTorvik *window;
            ~Release()
            {
                window->ShowHeldCaptions();
                window->holdCaptions_ = false;
            }
        } release{this};
        holdCaptions_ = true;
        calc_.btnVypocitatClick();
    });
    AnnounceResults();
}

std::array<QLabel *, sun::kResultLabelCount> TfrmTorvik::ResultLabels() const
{
    return {ui.Label1, ui.Label2, ui.Label5, ui.Label6, ui.Label7, ui.Label8, ui.Label9, ui.Label10};
}

void TfrmTorvik::ShowHeldCaptions()
{
    for (QLabel *label : ResultLabels()) {
        const auto held = heldCaptions_.find(label);
        if (held == heldCaptions_.end() || held->second == label->text())
            continue;
        label->setText(held->second);
        label->adjustSize();
        UpdateLineSelection(label);
        QAccessibleEvent changed(label, QAccessible::NameChanged);
        platform::SendAccessibleEvent(&changed);
    }
    heldCaptions_.clear();
}

void TfrmTorvik::SetCaption(sun::ResultLabel label, const std::string &text)
{
    QLabel *target = ResultLabels()[sun::Index(label)];
    heldCaptions_[target] = QString::fromStdString(text);
    if (!holdCaptions_)
        ShowHeldCaptions();
}

void TfrmTorvik::ShowMessage(const std::string &text, const std::string &caption)
{
    // The window shows what was written so far before the message comes up.
    ShowHeldCaptions();
    platform::App().messageBox(QString::fromStdString(text), QString::fromStdString(caption));
}
