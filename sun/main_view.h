// What the calculator needs of the main window's controls. The window
// implements it; tests implement it with a fake that records every call.
#pragma once

#include <string>

namespace sun {

/// The two coordinate edit boxes.
enum class CoordBox { txtSZS, txtVZD };

/// The result labels, in the order they are emptied.
enum class ResultLabel { Label1, Label2, Label5, Label6, Label7, Label8, Label9, Label10 };

class MainView {
public:
    virtual ~MainView() = default;

    virtual std::string Text(CoordBox box) const = 0;
    virtual void SetText(CoordBox box, const std::string &text) = 0;
    virtual void SetEnabled(CoordBox box, bool enabled) = 0;
    /// Puts the input focus into the box (also: back into it after a
    /// refused entry, which refuses the move that left it).
    virtual void SetFocus(CoordBox box) = 0;

    /// Checked state of the "Iná lokalita" radio button.
    virtual bool OtherPlaceChecked() const = 0;

    virtual void SetCaption(ResultLabel label, const std::string &text) = 0;

    /// The application's modal message box: text, caption, error icon, OK.
    /// Returns when it is closed.
    virtual void ShowMessage(const std::string &text, const std::string &caption) = 0;
};

} // namespace sun
