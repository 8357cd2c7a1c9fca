// What a start refuses, through the real window: a syntax error, a missing or unreadable
// billet line, and the messages that quote them.
#include "RunFixture.h"
#include "ShownMessageBox.h"

#include <QMessageBox>

// The program's second block carries a Y word, and the check refuses it with a Syntax Error box
// before any of the run begins.
TEST_F(Run, ASyntaxErrorStartChangesNothing)
{
    Start("[BILLET X20 Z40\r\nG01 X10 Y5");
    // The command states and a copy of the simulation picture are taken before the click, so the
    // test can show that the refused start changed neither.
    const QString before = CommandStates();
    const QImage picture = window->graphics().SimDC().copy();
    MessageBoxRecorder box;
    window->mnuRunStart_Click();
    // Exactly one box is expected, so the check reports once and is not repeated.
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Syntax Error!"));
    EXPECT_EQ(CommandStates(), before);
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_TRUE(window->graphics().SimDC() == picture);
    EXPECT_TRUE(window->mnuViewTextEditor->isChecked());
}

// The program has no [BILLET line at all.
TEST_F(Run, AMissingBilletLineEndsTheRunAtOnce)
{
    Start("G00 X22 Z2\r\nG01 X16 Z0 F100");
    TrackRows();
    MessageBoxRecorder box;
    window->mnuRunStart_Click();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("Billet Size Not Found"));
    EXPECT_EQ(box.shown[0].flags, 16);
    EXPECT_EQ(box.shown[0].title, platform::AppTitle); // no title of its own
    // No row was reached, yet one stop sound is still expected, so the run starts and ends at
    // once.
    EXPECT_TRUE(seenRows.empty());
    EXPECT_EQ(StopSounds(), 1);
    ExpectIdle();
}

TEST_F(Run, AnUnreadableBilletLineIsReportedAndTheRunDoesNotStart)
{
    // Here line is the billet text, named is the part the message must quote, and rule is a phrase
    // it must also hold; an empty rule matches any message, because QString::contains of an empty
    // string is true.
    struct Case
    {
        QString line, named, rule;
    };
    const Case cases[] = {
        {"[BILLET X20  Z40", "length (Z)", "greater than 0"}, // no length, and no earlier run gave one
        {"[BILLET X20 Z-40", "length \"Z-40\"", "greater than 0"},
        {"[BILLET X-20 Z40", "diameter \"X-20\"", "greater than 0"},
        {"[BILLET X0 Z40", "diameter \"X0\"", "greater than 0"},
        {"[BILLET X20 Z0.04", "length \"Z0.04\"", "greater than 0"}, // less than a pixel
        {"[BILLET X20", "[BILLET X20", ""},
        {"[BILLET XAB Z40", "XAB", ""},
        {"[BILLET X20 Z", "Z", ""},
        {"[BILLET X4000 Z40", "X4000", ""},
        {"[billet x20 z40", "[BILLET", ""},
    };
    // Start runs nothing, and later cases only edit the text, so the first case truly has no
    // earlier run that left a length.
    Start(Turning);
    TrackRows();
    for (const Case& c : cases) {
        Edit(c.line + "\r\nG01 X16 Z0 F100");
        // Rows and sounds are cleared each time, so each case's checks see only what its own start
        // produced.
        seenRows.clear();
        sounds.clear();
        // A new recorder is made inside the loop, so each case counts only its own box.
        MessageBoxRecorder box;
        window->mnuRunStart_Click();
        ASSERT_EQ(box.shown.size(), 1u) << c.line.toStdString();
        EXPECT_EQ(box.shown[0].flags, 16);
        EXPECT_TRUE(box.shown[0].text.contains(c.named)) << box.shown[0].text.toStdString();
        EXPECT_TRUE(box.shown[0].text.contains(c.rule)) << box.shown[0].text.toStdString();
        EXPECT_TRUE(seenRows.empty()) << c.line.toStdString();
        EXPECT_EQ(StopSounds(), 1);
        ExpectIdle();
    }
}

TEST_F(Run, MessagesQuoteALongLineOrWordOnlyByItsBeginning)
{
    // Long, yet read as a short number: leading zeros.
    const QString zeros(3000, u'0');
    // The cut keeps the first 100 characters and adds an ellipsis, as the messages quote them;
    // e.g. "X" plus 3000 zeros plus "99999" (3006 characters) becomes 100 characters followed by
    // "…".
    const auto cut = [](const QString& s) { return s.left(100) + QChar(0x2026); };
    struct Case
    {
        QString program, title, message;
    };
    // The billet faults are titled with the application's title, while faults in the blocks that
    // follow have titles of their own.
    const Case cases[] = {
        {"[BILLET X" + zeros + "99999 Z40", platform::AppTitle,
         "Line 1: The billet size \"" + cut("X" + zeros + "99999") + "\" in \"" + cut("[BILLET X" + zeros + "99999 Z40") +
             "\" is too large."},
        {"[BILLET X" + zeros + "20  Z40", platform::AppTitle,
         "Line 1: the billet line \"" + cut("[BILLET X" + zeros + "20  Z40") +
             "\" gives no length (Z) greater than 0, and no earlier run left one."},
        {"[BILLET X20 Z40\r\nG01 X" + zeros + "99999", "Error!",
         "The block \"" + cut("G01 X" + zeros + "99999") + "\" cannot be run: the value of \"" + cut("X" + zeros + "99999") +
             "\" lies outside the machine's range."},
        {"[BILLET X20 Z40\r\nG" + zeros + "99", "Syntax Error!", cut("G" + zeros + "99") + " is not a valid G Code"},
    };
    for (const Case& c : cases) {
        Start(c.program + "\r\nG01 X16 Z0 F100");
        MessageBoxRecorder box;
        window->mnuRunStart_Click();
        ASSERT_EQ(box.shown.size(), 1u) << c.message.toStdString();
        EXPECT_EQ(box.shown[0].text.toStdString(), c.message.toStdString());
        EXPECT_EQ(box.shown[0].title, c.title);
        ExpectIdle();
        // Each case starts its own program, so the window is finished before the next Start.
        Finish();
    }
}

TEST_F(Run, AQuoteWithoutSpacesIsShownWholeInTheMessageBox)
{
    // "Z" plus 100 W's is one 101-character word, and the billet line is 113 characters; both pass
    // the 100-character limit, so both are quoted cut.
    Start("[BILLET X20 Z" + QString(100, u'W') + "\r\nG01 X16 Z0 F100");
    QString text;
    QStringList lines;
    // The box is really shown here, so the lines it lays out can be read back.
    WithMessageBoxesShown([&] { window->mnuRunStart_Click(); },
                          [&](QMessageBox& box) {
                              text = box.text();
                              lines = ExpectTextShownWhole(box).lines;
                          });
    ASSERT_TRUE(text.startsWith("Line 1: The billet size \"ZWWW")) << text.toStdString();
    // Wrapping only breaks the text and drops nothing, so the shown lines join back into it.
    EXPECT_EQ(lines.join(QString()), text);
    // Each quote ends on a line with its "…" and closing quote; the second one's line is the last.
    EXPECT_EQ(lines.filter(QChar(0x2026) + QStringLiteral("\"")).size(), 2) << lines.join(u'|').toStdString();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026) + QStringLiteral("\" is not a number."))) << lines.last().toStdString();
    ExpectIdle();
}
