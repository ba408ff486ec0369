#include "form_support.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace ui {
namespace {

bool IsEnterKey(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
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
            if (key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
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

// The frame that the window system adds around `window`; before a window is
// first shown Qt does not know its frame yet, so borrow that of a window
// that is on screen (the dialogs have the same kind of title bar).
QSize FrameExtra(const QWidget *window)
{
    QSize extra = window->frameGeometry().size() - window->geometry().size();
    if (!extra.isNull())
        return extra;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible()) {
            extra = other->frameGeometry().size() - other->geometry().size();
            if (!extra.isNull())
                return extra;
        }
    }
    return QSize(0, 0);
}

// Centres the window while its first Show event is delivered, before it is
// mapped, so it never appears elsewhere. Moving sets WA_Moved, which also
// stops QDialog from centring it over another window on later showings.
class CentreFilter : public QObject {
public:
    explicit CentreFilter(QWidget *window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Show && !event->spontaneous()) {
            window_->removeEventFilter(this);
            deleteLater();
            if (const QScreen *screen = window_->screen()) {
                const QRect area = screen->geometry();
                const QSize outer = window_->size() + FrameExtra(window_);
                window_->move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                              area.top() + std::max(0, (area.height() - outer.height()) / 2));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *window_;
};

} // namespace

void IgnoreEscape(QDialog *dialog)
{
    dialog->installEventFilter(new EscapeFilter(dialog));
}

void PressWithEnterWhenFocused(QPushButton *button)
{
    button->setAutoDefault(false);
    button->setDefault(false);
    button->installEventFilter(new EnterFilter(button));
}

void CentreAtFirstShowing(QWidget *window)
{
    window->installEventFilter(new CentreFilter(window));
}

} // namespace ui
