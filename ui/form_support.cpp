#include "form_support.h"

#include "legacy_font.h"
#include "pictures.h"
#include "platform/key_event.h"

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QIconEngine>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>

namespace ui {
namespace {

bool IsEnterKey(const QKeyEvent *key)
{
    return platform::IsPlainKey(key, Qt::Key_Return) || platform::IsPlainKey(key, Qt::Key_Enter);
}

// Swallows Esc before QDialog::keyPressEvent turns it into reject().
class EscapeFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (platform::IsPlainKey(key, Qt::Key_Escape)) {
                key->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

class EnterFilter : public QObject {
public:
    explicit EnterFilter(QPushButton *button) : QObject(button), button_(button) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == button_ && event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (IsEnterKey(key) && !key->isAutoRepeat()) {
                key->accept();
                if (button_->hasFocus() && button_->isEnabled())
                    button_->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton *button_;
};

void PressWithEnterWhenFocused(QPushButton *button)
{
    button->setAutoDefault(false);
    button->setDefault(false);
    button->installEventFilter(new EnterFilter(button));
}

// The frame that the window system has put around `window`, as margins
// around its client area; none before the window is mapped.
QMargins FrameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// Before a window is first shown Qt does not know its frame yet, so borrow
// that of a window that is on screen (all of the program's windows have the
// same kind of title bar).
QMargins ExpectedFrameMargins(const QWidget *window)
{
    QMargins margins = FrameMargins(window);
    if (!margins.isNull())
        return margins;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible()) {
            margins = FrameMargins(other);
            if (!margins.isNull())
                return margins;
        }
    }
    return {};
}

// Runs its action once, while the first Show event of its window is
// delivered: before the window is mapped, so what it does is seen at once.
class FirstShowFilter : public QObject {
public:
    FirstShowFilter(QWidget *window, std::function<void()> action) : QObject(window), action_(std::move(action))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            watched->removeEventFilter(this);
            deleteLater();
            action_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

// Puts the frame's top-left corner of `window` at the centring position for
// a frame of `margins`. QWidget::move places the frame where Qt knows it and
// the client area where it does not yet.
void CentreOnScreen(QWidget *window, const QMargins &margins)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = window->size().grownBy(margins);
    const QPoint frame(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                       area.top() + std::max(0, (area.height() - outer.height()) / 2));
    const QMargins known = FrameMargins(window);
    window->move(frame + QPoint(margins.left() - known.left(), margins.top() - known.top()));
}

// Once the window is exposed the window manager has given it its frame;
// where that differs from the one assumed at the first centring, the window
// is centred again by its real outer size.
class RecentreWhenFramed : public QObject {
public:
    RecentreWhenFramed(QWidget *window, QWindow *handle, const QMargins &assumed)
        : QObject(window), window_(window), assumed_(assumed)
    {
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_->windowHandle() && event->type() == QEvent::Expose
            && window_->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            deleteLater();
            const QMargins given = FrameMargins(window_);
            if (given != assumed_)
                CentreOnScreen(window_, given);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *window_;
    QMargins assumed_;
};

// An icon with no pictures. A null QIcon would not do: a window without an
// icon of its own shows the application's.
class NoPictureIconEngine : public QIconEngine {
public:
    void paint(QPainter *, const QRect &, QIcon::Mode, QIcon::State) override {}
    QPixmap pixmap(const QSize &, QIcon::Mode, QIcon::State) override { return {}; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {}; }
    bool isNull() override { return false; }
    QIconEngine *clone() const override { return new NoPictureIconEngine; }
    QString key() const override { return QStringLiteral("torvik-no-picture"); }
};

} // namespace

void IgnoreEscape(QDialog *dialog) { dialog->installEventFilter(new EscapeFilter(dialog)); }

void SetUpEasterDialog(QDialog *dialog, QPoint position, QSize size, std::initializer_list<QPushButton *> buttons)
{
    dialog->setWindowIcon(EasterIcon());
    dialog->setFont(WindowFont());
    for (QPushButton *button : buttons)
        PressWithEnterWhenFocused(button);
    IgnoreEscape(dialog);
    dialog->setFixedSize(size);
    dialog->move(position);
}

void AtFirstShowing(QWidget *window, std::function<void()> action) { new FirstShowFilter(window, std::move(action)); }

// Centred while the first Show event is delivered, so the window appears in
// place. Moving sets WA_Moved, which also stops QDialog from centring it over
// another window on later showings. Without a window manager there is no
// frame, and the first placement stands.
void CentreAtFirstShowing(QWidget *window)
{
    AtFirstShowing(window, [window] {
        const QMargins assumed = ExpectedFrameMargins(window);
        CentreOnScreen(window, assumed);
        if (QWindow *handle = window->windowHandle())
            new RecentreWhenFramed(window, handle, assumed);
    });
}

void ClearWindowIcon(QWidget *window) { window->setWindowIcon(QIcon(new NoPictureIconEngine)); }

} // namespace ui
