// The Easter result window: the year and the date of Easter Sunday in two
// lines, shown modally over the year dialog.
#pragma once

#include "ui_easter_result_window.h"

#include "easter/easter_date.h"

#include <QDialog>

class TfrmVypis : public QDialog, public easter::EasterResultView {
    Q_OBJECT

public:
    explicit TfrmVypis(QWidget *parent = nullptr);

    // easter::EasterResultView
    void SetLine1(const std::string &text) override;
    void SetLine2(const std::string &text) override;
    void ShowModal() override;

    void btnOKClick();

private:
    void DescribeByLines();

    Ui::TfrmVypis ui;
};
