// What a screen reader needs beyond Qt's defaults: roles that Qt guesses
// wrongly for some widgets, a read-only text browser as a document, and the
// accessible description taken from a control's hint.
#pragma once

#include <QAccessible>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace platform {

/// `widget` answers with `role` to assistive technology from now on. A
/// QTextEdit given QAccessible::Document is a read-only document: its whole
/// text, the caret and the selection (the link that Tab has reached) can be
/// read. Any interface that Qt made for the widget earlier is dropped.
void SetAccessibleRole(QWidget *widget, QAccessible::Role role);

/// From now on Qt sends no event when `label`'s text changes; whoever
/// changes it sends QAccessible::NameChanged through SendAccessibleEvent(),
/// e.g. to announce several lines in their reading order. Its accessible
/// name stays its text.
void SilenceTextChanges(QLabel *label);

/// `box` gives assistive technology its whole text as one run of text
/// attributes (Qt 6.4 gives each offset an empty run, and a screen reader
/// then reads the text short of its last characters).
void ReadWholeText(QLineEdit *box);

/// Sends `event` to assistive technology (QAccessible::updateAccessibility,
/// which drops it while no screen reader listens) and to the observer.
void SendAccessibleEvent(QAccessibleEvent *event);

/// What a test sees of SendAccessibleEvent(); returns the previous observer.
using AccessibleEventObserver = void (*)(QAccessibleEvent *event);
AccessibleEventObserver SetAccessibleEventObserver(AccessibleEventObserver observer);

/// The accessible description of a control with the hint `statusTip`,
/// the hint written for the ear: no leading blank, no brackets, a range
/// with "až" and other dashes as commas (" Vložte šírku [v rozsahu 35.0 -
/// 60.0,  v desatinnej podobe]" reads "Vložte šírku v rozsahu 35.0 až 60.0,
/// v desatinnej podobe").
QString DescriptionFromHint(const QString &statusTip);

/// Every widget of `window` (the window included) that has a hint gets it as
/// its accessible description.
void DescribeByHints(QWidget *window);

} // namespace platform
