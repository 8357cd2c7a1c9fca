/*
 * Tests of ModCNC::ExecuteBlock, which reads one block of words into the shared InterpreterState,
 * updates the host's status panels and dispatches one motion for the resulting mode. The fixture
 * wires a SharedState, a FakeInterpreterHost that records panel texts, events and calls, and a
 * RecordingMotions that the interpreter calls in place of its own motions. Each test runs blocks
 * and then reads back state fields, host panels, recorded motion names and captured message boxes.
 * The tests show X words landing at five times their value and Z, U, W, I, K, P, Q and R words at
 * ten times, all as qint16.
 */
#include "interpreter/ModCNC.h"

#include "CoreTestSupport.h"
#include "FakeInterpreterHost.h"
#include "program/GCodeTable.h"
#include "shared/SharedState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using shared::StatusPanel;

// Logs the name of each motion the interpreter dispatches, in call order, so a test can compare
// the whole sequence of motions with a QStringList.
class RecordingMotions : public Motions
{
public:
    void RapidMove() override { calls << "Rapid"; }
    void LinearMove() override { calls << "Linear"; }
    void ArcCW() override { calls << "ArcCW"; }
    void ArcCCW() override { calls << "ArcCCW"; }
    void ReturnHome() override { calls << "Home"; }
    void PatternRepeatCycle() override { calls << "Pattern"; }
    void TurningCycle() override { calls << "Turning"; }
    void FacingCycle() override { calls << "Facing"; }
    QStringList calls;
};

struct Interp : ::testing::Test
{
    // The constructor body runs after every member, motions included, has been built, so the
    // pointer handed to cnc refers to a constructed object.
    Interp() { cnc.SetMotionsForTesting(&motions); }
    SharedState state;
    FakeInterpreterHost host{state};
    ModCNC cnc{state, host};
    RecordingMotions motions;
    MessageBoxRecorder boxes;
    // The assignment state = SharedState() in a later test writes into the same object, so this
    // reference stays valid across resets.
    InterpreterState& s = state.Cnc;
};

} // namespace

TEST_F(Interp, TypicalFeedBlock)
{
    // Nonzero current values show that absolute words replace the target instead of adding to it:
    // X20 gives 100 and Z-40 gives -400.
    s.CurrentX = 30;
    s.CurrentZ = 7;
    cnc.ExecuteBlock("N10 G01 X20 Z-40 F100");
    EXPECT_EQ(s.GMode, 1);
    EXPECT_EQ(s.TargetX, 100);
    EXPECT_EQ(s.TargetZ, -400);
    EXPECT_EQ(s.FeedRate, 100);
    EXPECT_EQ(host.panels[StatusPanel::FeedRate], "Feed: 100");
    EXPECT_EQ(motions.calls, QStringList{"Linear"});
}

TEST_F(Interp, WordScalingRoundsHalfToEven)
{
    // A pointer to member lets each case name the qint16 field it checks, all read through the
    // same s.
    struct Case { const char* word; qint16 InterpreterState::*field; qint16 expected; };
    // Ties round half to even: Z0.25 gives 2.5 and becomes 2, Z0.35 gives 3.5 and becomes 4, X2.5
    // gives 12.5 and becomes 12, and T2.5 becomes 2 while T3.5 becomes 4, since T is not scaled.
    const Case cases[] = {
        {"Z0.25", &InterpreterState::TargetZ, 2},   {"Z0.35", &InterpreterState::TargetZ, 4},
        {"Z-40", &InterpreterState::TargetZ, -400}, {"X2.5", &InterpreterState::TargetX, 12},
        {"X7.5", &InterpreterState::TargetX, 38},   {"X20.25", &InterpreterState::TargetX, 101},
        {"X20", &InterpreterState::TargetX, 100},   {"T2.5", &InterpreterState::ToolNumber, 2},
        {"T3.5", &InterpreterState::ToolNumber, 4}, {"I1.5", &InterpreterState::ArcI, 15},
        {"K-2", &InterpreterState::ArcK, -20},      {"P3", &InterpreterState::CycleP, 30},
        {"Q.5", &InterpreterState::CycleQ, 5},      {"R5", &InterpreterState::RadiusR, 50},
        {"X+5", &InterpreterState::TargetX, 25},    {"Z5.", &InterpreterState::TargetZ, 50},
    };
    for (const Case& c : cases) {
        cnc.ExecuteBlock(c.word);
        EXPECT_EQ(s.*c.field, c.expected) << c.word;
    }
    // R5 appears earlier in the list, and the later blocks leave RadiusGiven set.
    EXPECT_TRUE(s.RadiusGiven);
}

