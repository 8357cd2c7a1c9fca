/*
 * Translates the toolkit's key numbers and modifiers into the program's key codes. There is one
 * translator per window, and each accepts a different set of keys. Small helpers test ranges of
 * key numbers and map whole ranges by offset: function keys onto F1 upward, and digits onto the
 * keypad digit codes. EditorKeyCode tries the keypad mapping first for keys from the keypad, then
 * letters, digits, function keys and a table of punctuation and control keys. TypedKeyAscii works
 * from the typed text rather than the key, and ShiftState packs the modifiers into a small sum.
 */
#include "platform/KeyCodes.h"

namespace platform {

namespace {

// The toolkit's numbers for 0 to 9 and A to Z are contiguous and equal their ASCII codes, so range
// tests are enough.
bool isDigitKey(int k) { return k >= Qt::Key_0 && k <= Qt::Key_9; }
bool isLetterKey(int k) { return k >= Qt::Key_A && k <= Qt::Key_Z; }
bool isFunctionKey(int k) { return k >= Qt::Key_F1 && k <= Qt::Key_F24; }

// The toolkit's letters and digits carry their codes' numbers.
qint16 letterOrDigitCode(int k) { return qint16(k); }
// Offset from F1 onto the F1 code: Qt::Key_F5 lies 4 past Qt::Key_F1, giving 112 + 4 = 116, which
// is F5.
qint16 functionKeyCode(int k) { return qint16(keycode::F1 + (k - Qt::Key_F1)); }
// A digit's offset from Qt::Key_0 is added to Numpad0, so "7" gives 96 + 7 = 103.
qint16 keypadDigitCode(int k) { return qint16(keycode::Numpad0 + (k - Qt::Key_0)); }

// Returns None for keys that have no keypad code, so that the caller falls through to the ordinary
// mapping.
qint16 editorKeypadCode(int k)
{
    if (isDigitKey(k))
        return keypadDigitCode(k);
    switch (k) {
    case Qt::Key_Asterisk: return keycode::NumpadMultiply;
    case Qt::Key_Plus: return keycode::NumpadAdd;
    case Qt::Key_Minus: return keycode::NumpadSubtract;
    case Qt::Key_Period:
    case Qt::Key_Comma: return keycode::NumpadDecimal;
    case Qt::Key_Slash: return keycode::NumpadDivide;
    default: return keycode::None;
    }
}

} // namespace

qint16 ShiftState(Qt::KeyboardModifiers m)
{
    // Each modifier adds its own bit, so Shift with Alt gives 1 | 4 = 5. Meta and the keypad flag
    // add nothing.
    return qint16((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                  (m & Qt::AltModifier ? 4 : 0));
}

qint16 EditorKeyCode(int k, Qt::KeyboardModifiers modifiers)
{
    // The keypad is checked first, so keypad "+" gives NumpadAdd rather than Plus. A keypad key
    // without a keypad code, such as Insert or Enter, goes on through the main mapping below.
    if (modifiers & Qt::KeypadModifier) {
        if (const qint16 code = editorKeypadCode(k))
            return code;
    }
    if (isLetterKey(k) || isDigitKey(k))
        return letterOrDigitCode(k);
    if (isFunctionKey(k))
        return functionKeyCode(k);
    using namespace keycode;
    switch (k) {
    // The shifted digits of the US layout report their digit key.
    case Qt::Key_ParenRight: return Digit0;
    case Qt::Key_Exclam: return Digit0 + 1;
    case Qt::Key_At: return Digit0 + 2;
    case Qt::Key_NumberSign: return Digit0 + 3;
    case Qt::Key_Dollar: return Digit0 + 4;
    case Qt::Key_Percent: return Digit0 + 5;
    case Qt::Key_AsciiCircum: return Digit0 + 6;
    case Qt::Key_Ampersand: return Digit0 + 7;
    // Only the main keyboard's Shift+8 reaches this case, because a keypad asterisk already
    // returned NumpadMultiply above.
    case Qt::Key_Asterisk: return Digit0 + 8;
    case Qt::Key_ParenLeft: return Digit9;
    case Qt::Key_Backspace: return Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Enter;
    case Qt::Key_Shift: return Shift;
    case Qt::Key_Control: return Control;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return Alt;
    case Qt::Key_Pause: return Pause;
    case Qt::Key_CapsLock: return CapsLock;
    case Qt::Key_Escape: return Escape;
    case Qt::Key_Space: return Space;
    case Qt::Key_PageUp: return PageUp;
    case Qt::Key_PageDown: return PageDown;
    case Qt::Key_End: return End;
    case Qt::Key_Home: return Home;
    case Qt::Key_Left: return Left;
    case Qt::Key_Up: return Up;
    case Qt::Key_Right: return Right;
    case Qt::Key_Down: return Down;
    case Qt::Key_Print: return PrintScreen;
    case Qt::Key_Insert: return Insert;
    case Qt::Key_Delete: return Delete;
    case Qt::Key_Menu: return Menu;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return Semicolon;
    case Qt::Key_Equal:
    // Shift with "=" types "+", and both report the same "=" key code, 187.
    case Qt::Key_Plus: return Plus;
    case Qt::Key_Comma:
    case Qt::Key_Less: return Comma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return Minus;
    case Qt::Key_Period:
    case Qt::Key_Greater: return Period;
    case Qt::Key_Slash:
    case Qt::Key_Question: return Slash;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return Backquote;
    // The key that types "[" (or "{" with Shift) is the "[" key, whatever the layout.
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return BracketLeft;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return Backslash;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return BracketRight;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return Quote;
    default: return None;
    }
}

std::optional<qint16> TypedKeyAscii(const QString& text, Qt::KeyboardModifiers modifiers)
{
    // Chords with Ctrl, Alt or Meta type nothing here. Text of zero characters, or of more than
    // one, also gives none.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) || text.size() != 1)
        return std::nullopt;
    const char16_t ch = text[0].unicode();
    // Control characters other than Backspace, Tab, CR and Esc are dropped, and so is DEL (127).
    // Code units from 0x8000 up are dropped as well, which keeps every returned value positive in
    // a qint16.
    if ((ch >= 32 && ch != 127 && ch < 0x8000) || ch == 8 || ch == 9 || ch == 13 || ch == 27)
        return qint16(ch);
    return std::nullopt;
}

qint16 MainWindowKeyCode(int k)
{
    // Keypad digits get the digit row's codes here, because the keypad flag is never looked at.
    if (isFunctionKey(k))
        return functionKeyCode(k);
    if (isDigitKey(k) || isLetterKey(k))
        return letterOrDigitCode(k);
    return keycode::None;
}

qint16 View3DKeyCode(int k, Qt::KeyboardModifiers modifiers)
{
    using namespace keycode;
    // These four keys count with any modifiers, whether they come from the keypad or not.
    switch (k) {
    case Qt::Key_Escape: return Escape;
    case Qt::Key_X: return X;
    case Qt::Key_F5: return F5;
    case Qt::Key_F6: return F6;
    default: break;
    }
    // Every other key counts only from the keypad, so the main keyboard's digits, "+" and "-" give
    // None.
    if (!(modifiers & Qt::KeypadModifier))
        return None;
    if (isDigitKey(k))
        return keypadDigitCode(k);
    // With NumLock off the digit keys arrive as the keys printed beneath them.
    switch (k) {
    case Qt::Key_Insert: return Numpad0;
    case Qt::Key_End: return Numpad0 + 1;
    case Qt::Key_Down: return Numpad0 + 2;
    case Qt::Key_PageDown: return Numpad0 + 3;
    case Qt::Key_Left: return Numpad0 + 4;
    // With NumLock off, keypad 5 arrives as Clear.
    case Qt::Key_Clear: return Numpad0 + 5;
    case Qt::Key_Right: return Numpad0 + 6;
    case Qt::Key_Home: return Numpad0 + 7;
    case Qt::Key_Up: return Numpad0 + 8;
    case Qt::Key_PageUp: return Numpad9;
    case Qt::Key_Plus: return NumpadAdd;
    case Qt::Key_Minus: return NumpadSubtract;
    default: return None;
    }
}

} // namespace platform
