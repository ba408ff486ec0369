// Pictures of few colours (the maps, the About picture) drawn sharp on any
// screen: at the device pixel ratio of the screen, from the finest source the
// ratio needs (Qt's names: "name", "name@2x", "name@3x"), resampled by the
// nearest pixel where the source does not fit exactly. Never smoothed, so
// every pixel shown is one of the picture's own colours, and at a ratio the
// picture was drawn for it is shown pixel for pixel.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

class QLabel;

namespace ui {

/// The picture `resource` at `size` (logical pixels; an empty size is the
/// picture's own), for a screen of `ratio` device pixels to a logical one.
/// Stretched to the size if need be, proportions not kept.
QPixmap SharpPicture(const QString &resource, QSize size, qreal ratio);

/// Shows SharpPicture(resource, size, ...) in `label`, from its top-left
/// corner, made when the label is first drawn (so nothing is decoded at
/// start-up) and again whenever the label's device pixel ratio changes.
void ShowSharpPicture(QLabel *label, const QString &resource, QSize size = QSize());

} // namespace ui
