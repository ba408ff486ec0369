// What the key handlers ask of a key press.
#pragma once

#include <QKeyEvent>

namespace platform {

/// The modifiers held with the key of `event`. The keypad flag is left out:
/// Enter or an arrow of the keypad is the same key as its twin in the main
/// block.
inline Qt::KeyboardModifiers HeldModifiers(const QKeyEvent *event) { return event->modifiers() & ~Qt::KeypadModifier; }

/// Whether `event` is `key` pressed without any modifier (HeldModifiers).
inline bool IsPlainKey(const QKeyEvent *event, int key)
{
    return event->key() == key && HeldModifiers(event) == Qt::NoModifier;
}

} // namespace platform
