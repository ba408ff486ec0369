#include "platform/help_engine.h"

#include "platform/accessibility.h"
#include "platform/closing_keys.h"
#include "platform/help_file.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

namespace platform {
namespace {

const QString kViewerCaption = QStringLiteral(" Pomocník");

// Anchor name of the topic with context number `context`.
QString HelpTopicAnchor(qintptr context) { return QStringLiteral("context-%1").arg(context); }

bool DocumentHasAnchor(const QTextDocument *document, const QString &name)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(name))
                return true;
    return false;
}

// What is wrong with the help file, as the end of the report's sentence.
QString HelpFileProblemReason(HelpFileProblem problem)
{
    switch (problem) {
    case HelpFileProblem::NotRegular: return QStringLiteral("nie je obyčajný súbor");
    case HelpFileProblem::LinkOutside: return QStringLiteral("je odkaz na súbor mimo svojho priečinka");
    case HelpFileProblem::TooLarge:
        return QStringLiteral("je príliš veľký (najviac %1 kB)").arg(kMaxHelpFileBytes / 1024);
    case HelpFileProblem::NotUtf8: return QStringLiteral("nie je text v kódovaní UTF-8");
    case HelpFileProblem::TooDeep: return QStringLiteral("má príliš hlboko vnorené prvky");
    case HelpFileProblem::TooManyStyleSheets: return QStringLiteral("má príliš veľa štýlov");
    case HelpFileProblem::TooLargeTables: return QStringLiteral("má príliš veľké tabuľky");
    case HelpFileProblem::TooManyPictures: return QStringLiteral("má príliš veľa obrázkov");
    case HelpFileProblem::TooLongLists: return QStringLiteral("má príliš dlhé zoznamy");
    case HelpFileProblem::TooComplexParagraphs: return QStringLiteral("má odseky s príliš mnohými zmenami písma");
    case HelpFileProblem::TooManyFonts: return QStringLiteral("má príliš veľa rôznych písiem");
    case HelpFileProblem::TooManyFloats: return QStringLiteral("má príliš veľa obtekaných obrázkov a tabuliek");
    case HelpFileProblem::TooTall: return QStringLiteral("je na zobrazenie príliš dlhý");
    case HelpFileProblem::None:
    case HelpFileProblem::Unreadable: break;
    }
    return QStringLiteral("sa nedá prečítať");
}

QString HelpFileProblemText(HelpFileProblem problem, const QString &file)
{
    return QStringLiteral("Súbor pomocníka „%1“ %2.").arg(file, HelpFileProblemReason(problem));
}

// A bare file name, as FindHelpFile() takes it.
bool IsBareName(const QString &name)
{
    return !(name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
             || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0))
             || QDir::isAbsolutePath(name));
}

// The full path of the first entry named `name` in `folders` that `wanted`
// takes; empty when there is none, or when `name` is no bare name.
QString FindInFolders(const QString &name, const QStringList &folders,
                      const std::function<bool(const QFileInfo &)> &wanted)
{
    if (!IsBareName(name))
        return QString();
    for (const QString &folder : folders) {
        if (folder.isEmpty())
            continue;
        const QFileInfo info(QDir(folder).filePath(name));
        if (wanted(info))
            return info.absoluteFilePath();
    }
    return QString();
}

// The first entry named `name` in `folders`, whatever it is (a folder, a
// pipe, a link leading nowhere); empty when there is none.
QString FirstHelpEntry(const QString &name, const QStringList &folders)
{
    return FindInFolders(name, folders, [](const QFileInfo &info) { return info.exists() || info.isSymLink(); });
}

} // namespace

QStringList DefaultHelpFolders()
{
    // Found from where the program lies, so an installation works under any
    // prefix, the build tree included; nothing absolute is fixed at build time.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    QStringList folders{programFolder.path(),
                        QDir::cleanPath(programFolder.filePath(QStringLiteral(TORVIK_DATA_DIR_FROM_BIN)))};
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir(data).filePath(QStringLiteral("torvik"));
    folders.removeDuplicates();
    return folders;
}

QString FindHelpFile(const QString &name, const QStringList &folders)
{
    return FindInFolders(name, folders, [](const QFileInfo &info) {
        return info.isFile() && info.isReadable() && !IsLinkOutsideItsFolder(info.filePath());
    });
}

ViewerHelpEngine::ViewerHelpEngine(QStringList folders) : folders_(std::move(folders)) {}

ViewerHelpEngine::~ViewerHelpEngine() = default;

