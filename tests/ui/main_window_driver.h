// The main window driven as a user drives it: its boxes, its focused control,
// "Vypočítať", "Iná lokalita" and typing. Every window test drives the main
// window through this one driver: the test class derives from it and points
// it at the window its init() made (drive()). A step that fails fails the
// test function, as any Qt Test check does, and returns at once.
#pragma once

#include <QString>

class QLineEdit;
class QWidget;
class TfrmTorvik;

namespace ui_testing {

class MainWindowDriver {
public:
    // The main window the steps below act on.
    void drive(TfrmTorvik *window) { driven_ = window; }

    // A box of the main window by its object name ("txtSZS", "txtVZD").
    QLineEdit *box(const char *name) const;
    // The window's focused control (also while a message box is up).
    QWidget *focused() const;

    // A click on "Vypočítať".
    void clickCalculate() const;
    // A click on "Iná lokalita", which sends the focus into the latitude box.
    void chooseOtherPlace() const;
    // Types a whole new text into the box, which has the focus: its text is
    // selected and deleted first.
    void type(const char *boxName, const QString &text) const;
    // "Iná lokalita", then `entry` typed over the box's text and the focus
    // left there; for the longitude, latitude 48 first.
    void enterCoordinate(const char *boxName, const QString &entry) const;

private:
    TfrmTorvik *driven_ = nullptr;
};

} // namespace ui_testing
