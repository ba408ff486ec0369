// Exit events: a box's exit handler runs when the focus is about to move from
// the box to another control of the same window by the user: a mouse press on
// a control that takes focus, Tab, Shift+Tab (Backtab), or a shortcut (a
// button's accelerator, a label's buddy).
//
// The handler runs before Qt has moved the focus. To refuse the move the
// handler's view puts the focus back with platform::SetFocus(box); the press,
// key or shortcut that tried to move it is then swallowed: no click fires and
// no button is left drawn pressed. Otherwise the move goes ahead, except that
// a click whose handler showed a modal window (a message box, the error
// report) only moves the focus and does not press the button, as on Windows.
//
// Not exits: focus changes from window activation (a message box opening or
// closing, switching windows), presses on controls that take no focus (menu
// bar, labels), menu commands, and programmatic setFocus() calls. While a
// box's exit handler runs, further input that would move the focus out of a
// box is dropped, so a handler never runs twice at once.
//
// Needs the platform::Application; the handler runs under RunHandler, so an
// exception from it is reported and the move then goes ahead.
#pragma once

#include <Qt>

#include <functional>

class QWidget;

namespace platform {

// Makes `handler` the exit handler of `box` (an edit box; it must not take
// Tab for itself). Replaces any previous handler; an empty one removes it.
// The handler lives as long as the box.
void SetExitHandler(QWidget *box, std::function<void()> handler);

// Whether `box` has an exit handler.
bool HasExitHandler(const QWidget *box);

// Moves the focus into `widget`. Called while an exit handler runs, it also
// refuses the pending move: the triggering input is swallowed. When `widget`
// is another control than the exiting box, the focus simply goes there (no
// further exit event). Outside an exit handler it is QWidget::setFocus.
void SetFocus(QWidget *widget, Qt::FocusReason reason = Qt::OtherFocusReason);

} // namespace platform
