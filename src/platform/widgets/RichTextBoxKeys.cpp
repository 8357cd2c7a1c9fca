// The box's keys as the program's handlers see them: Windows key codes and shift states,
// reported before the box acts on a key.
#include "platform/widgets/RichTextBox.h"

#include "platform/KeyCodes.h"
#include "platform/widgets/KeyPress.h"

#include <QKeyEvent>
#include <QTextCursor>

void RichTextBox::keyPressEvent(QKeyEvent* event)
{
    const qint16 shift = platform::ShiftState(event->modifiers());
    qint16 keyCode = platform::EditorKeyCode(event->key(), event->modifiers());
    if (keyCode != 0) {
        emit KeyDown(keyCode, shift);
        if (keyCode == 0) {
            event->accept();
            return;
        }
    }

    const int key = event->key();

    // Left and Right with a selection drop it at its start or end, as the program expects
    // of "{RIGHT}" after a selection.
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && shift == 0 && textCursor().hasSelection()) {
        QTextCursor c = textCursor();
        c.setPosition(key == Qt::Key_Right ? c.selectionEnd() : c.selectionStart());
        setTextCursor(c);
        event->accept();
        return;
    }

    // A line break is always a new line, never the toolkit's soft break.
    const Qt::KeyboardModifiers dropped = event->text() == u"\r" ? Qt::ShiftModifier : Qt::NoModifier;
    if (platform::OfferKeyPress(
            *event, [this](qint16& keyAscii) { emit KeyPress(keyAscii); },
            [this](QKeyEvent* typed) { QTextEdit::keyPressEvent(typed); }, dropped))
        return;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (event->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(event->type(), key, event->modifiers() & ~Qt::ShiftModifier, event->text(),
                        event->isAutoRepeat(), event->count());
        QTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextBox::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat()) {
        const qint16 keyCode = platform::EditorKeyCode(event->key(), event->modifiers());
        if (keyCode != 0)
            emit KeyUp(keyCode, platform::ShiftState(event->modifiers()));
    }
    QTextEdit::keyReleaseEvent(event);
}
