// The map of Slovakia, on which the preset towns can be found; a window
// that may stay open beside the main window.
#pragma once

#include "ui_slovakia_map.h"

#include <QWidget>

class TfrmSlovak : public QWidget {
    Q_OBJECT

public:
    explicit TfrmSlovak(QWidget *parent = nullptr);

private:
    Ui::TfrmSlovak ui;
};
