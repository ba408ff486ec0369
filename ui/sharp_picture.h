// Pictures of few colours (the maps, the About picture) drawn sharp on any
// screen: at the device pixel ratio of the screen, from the finest source the
// ratio needs (Qt's names: "name", "name@2x", "name@3x"). At a ratio a
// picture was drawn for it is shown pixel for pixel. Between those ratios
// (1.25, 1.5 ...) the next finer picture is scaled down by averaging: taking
// the nearest pixel instead would drop whole rows and columns, and with them
// strokes of the letters and lines one pixel wide. Above the finest source it
// is enlarged by the nearest pixel, which keeps every stroke and never blurs.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

class QLabel;

namespace ui {

/// The picture `resource`, stored as `format` ("png", "xpm": named, so Qt
/// does not try every image plug-in on it), at `size` (logical pixels; an
/// empty size is the picture's own), for a screen of `ratio` device pixels to
/// a logical one. Stretched to the size if need be, proportions not kept.
QPixmap SharpPicture(const QString &resource, const char *format, QSize size, qreal ratio);

/// When ShowSharpPicture first makes the picture: at once, or when the label
/// is first shown (a large picture is then not decoded at start-up).
enum class PictureMade { Now, AtFirstShowing };

/// Shows SharpPicture(resource, format, size, ...) in `label`, from its
/// top-left corner, made `when` says and again whenever the label is drawn at
/// another device pixel ratio (another screen, another scale).
void ShowSharpPicture(QLabel *label, const QString &resource, const char *format, QSize size, PictureMade when);

} // namespace ui
