// The main window's result lines can be copied: a line or the part of it
// selected with the mouse (Ctrl+C or the line's menu "Kopírovať"), or all of
// them at once (Ctrl+Shift+C anywhere in the window, or "Kopírovať všetko").
// Selecting is no way round the coordinate boxes' checks: a line takes the
// focus when clicked, so a click on it leaves a box like a click on any
// other control (platform/exit_event.h). A line with the focus shows a
// dotted frame, so the user sees where Ctrl+C will act (Qt's styles mark a
// label's focus nowhere).
#include "main_window.h"

#include "platform/command_handler.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

namespace {

// An event filter of the result lines: Ctrl+C copies the line itself (Qt
// would copy nothing without a selection), and the line's menu.
class LineCopying : public QObject {
public:
    LineCopying(QObject *parent, std::function<void(QLabel *)> copy, std::function<void(QLabel *, QPoint)> menu)
        : QObject(parent), copy_(std::move(copy)), menu_(std::move(menu))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *line = qobject_cast<QLabel *>(watched);
        if (!line)
            return false;
        switch (event->type()) {
        case QEvent::Paint:
            if (!line->hasFocus() || painting_)
                return false;
            // The line as it draws itself, then the mark over its edges.
            painting_ = true;
            QCoreApplication::sendEvent(line, event);
            painting_ = false;
            DrawFocusMark(line);
            return true;
        case QEvent::FocusIn:
        case QEvent::FocusOut: line->update(); return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
                event->accept();
                if (event->type() == QEvent::KeyPress)
                    copy_(line);
                return true;
            }
            return false;
        case QEvent::ContextMenu:
            // Not after a press that a box's check refused: the focus went
            // back into the box.
            if (line->hasFocus())
                menu_(line, static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        default: return false;
        }
    }

private:
    // A dotted frame on the line's edges, in its text colour.
    static void DrawFocusMark(QLabel *line)
    {
        QPainter painter(line);
        QPen pen(line->palette().color(line->foregroundRole()), 1, Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(line->rect().adjusted(0, 0, -1, -1));
    }

    bool painting_ = false; // the line is drawing itself
    std::function<void(QLabel *)> copy_;
    std::function<void(QLabel *, QPoint)> menu_;
};

} // namespace

void TfrmTorvik::SetUpCopying()
{
    resultMenu_ = new QMenu(this);
    resultMenu_->setObjectName(QStringLiteral("mnuVysledok"));
    auto *copy = resultMenu_->addAction(QStringLiteral("&Kopírovať"));
    copy->setObjectName(QStringLiteral("mnuKopirovat"));
    copy->setStatusTip(QStringLiteral(" Kopírovať označený text riadku, inak celý riadok"));
    copy->setShortcut(QKeySequence::Copy); // shown in the menu; the line takes the key itself
    copy->setShortcutContext(Qt::WidgetShortcut);
    auto *copyAll = resultMenu_->addAction(QStringLiteral("Kopírovať &všetko"));
    copyAll->setObjectName(QStringLiteral("mnuKopirovatVsetko"));
    copyAll->setStatusTip(QStringLiteral(" Kopírovať všetky riadky výsledku"));
    copyAll->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    // Ctrl+Shift+C works anywhere in the window, menu or not.
    addAction(copyAll);
    connect(copy, &QAction::triggered, this, [this] {
        platform::RunHandler([this] {
            if (menuLine_)
                CopyLine(menuLine_);
        });
    });
    connect(copyAll, &QAction::triggered, this, platform::MenuHandler(this, &TfrmTorvik::CopyAllResults));

    auto *filter = new LineCopying(
        this, [this](QLabel *line) { platform::RunHandler([this, line] { CopyLine(line); }); },
        [this, copy, copyAll](QLabel *line, QPoint at) {
            menuLine_ = line;
            copy->setEnabled(!line->text().isEmpty());
            copyAll->setEnabled(!ResultText().isEmpty());
            resultMenu_->exec(at);
            copyAll->setEnabled(true);
        });
    for (QLabel *line : ResultLabels()) {
        UpdateLineSelection(line);
        line->installEventFilter(filter);
    }
}

// A line with text is selectable with the mouse, and so a control that takes
// the focus when clicked (Qt makes it one; the exit checks rely on it); an
// empty line is neither, so no control without a name takes the focus.
void TfrmTorvik::UpdateLineSelection(QLabel *line)
{
    const bool text = !line->text().isEmpty();
    line->setTextInteractionFlags(text ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    line->setFocusPolicy(text ? Qt::ClickFocus : Qt::NoFocus);
}

// The result lines as a screen reader hears them and the clipboard takes
// them: in reading order, each caption on its own line; empty before the
// first result.
QString TfrmTorvik::ResultText() const
{
    if (ui.Label1->text().isEmpty())
        return QString();
    QStringList lines;
    for (QLabel *label : {ui.Label1, ui.Label2, ui.Label3, ui.Label5, ui.Label6, ui.Label7, ui.Label4, ui.Label8,
                          ui.Label9, ui.Label10})
        if (!label->text().isEmpty())
            lines << label->text();
    return lines.join(QLatin1Char('\n'));
}

void TfrmTorvik::CopyLine(QLabel *label)
{
    const QString text = label->hasSelectedText() ? label->selectedText() : label->text();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void TfrmTorvik::CopyAllResults()
{
    const QString text = ResultText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}
