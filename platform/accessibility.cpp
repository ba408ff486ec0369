/*
 * Replaces Qt's accessibility interfaces for widgets marked by dynamic properties. Each public
 * setter first installs the factory once, then drops any interface Qt has cached for the widget,
 * then sets the property. When Qt next asks for that widget's interface, Factory reads the
 * properties and builds a label that answers with its text, a document over a QTextEdit, a line
 * edit that reports its whole text as one attribute run, or a plain QAccessibleWidget with the
 * stored role. Events pass through SendAccessibleEvent to Qt and to an optional observer held in a
 * file-wide pointer. DescriptionFromHint rewrites a status tip for speech, and DescribeByHints
 * applies it to a whole window.
 */
#include "platform/accessibility.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// The role is stored as an int, and the other two properties as bools; Factory reads all three.
const char kRoleProperty[] = "torvikAccessibleRole";
const char kTextProperty[] = "torvikNameIsText";
const char kWholeTextProperty[] = "torvikReadsWholeText";

// A null pointer means no observer. SetAccessibleEventObserver swaps it and SendAccessibleEvent
// calls it.
AccessibleEventObserver eventObserver = nullptr;

// A label whose name is its text, whatever its accessibleName holds.
class TextLabelInterface : public QAccessibleWidget {
public:
    explicit TextLabelInterface(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        // Only the name is replaced. Description, value and the other kinds still come from Qt.
        if (kind == QAccessible::Name)
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

// A read-only QTextEdit as a document. Qt calls a text browser static text
// (a "label" on AT-SPI), which a screen reader reads as one lump and whose
// links it cannot reach.
class DocumentInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DocumentInterface(QTextEdit *edit) : QAccessibleWidget(edit, QAccessible::Document) {}

    // With multiple inheritance, the returned void* must point at the QAccessibleTextInterface
    // base. Without this branch, assistive technology finds no text interface on the document.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Both flags follow the edit's read-only setting, so exactly one of readOnly and editable
        // is set.
        state.readOnly = edit()->isReadOnly();
        state.editable = !edit()->isReadOnly();
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    // The document's own title is its name when none is set.
    QString text(QAccessible::Text kind) const override
    {
        // A name set through accessibleName wins. The document title is used only when that name
        // is empty.
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty())
            text = edit()->documentTitle();
        return text;
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = edit()->textCursor();
        // Only selection 0 exists. For any other index, or when nothing is selected, the offsets
        // stay 0 and 0.
        if (selectionIndex == 0 && cursor.hasSelection()) {
            *startOffset = cursor.selectionStart();
            *endOffset = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    // A QTextEdit holds one selection, so adding a selection replaces the current one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = edit()->textCursor();
        cursor.clearSelection();
        edit()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        // Range clamps both offsets, so offsets outside the text select up to its edges instead of
        // failing.
        edit()->setTextCursor(Range(startOffset, endOffset));
    }
    int cursorPosition() const override { return edit()->textCursor().position(); }
    void setCursorPosition(int position) override { edit()->setTextCursor(Range(position, position)); }

    QString text(int startOffset, int endOffset) const override
    {
        // QTextCursor::selectedText gives line and paragraph breaks as Unicode separators. They
        // are turned into '\n' so a screen reader sees ordinary newlines.
        QString text = Range(startOffset, endOffset).selectedText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        text.replace(QChar::LineSeparator, QLatin1Char('\n'));
        return text;
    }
    // QTextDocument counts a final paragraph separator. For "ab" it reports 3, so this returns 2,
    // the length of the text.
    int characterCount() const override { return edit()->document()->characterCount() - 1; }

    QRect characterRect(int offset) const override
    {
        const QTextCursor cursor = Range(offset, offset);
        QRect rect = edit()->cursorRect(cursor);
        // The rectangle is as wide as the character at the offset. At the end of the text there is
        // no character, so the width is at least 1.
        rect.setWidth(std::max(1, edit()->fontMetrics().horizontalAdvance(Range(offset, offset + 1).selectedText())));
        // cursorRect is in viewport coordinates. Assistive technology expects screen coordinates.
        return QRect(edit()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        // This is the inverse of characterRect: the screen point is mapped back into the viewport
        // before the lookup.
        return edit()->cursorForPosition(edit()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        const QTextCursor keep = edit()->textCursor();
        // Scrolling to the end first and then to the start leaves the start in view when the
        // substring is taller than the view. The caret and selection are then restored without
        // scrolling back.
        edit()->setTextCursor(Range(endIndex, endIndex));
        edit()->ensureCursorVisible();
        edit()->setTextCursor(Range(startIndex, startIndex));
        edit()->ensureCursorVisible();
        edit()->setTextCursor(keep);
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    QTextEdit *edit() const { return static_cast<QTextEdit *>(widget()); }

    // A cursor over [start, end) of the document, clamped to its text.
    QTextCursor Range(int start, int end) const
    {
        const int last = characterCount();
        QTextCursor cursor(edit()->document());
        // With clamping, on the text "ab" Range(-3, 99) selects 0..2. KeepAnchor on the second
        // setPosition is what makes the span a selection.
        cursor.setPosition(std::clamp(start, 0, last));
        cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
        return cursor;
    }
};

// A one-line edit box whose text is one run of attributes. Qt 6.4's own
// interface answers every offset with an empty run, and Orca then ends the
// box's text at the last run it met: "48," for "48,5", nothing for "0".
// Everything else answers as Qt's own does.
class WholeTextLineEditInterface : public QAccessibleWidget,
                                   public QAccessibleTextInterface,
                                   public QAccessibleEditableTextInterface {
public:
    explicit WholeTextLineEditInterface(QLineEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = edit()->isReadOnly();
        state.editable = !edit()->isReadOnly();
        state.selectableText = true;
        // Any echo mode other than Normal counts as a password box, including PasswordEchoOnEdit.
        state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        return state;
    }

    // The value is the text, as Qt gives it.
    QString text(QAccessible::Text kind) const override
    {
        // The value is the displayed text, so a password box answers with its mask characters
        // rather than the real text.
        if (kind == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(kind);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // QLineEdit takes a start and a length. For example, 1..4 becomes setSelection(1, 3).
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        // A reversed range gives an empty string. mid() cuts an end past the text back to its
        // length, so text(0, 99) on "48,5" gives "48,5".
        if (startOffset > endOffset)
            return QString();
        return shown().mid(startOffset, endOffset - startOffset);
    }
    // This is the same count that attributes() uses as the end of its single run.
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int offset) const override
    {
        // Measured from the caret, whose rectangle the box gives out.
        const QFontMetrics metrics = edit()->fontMetrics();
        const QString text = shown();
        QRect rect = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The caret rectangle is shifted by the difference between two text widths. With the caret
        // at 2 and offset 4, it moves right by width(left(4)) minus width(left(2)), and to the
        // left when the offset lies before the caret.
        rect.translate(metrics.horizontalAdvance(text.left(offset))
                           - metrics.horizontalAdvance(text.left(edit()->cursorPosition())),
                       0);
        rect.setWidth(std::max(1, metrics.horizontalAdvance(text.mid(offset, 1))));
        return QRect(edit()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        Q_UNUSED(startIndex);
        // Only the end is used: moving the caret there makes the box scroll it into view.
        edit()->setCursorPosition(endIndex);
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        // Edits from assistive technology are ignored while the box is read-only.
        if (edit()->isReadOnly())
            return;
        // The edit is applied to the real text, not the displayed text, and the whole text is set
        // back at once.
        QString all = edit()->text();
        all.replace(startOffset, endOffset - startOffset, text);
        edit()->setText(all);
    }

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }
    // What the box shows: the text, or its stars in a password box.
    QString shown() const { return edit()->displayText(); }
};

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    Q_UNUSED(className);
    // Returning nullptr lets Qt ask its other factories, so unmarked objects keep Qt's own
    // interfaces.
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(kRoleProperty);
    auto *widget = static_cast<QWidget *>(object);
    // The whole-text flag is checked before the role, so it wins over any role set on the same
    // QLineEdit.
    if (object->property(kWholeTextProperty).toBool())
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            return new WholeTextLineEditInterface(edit);
    // With neither a role nor the text flag, Qt's own widget factory decides.
    if (!role.isValid() && !object->property(kTextProperty).toBool())
        return nullptr;
    // The text flag on a widget that is not a QLabel falls through to the role.
    if (object->property(kTextProperty).toBool())
        if (auto *label = qobject_cast<QLabel *>(widget))
            return new TextLabelInterface(label);
    const auto wanted = static_cast<QAccessible::Role>(role.toInt());
    // Only the pairing of Document with a QTextEdit gets the text interface. Any other role, or
    // Document on another widget, becomes a plain QAccessibleWidget with that role.
    if (wanted == QAccessible::Document)
        if (auto *edit = qobject_cast<QTextEdit *>(widget))
            return new DocumentInterface(edit);
    return new QAccessibleWidget(widget, wanted);
}

// Factories installed later are asked first, so ours comes before Qt's own
// widget factory.
void InstallFactory()
{
    // A function-local static initialises once, so repeated setter calls never install the factory
    // twice.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

// An interface made before the widget's properties were set (setting up a
// form sends accessibility events) would keep its old answers.
void DropInterface(QWidget *widget)
{
    // Removing the cached interface by its id makes Qt's next query go through the factory again,
    // which then sees the new property.
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

} // namespace

void SetAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    InstallFactory();
    // The cached interface is dropped before the property is set, so any interface made from now
    // on is built from the new value.
    DropInterface(widget);
    widget->setProperty(kRoleProperty, int(role));
}

void SilenceTextChanges(QLabel *label)
{
    InstallFactory();
    DropInterface(label);
    // Factory turns this flag into a TextLabelInterface, whose name is always the label's text.
    label->setProperty(kTextProperty, true);
    // QLabel announces a new text only while it has no accessible name of
    // its own; the name that the interface above gives is the text anyway.
    label->setAccessibleName(label->objectName());
}

void ReadWholeText(QLineEdit *box)
{
    InstallFactory();
    DropInterface(box);
    // Factory checks this flag first, so the box gets WholeTextLineEditInterface even if it also
    // has a role.
    box->setProperty(kWholeTextProperty, true);
}

void SendAccessibleEvent(QAccessibleEvent *event)
{
    QAccessible::updateAccessibility(event);
    // The observer runs after Qt has been given the event, and only while one is set.
    if (eventObserver)
        eventObserver(event);
}

AccessibleEventObserver SetAccessibleEventObserver(AccessibleEventObserver observer)
{
    // The previous observer is returned so a test can put it back.
    return std::exchange(eventObserver, observer);
}

// Trace: "A - B (x)" becomes "A, B (x)", then "A, B, x)", and removing ')' leaves "A, B, x".
QString DescriptionFromHint(const QString &statusTip)
{
    // Written for the ear: a screen reader speaks brackets and dashes by
    // name ("hranatá zátvorka", "spojovník"). A range reads "35.0 až 60.0",
    // another dash and an opening bracket a pause.
    static const QRegularExpression range(QStringLiteral("(\\d) - (\\d)"));
    // Collapses runs of spaces, including those left where brackets were removed.
    static const QRegularExpression spaces(QStringLiteral(" {2,}"));
    QString text = statusTip;
    // The range is rewritten first, so "35.0 - 60.0" becomes "35.0 až 60.0" instead of a comma.
    text.replace(range, QStringLiteral("\\1 až \\2"));
    text.replace(QLatin1String(" - "), QLatin1String(", "));
    text.replace(QLatin1String(" ("), QLatin1String(", "));
    // A ')' is dropped because its opening " (" has already become a comma. A '(' without a space
    // before it stays.
    text.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char(')'));
    text.replace(spaces, QStringLiteral(" "));
    // trimmed() removes the leading blank that hints begin with, and any trailing one.
    return text.trimmed();
}

void DescribeByHints(QWidget *window)
{
    // findChildren searches recursively, and the window is added in front of its children. Widgets
    // without a tip keep their current description.
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : widgets)
        if (!widget->statusTip().isEmpty())
            widget->setAccessibleDescription(DescriptionFromHint(widget->statusTip()));
}

} // namespace platform
