// The About window: the program's picture, name and a few lines about it,
// shown modally from the Help menu.
#pragma once

#include "ui_about_window.h"

#include <QDialog>

class TfrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    void OKButtonClick();

private:
    Ui::TfrmAbout ui;
};
