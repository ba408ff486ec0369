// The main window as torvik-calc sees it: the window's own calculator
// (sun::SunCalculator) drives this view, so the command line computes and
// words its results exactly as the window does. The boxes hold the typed
// texts, the result lines are collected, and a message is bad input.
#pragma once

#include "calc_args.h"
#include "sun/main_view.h"
#include "sun/sun_calculator.h"

#include <array>
#include <optional>
#include <string>

namespace torvik {

class ConsoleMainView : public sun::MainView {
public:
    std::string boxes[2]; // by sun::CoordBox
    bool otherPlace = false;
    std::array<std::string, sun::kResultLabelCount> lines;
    std::optional<std::string> message; // the first one shown

    std::string Text(sun::CoordBox box) const override { return boxes[static_cast<int>(box)]; }
    void SetText(sun::CoordBox box, const std::string &text) override { boxes[static_cast<int>(box)] = text; }
    void SetEnabled(sun::CoordBox, bool) override {}
    void SetFocus(sun::CoordBox) override {}
    bool OtherPlaceChecked() const override { return otherPlace; }
    void SetCaption(sun::ResultLabel label, const std::string &text) override { lines[sun::Index(label)] = text; }
    void ShowMessage(const std::string &text, const std::string &) override
    {
        if (!message)
            message = text;
    }
};

/// Puts the place into effect as the window's place buttons and coordinate
/// boxes would; a coordinate the window refuses throws BadInput with the
/// window's message.
void EnterPlace(sun::SunCalculator &calc, ConsoleMainView &view, const PlaceArguments &place);

} // namespace torvik
