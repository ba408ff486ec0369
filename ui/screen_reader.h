// What the windows tell a screen reader beyond what Qt derives from them:
// names of controls that have no label of their own, text alternatives of
// pictures, and children read in the order in which they stand on screen.
#pragma once

class QDateEdit;
class QLabel;
class QString;
class QWidget;

namespace ui {

/// The children of `container` (and, within them, of plain frames, group
/// boxes and panels) are read from top to bottom and, on one line, from left
/// to right. Only their stacking order changes; none of them overlap.
void ReadInVisualOrder(QWidget *container);

/// `picture` is read as `text`, a short description of what it shows.
void SetTextAlternative(QLabel *picture, const QString &text);

/// The date picker, its text field and the parts of its drop-down calendar
/// get Slovak names; the text field also the picker's description. Its
/// accessible value changes with its date.
void NameDatePicker(QDateEdit *picker, const QString &name);

} // namespace ui
