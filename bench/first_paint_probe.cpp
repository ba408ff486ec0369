// Linked into a program built for the start-up benchmark: on the first paint
// of a main window it prints the monotonic clock in nanoseconds and ends the
// process at once, so the parent measures start-up up to that paint and the
// peak memory until then.
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class FirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *window = static_cast<QWidget *>(watched)->window();
            if (qobject_cast<QMainWindow *>(window)) {
                // Let this paint happen first, then stop.
                watched->removeEventFilter(this);
                QCoreApplication::instance()->removeEventFilter(this);
                QCoreApplication::sendEvent(watched, event);
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                std::_Exit(0);
            }
        }
        return false;
    }
};

void InstallProbe() { QCoreApplication::instance()->installEventFilter(new FirstPaint(QCoreApplication::instance())); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