TEST_F(Interp, IncrementsAddToTheCurrentPoint)
{
    s.CurrentX = 50;
    s.CurrentZ = 30;
    s.TargetX = 7;
    // U10 gives IncU 50 and TargetX 50 + 50 = 100. W-5 gives IncW -50 and TargetZ 30 - 50 = -20.
    // The preset TargetX of 7 is overwritten, not added to.
    cnc.ExecuteBlock("U10 W-5");
    EXPECT_EQ(s.IncU, 50);
    EXPECT_EQ(s.TargetX, 100);
    EXPECT_EQ(s.IncW, -50);
    EXPECT_EQ(s.TargetZ, -20);
}

TEST_F(Interp, LaterWordsWin)
{
    // U4 comes after X20 and replaces it, so TargetX is CurrentX 0 + 4 × 5 = 20. In the next block
    // the second X wins.
    cnc.ExecuteBlock("X20 U4");
    EXPECT_EQ(s.TargetX, 20); // from CurrentX 0
    cnc.ExecuteBlock("X10 X20");
    EXPECT_EQ(s.TargetX, 100);
}

TEST_F(Interp, LowerCaseWordsAreIgnoredAndTheModalMotionRuns)
{
    s.GMode = 1;
    // The lower-case words are skipped, so GMode 1 stays and its Linear motion runs with TargetX
    // still 0.
    cnc.ExecuteBlock("g00 x20");
    EXPECT_EQ(s.GMode, 1);
    EXPECT_EQ(s.TargetX, 0);
    EXPECT_EQ(motions.calls, QStringList{"Linear"});
}

TEST_F(Interp, PreScanTakesSAndTBeforeTheWordLoop)
{
    // The upper-case T lets the pre-scan read the lower-case s500 as well.
    cnc.ExecuteBlock("T1 s500");
    EXPECT_EQ(s.SpindleSpeed, 500);
    EXPECT_EQ(s.ToolNumber, 1);
    cnc.ExecuteBlock("M03 s900"); // no upper-case S or T: no pre-scan
    EXPECT_EQ(s.SpindleSpeed, 500);
    cnc.ExecuteBlock("M06 T3");
    EXPECT_EQ(s.ToolNumber, 3);
    cnc.ExecuteBlock("S1200 M03");
    EXPECT_EQ(s.SpindleSpeed, 1200);
}

TEST_F(Interp, BlanksAndEmptyLines)
{
    // A double blank between words is tolerated. An empty block still runs the modal Linear
    // motion.
    cnc.ExecuteBlock("G01  X20");
    EXPECT_EQ(s.GMode, 1);
    EXPECT_EQ(s.TargetX, 100);
    motions.calls.clear();
    cnc.ExecuteBlock("");
    EXPECT_EQ(motions.calls, QStringList{"Linear"});
}

TEST_F(Interp, UnitsCodesSetThePanelAndKeepTheMode)
{
    // G20 and G21 only set the Dim panel, so mode 0 stays and each block runs Rapid.
    s.GMode = 0;
    cnc.ExecuteBlock("G20");
    EXPECT_EQ(host.panels[StatusPanel::Dim], "In");
    EXPECT_EQ(s.GMode, 0);
    cnc.ExecuteBlock("G21");
    EXPECT_EQ(host.panels[StatusPanel::Dim], "mm");
    EXPECT_EQ(motions.calls, (QStringList{"Rapid", "Rapid"}));
}

