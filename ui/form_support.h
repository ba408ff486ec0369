// What the program's secondary windows share: their title-bar buttons, the
// keys that do or do not press their buttons, and where they first appear.
#pragma once

#include <QPoint>
#include <QSize>
#include <Qt>

#include <functional>
#include <initializer_list>

class QDialog;
class QPushButton;
class QWidget;

namespace ui {

/// A dialog's title bar: the system menu and the close box, nothing else.
inline constexpr Qt::WindowFlags kDialogFrame =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

/// The title bar of the main window and the map windows: icon with system
/// menu, minimise and close box; no maximise box, the windows have a fixed size.
inline constexpr Qt::WindowFlags kFixedWindowFrame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                     | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                                                     | Qt::WindowCloseButtonHint;

/// Esc does nothing in `dialog`: none of the program's dialogs has a cancel
/// button, so QDialog's own Esc-rejects is switched off.
void IgnoreEscape(QDialog *dialog);

/// What the two Easter dialogs share: the Easter icon, the window font, a
/// fixed client `size` at the stored screen `position`, Esc that does nothing
/// (IgnoreEscape), and `buttons` that are never default buttons, yet Enter
/// (Return or keypad Enter) presses each while it has the focus, as the space
/// bar does. Enter typed in another control presses nothing.
void SetUpEasterDialog(QDialog *dialog, QPoint position, QSize size, std::initializer_list<QPushButton *> buttons);

/// Runs `action` once, at the first showing of `window`, before the window
/// appears on screen.
void AtFirstShowing(QWidget *window, std::function<void()> action);

/// At its first showing `window` is centred on its screen, frame included
/// (left = (screen width - outer width) / 2, at least 0; the same for the
/// top); later showings leave it where the user put it. Under a window
/// manager the frame is known only once the window is on screen: the window
/// is placed by the frame of the program's other windows and centred again
/// if its own turns out different.
void CentreAtFirstShowing(QWidget *window);

/// `window` carries no icon in its title bar: neither one of its own nor
/// the application's, which Qt would otherwise hand to the window system.
void ClearWindowIcon(QWidget *window);

} // namespace ui
