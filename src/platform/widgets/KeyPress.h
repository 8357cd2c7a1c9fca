#pragma once
// The KeyPress of the program's text boxes: before a box acts on a key that types a
// character, its handler sees the character and may change it or swallow it.

#include "platform/KeyCodes.h"

#include <QKeyEvent>
#include <optional>

namespace platform {

// Offers the character the key types to the box's handler (`raise`). True when the handler
// took the key: it swallowed it (0), or changed the character, which `type` has then typed
// in its place with the key's modifiers less `dropped`. False: the box acts on the key as it
// came.
template <typename Raise, typename Type>
bool OfferKeyPress(QKeyEvent& event, Raise&& raise, Type&& type, Qt::KeyboardModifiers dropped = {})
{
    const std::optional<qint16> ch = TypedKeyAscii(event.text(), event.modifiers());
    if (!ch)
        return false;
    qint16 keyAscii = *ch;
    raise(keyAscii);
    if (keyAscii == *ch)
        return false;
    if (keyAscii == 0) {
        event.accept();
        return true;
    }
    QKeyEvent typed(event.type(), event.key(), event.modifiers() & ~dropped, QString(QChar(char16_t(keyAscii))),
                    event.isAutoRepeat(), event.count());
    type(&typed);
    event.setAccepted(typed.isAccepted());
    return true;
}

} // namespace platform
