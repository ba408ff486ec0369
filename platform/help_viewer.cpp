#include "platform/help_viewer.h"

#include "platform/readable_colour.h"

#include <QDesktopServices>
#include <QImage>
#include <QTextDocument>

namespace platform {

HelpViewer::HelpViewer(QWidget *parent) : QTextBrowser(parent)
{
    // Links are ours to follow (followLink), never the browser's.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // A caret that the arrow keys move, so that a screen reader reads the
    // text line by line (and Shift selects); Tab still goes from link to link.
    setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    // Qt draws links in the application's link colour, which some dark
    // themes leave at a light theme's blue: the links take the palette's
    // link colour, made readable on the palette's ground.
    FollowPalette(this, [this](const QPalette &palette) {
        const QColor link = StrengthenedToward(palette.color(QPalette::Active, QPalette::Link),
                                               palette.color(QPalette::Active, QPalette::Text),
                                               {palette.color(QPalette::Active, QPalette::Base)}, kReadableContrast);
        const QString sheet = QStringLiteral("a { color: %1; }").arg(link.name());
        if (document()->defaultStyleSheet() == sheet)
            return;
        document()->setDefaultStyleSheet(sheet);
        if (!html_.isEmpty())
            reload(); // the style sheet is applied as the text is read
    });
}

void HelpViewer::showHelp(const QUrl &file, const QString &html)
{
    file_ = file.adjusted(QUrl::RemoveFragment);
    html_ = html;
    const bool sameName = source().adjusted(QUrl::RemoveFragment) == file_;
    setSource(file_, QTextDocument::HtmlResource);
    if (sameName)
        reload(); // perhaps a new text under the old name
}

QVariant HelpViewer::loadResource(int type, const QUrl &name)
{
    if (type == QTextDocument::ImageResource) {
        if (name.scheme() == QLatin1String("qrc")) {
            const QImage picture(QLatin1Char(':') + name.path());
            if (!picture.isNull())
                return picture;
        }
        // A null picture would make Qt load the name from disk.
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    if (type == QTextDocument::HtmlResource && !file_.isEmpty() && name.adjusted(QUrl::RemoveFragment) == file_)
        return html_;
    // Not a null QVariant: that too would make Qt read the name itself.
    return QString();
}

void HelpViewer::followLink(const QUrl &link)
{
    const QString scheme = link.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        QDesktopServices::openUrl(link);
        return;
    }
    const QUrl target = source().resolved(link);
    if (!file_.isEmpty() && target.adjusted(QUrl::RemoveFragment) == file_)
        setSource(target, QTextDocument::HtmlResource);
}

} // namespace platform