QTextBrowser *ViewerHelpEngine::viewer() const { return viewer_; }

QString ViewerHelpEngine::displayedFile() const { return viewer_ && viewer_->isVisible() ? loadedPath_ : QString(); }

bool ViewerHelpEngine::request(QWidget *owner, const QString &file, HelpCommand command, qintptr data)
{
    switch (command) {
    case HelpCommand::ForceFile: return show(owner, file, QString(), false);
    case HelpCommand::Context: return show(owner, file, HelpTopicAnchor(data), true);
    case HelpCommand::Quit:
        // Sent at every end of the run, help or no help: never a message.
        if (viewer_ && !loadedPath_.isEmpty() && loadedPath_ == FindHelpFile(file, folders_)) {
            window_->close();
            loadedPath_.clear();
        }
        return true;
    default: return false;
    }
}

bool ViewerHelpEngine::show(QWidget *owner, const QString &file, const QString &anchor, bool force)
{
    const QString path = FindHelpFile(file, folders_);
    if (path.isEmpty()) {
        // Named like the help file but of no use: say why.
        const QString entry = FirstHelpEntry(file, folders_);
        QString unused;
        const HelpFileProblem problem = entry.isEmpty() ? HelpFileProblem::None : ReadHelpFile(entry, &unused);
        if (problem != HelpFileProblem::None) {
            report(owner, HelpFileProblemText(problem, file));
            return false;
        }
        QStringList where;
        for (const QString &folder : folders_)
            where << QDir::toNativeSeparators(folder);
        report(owner, QStringLiteral("Súbor pomocníka „%1“ sa nenašiel.\n\nHľadal sa v priečinkoch:\n%2")
                          .arg(file, where.join(QLatin1Char('\n'))));
        return false;
    }
    if (!force && displayedFile() == path) {
        window_->raise();
        window_->activateWindow();
        return true;
    }

    // The file is checked before the viewer sees it: damaged or replaced, it
    // must not hang or crash the program.
    QString html;
    const HelpFileProblem problem = ReadHelpFile(path, &html);
    if (problem != HelpFileProblem::None) {
        report(owner, HelpFileProblemText(problem, file));
        loadedPath_.clear();
        if (window_)
            window_->close();
        return false;
    }

    if (!viewer_) {
        // A window of its own holding the text, so that a screen reader
        // finds a frame with a document in it.
        window_ = std::make_unique<QWidget>();
        window_->setObjectName(QStringLiteral("helpWindow"));
        window_->setAttribute(Qt::WA_QuitOnClose, false);
        SetAccessibleRole(window_.get(), QAccessible::Window);
        viewer_ = new HelpViewer(window_.get());
        viewer_->setObjectName(QStringLiteral("helpViewer"));
        viewer_->setAccessibleName(QStringLiteral("Text pomocníka"));
        viewer_->verticalScrollBar()->setAccessibleName(QStringLiteral("Zvislý posuvník"));
        viewer_->horizontalScrollBar()->setAccessibleName(QStringLiteral("Vodorovný posuvník"));
        SetAccessibleRole(viewer_, QAccessible::Document);
        auto *layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(viewer_);
        window_->resize(620, 520);
        // Esc and Ctrl+W close it; Tab, Enter and the arrows stay the viewer's.
        CloseWithKeys(window_.get());
    }

    // The file is HTML whatever its suffix says.
    QUrl url = QUrl::fromLocalFile(path);
    viewer_->showHelp(url, html);
    if (viewer_->document()->isEmpty()) {
        report(owner, HelpFileProblemText(HelpFileProblem::Unreadable, file));
        loadedPath_.clear();
        window_->close();
        return false;
    }
    loadedPath_ = path;

    const QString title = viewer_->documentTitle();
    window_->setWindowTitle(title.isEmpty() ? kViewerCaption : QLatin1Char(' ') + title);
    window_->show();
    window_->raise();
    window_->activateWindow();

    if (!anchor.isEmpty()) {
        if (DocumentHasAnchor(viewer_->document(), anchor)) {
            url.setFragment(anchor);
            viewer_->setSource(url, QTextDocument::HtmlResource);
        } else {
            report(owner, QStringLiteral("Téma „%1“ sa v súbore pomocníka „%2“ nenašla.").arg(anchor, file));
            return false;
        }
    }
    return true;
}

void ViewerHelpEngine::report(QWidget *owner, const QString &text) const
{
    ShowMessageBox(owner, text, kViewerCaption);
}

} // namespace platform
