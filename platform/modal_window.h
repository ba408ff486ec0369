// Modal showing that hands the keyboard back. On the described platform the
// window that was active before a modal window gets the activation back when
// the modal window closes; an X server without a window manager gives the
// focus to no one, so every key would be lost until the user clicked.
#pragma once

class QDialog;

namespace platform {

/// Shows `dialog` modally (QDialog::exec) and returns its result. When it
/// has closed and no window of the program is active, the window that was
/// active before it is activated again (if it is still shown). With a
/// window manager that has already done so, nothing changes.
int ExecModal(QDialog &dialog);

} // namespace platform
