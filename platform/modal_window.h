// Modal showing that keeps a modal window with its owner and hands the
// keyboard back. A modal window is owned by the window it blocks, the main
// window. The window system learns the owner (a transient parent), so
// every desktop keeps the modal window above it, and a click on the blocked
// owner gives the activation back to the modal window. On the described
// platform the window that was active before a modal window gets the
// activation back when the modal window closes; an X server without a
// window manager gives the focus to no one, so every key would be lost until
// the user clicked.
#pragma once

class QDialog;
class QWidget;

namespace platform {

/// The window that owns a modal window opened now: the program's main
/// window if it is shown, else the active window; none while another modal
/// window is open (see modal_window.cpp).
QWidget *ModalOwner();

/// Whether a modal window is given its owner. Not yet the Easter year
/// dialog, which opens modal windows of its own: owned, it loses its focused
/// control (the year box takes the focus) when a window over it closes.
enum class ModalOwnership { Owned, NotOwned };

/// Shows `dialog` modally (QDialog::exec), owned by ModalOwner() unless the
/// dialog has a parent of its own or `ownership` says not, and returns its
/// result. When it has
/// closed and no window of the program is active, the window that was active
/// before it is activated again (if it is still shown) and raised. With a
/// window manager that has already done so, nothing changes.
int ExecModal(QDialog &dialog, ModalOwnership ownership = ModalOwnership::Owned);

} // namespace platform
