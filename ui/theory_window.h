// The theory window: short definitions of sunrise, sunset and the kinds of
// twilight, shown modally from the Help menu.
#pragma once

#include "ui_theory_window.h"

#include <QDialog>

class TfrmTeoria : public QDialog {
    Q_OBJECT

public:
    explicit TfrmTeoria(QWidget *parent = nullptr);

    void OKBtnClick();

private:
    Ui::TfrmTeoria ui;
};
