/*
 * Checks the functions that turn a Qt key and its modifiers into the numeric codes each window's
 * handlers receive: EditorKeyCode, MainWindowKeyCode (which takes no modifiers), View3DKeyCode,
 * ShiftState and TypedKeyAscii. Each test walks a table of inputs with their expected results, and
 * a code of 0 means the window ignores the key. Failure messages print the key in hex and the
 * modifiers as an integer, so the failing row can be found.
 */
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

using namespace platform;

// Each window sees its own set of keys, and the sets differ on purpose: a key the editor
// knows may mean nothing to the main window, and the 3D window reads the keypad with NumLock
// off as digits where the editor reads it as the arrows and the like.
TEST(KeyCodes, EachWindowGetsItsOwnCodes)
{
    const auto pad = Qt::KeypadModifier;
    const auto shift = Qt::ShiftModifier;
    // One row per key, with the expected code from each of the three functions. Keypad 5 shows the
    // split: 101 for the editor and the 3D window, but 53, the plain digit's code, for the main
    // window.
    struct Case
    {
        int key;
        Qt::KeyboardModifiers mods;
        int editor, mainWindow, view3d;
    } cases[] = {
        {Qt::Key_A, {}, 65, 65, 0},
        {Qt::Key_X, shift, 88, 88, 88},
        {Qt::Key_7, {}, 55, 55, 0},
        {Qt::Key_5, pad, 101, 53, 101},
        {Qt::Key_0, pad, 96, 48, 96},
        {Qt::Key_Insert, pad, 45, 0, 96},
        {Qt::Key_End, pad, 35, 0, 97},
        {Qt::Key_Clear, pad, 0, 0, 101},
        {Qt::Key_PageUp, pad, 33, 0, 105},
        {Qt::Key_Up, {}, 38, 0, 0},
        {Qt::Key_Plus, {}, 187, 0, 0},
        {Qt::Key_Minus, {}, 189, 0, 0},
        {Qt::Key_Plus, pad, 107, 0, 107},
        {Qt::Key_Minus, pad, 109, 0, 109},
        {Qt::Key_Asterisk, pad, 106, 0, 0},
        {Qt::Key_Period, pad, 110, 0, 0},
        {Qt::Key_Exclam, shift, 49, 0, 0},
        {Qt::Key_BracketLeft, {}, 219, 0, 0},
        {Qt::Key_Enter, pad, 13, 0, 0},
        {Qt::Key_Escape, {}, 27, 0, 27},
        {Qt::Key_F2, {}, 113, 113, 0},
        {Qt::Key_F5, {}, 116, 116, 116},
        {Qt::Key_F6, pad, 117, 117, 117},
        {Qt::Key_F24, {}, 135, 135, 0},
        {Qt::Key_Eacute, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditorKeyCode(c.key, c.mods), c.editor) << std::hex << c.key << " " << int(c.mods);
        // MainWindowKeyCode is called without modifiers, so the keypad flag cannot change its
        // result: keypad 0 gives 48 here, as the top-row 0 would.
        EXPECT_EQ(MainWindowKeyCode(c.key), c.mainWindow) << std::hex << c.key << " " << int(c.mods);
        EXPECT_EQ(View3DKeyCode(c.key, c.mods), c.view3d) << std::hex << c.key << " " << int(c.mods);
    }
}

