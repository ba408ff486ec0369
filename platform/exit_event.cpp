#include "platform/exit_event.h"

#include "platform/command_handler.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace platform {
namespace {

ExitEvents *theExitEvents = nullptr; // the Application's

// The handler rides on the box as a hidden child, so it dies with the box.
// It also keeps whether the box's entry has yet to pass the handler.
class ExitHandlerHolder : public QObject {
public:
    ExitHandlerHolder(QWidget *box, std::function<void()> handler) : QObject(box), handler(std::move(handler))
    {
        setObjectName(QStringLiteral("platformExitHandler"));
        if (auto *edit = qobject_cast<QLineEdit *>(box))
            connect(edit, &QLineEdit::textChanged, this, [this] { unchecked = true; });
    }
    std::function<void()> handler;
    bool unchecked = true;
};

ExitHandlerHolder *HolderOf(const QWidget *box)
{
    if (!box)
        return nullptr;
    for (QObject *child : box->children())
        if (auto *holder = dynamic_cast<ExitHandlerHolder *>(child))
            return holder;
    return nullptr;
}

bool HasExitHandler(const QWidget *box) { return HolderOf(box) != nullptr; }

// A box that is no QLineEdit cannot say when its entry changed: it counts
// as unchecked always.
bool HoldsUncheckedEntry(const QWidget *box)
{
    const ExitHandlerHolder *holder = HolderOf(box);
    return holder && (holder->unchecked || !qobject_cast<const QLineEdit *>(box));
}

QString EntryOf(const QWidget *box)
{
    const auto *edit = qobject_cast<const QLineEdit *>(box);
    return edit ? edit->text() : QString();
}

QWidget *DeepestFocusProxy(QWidget *widget)
{
    while (widget && widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

bool AcceptsFocus(QWidget *widget, Qt::FocusPolicy policy)
{
    QWidget *proxy = DeepestFocusProxy(widget);
    return (widget->focusPolicy() & policy) == policy && (proxy->focusPolicy() & policy) == policy;
}

// The widget that Qt will give the focus to for a press at `pos` in
// `widget`: the widget or its nearest enclosing one that takes click focus
// (Qt stops at the window, and at a widget that already has the focus).
QWidget *ClickFocusTarget(QWidget *widget, QPoint pos)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->isEnabled() && w->rect().contains(pos) && AcceptsFocus(w, Qt::ClickFocus))
            return DeepestFocusProxy(w);
        if (w->isWindow() || DeepestFocusProxy(w)->hasFocus())
            return nullptr;
        pos += w->pos();
    }
    return nullptr;
}

bool IsTabStop(QWidget *w, QWidget *window, QWidget *from)
{
    if (w->window() != window || !w->isEnabled() || !w->isVisibleTo(window))
        return false;
    QWidget *proxy = DeepestFocusProxy(w);
    return proxy->isEnabled() && (proxy->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && proxy != from;
}

// Whether Tab or Shift+Tab would move the focus out of `from`.
bool TabLeaves(QWidget *from)
{
    QWidget *window = from->window();
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
        if (IsTabStop(w, window, from))
            return true;
    return false;
}

// Focus changes that are no exit: the window losing or regaining the
// activation, a popup, the menu bar taking the keyboard.
bool IsExitReason(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

bool IsUserInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return event->spontaneous();
    default: return false;
    }
}

} // namespace

void SetExitHandler(QWidget *box, std::function<void()> handler)
{
    Q_ASSERT(box);
    ExitHandlerHolder *holder = HolderOf(box);
    if (!handler) {
        delete holder;
        return;
    }
    if (holder)
        holder->handler = std::move(handler);
    else
        new ExitHandlerHolder(box, std::move(handler));
}

void SetFocus(QWidget *widget, Qt::FocusReason reason)
{
    if (!widget)
        return;
    if (ExitEvents *exits = ExitEvents::instance())
        exits->setFocus(widget, reason);
    else
        widget->setFocus(reason);
}

ExitEvents *ExitEvents::instance() { return theExitEvents; }

ExitEvents::ExitEvents(QObject *parent) : QObject(parent)
{
    Q_ASSERT_X(!theExitEvents, "platform::ExitEvents", "one at a time: the Application's");
    theExitEvents = this;
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, &ExitEvents::focusLeft);
}

ExitEvents::~ExitEvents()
{
    if (theExitEvents == this)
        theExitEvents = nullptr;
}

bool ExitEvents::filter(QObject *receiver, QEvent *event)
{
    if (!receiver->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(receiver);
    if (IsUserInput(event)) {
        refusedBox_ = nullptr;
        refusedTarget_ = nullptr;
    }

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Only input from the user moves the focus on a press.
        return event->spontaneous() && filterMousePress(widget, event);
    case QEvent::KeyPress: return filterTabKey(widget, event);
    case QEvent::Shortcut: return filterShortcut(widget);
    case QEvent::Wheel: return filterWheel(widget);
    case QEvent::FocusOut:
        // Checked in focusLeft(), once Qt has finished the move.
        if (!exitingBox_ && HasExitHandler(widget) && IsExitReason(static_cast<QFocusEvent *>(event)->reason()))
            leavingBox_ = widget;
        return false;
    case QEvent::Show:
        if (widget->isWindow() && widget->isModal())
            ++modalShows_;
        return false;
    default: return false;
    }
}

bool ExitEvents::filterMousePress(QWidget *receiver, QEvent *event)
{
    // Qt's own press moves the focus when the exit is accepted.
    const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
    return checkMoveTo(ClickFocusTarget(receiver, pos), Qt::MouseFocusReason, false);
}

