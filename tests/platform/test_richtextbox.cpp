/*
 * Exercises RichTextBox, an editor widget whose positions, text and line ends follow CRLF rules:
 * every line end reads as two characters, pasted or loaded line ends become CRLF, and the Change
 * signal fires once per change of text and never for formatting. Other tests cover formatting the
 * selection or the next typed text, moving coloured text through TextRTF, Find, locking, and key
 * signals whose handlers may rewrite or swallow keys. They also cover keys queued by SendKeys
 * until DoEvents, loading and saving files with their encoding and errors, and keeping the caret
 * and view when the text is formatted anew.
 */
#include "platform/widgets/RichTextBox.h"
#include "platform/widgets/SendKeys.h"
#include "platform/EventLoop.h"
#include "platform/gui/WinColour.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Colours in the WinRgb form that SelColor and BackColor take and return.
constexpr qint32 Blue = platform::WinRgb(0, 0, 255);
constexpr qint32 Green = platform::WinRgb(0, 128, 0);


// A shown, focused box, so that typed and simulated keys reach it.
struct FocusedBox
{
    RichTextBox box;
    FocusedBox()
    {
        box.resize(300, 200);
        box.show();
        box.activateWindow();
        box.setFocus();
        (void)QTest::qWaitForWindowActive(&box);
    }
};

} // namespace

// The text has 21 positions: 14 for "G01 X10.5 [CUT", 2 for the first CRLF, 3 for "G00" and 2 for
// the last CRLF.
TEST(RichTextBox, LineBreaksCountTwoInEveryPosition)
{
    RichTextBox b;
    b.SetText("G01 X10.5 [CUT\r\nG00\r\n");
    EXPECT_EQ(b.Text(), "G01 X10.5 [CUT\r\nG00\r\n");
    EXPECT_EQ(b.TextLength(), 21);

    struct Case { int start, length; const char* selected; int readStart, readLength; };
    // Select clamps and widens. A start in the middle of a break takes the whole break, so 15,1
    // reads back as 14,2. A range past the end collapses to 21,0, and a start of -3 becomes 0
    // while keeping the length of 3.
    const Case cases[] = {
        {16, 3, "G00", 16, 3},
        {10, 4, "[CUT", 10, 4},
        {13, 4, "T\r\nG", 13, 4},     // across a break
        {14, 2, "\r\n", 14, 2},       // the break itself
        {15, 1, "\r\n", 14, 2},       // the LF alone takes the whole break
        {19, 2, "\r\n", 19, 2},       // the last break
        {21, 0, "", 21, 0},           // the end
        {30, 5, "", 21, 0},           // beyond the end: clamped
        {-3, 3, "G01", 0, 3},
    };
    for (const Case& c : cases) {
        b.Select(c.start, c.length);
        EXPECT_EQ(b.SelText(), QString::fromLatin1(c.selected)) << c.start << "," << c.length;
        EXPECT_EQ(b.SelStart(), c.readStart) << c.start;
        EXPECT_EQ(b.SelLength(), c.readLength) << c.start;
    }

    // SelStart drops the selection, SelLength extends from it.
    b.SetSelStart(4);
    EXPECT_EQ(b.SelLength(), 0);
    b.SetSelLength(5);
    // From 4, a length of 5 covers "X10.5".
    EXPECT_EQ(b.SelText(), "X10.5");
}

