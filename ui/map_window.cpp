#include "map_window.h"

#include "form_support.h"
#include "legacy_font.h"
#include "pictures.h"
#include "platform/accessibility.h"
#include "platform/closing_keys.h"
#include "sharp_picture.h"

#include <QLabel>
#include <QWidget>

namespace ui {

void SetUpMapWindow(QWidget *window, QLabel *image, const QString &resource, QPoint position, QSize size)
{
    window->setWindowFlags(kFixedWindowFrame);
    window->setWindowIcon(ProgramIcon());
    // A window of its own, not a piece of another one.
    platform::SetAccessibleRole(window, QAccessible::Window);
    window->setFont(WindowFont());

    // Sharp at any scale. Decoding a map takes longer than building all the
    // windows: it is done when the window is first shown, not at start-up.
    ShowSharpPicture(image, resource, "png", QSize(), PictureMade::AtFirstShowing);
    // The label stays the size of the client area whatever the picture's size.
    image->setGeometry(QRect(QPoint(0, 0), size));
    image->setMinimumSize(0, 0);

    window->setFixedSize(size);
    window->move(position);
    // Esc and Ctrl+W close it, and the main window gets the keyboard back.
    platform::CloseWithKeys(window);
}

} // namespace ui