TEST_F(Interp, GCodeTableAndDispatch)
{
    struct Case { const char* block; qint16 mode; const char* motion; };
    // A mode of -1 with no motion marks codes that are refused as modes. G1.5 rounds to 2 and G0.4
    // to 0. With two G words, the later one decides: G01 G71 ends at -1, while G71 G01 ends at 1.
    const Case cases[] = {
        {"G00", 0, "Rapid"},   {"G1", 1, "Linear"},     {"G02", 2, "ArcCW"},    {"G03", 3, "ArcCCW"},
        {"G04", 4, nullptr},   {"G28", 28, "Home"},     {"G70", 70, nullptr},   {"G73", 73, "Pattern"},
        {"G90", 90, "Turning"}, {"G94", 94, "Facing"},  {"G71", -1, nullptr},   {"G72", -1, nullptr},
        {"G97", -1, nullptr},  {"G98", -1, nullptr},    {"G99", -1, nullptr},   {"G-1", -1, nullptr},
        {"G1.5", 2, "ArcCW"},  {"G0.4", 0, "Rapid"},    {"G01 G71", -1, nullptr}, {"G71 G01", 1, "Linear"},
    };
    for (const Case& c : cases) {
        motions.calls.clear();
        cnc.ExecuteBlock(c.block);
        EXPECT_EQ(s.GMode, c.mode) << c.block;
        EXPECT_EQ(motions.calls, c.motion ? QStringList{c.motion} : QStringList{}) << c.block;
    }
}

// Ties the interpreter to the table the syntax check also reads: a G word changes the mode,
// the units panel and the motion exactly as its row says, for listed and unlisted numbers.
TEST_F(Interp, EveryGNumberDoesWhatItsRowSays)
{
    using namespace program::gcodes;
    // Maps each Motion to the name RecordingMotions logs. The "?" after the switch catches a value
    // outside the enumeration, so a mismatch fails instead of passing unseen.
    auto callsOf = [](Motion m) -> QStringList {
        switch (m) {
        case Motion::None: return {};
        case Motion::RapidMove: return {"Rapid"};
        case Motion::LinearMove: return {"Linear"};
        case Motion::ArcCW: return {"ArcCW"};
        case Motion::ArcCCW: return {"ArcCCW"};
        case Motion::ReturnHome: return {"Home"};
        case Motion::PatternRepeatCycle: return {"Pattern"};
        case Motion::TurningCycle: return {"Turning"};
        case Motion::FacingCycle: return {"Facing"};
        }
        return {"?"};
    };
    // Adds the qint16 extremes and 999 to the sweep from -5 to 120.
    std::vector<int> numbers = {-32768, 999, 32767};
    for (int g = -5; g <= 120; ++g)
        numbers.push_back(g);
    for (const qint16 before : {qint16(1), UnknownMode}) { // a code that keeps the mode keeps either
        for (const int g : numbers) {
            const GCode row = Lookup(g);
            s.GMode = before;
            host.events.clear();
            motions.calls.clear();
            cnc.ExecuteBlock(QStringLiteral("G%1").arg(g));
            // For example, a row that sets the mode to its number turns G1 into mode 1, and a row
            // that keeps the mode leaves before in place.
            const qint16 mode = row.mode == ModeEffect::SetToNumber ? qint16(g)
                                : row.mode == ModeEffect::SetToUnknown ? UnknownMode
                                                                       : before;
            EXPECT_EQ(s.GMode, mode) << g;
            EXPECT_EQ(host.events, row.dimText.isEmpty() ? QStringList{} : QStringList{"Dim=" + row.dimText.toString()}) << g;
            // The motion is looked up from the resulting mode, not from g, because dispatch
            // follows the mode left after the block.
            EXPECT_EQ(motions.calls, callsOf(Lookup(mode).motion)) << g;
        }
    }
}

TEST_F(Interp, RadiusStaysPending)
{
    cnc.ExecuteBlock("R5");
    EXPECT_EQ(s.RadiusR, 50);
    EXPECT_TRUE(s.RadiusGiven);
    // A later block without R does not clear the pending radius.
    cnc.ExecuteBlock("X10");
    EXPECT_TRUE(s.RadiusGiven);
}

