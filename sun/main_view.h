// What the calculator needs of the main window's controls. The window
// implements it; tests implement it with a fake that records every call.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace sun {

/// The two coordinate edit boxes.
enum class CoordBox { txtSZS, txtVZD };

/// The result labels, top to bottom as the window shows them: the date
/// line, the place line, then sunrise and sunset in UTC, SEČ and SELČ. A
/// label's value is its index in arrays of kResultLabelCount entries kept
/// in this order.
enum class ResultLabel {
    DateLine,    // Label1: "Dňa 21.6.2002 je piatok, je to 172. deň v roku"
    PlaceLine,   // Label2: "Východ a západ Slnka v meste Sliač:"
    SunriseUtc,  // Label5
    SunriseSec,  // Label6: SEČ, Central European time
    SunriseSelc, // Label7: SELČ, Central European summer time (April to October)
    SunsetUtc,   // Label8
    SunsetSec,   // Label9
    SunsetSelc,  // Label10
};

inline constexpr std::size_t kResultLabelCount = 8;

/// The label's index in such an array.
constexpr std::size_t Index(ResultLabel label) { return static_cast<std::size_t>(label); }

/// Every result label with the object name of its label in the main window
/// (the name the window's form and its tests know it by).
struct ResultLabelName {
    ResultLabel label;
    std::string_view objectName;
};
inline constexpr std::array<ResultLabelName, kResultLabelCount> kResultLabels = {{
    {ResultLabel::DateLine, "Label1"},
    {ResultLabel::PlaceLine, "Label2"},
    {ResultLabel::SunriseUtc, "Label5"},
    {ResultLabel::SunriseSec, "Label6"},
    {ResultLabel::SunriseSelc, "Label7"},
    {ResultLabel::SunsetUtc, "Label8"},
    {ResultLabel::SunsetSec, "Label9"},
    {ResultLabel::SunsetSelc, "Label10"},
}};

static_assert([] {
    for (std::size_t i = 0; i < kResultLabelCount; ++i)
        if (Index(kResultLabels[i].label) != i)
            return false;
    return true;
}());

/// The object name of the label in the main window, e.g. "Label7".
constexpr std::string_view ObjectName(ResultLabel label) { return kResultLabels[Index(label)].objectName; }

class MainView {
public:
    virtual ~MainView() = default;

    virtual std::string Text(CoordBox box) const = 0;
    /// A box that has the focus with its whole text selected keeps the
    /// whole new text selected.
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
