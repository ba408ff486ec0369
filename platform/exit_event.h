// Exit events: the one rule that keeps an edit box's entry from being used
// before it has been checked.
//
//  1. A box's exit handler runs before the focus leaves the box for another
//     control of its window by the user, by any route.
//  2. No command of a window runs while its focused box (or any box of it)
//     holds an entry that has not passed the handler since it last changed.
//
// Rule 1 is kept in two layers. Input that would move the focus (a mouse
// press on a control that takes focus, Tab, Shift+Tab, a button's
// accelerator or a label's buddy) is checked before Qt delivers it: when the
// handler puts the focus back (platform::SetFocus(box)) the input is
// swallowed, so no click fires and no button is left drawn pressed; a
// handler that shows a modal window (the error report) lets the focus move
// but presses nothing. Any other move out of a box holding an unchecked
// entry (an accessibility action that focuses a control, a programmatic
// focus change) is caught when the box loses the focus: the handler runs at
// once and, refusing, takes the focus back. The mouse wheel never moves the
// focus: turned over a control other than the focused one it does nothing.
//
// Rule 2 sits in RunCommand, which every command of a control runs through
// (platform::Handler): a click() from code and an accessibility press count
// as the user pressing, so the check comes first and a refusal stops the
// command. It checks the focused box and then every other box of the window
// with an unchecked entry: in a window that is not active Qt moves the focus
// without any event, so a box can be left there unseen.
//
// Not exits: focus changes from window activation (a message box opening or
// closing, switching windows), the menu bar taking the keyboard, presses on
// controls that take no focus (menu bar, labels), menu commands (MenuHandler)
// and closing a window. While a box's exit handler runs, further input and
// commands of its window are dropped, so a handler never runs twice at once.
//
// Needs the platform::Application, which owns the one ExitEvents object and
// hands it every event first. Handlers run under RunHandler
// (command_handler.h): an exception is reported and counts as no refusal.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <Qt>

#include <functional>

class QEvent;
class QWidget;

namespace platform {

// Makes `handler` the exit handler of `box` (an edit box; it must not take
// Tab for itself). Replaces any previous handler; an empty one removes it.
// The handler lives as long as the box. The box's entry counts as unchecked
// until the handler has passed it, and again after every change of its text.
void SetExitHandler(QWidget *box, std::function<void()> handler);

// Moves the focus into `widget`. Called while an exit handler runs, it also
// refuses the pending move or command: the triggering input is swallowed,
// the command does not run. When `widget` is another control than the
// exiting box, the focus simply goes there (no further exit event). Outside
// an exit handler it is QWidget::setFocus.
void SetFocus(QWidget *widget, Qt::FocusReason reason = Qt::OtherFocusReason);

// The exit machinery; created by the Application, which passes it every
// event before Qt delivers it.
class ExitEvents : public QObject {
public:
    explicit ExitEvents(QObject *parent = nullptr);
    ~ExitEvents() override;
    ExitEvents(const ExitEvents &) = delete;
    ExitEvents &operator=(const ExitEvents &) = delete;

    // The Application's one ExitEvents while it lives, else nullptr.
    static ExitEvents *instance();

    // Returns true when `event` is to be swallowed.
    bool filter(QObject *receiver, QEvent *event);

    bool allowCommand(QWidget *source);
    void setFocus(QWidget *widget, Qt::FocusReason reason);

private:
    enum class Result { NoExit, Accepted, AcceptedAfterModal, Refused };

    bool filterMousePress(QWidget *receiver, QEvent *event);
    bool filterTabKey(QWidget *receiver, QEvent *event);
    bool filterShortcut(QWidget *receiver);
    bool filterWheel(QWidget *receiver);
    // The check for input that would move the focus to `target`; returns
    // whether the input is to be swallowed.
    bool checkMoveTo(QWidget *target, Qt::FocusReason reason, bool focusWhenAccepted);
    void focusLeft(QWidget *old, QWidget *now);
    Result runExitHandler(QWidget *box);

    // The box whose exit handler is running (at most one), whether it asked
    // for the focus back, and how many modal windows have been shown so far
    // (a handler that shows one takes the click away).
    QPointer<QWidget> exitingBox_;
    bool exitRefused_ = false;
    int modalShows_ = 0;

    // A box losing the focus by a route not checked beforehand; checked once
    // the move is complete.
    QPointer<QWidget> leavingBox_;

    // A move refused after the fact was on its way to this control with
    // this entry; the command that follows it from the same action (an
    // accessibility press focuses a radio button, then clicks it) is
    // refused without a second message. Cleared by the next user input.
    QPointer<QWidget> refusedBox_;
    QPointer<QWidget> refusedTarget_;
    QString refusedText_;
};

} // namespace platform
