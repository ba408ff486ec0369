// The Easter year dialog: asks for a year from 1600 to 2100, checks it when
// the focus leaves the year box, and on OK shows the Easter Sunday of that
// year in the result window.
#pragma once

#include "ui_easter_year_dialog.h"

#include "easter/easter_date.h"

#include <QDialog>

class TfrmVelkaNoc : public QDialog {
    Q_OBJECT

public:
    explicit TfrmVelkaNoc(QWidget *parent = nullptr);

    /// The window that OK fills and shows; created after this one.
    void SetResultView(easter::EasterResultView &view) { calc_.SetResultView(view); }

    /// The Easter unit's state (EasterYear and the last run), for inspection.
    const easter::EasterCalculator &Calculator() const { return calc_; }

    void Button1Click();
    void Button2Click();
    void txtROKExit();

private:
    void RefuseEntry();

    Ui::TfrmVelkaNoc ui;
    easter::NoResultView noResultWindow_; // until SetResultView
    easter::EasterCalculator calc_{noResultWindow_};
};
