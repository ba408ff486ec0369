// The windows were laid out for Windows fonts at 96 pixels per inch. Arial
// and MS Sans Serif both map to Liberation Sans (metric-compatible with
// Arial; DejaVu Sans is 12 % wider and breaks the fixed layouts), sized in
// pixels so the layouts fit whatever the font DPI.
#pragma once

#include <QFont>

namespace ui {

/// The font of `points` at 96 pixels per inch: 8 pt is 11 px, 10 pt 13 px,
/// 12 pt 16 px, 14 pt 19 px.
inline QFont LegacyFont(int points, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize((points * 96 + 36) / 72);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

/// The window font: MS Sans Serif 8 pt.
inline QFont WindowFont() { return LegacyFont(8); }

} // namespace ui
