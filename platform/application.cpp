#include "platform/application.h"

#include "platform/command_handler.h"
#include "platform/error_report.h"
#include "platform/exit_event.h"
#include "platform/help_engine.h"
#include "platform/key_event.h"
#include "platform/message_box.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QShortcutEvent>
#include <QStatusTipEvent>

namespace platform {

namespace {

const char kHelpContextProperty[] = "helpContext";

void ClosePopups()
{
    // A popup that refuses to close must not hang us.
    for (int i = 0; i < 16; ++i) {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        popup->close();
    }
}

// The status tip of `widget` or of its nearest enclosing widget that has one.
QString InheritedStatusTip(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (!w->statusTip().isEmpty())
            return w->statusTip();
    return QString();
}

} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv), builtinEngine_(std::make_unique<ViewerHelpEngine>()),
      exits_(std::make_unique<ExitEvents>())
{}

Application::~Application()
{
    // The help window sends events while it is destroyed, and they come
    // through notify(): it goes before the exit machinery does.
    builtinEngine_.reset();
}

Application &App()
{
    auto *app = qobject_cast<Application *>(QCoreApplication::instance());
    Q_ASSERT_X(app, "platform::App", "the QApplication in use is no platform::Application");
    return *app;
}

HelpEngine *Application::helpEngine() const { return engine_ ? engine_ : builtinEngine_.get(); }

bool Application::helpCommand(HelpCommand command, qintptr data)
{
    return helpEngine()->request(mainWindow_, helpFile_, command, data);
}

int Application::run()
{
    const int code = exec();
    helpCommand(HelpCommand::Quit, 0);
    return code;
}

void Application::setHint(const QString &hint)
{
    if (hint == hint_)
        return;
    hint_ = hint;
    emit hintChanged();
}

void Application::messageBox(const QString &text, const QString &caption)
{
    QWidget *parent = activeModalWidget();
    if (!parent)
        parent = activeWindow();
    if (!parent && mainWindow_ && mainWindow_->isVisible())
        parent = mainWindow_;
    ShowMessageBox(parent, text, caption);
}

void Application::reportError(std::string_view what) { messageBox(ErrorReportText(what), title_); }

void SetHelpContext(QAction *action, int context) { action->setProperty(kHelpContextProperty, context); }

int HelpContext(const QAction *action) { return action ? action->property(kHelpContextProperty).toInt() : 0; }

bool Application::notify(QObject *receiver, QEvent *event)
{
    // A last resort: handlers run under RunHandler, so an exception gets
    // here only from code that did not.
    try {
        return dispatch(receiver, event);
    } catch (...) {
        RunHandler([] { throw; });
    }
    return true;
}

bool Application::dispatch(QObject *receiver, QEvent *event)
{
    if (fixedSizes_.concerns(receiver, event))
        return fixedSizes_.deliver([&] { return QApplication::notify(receiver, event); });
    if (exits_ && exits_->filter(receiver, event))
        return true;

    QWidget *widget = receiver->isWidgetType() ? static_cast<QWidget *>(receiver) : nullptr;
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (!widget)
            break;
        auto *key = static_cast<QKeyEvent *>(event);
        if (IsPlainKey(key, Qt::Key_F1)) {
            if (menuHelp())
                return true;
            // Reaching here, no shortcut of the active window took F1.
            const bool delivered = QApplication::notify(receiver, event);
            if (!event->isAccepted()) {
                runHelpKeyAction();
                event->accept();
                return true;
            }
            return delivered;
        }
        break;
    }

    case QEvent::Shortcut:
        if (qobject_cast<QAction *>(receiver)) {
            // An application-wide F1 action fires even with a menu open:
            // menu help first, else the action, with the menu closed.
            if (static_cast<QShortcutEvent *>(event)->key() == QKeySequence(Qt::Key_F1)) {
                if (menuHelp())
                    return true;
                ClosePopups();
            }
        }
        break;

    case QEvent::StatusTip:
        // Widgets' own tips (sent on Enter/Leave) give way to the hover
        // reckoning below; the rest come from highlighted menu items.
        if (enterLeaveDepth_ == 0) {
            hoverHintPending_ = false; // a menu item now speaks
            setHint(static_cast<QStatusTipEvent *>(event)->tip());
        }
        return true;

    case QEvent::Enter:
    case QEvent::Leave:
        if (widget) {
            ++enterLeaveDepth_;
            bool result = false;
            try {
                result = QApplication::notify(receiver, event);
            } catch (...) {
                --enterLeaveDepth_;
                throw;
            }
            --enterLeaveDepth_;
            updateHover(widget, event->type());
            return result;
        }
        break;

    default: break;
    }

    const bool result = QApplication::notify(receiver, event);

    if (event->type() == QEvent::Close && receiver == mainWindow_ && event->isAccepted())
        quit();
    return result;
}

bool Application::menuHelp()
{
    auto *menu = qobject_cast<QMenu *>(activePopupWidget());
    if (!menu)
        return false;
    const int context = HelpContext(menu->activeAction());
    if (context == 0)
        return false;
    ClosePopups();
    helpCommand(HelpCommand::Context, context);
    return true;
}

void Application::runHelpKeyAction()
{
    if (activeModalWidget() || !mainWindow_ || !mainWindow_->isEnabled())
        return;
    const QKeySequence f1(Qt::Key_F1);
    for (QAction *action : mainWindow_->findChildren<QAction *>()) {
        if (action->isEnabled() && action->shortcuts().contains(f1)) {
            ClosePopups();
            action->trigger();
            return;
        }
    }
}

void Application::updateHover(QWidget *widget, QEvent::Type type)
{
    // Qt sends Leave to the widgets left, innermost first, then Enter to
    // those entered, outermost first; after both, the last one tells where
    // the mouse is. Moving from a child back onto its parent sends only the
    // Leave, hence the parent.
    if (type == QEvent::Enter)
        hovered_ = widget;
    else
        hovered_ = widget->isWindow() ? nullptr : widget->parentWidget();

    // The hint follows once the input is handled, so that passing through
    // Leave and Enter does not flash an empty hint at the handler.
    if (hoverHintPending_)
        return;
    hoverHintPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!hoverHintPending_)
                return;
            hoverHintPending_ = false;
            // While a menu is open its highlighted item speaks: the pointer
            // left the window only because the menu took it (a menu opened
            // from the keyboard shows its first item's hint at once).
            if (qobject_cast<QMenu *>(activePopupWidget()))
                return;
            setHint(hovered_ ? InheritedStatusTip(hovered_) : QString());
        },
        Qt::QueuedConnection);
}

} // namespace platform