bool ExitEvents::filterTabKey(QWidget *receiver, QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (!HasExitHandler(receiver) || !TabLeaves(receiver))
        return false;
    return runExitHandler(receiver) == Result::Refused;
}

bool ExitEvents::filterShortcut(QWidget *receiver)
{
    // A label's accelerator focuses its buddy; a button's clicks it (Qt
    // leaves the focus where it was, we move it to the button so that the
    // box is left as by a mouse click).
    QWidget *target = receiver;
    if (auto *label = qobject_cast<QLabel *>(receiver))
        target = label->buddy();
    target = DeepestFocusProxy(target);
    if (!target || target->focusPolicy() == Qt::NoFocus || !target->isEnabled())
        return false;
    return checkMoveTo(target, Qt::ShortcutFocusReason, true);
}

bool ExitEvents::filterWheel(QWidget *receiver)
{
    // The wheel goes to the focused control only, and never moves the
    // focus; a popup (the date picker's calendar, a menu) takes its own.
    QWidget *window = receiver->window();
    if (window->windowType() == Qt::Popup)
        return false;
    QWidget *focus = window->focusWidget();
    const bool overFocus =
        focus && (focus == receiver || focus->isAncestorOf(receiver) || DeepestFocusProxy(receiver) == focus);
    return !overFocus;
}

bool ExitEvents::checkMoveTo(QWidget *target, Qt::FocusReason reason, bool focusWhenAccepted)
{
    if (!target)
        return false;
    QWidget *box = target->window()->focusWidget();
    if (!box || box == target || !HasExitHandler(box))
        return false;

    QPointer<QWidget> guardedTarget = target;
    switch (runExitHandler(box)) {
    case Result::NoExit: return false;
    case Result::Accepted:
        if (focusWhenAccepted && guardedTarget)
            guardedTarget->setFocus(reason);
        return false;
    case Result::AcceptedAfterModal:
        // The input was interrupted by a modal window: the focus moves, but
        // nothing is pressed.
        if (guardedTarget && guardedTarget->isEnabled())
            guardedTarget->setFocus(reason);
        return true;
    case Result::Refused: return true;
    }
    return true;
}

// The catch-all: the focus has left a box by a route that was not checked
// beforehand. An entry already passed (the usual routes check it before the
// move) needs nothing; otherwise the handler runs now and, refusing, takes
// the focus back.
void ExitEvents::focusLeft(QWidget *old, QWidget *now)
{
    if (!leavingBox_ || leavingBox_ != old)
        return;
    QPointer<QWidget> box = leavingBox_;
    leavingBox_ = nullptr;
    // Into another window or nowhere: an activation change. A box that the
    // program disabled or hid was not left by the user.
    if (!now || now->window() != box->window() || !box->isEnabled() || !box->isVisible())
        return;
    if (exitingBox_ || !HoldsUncheckedEntry(box))
        return;
    QPointer<QWidget> target = now;
    const QString entry = EntryOf(box);
    if (runExitHandler(box) == Result::Refused && box) {
        refusedBox_ = box;
        refusedTarget_ = target;
        refusedText_ = entry;
    }
}

bool ExitEvents::allowCommand(QWidget *source)
{
    if (!source)
        return true;
    QWidget *window = source->window();
    // A command that comes while the window's check is showing its message
    // waits for nothing: it is dropped.
    if (exitingBox_ && exitingBox_->window() == window)
        return false;
    QWidget *focus = window->focusWidget();
    if (focus && refusedBox_ == focus && refusedTarget_ == source && EntryOf(focus) == refusedText_) {
        // The rest of an action whose focus move was just refused.
        refusedBox_ = nullptr;
        refusedTarget_ = nullptr;
        return false;
    }
    // The focused box first; then any other box of the window whose entry
    // has not passed, because in a window that is not active the focus moves
    // with no event at all (a screen reader's press on a radio button).
    QList<QWidget *> boxes;
    if (focus && HasExitHandler(focus))
        boxes << focus;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w != focus && w->isEnabled() && w->isVisible() && HasExitHandler(w))
            boxes << w;
    for (QWidget *box : boxes) {
        if (box == source || !HoldsUncheckedEntry(box))
            continue;
        // As for a click: a check that showed a modal window (the error
        // report) lets nothing be pressed.
        if (runExitHandler(box) != Result::Accepted)
            return false;
    }
    return true;
}

void ExitEvents::setFocus(QWidget *widget, Qt::FocusReason reason)
{
    if (exitingBox_)
        exitRefused_ = true;
    widget->setFocus(reason);
}

ExitEvents::Result ExitEvents::runExitHandler(QWidget *box)
{
    // One exit at a time: input that would move the focus meanwhile is
    // dropped, so the handler and its message box never come twice.
    if (exitingBox_)
        return Result::Refused;
    ExitHandlerHolder *holder = HolderOf(box);
    if (!holder)
        return Result::NoExit;
    // A copy, so that a handler may replace itself.
    const std::function<void()> handler = holder->handler;

    QPointer<QWidget> guardedBox = box;
    exitingBox_ = box;
    exitRefused_ = false;
    const int modalShowsBefore = modalShows_;
    RunHandler(handler);
    exitingBox_ = nullptr;

    if (exitRefused_)
        return Result::Refused;
    if (ExitHandlerHolder *passed = HolderOf(guardedBox))
        passed->unchecked = false;
    return modalShows_ != modalShowsBefore ? Result::AcceptedAfterModal : Result::Accepted;
}

} // namespace platform
