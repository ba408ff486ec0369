#include "map_window.h"

#include "form_support.h"
#include "legacy_font.h"
#include "pictures.h"
#include "platform/accessibility.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace ui {

void SetUpMapWindow(QWidget *window, QLabel *image, const QString &resource, QPoint position, QSize size)
{
    window->setWindowFlags(kFixedWindowFrame);
    window->setWindowIcon(ProgramIcon());
    // A window of its own, not a piece of another one.
    platform::SetAccessibleRole(window, QAccessible::Window);
    window->setFont(WindowFont());

    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setScaledContents(false);
    // Decoding a map takes longer than building all the windows: it is done
    // when the window is first shown, not at start-up.
    AtFirstShowing(window, [image, resource] { image->setPixmap(QPixmap(resource)); });
    // The label stays the size of the client area whatever the picture's size.
    image->setGeometry(QRect(QPoint(0, 0), size));
    image->setMinimumSize(0, 0);

    window->setFixedSize(size);
    window->move(position);
}

} // namespace ui
