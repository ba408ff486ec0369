// The help viewer: a text browser that shows one help file and reads nothing
// else. Its links either move within that file or, for http and https, open
// in the desktop's browser; every other link does nothing.
#pragma once

#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QVariant>

namespace platform {

class HelpViewer : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpViewer(QWidget *parent = nullptr);

    // Shows `html`, the text already read from the help file `file` (a local
    // file URL), at its top.
    void showHelp(const QUrl &file, const QString &html);

    // Every resource the document asks for comes from here: the help file's
    // own text, pictures from the program's resources (":/..." or "qrc:"),
    // and for anything else an empty stand-in, so Qt never falls back to
    // reading the name itself.
    QVariant loadResource(int type, const QUrl &name) override;

private:
    void followLink(const QUrl &link);

    QUrl file_;
    QString html_;
};

} // namespace platform
