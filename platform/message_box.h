// The platform's modal message box: the text, a caption exactly as given,
// the error icon and a single OK button. Every message box of the program is
// made here: the program's messages and error reports go through
// Application::messageBox, which puts them over the window in front; the help
// engine's reports stand over the window that asked for help.
#pragma once

class QString;
class QWidget;

namespace platform {

/// Shows the message box over `parent` (may be nullptr) and returns once it
/// is closed; the window that was active before gets the keyboard back
/// (ExecModal). The box is at least as wide as its title bar needs to show
/// the whole caption beside the window manager's buttons.
void ShowMessageBox(QWidget *parent, const QString &text, const QString &caption);

} // namespace platform
