// The main window: date, place, the calculate command and its results, and
// the menu that opens every other window.
#pragma once

#include "ui_main_window.h"

#include "sun/sun_calculator.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <map>

class QDialog;
class QMenu;
class TfrmAbout;
class TfrmRozsah;
class TfrmSlovak;
class TfrmTeoria;
class TfrmVelkaNoc;

/// A result line as a screen reader is to speak it: times and coordinates
/// in words ("7 hod. 30 min. SEČ" reads "7 hodín 30 minút SEČ", "s.z.š."
/// "severnej šírky"), no colon, a period at its end.
QString SpokenResultLine(const QString &line);

class TfrmTorvik : public QMainWindow, private sun::MainView {
    Q_OBJECT

public:
    explicit TfrmTorvik(QWidget *parent = nullptr);
    ~TfrmTorvik() override;

    /// The other windows that the menu opens; created after this one.
    struct Windows {
        TfrmAbout *frmAbout = nullptr;
        TfrmTeoria *frmTeoria = nullptr;
        TfrmSlovak *frmSlovak = nullptr;
        TfrmRozsah *frmRozsah = nullptr;
        TfrmVelkaNoc *frmVelkaNoc = nullptr;
    };
    void SetWindows(const Windows &windows) { windows_ = windows; }

    /// The calculator state, for inspection.
    const sun::SunCalculator &Calculator() const { return calc_; }

    void FormCreate();
    void DateTimePicker1Change();
    void btnVypocitatClick();
    void DisplayHint();
    void mnuKoniecClick();
    void mnuNapovedaClick();
    void mnuSlovakiaClick();
    void mnuEuropaClick();
    void mnuZakladnePojmyClick();
    void mnuOProgrameClick();
    void mnuVelkaNocClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // sun::MainView
    std::string Text(sun::CoordBox box) const override;
    void SetText(sun::CoordBox box, const std::string &text) override;
    void SetEnabled(sun::CoordBox box, bool enabled) override;
    void SetFocus(sun::CoordBox box) override;
    bool OtherPlaceChecked() const override;
    void SetCaption(sun::ResultLabel label, const std::string &text) override;
    void ShowMessage(const std::string &text, const std::string &caption) override;

    QLineEdit *Box(sun::CoordBox box) const;
    void SetUpScreenReader();
    void SetUpCopying();
    QString ResultText() const;
    void CopyLine(QLabel *label);
    void CopyAllResults();
    static void UpdateLineSelection(QLabel *line);
    void ShowHeldCaptions();
    // The result labels, indexed by sun::ResultLabel, which is their reading order.
    std::array<QLabel *, sun::kResultLabelCount> ResultLabels() const;
    void AnnounceResults();
    void LayOut();
    void WireHandlers();
    void UpdatePlaceTabStops();
    void RestorePlace();
    void RestoreDate();
    bool MovePlaceByArrow(QRadioButton *from, int key);
    void OpenDateCalendar();
    void StepDateField(int step);
    void TypeYearDigit(int digit);
    static void ShowModal(QDialog *window);
    static void ShowMap(QWidget *window);

    Ui::TfrmTorvik ui;
    sun::SunCalculator calc_{*this};
    Windows windows_;

    // While "Vypočítať" runs, the result lines are held back and then shown
    // in reading order, so a screen reader hears of them in that order.
    bool holdCaptions_ = false;
    std::map<QLabel *, QString> heldCaptions_;
    // Shown anew after every calculation: a screen reader's notification
    // carrying the result lines. It takes no room and draws nothing.
    QWidget *resultNotice_ = nullptr;
    QLabel *resultNoticeText_ = nullptr;  // its text, read in speech and braille
    QPointer<QRadioButton> checkedPlace_; // the place the state holds
    QString typedYear_;                   // digits typed into the date picker's year so far
    // The result lines' menu ("Kopírovať", "Kopírovať všetko") and the line
    // it was opened on.
    QMenu *resultMenu_ = nullptr;
    QPointer<QLabel> menuLine_;
};