TEST(RichTextBox, EveryLineEndBecomesCrLf)
{
    // Each LF, CR or CRLF becomes one CRLF, and LF followed by CR is two line ends, not one.
    const struct { const char* in; const char* out; } cases[] = {
        {"a\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"a\r\n\r\nb\n", "a\r\n\r\nb\r\n"},
        {"a\n\rb", "a\r\n\r\nb"},
        {"", ""},
    };
    RichTextBox b;
    for (const auto& c : cases) {
        b.SetText(QString::fromLatin1(c.in));
        EXPECT_EQ(b.Text(), QString::fromLatin1(c.out)) << c.in;
    }
    // Pasted text too.
    struct PasteBox : RichTextBox { using RichTextBox::insertFromMimeData; } p;
    p.SetText("X1");
    p.SetSelStart(2);
    QMimeData mime;
    // A Unicode line separator also becomes CRLF.
    mime.setText(QString("\nZ2\rZ3") + QChar::LineSeparator + "Z4");
    p.insertFromMimeData(&mime);
    EXPECT_EQ(p.Text(), "X1\r\nZ2\r\nZ3\r\nZ4");
}

TEST(RichTextBox, ChangeIsRaisedOncePerTextChangeAndNeverForFormatting)
{
    RichTextBox b;
    QSignalSpy change(&b, &RichTextBox::Change);

    b.SetText("G1 X5\r\nG0 Z1");
    EXPECT_EQ(change.count(), 1);
    b.SetText("G1 X5\r\nG0 Z1"); // the same text again still counts as set
    EXPECT_EQ(change.count(), 2);

    b.Select(0, 8);
    b.SetSelColor(Blue);
    b.SetSelBold(true);
    b.SetSelFontName("Courier New");
    b.SetSelFontSize(14);
    b.SetSelStart(3);
    b.SetSelColor(Green); // insertion format only
    EXPECT_EQ(change.count(), 2);

    b.Select(3, 2);
    // Select(3, 2) covers "X5" in "G1 X5", so replacing it with " X6" leaves two spaces.
    b.SetSelText(" X6");
    EXPECT_EQ(change.count(), 3);
    EXPECT_EQ(b.Text(), "G1  X6\r\nG0 Z1");

    RichTextBox other;
    other.SetText("N10");
    b.SetTextRTF(other.TextRTF());
    EXPECT_EQ(change.count(), 4);
    // Even an empty RichText counts as a change, and it leaves the text empty.
    b.SetTextRTF(RichText{});
    EXPECT_EQ(change.count(), 5);
    EXPECT_EQ(b.Text(), "");
}

TEST(RichTextBox, FormatAppliesToTheSelectionOrToWhatIsTypedNext)
{
    FocusedBox f;
    RichTextBox& b = f.box;
    b.SetText("G01 X10");
    b.Select(4, 3);
    b.SetSelColor(Blue);
    b.SetSelBold(true);
    b.SetSelFontName("Courier New");
    b.SetSelFontSize(13);

    b.Select(4, 1);
    EXPECT_EQ(b.SelColor(), Blue);
    EXPECT_TRUE(b.SelBold());
    EXPECT_EQ(b.SelFontName(), "Courier New");
    EXPECT_EQ(b.SelFontSize(), 13.0);
    b.Select(3, 1);
    EXPECT_NE(b.SelColor(), Blue);
    EXPECT_FALSE(b.SelBold());

    // Empty selection: the next typed character takes the format.
    b.SetSelStart(3);
    b.SetSelColor(Green);
    QTest::keyClicks(&b, "Z");
    EXPECT_EQ(b.Text(), "G01Z X10");
    // Z went in at position 3 and took the insertion format, Green, while the character before it
    // keeps its own colour.
    b.Select(3, 1);
    EXPECT_EQ(b.SelColor(), Green);
    b.Select(2, 1);
    EXPECT_NE(b.SelColor(), Green);
}

TEST(RichTextBox, ColouredTextMovesToAnotherBoxInOneAssignment)
{
    RichTextBox buffer;
    buffer.SetText("G1 [A\r\nX2");
    // Positions in "G1 [A\r\nX2": 3 and 4 are "[A", 5 and 6 are the break, and 7 is "X".
    buffer.Select(3, 2);
    buffer.SetSelColor(Green);
    buffer.Select(7, 1);
    buffer.SetSelColor(Blue);

    RichTextBox editor;
    editor.SetText("old text that is longer");
    editor.SetSelStart(5);
    QSignalSpy change(&editor, &RichTextBox::Change);
    QStringList seen;
    // The handler reads Text() during Change, so the new text must already be in place when the
    // signal fires.
    QObject::connect(&editor, &RichTextBox::Change, [&] { seen << editor.Text(); });
    // One SetTextRTF call brings the text and its colours over together and must raise Change only
    // once.
    editor.SetTextRTF(buffer.TextRTF());

    EXPECT_EQ(change.count(), 1);
    EXPECT_EQ(seen, QStringList{"G1 [A\r\nX2"}); // the handler sees the new text
    EXPECT_EQ(editor.Text(), "G1 [A\r\nX2");
    editor.Select(3, 1);
    EXPECT_EQ(editor.SelColor(), Green);
    editor.Select(4, 1);
    EXPECT_EQ(editor.SelColor(), Green);
    editor.Select(7, 1);
    EXPECT_EQ(editor.SelColor(), Blue);
    editor.Select(8, 1);
    EXPECT_NE(editor.SelColor(), Blue);
    // Undo cannot bring back the replaced document.
    EXPECT_FALSE(editor.document()->isUndoAvailable());
}

// The caret keeps its position when the new text is long enough, so 9 stays 9; against the 2
// characters of "G1" it clamps to 2.
TEST(RichTextBox, CaretStaysWhereItWasWhenTheContentIsReplaced)
{
    RichTextBox b;
    b.SetText("G1 X1\r\nG1 X2");
    b.SetSelStart(9);
    RichTextBox other;
    other.SetText("G1 X1\r\nG1 X3");
    b.SetTextRTF(other.TextRTF());
    EXPECT_EQ(b.SelStart(), 9);
    other.SetText("G1");
    b.SetTextRTF(other.TextRTF());
    EXPECT_EQ(b.SelStart(), 2);
}

TEST(RichTextBox, FindCountsBreaksAsTwoAndSelectsWhatItFound)
{
    RichTextBox b;
    b.SetText("G0 X1\r\n[billet X20 Z40\r\n[BILLET");
    // In this text the lower-case line starts at 7 and the capital one at 24. Searching from 8 to
    // 30 fails because the match at 24 would run to 31, past the range's end. An end of -1
    // searches to the end of the text, and an empty search finds nothing.
    const struct { const char* what; int start, end; bool matchCase; int found; } cases[] = {
        {"[BILLET", 0, -1, false, 7},
        {"[BILLET", 0, -1, true, 24},
        {"[BILLET", 8, -1, false, 24},
        {"[BILLET", 0, 20, false, 7},
        {"[BILLET", 8, 30, false, -1}, // would end beyond the range
        {"M30", 0, -1, false, -1},
        {"", 0, -1, false, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(b.Find(c.what, c.start, c.end, c.matchCase), c.found) << c.what << " " << c.start;
    // A hit is also selected: X20 starts at 15, eight past its line's start at 7.
    EXPECT_EQ(b.Find("X20"), 15);
    EXPECT_EQ(b.SelStart(), 15);
    EXPECT_EQ(b.SelText(), "X20");
}

TEST(RichTextBox, LockedTakesNoTypingButCodeStillSetsIt)
{
    FocusedBox f;
    RichTextBox& b = f.box;
    b.SetText("G1");
    // Typing is refused while locked, yet SetText and Select still act; once unlocked, typing
    // resumes at the caret.
    b.SetLocked(true);
    b.SetSelStart(2);
    QTest::keyClicks(&b, "X5");
    EXPECT_EQ(b.Text(), "G1");
    b.SetText("G0");
    b.Select(0, 1);
    EXPECT_EQ(b.SelText(), "G");
    b.SetLocked(false);
    b.SetSelStart(2);
    QTest::keyClicks(&b, "X5");
    EXPECT_EQ(b.Text(), "G0X5");
}

TEST(RichTextBox, BackColorIsTheBackground)
{
    RichTextBox b;
    b.SetBackColor(platform::WinRgb(10, 20, 30));
    EXPECT_EQ(b.BackColor(), platform::WinRgb(10, 20, 30));
    // BackColor is the palette's Base role, the colour behind the text.
    EXPECT_EQ(b.palette().color(QPalette::Base), QColor(10, 20, 30));
}

TEST(RichTextBox, KeyHandlersCanChangeOrSwallowKeys)
{
    FocusedBox f;
    RichTextBox& b = f.box;
    std::vector<std::pair<int, int>> downs, ups;
    // KeyDown passes the code by reference; setting it to 0 swallows the key, as here for Enter
    // (13).
    QObject::connect(&b, &RichTextBox::KeyDown, [&](qint16& code, qint16 shift) {
        downs.emplace_back(code, shift);
        if (code == 13)
            code = 0;
    });
    QObject::connect(&b, &RichTextBox::KeyUp, [&](qint16 code, qint16 shift) { ups.emplace_back(code, shift); });
    // KeyPress gets the typed character by reference. Lower-case letters 97 to 122 are moved down
    // 32 to capitals, and '#' becomes 0, which drops it.
    QObject::connect(&b, &RichTextBox::KeyPress, [&](qint16& ascii) {
        if (ascii >= 97 && ascii <= 122)
            ascii = qint16(ascii - 32);
        if (ascii == '#')
            ascii = 0;
    });

    QTest::keyClicks(&b, "g1#x");
    QTest::keyClick(&b, Qt::Key_Return);
    EXPECT_EQ(b.Text(), "G1X"); // lowered letters typed as capitals, # and Enter swallowed
    // There are five KeyDowns, for g, 1, #, x and Return, because swallowing a character in
    // KeyPress does not stop KeyDown. The g key reports 71 with no shift.
    ASSERT_EQ(downs.size(), 5u);
    EXPECT_EQ(downs[0], std::make_pair(71, 0));
    EXPECT_EQ(downs[4], std::make_pair(13, 0));
    ASSERT_EQ(ups.size(), 5u);
    EXPECT_EQ(ups[4], std::make_pair(13, 0));

    ups.clear();
    QTest::keyClick(&b, Qt::Key_BraceLeft, Qt::ShiftModifier);
    // Shift with BraceLeft reports the key under it, 219, with shift state 1, and still types '{'.
    EXPECT_NE(std::find(ups.begin(), ups.end(), std::make_pair(219, 1)), ups.end());
    EXPECT_EQ(b.Text(), "G1X{");
}

TEST(RichTextBox, ShiftEnterIsAnOrdinaryLineBreak)
{
    FocusedBox f;
    f.box.SetText("G1");
    f.box.SetSelStart(2);
    // Shift+Return inserts the same CRLF as Return.
    QTest::keyClick(&f.box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&f.box, "X");
    EXPECT_EQ(f.box.Text(), "G1\r\nX");
}

TEST(RichTextBox, RightArrowDropsASelectionAtItsEnd)
{
    FocusedBox f;
    RichTextBox& b = f.box;
    b.SetText("[BILLET X");
    b.Select(1, 6);
    // Right collapses the selection to its end (1 + 6 = 7), and Left collapses it to its start.
    QTest::keyClick(&b, Qt::Key_Right);
    EXPECT_EQ(b.SelStart(), 7);
    EXPECT_EQ(b.SelLength(), 0);
    b.Select(1, 6);
    QTest::keyClick(&b, Qt::Key_Left);
    EXPECT_EQ(b.SelStart(), 1);
    EXPECT_EQ(b.SelLength(), 0);
}

TEST(RichTextBox, SimulatedKeysAreTypedAtTheNextDoEvents)
{
    FocusedBox f;
    RichTextBox& b = f.box;
    ASSERT_EQ(QApplication::focusWidget(), &b);
    std::vector<int> downs;
    QObject::connect(&b, &RichTextBox::KeyDown, [&](qint16& code, qint16) { downs.push_back(code); });
    b.SetText("[X");
    b.Select(1, 1);
    // SendKeys goes to the focus widget and only queues; nothing is typed until DoEvents.
    platform::SendKeys("{RIGHT} BILLET");
    EXPECT_EQ(b.Text(), "[X"); // queued only
    platform::DoEvents();
    EXPECT_EQ(b.Text(), "[X BILLET");
    // KeyDown codes: 39 for {RIGHT}, 32 for the space, then the letters' capital codes, with B as
    // 66 and so on.
    EXPECT_EQ(downs, (std::vector<int>{39, 32, 66, 73, 76, 76, 69, 84}));

    RichTextBox other; // not focused, addressed directly
    // A target widget given as the second argument receives the keys whether or not it has focus.
    platform::SendKeys("ab", &other);
    platform::DoEvents();
    EXPECT_EQ(other.Text(), "ab");
}

// ---- files ----

TEST(RichTextBoxFiles, LoadReadsEveryLineEndAndEncoding)
{
    QTemporaryDir dir;
    // Lines ending in CR, LF or both are all read as CRLF, and a UTF-8 BOM is dropped. Bytes that
    // are not valid UTF-8 are read as Windows-1252, so 0x80 becomes the euro sign and 0x96 an en
    // dash, even when the odd byte is the file's last.
    const struct { const char* name; QByteArray bytes; QString text; } cases[] = {
        {"crlf", "G1 X1\r\nG0\r\n", "G1 X1\r\nG0\r\n"},
        {"lf", "G1 X1\nG0\n", "G1 X1\r\nG0\r\n"},
        {"cr", "G1 X1\rG0", "G1 X1\r\nG0"},
        {"mixed", "a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd"},
        {"utf8", "[caf\xc3\xa9", QString::fromUtf8("[caf\xc3\xa9")},
        {"bom", "\xef\xbb\xbfG1", "G1"},
        {"cp1252", "[caf\xe9 \x80 \x96", QString::fromUtf8("[caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x93")},
        {"cp1252 last", "[caf\xe9", QString::fromUtf8("[caf\xc3\xa9")},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        WriteFileBytes(path, c.bytes);
        RichTextBox b;
        QString error;
        ASSERT_TRUE(b.LoadFile(path, &error)) << c.name << error.toStdString();
        EXPECT_EQ(b.Text(), c.text) << c.name;
        // A successful load records the path as FileName.
        EXPECT_EQ(b.FileName(), path);
    }
}

TEST(RichTextBoxFiles, SaveWritesExactlyTheTextAndReadsBackTheSame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("part.cnc");
    RichTextBox b;
    b.SetText(QString::fromUtf8("[BILLET X20 Z40\r\nG0 X0 Z0 [\xc3\xa9\r\nM30"));
    QString error;
    ASSERT_TRUE(b.SaveFile(path, &error)) << error.toStdString();
    // The file gets the text's bytes exactly: UTF-8 with CRLF, and no BOM added.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[BILLET X20 Z40\r\nG0 X0 Z0 [\xc3\xa9\r\nM30"));

    RichTextBox again;
    ASSERT_TRUE(again.LoadFile(path));
    EXPECT_EQ(again.Text(), b.Text());
}

TEST(RichTextBoxFiles, AFailedLoadLeavesTheBoxAsItWas)
{
    QTemporaryDir dir;
    RichTextBox b;
    b.SetText("G1");
    QSignalSpy change(&b, &RichTextBox::Change);
    QString error;
    // A missing file and a folder both fail. The error names the file, and the text, FileName and
    // Change count stay as they were.
    EXPECT_FALSE(b.LoadFile(dir.filePath("missing.cnc"), &error));
    EXPECT_TRUE(error.contains("missing.cnc")) << error.toStdString();
    EXPECT_FALSE(b.LoadFile(dir.path(), &error)); // a folder
    EXPECT_EQ(b.Text(), "G1");
    EXPECT_EQ(b.FileName(), "");
    EXPECT_EQ(change.count(), 0);
}

TEST(RichTextBoxFiles, ASaveWithNowhereToWriteFails)
{
    QTemporaryDir dir;
    RichTextBox b;
    b.SetText("new");
    QString error;

    // Nowhere to write: a folder that does not exist, a path under a file.
    EXPECT_FALSE(b.SaveFile(dir.filePath("nofolder/a.cnc"), &error));
    EXPECT_FALSE(error.isEmpty());
    WriteFileBytes(dir.filePath("plain"), "x");
    // A path under a regular file cannot be created, and the file itself is left untouched.
    EXPECT_FALSE(b.SaveFile(dir.filePath("plain/a.cnc"), &error));
    EXPECT_EQ(ReadFileBytes(dir.filePath("plain")), "x");
}

TEST(RichTextBoxFiles, SavesBackInTheEncodingItWasReadIn)
{
    QTemporaryDir dir;
    // Each file saved back, in place or under another name, must give the very bytes it was read
    // from, BOM included.
    const struct { const char* name; QByteArray bytes; } cases[] = {
        {"cp1252", "[caf\xe9 \x80 \x96\r\nM30"},
        {"utf8", "[caf\xc3\xa9\r\nM30"},
        {"bom", "\xef\xbb\xbf[BILLET X20 Z40\r\nM30"},
        {"ascii", "[BILLET X20 Z40\r\nM30"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        WriteFileBytes(path, c.bytes);
        RichTextBox b;
        ASSERT_TRUE(b.LoadFile(path)) << c.name;
        QString error;
        ASSERT_TRUE(b.SaveFile(path, &error)) << c.name << error.toStdString();
        EXPECT_EQ(ReadFileBytes(path), c.bytes) << c.name;
        // Under another name too, and from another box that carries the encoding over.
        RichTextBox other;
        other.SetText(b.Text());
        // SetEncoding lets a new box write in the encoding another box read.
        other.SetEncoding(b.Encoding());
        ASSERT_TRUE(other.SaveFile(path + ".as", &error)) << c.name;
        EXPECT_EQ(ReadFileBytes(path + ".as"), c.bytes) << c.name;
    }
}

TEST(RichTextBoxFiles, ACharacterTheEncodingCannotHoldKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.cnc");
    WriteFileBytes(path, "[caf\xe9\r\nM30");
    RichTextBox b;
    ASSERT_TRUE(b.LoadFile(path));
    ASSERT_EQ(b.Encoding(), RichTextBox::FileEncoding::Windows1252);
    b.SetText(b.Text() + QString::fromUtf8("\r\n[\xce\xa9")); // a Greek capital omega
    QString error;
    // The error must name the file, the character in quotes, its line and the encoding, while the
    // old bytes stay as they were.
    EXPECT_FALSE(b.SaveFile(path, &error));
    EXPECT_TRUE(error.contains("old.cnc")) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8("\"\xce\xa9\""))) << error.toStdString();
    EXPECT_TRUE(error.contains("line 3")) << error.toStdString();
    EXPECT_TRUE(error.contains("Windows-1252")) << error.toStdString();
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[caf\xe9\r\nM30"));
}

TEST(RichTextBoxFiles, WhatCannotBeAProgramIsRefusedWithItsReason)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = dir.filePath("huge.cnc");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(RichTextBox::MaxFileBytes + 1)); // sparse: no disk space taken
    }
    // Each refusal must name the path and its reason. /dev/zero and a FIFO are not regular files,
    // a file one byte past MaxFileBytes is too large, and a folder is a folder.
    const struct { QString path; const char* reason; } cases[] = {
        {"/dev/zero", "not a regular file"},
        {fifo, "not a regular file"},
        {huge, "larger than 16 MB"},
        {dir.path(), "folder"},
    };
    for (const auto& c : cases) {
        RichTextBox b;
        b.SetText("G1");
        QString error;
        EXPECT_FALSE(b.LoadFile(c.path, &error)) << c.path.toStdString();
        EXPECT_TRUE(error.contains(c.path)) << error.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        EXPECT_EQ(b.Text(), "G1");
    }
}

