#include "map_window.h"

#include "form_support.h"
#include "legacy_font.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace ui {

void SetUpMapWindow(QWidget *window, QLabel *image, const QString &resource, QPoint position, QSize size)
{
    window->setWindowFlags(kToolWindowFrame);
    window->setWindowIcon(QIcon(QStringLiteral(":/icons/torvik")));
    window->setFont(WindowFont());

    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setScaledContents(false);
    image->setPixmap(QPixmap(resource));
    // The label stays the size of the client area whatever the picture's size.
    image->setGeometry(QRect(QPoint(0, 0), size));
    image->setMinimumSize(0, 0);

    window->setFixedSize(size);
    window->move(position);
}

} // namespace ui
