// Helpers for every widget test: a test main that creates the
// platform::Application, a screen reader's action, an answerer for modal
// dialogs, a help engine that records requests and a file writer. Header-only; link the target
// platform_testing.
#pragma once

#include "platform/application.h"
#include "platform/help_engine.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <QtTest>

#include <functional>

// Like QTEST_MAIN, but with the platform's application object, which the exit
// events, hints, F1 routing and error reports need. A second argument is the
// program's set-up, run on it first: the window tests name
// ui::ConfigureApplication there, so they run under the program's own style,
// font, title and help file; the platform's own tests do without. 96 dpi
// whatever the platform that runs the test (offscreen or an X server) reports.
#define PLATFORM_TEST_MAIN(TestObject, ...)                                                                            \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QApplication::setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        platform::Application app(argc, argv);                                                                         \
        __VA_OPT__(__VA_ARGS__(app);)                                                                                  \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }

namespace platform_testing {

// Writes `content` into the file at `path`, replacing what it held.
inline void WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
}

// Does a screen reader's `action` (one of QAccessibleActionInterface's, such
// as pressAction()) on `control`; false when `control` offers no actions. A
// button's press clicks it only 100 ms later, as animateClick() does.
inline bool ScreenReaderAction(QWidget *control, const QString &action)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    if (!iface || !iface->actionInterface())
        return false;
    iface->actionInterface()->doAction(action);
    return true;
}

// A screen reader's `action` on `control`, which must offer it; for a button,
// also waits for the click that follows a press 100 ms later.
inline void ScreenReaderActionDone(QWidget *control, const QString &action)
{
    QVERIFY(ScreenReaderAction(control, action));
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        QTRY_VERIFY(!button->isDown());
}

// What a modal dialog showed when it was answered.
struct SeenModal {
    QString className;
    QString title;
    QString text; // QMessageBox only
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0; // QMessageBox only
    bool applicationModal = false;
};

// While it lives, answers every modal dialog that becomes
// QApplication::activeModalWidget(): records it and then runs `answer` on it
// (by default: clicks a message box's first button, rejects other dialogs).
// Only dialogs for which `accepts` is true are touched (default: message
// boxes only), so a test can keep a dialog of its own open.
class ModalAnswerer : public QObject {
public:
    using Predicate = std::function<bool(QWidget *)>;
    using Answer = std::function<void(QWidget *)>;

    explicit ModalAnswerer(Predicate accepts = IsMessageBox, Answer answer = CloseDialog)
        : accepts_(std::move(accepts)), answer_(std::move(answer))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }

    static bool IsMessageBox(QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; }

    static void CloseDialog(QWidget *w)
    {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            const auto buttons = box->buttons();
            if (!buttons.isEmpty()) {
                buttons.first()->click();
                return;
            }
        }
        if (auto *dialog = qobject_cast<QDialog *>(w))
            dialog->reject();
        else
            w->close();
    }

    const QVector<SeenModal> &seen() const { return seen_; }
    int count() const { return int(seen_.size()); }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !accepts_(modal))
            return;
        SeenModal s;
        s.className = QString::fromLatin1(modal->metaObject()->className());
        s.title = modal->windowTitle();
        s.applicationModal = modal->windowModality() == Qt::ApplicationModal;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            s.text = box->text();
            s.icon = box->icon();
            s.buttonCount = int(box->buttons().size());
        }
        seen_.append(s);
        answer_(modal);
    }

    Predicate accepts_;
    Answer answer_;
    QTimer timer_;
    QVector<SeenModal> seen_;
};

// One request that reached the help engine.
struct HelpRequest {
    QWidget *owner = nullptr;
    QString file;
    platform::HelpCommand command = platform::HelpCommand::ForceFile;
    qintptr data = 0;

    friend bool operator==(const HelpRequest &, const HelpRequest &) = default;
};

// How a failed comparison shows a request.
inline char *toString(const HelpRequest &request)
{
    const QString owner = request.owner ? request.owner->objectName() : QStringLiteral("no owner");
    const char *command = request.command == platform::HelpCommand::ForceFile ? "ForceFile"
                          : request.command == platform::HelpCommand::Context ? "Context"
                          : request.command == platform::HelpCommand::Quit    ? "Quit"
                                                                              : "?";
    return QTest::toString(QStringLiteral("{%1, %2, %3 (%4), data %5}")
                               .arg(owner, request.file, QLatin1String(command))
                               .arg(int(request.command))
                               .arg(request.data));
}

// A help engine that records the requests and answers `answer`.
class RecordingHelpEngine : public platform::HelpEngine {
public:
    bool request(QWidget *owner, const QString &file, platform::HelpCommand command, qintptr data) override
    {
        requests.append({owner, file, command, data});
        return answer;
    }
    QVector<HelpRequest> requests;
    bool answer = true;
};

// Installs a RecordingHelpEngine for its lifetime.
class HelpEngineScope {
public:
    HelpEngineScope() { platform::App().setHelpEngine(&engine); }
    ~HelpEngineScope() { platform::App().setHelpEngine(nullptr); }
    HelpEngineScope(const HelpEngineScope &) = delete;
    HelpEngineScope &operator=(const HelpEngineScope &) = delete;
    RecordingHelpEngine engine;
};

} // namespace platform_testing
