/*
 * Works out colours that keep a WCAG contrast against the palette's grounds. Luminance and
 * ContrastRatio measure two colours, Mix steps one toward another in 255ths, and FadedToward and
 * StrengthenedToward search those steps for the furthest or the least mix that still keeps the
 * contrast. FollowPalette attaches a PaletteFollower, a child of the widget, that runs a callback
 * with the inherited palette at once and again on each palette or parent change. KeepDerivedColour
 * builds on it to write one derived colour into the widget's own palette.
 */
#include "platform/readable_colour.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

// WCAG 2's relative luminance of an sRGB colour.
double Luminance(const QColor &colour)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// `from` moved `step` 255ths of the way to `to`.
QColor Mix(const QColor &from, const QColor &to, int step)
{
    // Integer arithmetic truncates toward `a`: step 0 gives `a`, step 255 gives `b`, and a=0,
    // b=255, step=128 gives 128. Alpha is dropped.
    const auto channel = [step](int a, int b) { return a + (b - a) * step / 255; };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

// The parent's palette, or the application's palette for this widget's class, rather than the
// widget's own, so a colour derived from it is never derived from itself.
QPalette InheritedPalette(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return parent ? parent->palette() : QApplication::palette(widget);
}

// Calls `apply` with the inherited palette whenever it may have changed.
class PaletteFollower : public QObject {
public:
    PaletteFollower(QWidget *widget, std::function<void(const QPalette &)> apply)
        : QObject(widget), widget_(widget), apply_(std::move(apply))
    {
        widget->installEventFilter(this);
        // Run once straight away, so the widget has its colours before any palette event arrives.
        apply_(InheritedPalette(widget_));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget_
            && (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange
                || event->type() == QEvent::ParentChange))
            apply_(InheritedPalette(widget_));
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *widget_;
    std::function<void(const QPalette &)> apply_;
};

} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FadedToward(const QColor &text, const QColor &ground, double contrast)
{
    // The contrast falls as the text nears the ground: the last step that
    // keeps it, in 1/255ths of the way.
    int best = 0;
    // The loop stops at the first step that loses the contrast; later steps are not tried.
    for (int step = 1; step <= 255; ++step) {
        if (ContrastRatio(Mix(text, ground, step), ground) < contrast)
            break;
        best = step;
    }
    // A `best` of 0 means that even one step loses the contrast, so the text is returned
    // unchanged.
    return best == 0 ? text : Mix(text, ground, best);
}

QColor StrengthenedToward(const QColor &colour, const QColor &strong, const QList<QColor> &grounds, double contrast)
{
    // Step 0 is `colour` itself, so a colour that already passes comes back as it is; with no
    // grounds, all_of is true and step 0 returns.
    for (int step = 0; step <= 255; ++step) {
        const QColor mixed = Mix(colour, strong, step);
        if (std::all_of(grounds.begin(), grounds.end(),
                        [&](const QColor &ground) { return ContrastRatio(mixed, ground) >= contrast; }))
            return mixed;
    }
    return strong;
}

void KeepDerivedColour(QWidget *widget, QPalette::ColorGroup group, QPalette::ColorRole role,
                       std::function<QColor(const QPalette &)> derive)
{
    FollowPalette(widget, [widget, group, role, derive = std::move(derive)](const QPalette &inherited) {
        const QColor wanted = derive(inherited);
        // setPalette sends the widget a PaletteChange, which the follower catches and answers by
        // running this again; the equality check ends that round.
        if (widget->palette().color(group, role) == wanted)
            return;
        QPalette own = widget->palette();
        own.setColor(group, role, wanted);
        widget->setPalette(own);
    });
}

void FollowPalette(QWidget *widget, std::function<void(const QPalette &)> apply)
{
    // The follower is parented to the widget and deleted with it.
    new PaletteFollower(widget, std::move(apply));
}

} // namespace platform
