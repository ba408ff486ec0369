// What the calculator needs of the main window's controls. The window
// implements it; tests implement it with a fake that records every call.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace sun {

/// The two coordinate edit boxes.
enum class CoordBox { txtSZS, txtVZD };

/// The result labels, top to bottom as the window shows them: the date
/// line, the place line, then sunrise and sunset in UTC, SEČ and SELČ. A
/// label's value is its index in arrays of kResultLabelCount entries kept
/// in this order.
enum class ResultLabel { Label1, Label2, Label5, Label6, Label7, Label8, Label9, Label10 };

inline constexpr std::size_t kResultLabelCount = 8;

/// Every result label, in the order of the enumeration.
inline constexpr std::array<ResultLabel, kResultLabelCount> kResultLabels = {
    ResultLabel::Label1, ResultLabel::Label2, ResultLabel::Label5, ResultLabel::Label6,
    ResultLabel::Label7, ResultLabel::Label8, ResultLabel::Label9, ResultLabel::Label10};

/// The label's index in such an array.
constexpr std::size_t Index(ResultLabel label) { return static_cast<std::size_t>(label); }

static_assert([] {
    for (std::size_t i = 0; i < kResultLabelCount; ++i)
        if (Index(kResultLabels[i]) != i)
            return false;
    return true;
}());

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