// A write that the system refuses half way (here past a file-size limit, as a full disk
// would) reports the system's reason and leaves the old file whole.
TEST(RichTextBoxFiles, AWriteTheSystemRefusesReportsItsReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("part.cnc");
    WriteFileBytes(path, "old");
    RichTextBox b;
    // 64 KiB of text against a 4096-byte file-size limit, so the write fails part way.
    b.SetText(QString(64 * 1024, QLatin1Char('G')));
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Ignoring SIGXFSZ turns an oversized write from a killed process into a write that fails with
    // EFBIG.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool saved = b.SaveFile(path, &error);
    // The limit and the signal are restored before any check, so a failed expectation cannot leave
    // them in place for later tests.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << error.toStdString();
    EXPECT_FALSE(error.contains("Unknown error")) << error.toStdString();
    EXPECT_EQ(ReadFileBytes(path), "old");
}

// A long text formatted anew (the editor recoloured after the options changed) keeps the view
// where it was, although the lines below the view are laid out only afterwards: whether the
// view follows the caret or was scrolled away from it.
TEST(RichTextBox, ALongTextFormattedAnewKeepsTheCaretAndTheView)
{
    // Long comments first, so that the length of the lines not laid out yet is underestimated.
    QStringList lines;
    for (int i = 0; i < 3000; ++i)
        lines << (i < 100 ? QString("[A LONG COMMENT ").repeated(12)
                          : QString("N%1 G01 X%2 Z-%3").arg(i * 10).arg(i % 40).arg(i % 60));
    lines << QString("G01 X1 ").repeated(60); // the widest line, last
    const QString text = lines.join("\r\n");
    const auto formatted = [&](Qt::GlobalColor colour) {
        QTextCharFormat f;
        f.setForeground(QColor(colour));
        return std::vector<QTextCharFormat>{f};
    };
    // One run spanning the whole text's length.
    const std::vector<FormattedRun> runs{{int(text.size()), 0}};
    const struct { const char* name; int caretLine; int viewLine; bool scrolledRight; } cases[] = {
        {"view at the caret", 2500, -1, false},
        {"view above the caret", 2500, 1500, false},
        {"view below the caret", 100, 2800, false},
        {"view below the caret, scrolled right", 100, 2800, true},
    };
    for (const auto& c : cases) {
        RichTextBox box;
        box.setLineWrapMode(QTextEdit::NoWrap);
        box.resize(300, 200);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        box.SetFormattedText(text, formatted(Qt::blue), runs);
        // Waits until the last line has been laid out; without wrapping it has one line, so the
        // whole document's height is known before any position is taken.
        QTRY_COMPARE(box.document()->lastBlock().layout()->lineCount(), 1);
        box.Select(int(text.indexOf(lines[c.caretLine])), 0);
        // A view line of -1 leaves the view where selecting the caret put it; otherwise the view
        // scrolls so that line is at the top.
        if (c.viewLine >= 0) {
            const QTextBlock line = box.document()->findBlockByNumber(c.viewLine);
            box.verticalScrollBar()->setValue(int(box.document()->documentLayout()->blockBoundingRect(line).top()));
        }
        if (c.scrolledRight)
            box.horizontalScrollBar()->setValue(box.horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        const int caret = box.SelStart();
        const int view = box.verticalScrollBar()->value();
        const int across = box.horizontalScrollBar()->value();
        // The view must be scrolled away from the top, or keeping it would prove nothing.
        ASSERT_GT(view, 0) << c.name;

        // Reformatting in red must keep the caret and both scroll positions, and it must take
        // effect: the first character reads back as red.
        box.SetFormattedText(text, formatted(Qt::red), runs);
        EXPECT_EQ(box.SelStart(), caret) << c.name;
        EXPECT_EQ(box.verticalScrollBar()->value(), view) << c.name;
        EXPECT_EQ(box.horizontalScrollBar()->value(), across) << c.name;
        box.Select(0, 1);
        EXPECT_EQ(box.SelColor(), platform::WinRgb(255, 0, 0)) << c.name;
    }
}