// The editor's keys as the US layout names them, whatever character the key types.
TEST(KeyCodes, TheEditorNamesTheKeyNotTheCharacter)
{
    // Shifted keys report the key under them. Shift with BraceLeft gives 219, like BracketLeft,
    // and Shift with Exclam gives 49, the code of the 1 key. Eacute, with no such key, gives 0.
    const struct { Qt::Key key; Qt::KeyboardModifiers mods; int code; } cases[] = {
        {Qt::Key_A, Qt::NoModifier, 65},
        {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_BracketLeft, Qt::NoModifier, 219},
        {Qt::Key_BraceLeft, Qt::ShiftModifier, 219},
        {Qt::Key_0, Qt::NoModifier, 48},
        {Qt::Key_9, Qt::NoModifier, 57},
        {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_Exclam, Qt::ShiftModifier, 49},
        {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Space, Qt::NoModifier, 32},
        {Qt::Key_Right, Qt::NoModifier, 39},
        {Qt::Key_Minus, Qt::NoModifier, 189},
        {Qt::Key_Period, Qt::NoModifier, 190},
        {Qt::Key_Backspace, Qt::NoModifier, 8},
        {Qt::Key_F2, Qt::NoModifier, 113},
        {Qt::Key_Eacute, Qt::NoModifier, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditorKeyCode(c.key, c.mods), c.code) << std::hex << c.key << " " << int(c.mods);
}

TEST(KeyCodes, The3DWindowReadsTheKeypadWithNumLockOnOrOff)
{
    const auto pad = Qt::KeypadModifier;
    // Keypad digits map to 96 plus the digit, so 0 gives 96 and 9 gives 105. With NumLock off, Qt
    // reports Insert, End, Down and so on with the keypad modifier, and each maps to the digit on
    // its key: End to 97, Clear to 101.
    struct Case
    {
        int key;
        Qt::KeyboardModifiers mods;
        int code;
    } cases[] = {
        {Qt::Key_Escape, {}, 27},     {Qt::Key_X, {}, 88},          {Qt::Key_X, Qt::ShiftModifier, 88},
        {Qt::Key_F5, {}, 116},        {Qt::Key_F6, {}, 117},        {Qt::Key_0, pad, 96},
        {Qt::Key_5, pad, 101},        {Qt::Key_9, pad, 105},        {Qt::Key_Plus, pad, 107},
        {Qt::Key_Minus, pad, 109},    {Qt::Key_Insert, pad, 96},    {Qt::Key_End, pad, 97},
        {Qt::Key_Down, pad, 98},      {Qt::Key_PageDown, pad, 99},  {Qt::Key_Left, pad, 100},
        {Qt::Key_Clear, pad, 101},    {Qt::Key_Right, pad, 102},    {Qt::Key_Home, pad, 103},
        {Qt::Key_Up, pad, 104},       {Qt::Key_PageUp, pad, 105},
        // The same keys off the numpad do nothing.
        {Qt::Key_8, {}, 0},           {Qt::Key_Up, {}, 0},          {Qt::Key_Plus, {}, 0},
        {Qt::Key_Minus, {}, 0},       {Qt::Key_F12, {}, 0},         {Qt::Key_Y, {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(View3DKeyCode(c.key, c.mods), c.code) << std::hex << c.key << " " << int(c.mods);
}

TEST(KeyCodes, ShiftStateSumsShiftCtrlAndAlt)
{
    // Shift counts 1, Ctrl 2 and Alt 4, summed: Shift with Alt gives 5 and Ctrl with Alt gives 6.
    // The keypad and Meta modifiers add nothing, so Ctrl, keypad and Meta together give 2.
    const struct { Qt::KeyboardModifiers mods; int shift; } cases[] = {
        {Qt::NoModifier, 0},
        {Qt::ShiftModifier, 1},
        {Qt::ShiftModifier | Qt::AltModifier, 5},
        {Qt::ControlModifier | Qt::AltModifier, 6},
        {Qt::ControlModifier | Qt::KeypadModifier | Qt::MetaModifier, 2},
        {Qt::KeypadModifier, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShiftState(c.mods), c.shift) << int(c.mods);
}

TEST(KeyCodes, AKeyTypesOneCharacterWithoutCtrlAltOrMeta)
{
    // A character counts only when neither Ctrl, Alt nor Meta is held. Return, Escape, Backspace
    // and Tab pass, while Delete and other control characters do not. U+8000 is 32768, above the
    // largest qint16 of 32767, so it is refused while 0xE9 passes.
    const struct { const char16_t* text; Qt::KeyboardModifiers mods; int ascii; } cases[] = {
        {u"g", Qt::NoModifier, 'g'},
        {u"G", Qt::ShiftModifier, 'G'},
        {u"5", Qt::KeypadModifier, '5'},
        {u"\u00e9", Qt::NoModifier, 0xe9}, // an accented letter as it comes
        {u"\r", Qt::NoModifier, 13},
        {u"\x1b", Qt::NoModifier, 27},
        {u"\b", Qt::NoModifier, 8},
        {u"\t", Qt::NoModifier, 9},
        {u"v", Qt::ControlModifier, -1},
        {u"x", Qt::AltModifier, -1},
        {u"x", Qt::MetaModifier, -1},
        {u"\x7f", Qt::NoModifier, -1},  // Delete
        {u"\x01", Qt::NoModifier, -1},  // a control character
        {u"", Qt::NoModifier, -1},      // a key that types nothing (an arrow)
        {u"ab", Qt::NoModifier, -1},    // more than one character
        {u"\u8000", Qt::NoModifier, -1}, // beyond the 16-bit KeyAscii
    };
    for (const auto& c : cases) {
        // value_or(-1) folds "no character" into the table's -1, so one column covers both
        // outcomes.
        const std::optional<qint16> ascii = TypedKeyAscii(QString::fromUtf16(c.text), c.mods);
        EXPECT_EQ(ascii.value_or(-1), c.ascii) << QString::fromUtf16(c.text).toStdString() << " " << int(c.mods);
    }
}
