// The application object: title, help file and help command, the one
// application-wide hint, the modal message box and the report of errors that
// escape an event handler.
//
// It is a QApplication because three of its jobs need to see events before Qt
// delivers them: the exit events of edit boxes (exit_event.h, which it hands
// every event first), the routing of the F1 key to menu help, and the fixed
// sizes of windows around a Wayland compositor's requests
// (fixed_size_windows.h). All start in the notify() override, which is also
// the last line of defence against exceptions reaching Qt's event loop.
//
// The program and every widget test create exactly one platform::Application
// in place of a QApplication (tests: PLATFORM_TEST_MAIN in
// tests/platform/support/platform_testing.h).
#pragma once

#include "platform/fixed_size_windows.h"
#include "platform/help_engine.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string_view>

class QAction;

namespace platform {

class ExitEvents;

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    ~Application() override;

    // Application title, e.g. " Torvik"; the caption of the error report.
    // (Not Qt's applicationDisplayName: that would be appended to every
    // window title.)
    QString title() const { return title_; }
    void setTitle(const QString &title) { title_ = title; }

    // The help file that every help request names, e.g. "Torvik.hlp". It is
    // passed to the help engine unchanged; the engine resolves it.
    QString helpFile() const { return helpFile_; }
    void setHelpFile(const QString &file) { helpFile_ = file; }

    // The main window: owner of every help request, home of the F1 action,
    // and closing it ends the run. Set once by the start-up code.
    QWidget *mainWindow() const { return mainWindow_; }
    void setMainWindow(QWidget *window) { mainWindow_ = window; }

    // The help engine in use; by default the built-in viewer engine. A test
    // puts a recording fake here; nullptr restores the built-in engine. The
    // application does not take ownership of an engine set here.
    HelpEngine *helpEngine() const;
    void setHelpEngine(HelpEngine *engine) { engine_ = engine; }

    // The application's help command: passes `command` and `data` with the
    // help file and the main window (as owner) to the help engine and returns
    // the engine's answer, which callers may ignore.
    bool helpCommand(HelpCommand command, qintptr data);

    // Runs the event loop until the main window is closed, then sends the
    // help engine the quit request for the help file. Returns exec()'s code.
    int run();

    // The current hint: the status tip of the control under the mouse or of
    // its nearest enclosing control that has one (taken once the input that
    // moved the mouse is handled), or of the highlighted menu item; empty
    // otherwise. notify() takes every status-tip event for itself, so none
    // reaches a QMainWindow, whose status bar would show it: connect to
    // hintChanged() and show hint().
    QString hint() const { return hint_; }
    // Sets the hint; emits hintChanged() only when the text changes.
    void setHint(const QString &hint);

    // Modal message box: `text` as plain text, `caption` exactly as given,
    // the critical (error) icon and a single OK button. Returns once closed.
    void messageBox(const QString &text, const QString &caption);

    bool notify(QObject *receiver, QEvent *event) override;

signals:
    // The hint handler's event: emitted when hint() has changed.
    void hintChanged();

private:
    // Shows the error report (command_handler.h).
    friend void RunHandler(const std::function<void()> &handler) noexcept;

    bool dispatch(QObject *receiver, QEvent *event);
    bool menuHelp();
    void runHelpKeyAction();
    void updateHover(QWidget *widget, QEvent::Type type);
    // The report of an error that escaped a handler: messageBox() with
    // ErrorReportText(what) and the application title as caption.
    void reportError(std::string_view what);

    QString title_;
    QString helpFile_;
    QString hint_;
    QPointer<QWidget> mainWindow_;
    std::unique_ptr<HelpEngine> builtinEngine_;
    HelpEngine *engine_ = nullptr;
    std::unique_ptr<ExitEvents> exits_;
    FixedSizeWindows fixedSizes_;

    // Hints: the widget under the mouse, whether Qt is delivering an
    // Enter/Leave (whose status tips give way to our own reckoning), and
    // whether the hint of the widget under the mouse is yet to be taken.
    QPointer<QWidget> hovered_;
    int enterLeaveDepth_ = 0;
    bool hoverHintPending_ = false;
};

// The running application object. The program and every widget test make a
// platform::Application in place of a QApplication: there is no other kind.
Application &App();

// Menu help. F1 while a menu item with a context number is highlighted in an
// open menu asks the help engine for that topic (HelpCommand::Context, the
// number) instead of running the F1 action. 0 means no context. The number is
// kept in the action's dynamic property "helpContext", so a .ui file can set
// it:
//   <property name="helpContext" stdset="0"><number>1000</number></property>
void SetHelpContext(QAction *action, int context);
int HelpContext(const QAction *action);

// F1 otherwise: the main window's enabled action with the F1 shortcut runs,
// from the main window (Qt's own shortcut) and from any other non-modal
// window that does not take F1 itself, e.g. a map window. While a modal
// window is open, F1 does nothing.

} // namespace platform
