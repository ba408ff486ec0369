// The program's own pictures, read from its resources by their known format.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ui {

/// The picture `resource` of the program's resources, read as `format`
/// ("xpm", "png"); one that does not read so is read as whatever it is.
QPixmap BuiltInPicture(const QString &resource, const char *format);

/// The program icon: the application's, the main window's and the maps'.
QIcon ProgramIcon();

/// The egg of the two Easter windows.
QIcon EasterIcon();

} // namespace ui
