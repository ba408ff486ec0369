// A maximise request on a window of fixed size, as the maximise button of the
// title bar that Qt draws itself on Wayland sends it (QWindow's maximised
// state). Under a Wayland compositor the window takes the room it is given
// (the protocol allows no other answer) and asks back for its own size; the
// program lives on. Under X11 the window manager refuses, or without one
// nothing happens; the size stays. Not for the offscreen platform, which
// makes any window as large as the screen.
#include "window_testing.h"

#include <QResizeEvent>

using namespace ui_testing;

namespace {

// The largest size a window has been given since this was made.
class LargestSize : public QObject {
public:
    explicit LargestSize(QWidget *window) : size_(window->size()) { window->installEventFilter(this); }
    QSize size() const { return size_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            size_ = size_.expandedTo(static_cast<QResizeEvent *>(event)->size());
        return QObject::eventFilter(watched, event);
    }

private:
    QSize size_;
};

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

} // namespace

class TestMaximise : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowSet> set;

    // Asks `window` to be maximised and checks the answer; four times, as
    // a user clicks on: each request is answered like the first.
    void maximise(QWidget *window)
    {
        for (int click = 0; click < 4 && !QTest::currentTestFailed(); ++click)
            maximiseOnce(window);
    }
    void maximiseOnce(QWidget *window)
    {
        QWindow *handle = window->windowHandle();
        QVERIFY(handle);
        const QSize fixed = window->size();
        QCOMPARE(window->minimumSize(), fixed);
        QCOMPARE(window->maximumSize(), fixed);
        LargestSize largest(window);

        // As the title bar's button asks: the other state than Qt's own.
        handle->setWindowStates(handle->windowStates() ^ Qt::WindowMaximized);

        if (OnWayland()) {
            // The compositor's size was taken, then the window went back.
            QTRY_VERIFY(largest.size().width() > fixed.width() && largest.size().height() > fixed.height());
            QTRY_COMPARE(window->size(), fixed);
            QTRY_COMPARE(handle->windowStates() & Qt::WindowMaximized, Qt::WindowStates());
        } else {
            QTest::qWait(200);
            QCOMPARE(largest.size(), fixed);
        }
        // Fixed again for the window system, and it still talks to the program:
        // a picture drawn at the size it now has goes through.
        QCOMPARE(handle->minimumSize(), fixed);
        QCOMPARE(handle->maximumSize(), fixed);
        window->repaint();
        QTest::qWait(200);
        QCOMPARE(window->size(), fixed);
        QVERIFY(window->isVisible());
    }

private slots:
    void init() { QVERIFY(OpenWindowSet(set)); }
    void cleanup() { set.reset(); }

    void mainWindow() { maximise(&set->frmTorvik); }

    void mapWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Slovakia") << "mnuSlovakia";
        QTest::newRow("Europe") << "mnuEuropa";
    }
    void mapWindow()
    {
        QFETCH(QString, command);
        set->command(command.toLatin1().constData())->trigger();
        QWidget *map = command == QLatin1String("mnuSlovakia") ? static_cast<QWidget *>(set->frmSlovak.get())
                                                               : set->frmRozsah.get();
        QVERIFY(QTest::qWaitForWindowExposed(map));
        maximise(map);
    }

    void modalWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        QTest::newRow("Easter year dialog") << "mnuVelkaNoc"
                                            << "frmVelkaNoc";
        QTest::newRow("theory") << "mnuZakladnePojmy"
                                << "frmTeoria";
        QTest::newRow("About") << "mnuOPrograme"
                               << "frmAbout";
    }
    void modalWindow()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        const std::map<QString, QWidget *> windows = {{"frmVelkaNoc", set->frmVelkaNoc.get()},
                                                      {"frmTeoria", set->frmTeoria.get()},
                                                      {"frmAbout", set->frmAbout.get()}};
        QWidget *dialog = windows.at(name);
        QVERIFY(WhileModal([&] { set->command(command.toLatin1().constData())->trigger(); }, dialog,
                           [&] {
                               maximise(dialog);
                               dialog->close();
                           }));
    }
};

PLATFORM_TEST_MAIN(TestMaximise, ui::ConfigureApplication)
#include "tst_maximise.moc"
