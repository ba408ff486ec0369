#include "map_window.h"

#include "form_support.h"
#include "legacy_font.h"
#include "platform/accessibility.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace ui {

namespace {

// Decoding a map takes longer than building all the windows: it is done when
// the window is first shown, not at start-up.
class PictureOnFirstShow : public QObject {
public:
    PictureOnFirstShow(QWidget *window, QLabel *image, QString resource)
        : QObject(window), image_(image), resource_(std::move(resource))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            image_->setPixmap(QPixmap(resource_));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QLabel *image_;
    QString resource_;
};

} // namespace

void SetUpMapWindow(QWidget *window, QLabel *image, const QString &resource, QPoint position, QSize size)
{
    window->setWindowFlags(kFixedWindowFrame);
    window->setWindowIcon(QIcon(QStringLiteral(":/icons/torvik")));
    // A window of its own, not a piece of another one.
    platform::SetAccessibleRole(window, QAccessible::Window);
    window->setFont(WindowFont());

    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setScaledContents(false);
    new PictureOnFirstShow(window, image, resource);
    // The label stays the size of the client area whatever the picture's size.
    image->setGeometry(QRect(QPoint(0, 0), size));
    image->setMinimumSize(0, 0);

    window->setFixedSize(size);
    window->move(position);
}

} // namespace ui
