#include "pictures.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QVariant>

namespace ui {
namespace {

// Read once for the run, however many windows carry it: reading an XPM
// costs about as much as making a small window's widgets.
QIcon SharedIcon(const char *property, const QString &resource)
{
    QObject *application = QCoreApplication::instance();
    const QVariant held = application->property(property);
    if (held.metaType() == QMetaType::fromType<QIcon>())
        return held.value<QIcon>();
    const QIcon icon(BuiltInPicture(resource, "xpm"));
    application->setProperty(property, icon);
    return icon;
}

} // namespace

// Left to itself, Qt finds a picture's reader by trying every image plug-in
// on it, and an icon's kind in the MIME database: at start-up that cost a
// tenth of the work before the first paint. The format is known here.
QPixmap BuiltInPicture(const QString &resource, const char *format)
{
    QImageReader reader(resource, format);
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        image = QImage(resource);
    return QPixmap::fromImage(std::move(image));
}

QIcon ProgramIcon() { return SharedIcon("_torvik_program_icon", QStringLiteral(":/icons/torvik")); }

QIcon EasterIcon() { return SharedIcon("_torvik_easter_icon", QStringLiteral(":/icons/easter")); }

} // namespace ui
