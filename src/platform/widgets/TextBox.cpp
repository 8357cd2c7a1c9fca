/*
 * Passes this line edit's keys through the shared key-offer step. QLineEdit handles a press itself
 * only when OfferKeyPress returns false, and each non-repeated release is reported through KeyUp
 * before the base handling.
 */
#include "platform/widgets/TextBox.h"

#include "platform/KeyCodes.h"
#include "platform/widgets/KeyPress.h"

#include <QKeyEvent>

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (!platform::OfferKeyPress(
            *event, [this](qint16& keyAscii) { emit KeyPress(keyAscii); },
            [this](QKeyEvent* typed) { QLineEdit::keyPressEvent(typed); }))
        QLineEdit::keyPressEvent(event);
}

void TextBox::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        emit KeyUp(platform::EditorKeyCode(event->key(), event->modifiers()), platform::ShiftState(event->modifiers()));
    QLineEdit::keyReleaseEvent(event);
}