TEST_F(Interp, FirstBlockOfTheFirstRunRapidsTowardTheOrigin)
{
    s.CurrentX = 250;
    s.CurrentZ = 213;
    // With no G word in the first block, mode 0 is taken and both targets become 0, so the tool
    // rapids from 250/213 toward the origin.
    cnc.ExecuteBlock("M08");
    EXPECT_EQ(s.GMode, 0);
    EXPECT_EQ(s.TargetX, 0);
    EXPECT_EQ(s.TargetZ, 0);
    EXPECT_EQ(motions.calls, QStringList{"Rapid"});
}

TEST_F(Interp, FeedShowsTheProgrammedValue)
{
    struct Case { const char* word; const char* panel; double value; };
    const Case cases[] = {
        {"F100", "Feed: 100", 100}, {"F0.25", "Feed: 0.25", 0.25}, {"F.2", "Feed: 0.2", 0.2},
        {"F+5", "Feed: 5", 5},      {"F-3", "Feed: -3", -3},       {"F0.1", "Feed: 0.1", 0.1},
        {"F99999", "Feed: 99999", 99999},
    };
    for (const Case& c : cases) {
        cnc.ExecuteBlock(c.word);
        EXPECT_EQ(host.panels[StatusPanel::FeedRate].toStdString(), c.panel);
        EXPECT_EQ(s.FeedRate, c.value);
    }
}

TEST_F(Interp, UnreadableOrOutOfRangeBlocksAreRefusedWhole)
{
    const char* blocks[] = {
        "G01 X10 Z-5 X",  "G01 X1A Z-5",   "F Z-5",        "G01 X99999",     "Z3276.8",
        "G99999 X10",     "M70000 X10",    "G",            "T99999 X10",     "T1 s7x",
        "S70000",         "U20 W99999",    "Z-5 Rfoo",     "X10 W3276.7",
    };
    for (const char* b : blocks) {
        // A fresh state each case keeps an earlier refusal from leaking into the next, and
        // CurrentZ 100 makes the W cases overflow.
        state = SharedState();
        s.CurrentZ = 100;
        boxes.shown.clear();
        host.calls.clear();
        motions.calls.clear();
        cnc.ExecuteBlock(b);
        EXPECT_EQ(s.TargetX, 0) << b;
        EXPECT_EQ(s.GMode, 0) << b;
        EXPECT_EQ(s.ToolNumber, 0) << b;
        EXPECT_TRUE(motions.calls.isEmpty()) << b;
        // A refusal stops the host once, shows exactly one box with flags 16 and leaves targets,
        // mode and tool untouched.
        EXPECT_EQ(host.calls, QStringList{"Stop"}) << b;
        ASSERT_EQ(boxes.shown.size(), 1u) << b;
        EXPECT_EQ(boxes.shown[0].flags, 16);
        EXPECT_EQ(boxes.shown[0].title, "Error!");
        EXPECT_TRUE(boxes.shown[0].text.contains(QString::fromLatin1(b))) << b;
    }
}

TEST_F(Interp, RefusalNamesTheWord)
{
    cnc.ExecuteBlock("G01 X1A Z-5");
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The box quotes the word that could not be read, not only the whole block.
    EXPECT_TRUE(boxes.shown[0].text.contains("\"X1A\"")) << boxes.shown[0].text.toStdString();
}

TEST_F(Interp, EdgesOfTheRangeAreAccepted)
{
    // Z3276.7 gives 32767, and X-6553.5 gives -32767.5, which rounds half to even to -32768. N
    // words with no value or with trailing letters are not refused.
    cnc.ExecuteBlock("Z3276.7 X-6553.5 N N10x");
    EXPECT_EQ(s.TargetZ, 32767);
    EXPECT_EQ(s.TargetX, -32768);
    EXPECT_TRUE(boxes.shown.empty());
    // Lower-case words and everything after [ are skipped, so g99999 and the bare X raise no box.
    cnc.ExecuteBlock("s500 m3 g99999 [X"); // lower case and comments are not read
    EXPECT_TRUE(boxes.shown.empty());
}
