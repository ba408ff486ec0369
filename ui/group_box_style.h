// A group of radio buttons drawn and clicked as on the platform the windows
// were laid out for: the frame starts at the group box's top edge, its top
// line running through the middle of the caption, which is set into it;
// and a radio button takes a click anywhere in its area, not only on its
// circle and caption. (Fusion draws the caption above the frame, which then
// starts a line lower and touches the first button.)
#pragma once

class QGroupBox;

namespace ui {

/// Draws `box` with the frame and caption described above and makes each of
/// its radio buttons take a click anywhere in its rectangle. The box keeps
/// its geometry, font and children.
void UseClassicGroupBox(QGroupBox *box);

} // namespace ui
