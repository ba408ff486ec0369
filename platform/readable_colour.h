// Colours worked out from the palette so that text stays readable in light
// and dark themes alike: a theme sets the text and ground colours, while Qt
// and its widgets draw some text (disabled text, links, a calendar's
// weekends) in colours of their own that may sit too close to the ground.
#pragma once

#include <QColor>
#include <QList>
#include <QPalette>

#include <functional>

class QWidget;

namespace platform {

/// Contrast ratio of two colours as WCAG 2 defines it, from 1 to 21:
/// (L1 + 0.05) / (L2 + 0.05), L1 the relative luminance of the lighter one.
double ContrastRatio(const QColor &a, const QColor &b);

/// The contrast that readable text keeps: above WCAG's 4.5:1 for body text,
/// with room for the rounding of colours to 8 bits.
inline constexpr double kReadableContrast = 5.0;

/// `text` faded toward `ground` as far as a contrast of `contrast` allows (a
/// disabled look that can still be read); `text` itself where it has less.
QColor FadedToward(const QColor &text, const QColor &ground, double contrast);

/// `colour` itself if it has `contrast` against each of `grounds`; else the
/// least mix of it toward `strong` (the palette's text colour, which stands
/// out from the grounds) that has, so a red stays a red, only darker on a
/// light ground and lighter on a dark one. `strong` where no mix has.
QColor StrengthenedToward(const QColor &colour, const QColor &strong, const QList<QColor> &grounds, double contrast);

/// Keeps the colour `role` of `group` in `widget`'s palette at `derive`
/// applied to the palette the widget inherits, now and whenever that
/// changes (another theme, a palette set by code).
void KeepDerivedColour(QWidget *widget, QPalette::ColorGroup group, QPalette::ColorRole role,
                       std::function<QColor(const QPalette &)> derive);

/// Runs `apply` with the palette `widget` inherits, now and whenever that
/// changes; for colours that live outside the palette (text formats).
void FollowPalette(QWidget *widget, std::function<void(const QPalette &)> apply);

} // namespace platform
