#include "platform/exit_event.h"

#include "platform/application.h"

#include <QObject>
#include <QWidget>

#include <utility>

namespace platform {
namespace {

// The handler rides on the box as a hidden child, so it dies with the box.
class ExitHandlerHolder : public QObject {
public:
    ExitHandlerHolder(QWidget *box, std::function<void()> handler)
        : QObject(box), handler(std::move(handler))
    {
        setObjectName(QStringLiteral("platformExitHandler"));
    }
    std::function<void()> handler;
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

bool HasExitHandler(const QWidget *box)
{
    return HolderOf(box) != nullptr;
}

// Used by the application object; a copy, so a handler may replace itself.
std::function<void()> ExitHandlerOf(const QWidget *box)
{
    ExitHandlerHolder *holder = HolderOf(box);
    return holder ? holder->handler : std::function<void()>();
}

void SetFocus(QWidget *widget, Qt::FocusReason reason)
{
    if (!widget)
        return;
    if (Application *app = App(); app && app->exitingBox_)
        app->exitRefused_ = true;
    widget->setFocus(reason);
}

} // namespace platform
