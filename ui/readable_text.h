// Text drawn in the palette's colours stays readable in light and dark
// themes alike. Qt's styles draw disabled text in a colour of its own, which
// a theme may set too close to the ground (Fusion's light palette: 1.6:1 in
// an edit box). Where the program shows disabled controls with text to read,
// their colour is worked out from the palette instead, and again whenever the
// palette changes.
#pragma once

#include <QColor>

class QCalendarWidget;
class QDateEdit;
class QWidget;

namespace ui {

/// Contrast ratio of two colours as WCAG 2 defines it, from 1 to 21:
/// (L1 + 0.05) / (L2 + 0.05), L1 the relative luminance of the lighter one.
double ContrastRatio(const QColor &a, const QColor &b);

/// `text` faded toward `ground` as far as a contrast of `contrast` allows (a
/// disabled look that can still be read); `text` itself where it has less.
QColor FadedToward(const QColor &text, const QColor &ground, double contrast);

/// The contrast kept by disabled text: above WCAG's 4.5:1 for body text,
/// with room for the rounding of colours to 8 bits.
inline constexpr double kDisabledTextContrast = 5.0;

/// `box` (an edit box) shows its text when disabled in its enabled text
/// colour faded toward its disabled ground to kDisabledTextContrast.
void KeepDisabledTextReadable(QWidget *box);

/// `calendar` draws its weekends (the days Qt marks in a colour of their
/// own, red) and the neighbouring months' days (Qt: the disabled text colour)
/// readable on its grounds: the weekend colour strengthened toward the text
/// colour, the neighbouring days' text faded toward the ground no further
/// than kDisabledTextContrast.
void KeepCalendarReadable(QCalendarWidget *calendar);

/// The same for the drop-down calendar of `picker`, once Qt makes it at its
/// first opening: made earlier, the hidden calendar follows every change of
/// the date, and a screen reader reads it in place of the date.
void KeepCalendarReadableWhenOpened(QDateEdit *picker);

/// `widget`, disabled only so that it takes no input, draws its text as
/// when enabled.
void DrawDisabledTextAsEnabled(QWidget *widget);

} // namespace ui
