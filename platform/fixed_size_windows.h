// Windows of a fixed size under a Wayland compositor.
//
// A window whose minimum and maximum sizes are equal tells the window system
// that it cannot be resized; on X11 that also takes away its maximise box.
// On Wayland Qt may draw the title bar itself, and its maximise button is
// always there; a compositor may also maximise a window on its own. Once a
// client has acknowledged a maximised state, the protocol (xdg-shell) wants
// its next picture to have exactly the size that the compositor gave, and
// Qt 6.4 keeps the window at its fixed size instead, which makes the
// compositor drop the connection: the program ends.
//
// So, while Qt applies what the compositor sent (a queued call into its
// Wayland window object), the fixed sizes are lifted: a maximised state is
// answered with the size that comes with it. Afterwards a window that is
// not maximised is fixed again at its own size; a maximised one asks once to
// be shown normal again (it has no use for the room), and is fixed again
// when the compositor says so. A compositor that keeps it maximised is
// followed, not fought: the controls keep their places at the top left.
//
// Needs nothing from the windows: every visible top-level widget whose
// minimum and maximum sizes are equal is such a window. Does nothing on
// other platforms.
#pragma once

#include <functional>

class QEvent;
class QObject;

namespace platform {

class FixedSizeWindows {
public:
    // Whether `event` for `receiver` is one in which Qt may apply the state
    // and size that a Wayland compositor sent for a window.
    bool concerns(const QObject *receiver, const QEvent *event) const;

    // Runs `deliver` (which delivers such an event) with the fixed sizes
    // lifted, as described above; returns its result.
    bool deliver(const std::function<bool()> &deliver);

private:
    int depth_ = 0; // calls being delivered; only the outermost lifts
};

} // namespace platform
