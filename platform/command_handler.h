// How the windows' handlers run: every event handler under RunHandler, so
// that no exception unwinds through Qt, and every command of a control
// through RunCommand, so that the focused box's entry is checked first
// (exit_event.h). Handler and MenuHandler make the slots for connect().
#pragma once

#include <functional>

class QWidget;

namespace platform {

// Runs `handler`. An exception that escapes it is shown in the error report
// (its what(), or "Unknown exception"; Application's message box captioned
// with its title) and goes no further: the program goes on. Every event
// handler and a window's creation handler run under this.
void RunHandler(const std::function<void()> &handler) noexcept;

// Runs `command`, a command of the control `source` (or of a window, when
// the control is not known), under RunHandler, unless a box of source's
// window, the focused one first, holds an unchecked entry that its exit
// handler refuses. Returns whether the command ran.
bool RunCommand(QWidget *source, const std::function<void()> &command);

// A slot for connect() that runs a command of one of the form's controls:
// RunCommand, so the focused box's entry is checked first, and the handler
// under RunHandler. The signal's arguments are dropped:
//   connect(ui.Button1, &QPushButton::clicked, this,
//           platform::Handler(this, &TfrmVelkaNoc::Button1Click));
// The command is the form's, unless `control` names the control it comes
// from (RunCommand's source).
template <class Form>
auto Handler(Form *form, void (Form::*method)(), QWidget *control = nullptr)
{
    QWidget *const source = control ? control : form;
    return [form, method, source] { RunCommand(source, [form, method] { (form->*method)(); }); };
}

// The same for what is no command of a control and so runs whatever the
// boxes hold: menu commands and the application's own events (the hint).
template <class Form>
auto MenuHandler(Form *form, void (Form::*method)())
{
    return [form, method] { RunHandler([form, method] { (form->*method)(); }); };
}

} // namespace platform
