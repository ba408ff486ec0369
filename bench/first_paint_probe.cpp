// Linked into a program built for the start-up benchmark. It prints two
// lines, each the monotonic clock and the process's CPU time in nanoseconds:
// "paint ..." once the main window has handled its first paint event (its own
// background, before its children draw), and "frame ..." once that whole first
// frame is drawn, children included; then it ends the process at once, so the
// parent measures start-up up to that frame and the peak memory until then.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long Clock(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void Report(const char *what)
{
    const long long wall = Clock(CLOCK_MONOTONIC);
    const long long cpu = Clock(CLOCK_PROCESS_CPUTIME_ID);
    std::printf("%s %lld %lld\n", what, wall, cpu);
}

// The main window itself, or its window on the screen.
bool IsMainWindow(QObject *object)
{
    if (auto *window = qobject_cast<QWindow *>(object)) {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() == window)
                return qobject_cast<QMainWindow *>(widget) != nullptr;
        }
        return false;
    }
    return qobject_cast<QMainWindow *>(object) != nullptr;
}

class FirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Paint && !painted_ && watched->isWidgetType()
            && qobject_cast<QMainWindow *>(static_cast<QWidget *>(watched)->window())) {
            // Let this paint happen first.
            painted_ = true;
            QCoreApplication::sendEvent(watched, event);
            Report("paint");
            return true;
        }
        // A frame is drawn inside the delivery of an expose event to the
        // window or of an update request to its widget: deliver it here, and
        // if the main window painted meanwhile, the frame is complete.
        if ((type == QEvent::Expose || type == QEvent::UpdateRequest) && !delivering_ && IsMainWindow(watched)) {
            delivering_ = true;
            QCoreApplication::sendEvent(watched, event);
            delivering_ = false;
            if (painted_) {
                Report("frame");
                std::fflush(stdout);
                std::_Exit(0);
            }
            return true;
        }
        return false;
    }

private:
    bool painted_ = false;
    bool delivering_ = false;
};

void InstallProbe() { QCoreApplication::instance()->installEventFilter(new FirstPaint(QCoreApplication::instance())); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
