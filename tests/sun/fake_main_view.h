// A main window that records what the calculator does to it, in order.
#pragma once

#include "sun/main_view.h"

#include <array>
#include <string>
#include <vector>

namespace sun::testing {

inline const char *Name(CoordBox box) { return box == CoordBox::txtSZS ? "txtSZS" : "txtVZD"; }

inline std::string Name(ResultLabel label) { return std::string(ObjectName(label)); }

class FakeMainView : public MainView {
public:
    std::string szs = "48.66", vzd = "19.14";
    bool otherPlace = false;
    std::array<std::string, kResultLabelCount> captions;
    std::vector<std::string> log;

    std::string Text(CoordBox box) const override { return box == CoordBox::txtSZS ? szs : vzd; }
    void SetText(CoordBox box, const std::string &text) override
    {
        (box == CoordBox::txtSZS ? szs : vzd) = text;
        log.push_back(std::string("text ") + Name(box) + " " + text);
    }
    void SetEnabled(CoordBox box, bool enabled) override
    {
        log.push_back(std::string(enabled ? "enable " : "disable ") + Name(box));
    }
    void SetFocus(CoordBox box) override { log.push_back(std::string("focus ") + Name(box)); }
    bool OtherPlaceChecked() const override { return otherPlace; }
    void SetCaption(ResultLabel label, const std::string &text) override
    {
        captions[Index(label)] = text;
        log.push_back(std::string("caption ") + Name(label) + " " + text);
    }
    void ShowMessage(const std::string &text, const std::string &caption) override
    {
        log.push_back("message [" + caption + "] " + text);
    }

    const std::string &Caption(ResultLabel label) const { return captions[Index(label)]; }
};

} // namespace sun::testing
