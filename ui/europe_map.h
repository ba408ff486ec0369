// The map of Europe whose graticule frame is the range of coordinates that
// the calculator accepts; a window that may stay open beside the main window.
#pragma once

#include "ui_europe_map.h"

#include <QWidget>

class TfrmRozsah : public QWidget {
    Q_OBJECT

public:
    explicit TfrmRozsah(QWidget *parent = nullptr);

private:
    Ui::TfrmRozsah ui;
};
