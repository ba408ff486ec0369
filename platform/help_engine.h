// The help engine: force-file, context and quit requests naming a help file,
// shown in a non-modal viewer window of its own.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QTextBrowser;
class QWidget;

namespace platform {

class HelpViewer;

// Commands of the help engine, with the numbers they have always had.
enum class HelpCommand {
    Context = 1,   // show the topic whose context number is `data`
    Quit = 2,      // the program no longer needs the file; closes its viewer
    ForceFile = 9, // make sure the file is on display, at its default topic if it was not
};

// What the application object talks to. A test replaces it with a fake that
// records the requests.
class HelpEngine {
public:
    virtual ~HelpEngine() = default;

    // One request: `command` (ForceFile, Context or Quit) with
    // its `data` for the help file `file`, on behalf of the window `owner`
    // (may be null). Returns false when the request could not be carried out;
    // the engine itself tells the user why.
    virtual bool request(QWidget *owner, const QString &file, HelpCommand command, qintptr data) = 0;
};

// The folders searched for a help file, in order: the program's own folder
// (QCoreApplication::applicationDirPath()), the installation's data folder
// found from there (../share/torvik beside bin/), then "torvik" in each of
// the standard data folders (QStandardPaths::GenericDataLocation: the XDG
// data home and data dirs). No duplicates.
QStringList DefaultHelpFolders();

// The full path of the help file `name` in the first of `folders` that holds
// it as a readable regular file (a symbolic link to one only within that
// folder); empty when there is none. Only a bare file
// name is looked up: a name with a directory part, "." or "..", or an
// absolute path is refused (empty), so a caller cannot steer the engine
// elsewhere.
QString FindHelpFile(const QString &name, const QStringList &folders);

// The built-in engine. The help file is UTF-8 HTML (whatever its suffix);
// the topic with context number N starts at the anchor <a name="context-N">.
// - ForceFile: shows the file at its top in the viewer, unless that file
//   is already on display, when it only raises the viewer;
// - Context: shows the file at the topic; an unknown topic is reported
//   and the file is shown at its top;
// - Quit: closes the viewer if it shows that file; never reports.
// A file that cannot be found, or that ReadHelpFile() refuses, is reported
// in a message box of the engine's own, with the reason, and the request
// fails; the program goes on. An entry of that name that is of no use (a
// folder, a pipe, an unreadable file) is reported as such, not as missing.
// The viewer reads nothing but the help file (see HelpViewer).
class ViewerHelpEngine : public HelpEngine {
public:
    explicit ViewerHelpEngine(QStringList folders = DefaultHelpFolders());
    ~ViewerHelpEngine() override;

    bool request(QWidget *owner, const QString &file, HelpCommand command, qintptr data) override;

    // The text of the viewer (objectName "helpViewer"), alone in its window
    // (objectName "helpWindow"); nullptr before the first file was shown.
    QTextBrowser *viewer() const;
    // The full path of the file on display; empty when the viewer is hidden.
    QString displayedFile() const;

private:
    bool show(QWidget *owner, const QString &file, const QString &anchor, bool force);
    void report(QWidget *owner, const QString &text) const;

    QStringList folders_;
    std::unique_ptr<QWidget> window_;
    HelpViewer *viewer_ = nullptr; // owned by window_
    QString loadedPath_;
};

} // namespace platform
