#include "readable_text.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <cmath>
#include <functional>
#include <utility>

namespace ui {
namespace {

// WCAG 2's relative luminance of an sRGB colour.
double Luminance(const QColor &colour)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// Keeps one colour of a widget's palette derived from the palette it
// inherits, whenever that changes (another theme, a palette set by code).
class DerivedColour : public QObject {
public:
    DerivedColour(QWidget *widget, QPalette::ColorGroup group, QPalette::ColorRole role,
                  std::function<QColor(const QPalette &)> derive)
        : QObject(widget), widget_(widget), group_(group), role_(role), derive_(std::move(derive))
    {
        widget->installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget_
            && (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange
                || event->type() == QEvent::ParentChange))
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        const QWidget *parent = widget_->parentWidget();
        const QPalette inherited = parent ? parent->palette() : QApplication::palette(widget_);
        const QColor wanted = derive_(inherited);
        if (widget_->palette().color(group_, role_) == wanted)
            return;
        QPalette own = widget_->palette();
        own.setColor(group_, role_, wanted);
        widget_->setPalette(own);
    }

    QWidget *widget_;
    QPalette::ColorGroup group_;
    QPalette::ColorRole role_;
    std::function<QColor(const QPalette &)> derive_;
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
    const auto mix = [&](int step) {
        const auto channel = [step](int from, int to) { return from + (to - from) * step / 255; };
        return QColor(channel(text.red(), ground.red()), channel(text.green(), ground.green()),
                      channel(text.blue(), ground.blue()));
    };
    // The contrast falls as the text nears the ground: the last step that
    // keeps it, in 1/255ths of the way.
    int best = 0;
    for (int step = 1; step <= 255; ++step) {
        if (ContrastRatio(mix(step), ground) < contrast)
            break;
        best = step;
    }
    return best == 0 ? text : mix(best);
}

void KeepDisabledTextReadable(QWidget *box)
{
    new DerivedColour(box, QPalette::Disabled, QPalette::Text, [](const QPalette &palette) {
        return FadedToward(palette.color(QPalette::Active, QPalette::Text),
                           palette.color(QPalette::Disabled, QPalette::Base), kDisabledTextContrast);
    });
}

void DrawDisabledTextAsEnabled(QWidget *widget)
{
    new DerivedColour(widget, QPalette::Disabled, QPalette::WindowText,
                      [](const QPalette &palette) { return palette.color(QPalette::Active, QPalette::WindowText); });
}

} // namespace ui
