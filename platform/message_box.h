// The platform's modal message box: the text, a caption exactly as given,
// the error icon and a single OK button.
#pragma once

class QString;
class QWidget;

namespace platform {

/// Shows the message box over `parent` (may be nullptr) and returns once it
/// is closed; the window that was active before gets the keyboard back
/// (ExecModal). The box is at least as wide as its title bar needs to show
/// the whole caption beside the window manager's buttons (MinimumWidthForCaption).
void ShowMessageBox(QWidget *parent, const QString &text, const QString &caption);

/// The narrowest top-level window whose title bar shows `caption` whole:
/// the caption in the title font (the desktop's general font, bold, as
/// window managers draw titles), centred between the title-bar buttons with
/// room for three on each side (window icon, minimise, maximise, close: a
/// centred caption needs the wider side twice), each as wide as the title
/// bar is high, and the frame's edges.
int MinimumWidthForCaption(const QString &caption);

} // namespace platform
