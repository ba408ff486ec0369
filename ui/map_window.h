// What the two map windows share: a fixed client area filled by one picture
// drawn at its own size from the top-left corner, neither stretched nor
// centred, so what does not fit is cut off on the right and at the bottom.
#pragma once

#include <QString>

class QLabel;
class QPoint;
class QSize;
class QWidget;

namespace ui {

/// Sets up `window` as a map window: its frame (minimise and close box, no
/// resizing), the program icon, its stored screen position `position`, its
/// client area `size`, the picture `resource` in `image`, made when the
/// window is first shown, sharp at the screen's scale (sharp_picture.h), and
/// Esc and Ctrl+W to close it (platform/closing_keys.h). A picture that is
/// missing leaves the area empty.
void SetUpMapWindow(QWidget *window, QLabel *image, const QString &resource, QPoint position, QSize size);

} // namespace ui
