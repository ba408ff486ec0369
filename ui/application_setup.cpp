#include "application_setup.h"

#include "legacy_font.h"
#include "pictures.h"
#include "platform/application.h"

#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <functional>
#include <memory>

namespace ui {
namespace {

// An icon made when it is first drawn or measured; copies share it.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : shared_(new Shared{std::move(make), {}}) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("torvik-deferred"); }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }
    void virtual_hook(int id, void *data) override
    {
        if (id == QIconEngine::ScaledPixmapHook) {
            auto *request = static_cast<QIconEngine::ScaledPixmapArgument *>(data);
            request->pixmap =
                icon().pixmap(request->size / request->scale, request->scale, request->mode, request->state);
            return;
        }
        QIconEngine::virtual_hook(id, data);
    }

private:
    struct Shared {
        std::function<QIcon()> make;
        QIcon icon;
    };
    DeferredIconEngine(const DeferredIconEngine &) = default;

    const QIcon &icon()
    {
        if (shared_->make) {
            shared_->icon = shared_->make();
            shared_->make = nullptr;
        }
        return shared_->icon;
    }

    std::shared_ptr<Shared> shared_;
};

// Fusion, except that the icon of a menu bar's overflow button (shown only
// when the menus do not fit, never in our fixed windows) is read when first
// drawn. Reading it at once made Qt load every image plug-in of the system
// while the main window was being built: a tenth of the start-up's CPU time.
class ApplicationStyle : public QProxyStyle {
public:
    ApplicationStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        if (icon != SP_ToolBarHorizontalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        // Only the direction of the arrow depends on the widget; the style
        // that reads it is made then, so the icon may outlive this one.
        QStyleOption direction;
        direction.direction = option   ? option->direction
                              : widget ? widget->layoutDirection()
                                       : QGuiApplication::layoutDirection();
        const QString name = baseStyle()->name();
        return QIcon(new DeferredIconEngine([name, icon, direction] {
            const std::unique_ptr<QStyle> style(QStyleFactory::create(name));
            return style->standardIcon(icon, &direction, nullptr);
        }));
    }
};

} // namespace

void ConfigureApplication(platform::Application &app)
{
    QApplication::setStyle(new ApplicationStyle);
    QApplication::setFont(WindowFont());
    // One application id everywhere: the Wayland app id (the desktop entry's
    // name) and the X11 window class (Qt takes it from the application name),
    // so a dock puts the window under its launcher.
    QCoreApplication::setApplicationName(QStringLiteral("sk.torvik.torvik"));
    QGuiApplication::setDesktopFileName(QStringLiteral("sk.torvik.torvik"));
    QApplication::setWindowIcon(ProgramIcon());
    app.setTitle(QStringLiteral(" Torvik"));
    app.setHelpFile(QStringLiteral("Torvik.hlp"));
}

} // namespace ui
