/*
 * Shows a resource picture in a label at the screen's device pixel ratio. ShowSharpPicture
 * attaches a filter owned by the label. On each Show and Paint, if the label has no pixmap or its
 * pixmap's ratio differs, the filter asks SharpPicture for a new one. SharpPicture picks the plain
 * resource or an @2x/@3x variant and scales it to the logical size times the ratio.
 */
#include "sharp_picture.h"

#include <QEvent>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {
namespace {

constexpr int kFinestSource = 3; // name@3x

// The source for `ratio`: the coarsest one at least as fine as the screen,
// else the finest there is.
QString SourceFor(const QString &resource, qreal ratio)
{
    // A ratio of 1.5 wants @2x. A ratio of 1.005 gives ceil(0.995) = 1, the plain resource, so a
    // hair above a whole number stays coarse. Ratios above 3 clamp to @3x.
    const int wanted = std::clamp(int(std::ceil(ratio - 0.01)), 1, kFinestSource);
    if (wanted == 1)
        return resource;
    QString source = resource;
    // The finest existing variant up to the wanted one wins. Past that, the loop goes on only
    // while none was found: at ratio 2 with no @2x, @3x is taken if it exists.
    for (int scale = 2; scale <= wanted || (scale <= kFinestSource && source == resource); ++scale) {
        const QString finer = resource + QStringLiteral("@%1x").arg(scale);
        if (QFile::exists(finer))
            source = finer;
    }
    return source;
}

class SharpPictureLabel : public QObject {
public:
    SharpPictureLabel(QLabel *label, QString resource, const char *format, QSize size, PictureMade when)
        : QObject(label), label_(label), resource_(std::move(resource)), format_(format), size_(size)
    {
        label->setScaledContents(false);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->installEventFilter(this);
        if (when == PictureMade::Now)
            update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Checked before every drawing too: cheap, and it catches every way
        // the ratio can change (another screen, another scale of the same one).
        if (watched == label_ && (event->type() == QEvent::Show || event->type() == QEvent::Paint))
            update();
        return QObject::eventFilter(watched, event);
    }

private:
    void update()
    {
        const qreal ratio = label_->devicePixelRatioF();
        if (label_->pixmap().isNull() || label_->pixmap().devicePixelRatio() != ratio)
            label_->setPixmap(SharpPicture(resource_, format_, size_, ratio));
    }

    QLabel *label_;
    QString resource_;
    const char *format_;
    QSize size_;
};

} // namespace

QPixmap SharpPicture(const QString &resource, const char *format, QSize size, qreal ratio)
{
    // An empty size means the plain resource's own size, so a finer source is still shown at the
    // plain one's logical size.
    if (size.isEmpty())
        size = QImageReader(resource, format).size();
    QImage image(SourceFor(resource, ratio), format);
    if (image.isNull())
        return {};
    // Size 400×300 at ratio 1.5 gives 600×450. A larger source is shrunk smoothly in a 32-bit
    // format, and a smaller one is enlarged with fast scaling, which keeps its pixels hard.
    const QSize device(qRound(size.width() * ratio), qRound(size.height() * ratio));
    if (image.size() != device) {
        const bool smaller = image.width() > device.width() || image.height() > device.height();
        if (smaller)
            image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                  : QImage::Format_RGB32);
        image =
            image.scaled(device, Qt::IgnoreAspectRatio, smaller ? Qt::SmoothTransformation : Qt::FastTransformation);
    }
    QPixmap picture = QPixmap::fromImage(std::move(image));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

void ShowSharpPicture(QLabel *label, const QString &resource, const char *format, QSize size, PictureMade when)
{
    new SharpPictureLabel(label, resource, format, size, when);
}

} // namespace ui
