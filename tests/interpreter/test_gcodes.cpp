/*
 * Checks how ModCNC turns G-code blocks into tool paths handed to the host: rapid and feed moves,
 * return home, arcs, and the turning (G90) and facing (G94) box cycles, plus reading a tool's size
 * from the .ini beside its picture. Each Moves test gets a fresh SharedState, a
 * FakeInterpreterHost bound to it and a ModCNC over both, then sets a start point with At and runs
 * blocks through ExecuteBlock. Positions are in pixels: Z and R by ten per unit, X (a diameter) by
 * five. Codes and coordinates are modal, so a block that leaves a word out reuses the last one.
 */
#include "interpreter/GCodes.h"
#include "interpreter/ModCNC.h"

#include "CoreTestSupport.h"
#include "FakeInterpreterHost.h"
#include "shared/SharedState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using Path = std::vector<ToolPathPoint>;

testing::AssertionResult SamePath(const Path& actual, const Path& expected)
{
    // Points are compared with != and no tolerance, so feed steps must equal the interpreter's
    // repeated sums bit for bit.
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << "size " << actual.size() << ", expected " << expected.size();
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i].Z != expected[i].Z || actual[i].X != expected[i].X)
            return testing::AssertionFailure() << "point " << i << " is (" << actual[i].Z << ", " << actual[i].X
                                               << "), expected (" << expected[i].Z << ", " << expected[i].X << ")";
    return testing::AssertionSuccess();
}

struct Moves : ::testing::Test
{
    // state is declared before host and cnc because both keep a reference to it.
    SharedState state;
    FakeInterpreterHost host{state};
    ModCNC cnc{state, host};
    MessageBoxRecorder boxes;
    // s is a shorthand for the interpreter's part of the state, which holds current and target
    // points, arc words and the radius flag.
    InterpreterState& s = state.Cnc;

    // Only the current point is set: the target keeps its old value, so a block without
    // coordinates moves to it.
    void At(qint16 z, qint16 x)
    {
        s.CurrentZ = z;
        s.CurrentX = x;
    }
    // Calling back() on an empty list is undefined, so tests assert the path count before using
    // this.
    const Path& Last() const { return host.paths.back(); }
};

} // namespace

TEST_F(Moves, RapidStepsDiagonallyThenAlongTheLongerAxis)
{
    At(0, 0);
    // X2 is a diameter of 2, giving 10 px, and Z-3 gives -30. The rapid steps one pixel on both
    // axes until X reaches 10 after ten steps, then 20 more along Z alone: 31 points.
    cnc.ExecuteBlock("G00 X2 Z-3");
    ASSERT_EQ(host.paths.size(), 1u);
    Path expected;
    for (int i = 0; i <= 30; ++i)
        expected.push_back({double(-i), double(std::min(i, 10))});
    EXPECT_TRUE(SamePath(Last(), expected));
    EXPECT_TRUE(host.rapid[0]);
    // The rapid flag is raised only while the move is animated.
    EXPECT_FALSE(state.IsRapid);
    EXPECT_EQ(s.CurrentZ, -30);
    EXPECT_EQ(s.CurrentX, 10);
}

TEST_F(Moves, RapidToTheCurrentPointDrawsTheToolOnce)
{
    At(-30, 10);
    s.TargetZ = -30;
    s.TargetX = 10;
    state.TaperMove = 1;
    // A rapid of no length still hands over one path holding the start point, so the tool is
    // drawn.
    cnc.ExecuteBlock("G00");
    ASSERT_EQ(host.paths.size(), 1u);
    EXPECT_TRUE(SamePath(Last(), {{-30, 10}}));
    EXPECT_TRUE(host.rapid[0]);
    EXPECT_FALSE(state.IsRapid);
    EXPECT_EQ(state.TaperMove, 1); // only feed moves decide the taper mark
}

TEST_F(Moves, FeedAlongZ)
{
    At(0, 100);
    state.TaperMove = 1;
    // X20 is 100 px, the same as the start, and Z-40 is -400, so the feed takes 400 one-pixel
    // steps along Z and 401 points in all. A move that leaves X unchanged sets TaperMove to 0.
    cnc.ExecuteBlock("G01 X20 Z-40");
    ASSERT_EQ(host.paths.size(), 1u);
    Path expected;
    for (int i = 0; i <= 400; ++i)
        expected.push_back({double(-i), 100});
    EXPECT_TRUE(SamePath(Last(), expected));
    EXPECT_FALSE(host.rapid[0]);
    EXPECT_EQ(state.TaperMove, 0);
}

TEST_F(Moves, FeedStepsAreRepeatedSums)
{
    At(0, 0);
    // The target is Z -3 and X 1. The longer Z axis takes three whole steps, and X adds 1/3 at
    // each step, so the points are running sums. A move along both axes sets TaperMove to 1.
    cnc.ExecuteBlock("G01 X0.2 Z-0.3");
    const double third = 1.0 / 3;
    EXPECT_TRUE(SamePath(Last(), {{0, 0}, {-1, third}, {-2, third + third}, {-3, third + third + third}}));
    EXPECT_EQ(state.TaperMove, 1);

    // Ten steps of 0.1 fall short of 1; the move still ends exactly on its target.
    At(0, 0);
    // G01 is still in force. The target is X 1 and Z -10: ten steps of 0.1 in X.
    cnc.ExecuteBlock("X0.2 Z-1");
    ASSERT_EQ(Last().size(), 11u);
    double x = 0;
    for (int i = 0; i < 10; ++i)
        x = x + 0.1;
    EXPECT_EQ(Last().back().X, x);
    EXPECT_NE(Last().back().X, 1.0);
    // The stored current point is the integer target, not the last drawn X.
    EXPECT_EQ(s.CurrentX, 1);
    EXPECT_EQ(s.CurrentZ, -10);
}

TEST_F(Moves, FeedToTheCurrentPointDoesNothing)
{
    At(-40, 100);
    s.TargetZ = -40;
    s.TargetX = 100;
    state.TaperMove = 1;
    // Unlike G00, a feed of no length hands over no path and leaves TaperMove alone.
    cnc.ExecuteBlock("G01");
    EXPECT_TRUE(host.paths.empty());
    EXPECT_EQ(state.TaperMove, 1);
}

TEST_F(Moves, HomePositionFollowsPictureAndTool)
{
    struct Case { qint16 simHeight; qint16 homeX; };
    // 400 / 2 - 101 - 5 = 94; the odd heights give halves that round to even.
    const Case cases[] = {{400, 94}, {401, 94}, {403, 96}};
    for (const Case& c : cases) {
        // The state is replaced for each case, but the host is not, so its recorded paths are
        // cleared by hand.
        state = SharedState{};
        host.paths.clear();
        state.SimWidth = 600;
        state.SimHeight = c.simHeight;
        state.BilletLength = 300;
        state.ToolWidth = 67;
        state.ToolHeight = 101;
        cnc.ExecuteBlock("G28");
        ASSERT_EQ(host.paths.size(), 1u) << c.simHeight;
        EXPECT_TRUE(host.rapid[0]);
        // X comes from the picture height: 401 / 2 = 200.5 rounds to 200, so 200 - 101 - 5 = 94.
        // 403 / 2 = 201.5 rounds to 202, so 202 - 101 - 5 = 96.
        EXPECT_EQ(Last().back().Z, 223);
        EXPECT_EQ(Last().back().X, c.homeX) << c.simHeight;
        EXPECT_EQ(s.CurrentZ, 223);
        EXPECT_EQ(s.CurrentX, c.homeX);
        EXPECT_EQ(s.TargetX, c.homeX);
    }
}

TEST_F(Moves, ReturnHomeFeedsToTheBlockPointFirst)
{
    state.SimWidth = 600;
    state.SimHeight = 400;
    state.BilletLength = 300;
    state.ToolWidth = 67;
    state.ToolHeight = 101;
    At(20, 250);
    cnc.ExecuteBlock("G28"); // no X or Z yet: the target is still (0, 0)
    // G28 first feeds from the current point to the block's target, then rapids home.
    ASSERT_EQ(host.paths.size(), 2u);
    EXPECT_FALSE(host.rapid[0]);
    EXPECT_EQ(host.paths[0].front().Z, 20);
    EXPECT_NEAR(host.paths[0].back().X, 0, 1e-9);
    EXPECT_NEAR(host.paths[0].back().Z, 0, 1e-9);
    EXPECT_TRUE(host.rapid[1]);
    EXPECT_EQ(host.paths[1].front().Z, 0);
    EXPECT_EQ(host.paths[1].back().Z, 223);

    // G28 stays modal: a block without coordinates finds the tool at home.
    cnc.ExecuteBlock("F50");
    // The feed to the target, which is home after the first G28, has no length and adds nothing.
    // The rapid of no length adds the one point at home.
    ASSERT_EQ(host.paths.size(), 3u);
    EXPECT_TRUE(SamePath(Last(), {{223, 94}}));

    // The target is Z -50 and X 50: one feed there, then the rapid home, making paths 4 and 5.
    cnc.ExecuteBlock("X10 Z-5");
    ASSERT_EQ(host.paths.size(), 5u);
    EXPECT_NEAR(host.paths[3].back().Z, -50, 1e-9);
    EXPECT_NEAR(host.paths[3].back().X, 50, 1e-9);
    EXPECT_EQ(host.paths[4].back().Z, 223);
}

// The .ini shares the picture's base name. Key case does not matter, and blanks after the equals
// sign and after the value are ignored. A blank before it makes the key unknown. A later line
// overrides an earlier one. A value with no number, or a line with nothing after or no equals
// sign, leaves the old value. 7.5 rounds to 8, and "12=5" reads as 12.
TEST(ReadToolSize, ReadsTheDescriptionBesideThePicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case { const char* name; const char* text; qint16 height; qint16 width; };
    const Case cases[] = {
        {"plain", "TOOLWIDTH=67\r\nTOOLHEIGHT=101\r\n", 101, 67},
        {"blankBeforeEquals", "TOOLWIDTH =50\ntoolheight= 45 \n", 45, 1},
        {"lastWins", "TOOLWIDTH=10\n\nNAME=x\nTOOLWIDTH=20\n", 2, 20},
        {"notANumber", "TOOLWIDTH=wide\nTOOLHEIGHT\nTOOLHEIGHT=\n", 2, 1},
        {"furtherEquals", "TOOLWIDTH=12=5\nToolHeight=7.5\n", 8, 12},
    };
    for (const Case& c : cases) {
        const QString picture = dir.filePath(QString::fromLatin1(c.name) + ".bmp");
        QFile ini(dir.filePath(QString::fromLatin1(c.name) + ".ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(c.text);
        ini.close();
        // The start values 2 and 1 show which sizes a file left untouched. Note the order: height
        // comes before width.
        qint16 height = 2;
        qint16 width = 1;
        GCodes::ReadToolSize(picture, height, width);
        EXPECT_EQ(height, c.height) << c.name;
        EXPECT_EQ(width, c.width) << c.name;
    }

    qint16 height = 2;
    qint16 width = 1;
    // With no .ini beside the picture, both sizes stay as they were passed in.
    GCodes::ReadToolSize(dir.filePath("missing.bmp"), height, width);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(width, 1);
}

// ---- Arcs ----

namespace {

// Each case is one arc from a start point. It lists where the first point lands and the circle
// every later point must lie on, with the angles of the first and last appended points.
struct ArcCase
{
    const char* name;
    qint16 startZ, startX;
    const char* block;
    ToolPathPoint point0; // as adjusted by the lowering of X and the raising of Z
    double centreZ, centreX, radius;
    double startAngle, endAngle; // of the first and near the last appended point
    // appended counts the points after the first. They are about 0.002 rad apart, so a quarter
    // turn of 1.5708 rad gives 785 or 786.
    std::size_t appended;
};

double AngleOf(const ToolPathPoint& p, double cz, double cx)
{
    // The angle is measured about the centre from +Z towards +X, then moved into [0, 2π).
    double a = std::atan2(p.X - cx, p.Z - cz);
    return a < 0 ? a + 2 * M_PI : a;
}

// Angles compared on the circle, so 6.28318 and 0 are neighbours.
double AngleGap(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 2 * M_PI);
    return std::min(d, 2 * M_PI - d);
}

} // namespace

TEST_F(Moves, ArcWorkedFigures)
{
    const ArcCase cases[] = {
        {"cw quarter", 0, 0, "G02 X20 Z-10 R10", {0.1, 0}, 0, 100, 100, 4.71338, 3.14159, 786},
        {"ccw quarter", 0, 0, "G03 X20 Z-10 R10", {0, 0}, -100, 0, 100, 0, 1.56980, 785},
        {"cw negative radius", 0, 0, "G02 X20 Z-10 R-10", {0, 0}, -100, 0, 100, 6.28318, 1.56980, 2357},
        {"cw half circle", 0, 50, "G02 X10 Z-10 R5", {0, 49.99}, -50, 49.995, 50, 6.28308, 3.14149, 1571},
        {"cw from the -Z side", -100, 0, "G02 X20 Z0 R10", {-100, 0}, 0, 0, 100, 3.14159, 1.56980, 786},
    };
    for (const ArcCase& c : cases) {
        host.paths.clear();
        At(c.startZ, c.startX);
        cnc.ExecuteBlock(c.block);
        ASSERT_EQ(host.paths.size(), 1u) << c.name;
        const Path& p = Last();
        EXPECT_EQ(p.size() - 1, c.appended) << c.name;
        EXPECT_NEAR(p[0].Z, c.point0.Z, 1e-12) << c.name;
        EXPECT_NEAR(p[0].X, c.point0.X, 1e-12) << c.name;
        // The first point is left out here because it is the adjusted start, not a point on the
        // circle.
        for (std::size_t i = 1; i < p.size(); ++i)
            ASSERT_NEAR(std::hypot(p[i].Z - c.centreZ, p[i].X - c.centreX), c.radius, 1e-6) << c.name << " " << i;
        EXPECT_LT(AngleGap(AngleOf(p[1], c.centreZ, c.centreX), c.startAngle), 1e-5) << c.name;
        // The last point may stop up to one 0.002 rad step short of endAngle.
        EXPECT_LT(AngleGap(AngleOf(p.back(), c.centreZ, c.centreX), c.endAngle), 0.002 + 1e-5) << c.name;
        EXPECT_FALSE(host.rapid[0]);
        // Each arc uses up its R word, and the current point becomes the target.
        EXPECT_FALSE(s.RadiusGiven);
        EXPECT_EQ(s.CurrentZ, s.TargetZ) << c.name;
        EXPECT_EQ(s.CurrentX, s.TargetX) << c.name;
    }
}

TEST_F(Moves, ArcDirectionFollowsTheCode)
{
    // Clockwise in the Z-right, X-up drawing: the angle falls from point to point.
    At(0, 0);
    cnc.ExecuteBlock("G02 X20 Z-10 R10");
    // The first appended point sits 0.1 px in +Z from the start, next to the raised start point.
    EXPECT_NEAR(Last()[1].Z, 0.1, 1e-3); // next to the raised start point
    EXPECT_NEAR(Last()[1].X, 0, 1e-3);
    EXPECT_LT(Last()[2].Z, Last()[1].Z);
    EXPECT_NEAR(Last().back().Z, -100, 0.01);

    // The half circle passes below its chord, towards the spindle axis.
    At(0, 50);
    cnc.ExecuteBlock("G02 X10 Z-10 R5");
    double lowest = 1e9;
    for (const ToolPathPoint& p : Last())
        lowest = std::min(lowest, p.X);
    // The half circle's lowest point is its centre X of 49.995 less the radius of 50: -0.005.
    EXPECT_NEAR(lowest, -0.005, 1e-4);
}

TEST_F(Moves, RadiusTooSmallIsReportedAndTheArcSkipped)
{
    // I3 and K4 give a radius of 5 units, 50 px. That radius is used whenever a block carries no
    // R.
    cnc.ExecuteBlock("G04 I3 K4"); // a radius of 50 once no R word is pending
    At(0, 50);
    // R4.9 is 49 px, below the half chord of 50 px between (0, 50) and (-100, 50).
    cnc.ExecuteBlock("G02 X10 Z-10 R4.9"); // one pixel short of the half chord
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Value of Radius is too small to draw");
    // The box is flagged 64, not 16 as for a refused cycle. No path is drawn and the current point
    // stays, but the target is taken from the block.
    EXPECT_EQ(boxes.shown[0].flags, 64);
    EXPECT_EQ(boxes.shown[0].title, "Error!");
    EXPECT_TRUE(host.paths.empty());
    EXPECT_EQ(s.CurrentZ, 0);
    EXPECT_EQ(s.CurrentX, 50);
    EXPECT_EQ(s.TargetZ, -100);
    EXPECT_FALSE(s.RadiusGiven);
    EXPECT_TRUE(host.calls.isEmpty()); // the run goes on

    // The R word is used up: the same arc again takes its radius from I and K.
    cnc.ExecuteBlock("");
    ASSERT_EQ(host.paths.size(), 1u);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(Last().size() - 1, 1571u);

    s.ArcI = s.ArcK = 0;
    At(0, 50);
    cnc.ExecuteBlock("G03");
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(Moves, ChordParallelToXAndArcsOntoThemselves)
{
    At(0, 0);
    // The target is X 100 at Z 0, so the chord runs along X. The radius is 100 and the half chord
    // 50, so the centre sits √(100² - 50²) ≈ 86.6 px in +Z from the chord's middle.
    cnc.ExecuteBlock("G02 X20 Z0 R10");
    ASSERT_EQ(host.paths.size(), 1u);
    const double cz = std::sqrt(100.0 * 100 - 50.0 * 50); // right of the upward travel
    for (std::size_t i = 1; i < Last().size(); ++i)
        ASSERT_NEAR(std::hypot(Last()[i].Z - cz, Last()[i].X - 50), 100, 1e-6);
    EXPECT_NEAR(Last().back().X, 100, 0.5);
    EXPECT_EQ(s.CurrentX, 100);

    // Re-run with no new end point, with no radius at all or with one: the tool is drawn
    // once where it stands instead of sweeping a circle of no size.
    for (const char* block : {"", "G03", "G02 R5", "G03 R-5"}) {
        host.paths.clear();
        cnc.ExecuteBlock(block);
        ASSERT_EQ(host.paths.size(), 1u) << block;
        EXPECT_TRUE(SamePath(Last(), {{0, 100}})) << block;
        EXPECT_FALSE(s.RadiusGiven);
        EXPECT_EQ(s.CurrentX, 100);
        EXPECT_EQ(s.CurrentZ, 0);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Moves, StopDuringAnArcLeavesTheResetPoint)
{
    At(0, 0);
    host.onAnimate = [&] { host.mnuRunStop_Click(); };
    // The fake's Stop zeroes the current point during the animation. The arc does not then
    // overwrite it with its target.
    cnc.ExecuteBlock("G02 X20 Z-10 R10");
    EXPECT_EQ(s.CurrentX, 0);
    EXPECT_EQ(s.CurrentZ, 0);
}

// ---- Box cycles ----

namespace {

// LegEnds gives the first and last point of one leg of a box cycle, plus whether that leg is a
// rapid.
struct LegEnds
{
    double fromZ, fromX, toZ, toX;
    bool rapid;
};

testing::AssertionResult SameLegs(const FakeInterpreterHost& host, std::size_t first, const std::vector<LegEnds>& legs)
{
    // The number of paths from first on must match the number of legs exactly, so a surplus or
    // missing leg fails.
    if (host.paths.size() != first + legs.size())
        return testing::AssertionFailure() << host.paths.size() - first << " legs, expected " << legs.size();
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const Path& p = host.paths[first + i];
        const LegEnds& l = legs[i];
        // Feed legs end within the rounding of their repeated sums.
        auto off = [](double a, double b) { return std::abs(a - b) > 1e-9; };
        if (off(p.front().Z, l.fromZ) || off(p.front().X, l.fromX) || off(p.back().Z, l.toZ) || off(p.back().X, l.toX)
            || host.rapid[first + i] != l.rapid)
            return testing::AssertionFailure()
                   << "leg " << i + 1 << " runs (" << p.front().Z << ", " << p.front().X << ") to (" << p.back().Z
                   << ", " << p.back().X << ")" << (host.rapid[first + i] ? " rapid" : " feed");
    }
    return testing::AssertionSuccess();
}

} // namespace

TEST_F(Moves, TurningCycleAndItsModalRepetition)
{
    At(20, 250); // X50 Z2
    // At X 250 and Z 20, G90 to X 200 and Z -300 runs a rapid down to X 200, a feed along Z, a
    // feed back out to X 250, then a rapid back to Z 20.
    cnc.ExecuteBlock("G90 X40 Z-30");
    EXPECT_TRUE(SameLegs(host, 0,
                         {{20, 250, 20, 200, true},
                          {20, 200, -300, 200, false},
                          {-300, 200, -300, 250, false},
                          {-300, 250, 20, 250, true}}));
    // The Z feed from 20 to -300 takes 320 steps, so 321 points.
    EXPECT_EQ(host.paths[1].size(), 321u);
    EXPECT_EQ(state.TaperMove, 0);
    // The current point ends back at the cycle's start, while the target keeps the cycle's corner.
    EXPECT_EQ(s.CurrentX, 250);
    EXPECT_EQ(s.CurrentZ, 20);
    EXPECT_EQ(s.TargetX, 200);
    EXPECT_EQ(s.TargetZ, -300);

    // G90 is still in force: only X changes, to 175, and the same Z is cut again.
    cnc.ExecuteBlock("X35");
    EXPECT_TRUE(SameLegs(host, 4,
                         {{20, 250, 20, 175, true},
                          {20, 175, -300, 175, false},
                          {-300, 175, -300, 250, false},
                          {-300, 250, 20, 250, true}}));

    cnc.ExecuteBlock("F80"); // no position word: the same box once more
    EXPECT_TRUE(SameLegs(host, 8,
                         {{20, 250, 20, 175, true},
                          {20, 175, -300, 175, false},
                          {-300, 175, -300, 250, false},
                          {-300, 250, 20, 250, true}}));
}

TEST_F(Moves, TaperAppliesToTheBlockThatCarriesIt)
{
    At(20, 250);
    // R-2 is -20 px, so the first leg stops at X 200 - 20 = 180. The Z feed then tapers out to the
    // corner at X 200.
    cnc.ExecuteBlock("G90 X40 Z-30 R-2");
    EXPECT_TRUE(SameLegs(host, 0,
                         {{20, 250, 20, 180, true},
                          {20, 180, -300, 200, false},
                          {-300, 200, -300, 250, false},
                          {-300, 250, 20, 250, true}}));
    EXPECT_FALSE(s.RadiusGiven);
    EXPECT_EQ(state.TaperMove, 0); // the straight third leg came last

    // The taper is not kept: without R, the repeated cycle cuts straight.
    cnc.ExecuteBlock("X35");
    EXPECT_TRUE(SameLegs(host, 4,
                         {{20, 250, 20, 175, true},
                          {20, 175, -300, 175, false},
                          {-300, 175, -300, 250, false},
                          {-300, 250, 20, 250, true}}));
}

TEST_F(Moves, TaperedLegMarksTheTaper)
{
    At(20, 250);
    host.onAnimate = [&] {
        // The second path is the tapered Z feed. It is marked with TaperMove 1 while it animates,
        // and the straight third leg sets it back.
        if (host.paths.size() == 2) {
            EXPECT_EQ(state.TaperMove, 1);
        }
    };
    cnc.ExecuteBlock("G90 X40 Z-30 R-2");
}

TEST_F(Moves, FacingCycleAndTheNextDepth)
{
    At(20, 250);
    // G94 goes in Z first: a rapid to Z -20, a feed down in X to 100, a feed back to Z 20, then a
    // rapid out to X 250.
    cnc.ExecuteBlock("G94 X20 Z-2");
    EXPECT_TRUE(SameLegs(host, 0,
                         {{20, 250, -20, 250, true},
                          {-20, 250, -20, 100, false},
                          {-20, 100, 20, 100, false},
                          {20, 100, 20, 250, true}}));
    cnc.ExecuteBlock("Z-5");
    EXPECT_TRUE(SameLegs(host, 4,
                         {{20, 250, -50, 250, true},
                          {-50, 250, -50, 100, false},
                          {-50, 100, 20, 100, false},
                          {20, 100, 20, 250, true}}));

    // With a corner at Z -80 and R-1 of -10 px, the first leg stops at -90 and the X feed runs
    // from there to -80.
    cnc.ExecuteBlock("Z-8 R-1"); // the taper runs from Z = z1 + t at the start X
    EXPECT_TRUE(SameLegs(host, 8,
                         {{20, 250, -90, 250, true},
                          {-90, 250, -80, 100, false},
                          {-80, 100, 20, 100, false},
                          {20, 100, 20, 250, true}}));
    EXPECT_EQ(s.CurrentZ, 20);
    // The target keeps the untapered corner at Z -80.
    EXPECT_EQ(s.TargetZ, -80);
}

TEST_F(Moves, CycleWithTargetAtTheStartRunsZeroLengthLegs)
{
    At(20, 250);
    s.TargetZ = 20;
    s.TargetX = 250;
    cnc.ExecuteBlock("G90");
    // Rapids of no length draw the tool once; feeds of no length hand over nothing.
    ASSERT_EQ(host.paths.size(), 2u); // the two rapids draw the tool once each, the feeds nothing
    EXPECT_TRUE(SamePath(host.paths[0], {{20, 250}}));
    EXPECT_TRUE(SamePath(host.paths[1], {{20, 250}}));
}

TEST_F(Moves, StopDuringALegKeepsTheCycleOwnPoints)
{
    At(20, 250);
    host.onAnimate = [&] {
        if (host.paths.size() == 2)
            host.mnuRunStop_Click();
    };
    // The stop comes while the second leg animates. The fake then zeroes the current point, so the
    // third leg starts from (0, 0).
    cnc.ExecuteBlock("G90 X40 Z-30");
    // The legs after the stop start from the reset point but still aim at the cycle's corners.
    ASSERT_EQ(host.paths.size(), 4u);
    EXPECT_EQ(host.paths[2].front().Z, 0);
    EXPECT_EQ(host.paths[2].front().X, 0);
    EXPECT_NEAR(host.paths[2].back().Z, -300, 1e-9);
    EXPECT_NEAR(host.paths[2].back().X, 250, 1e-9);
    EXPECT_EQ(host.paths[3].back().Z, 20);
    EXPECT_EQ(host.paths[3].back().X, 250);
    // The cycle still returns to its own start and keeps its corner as target, despite the stop.
    EXPECT_EQ(s.CurrentX, 250);
    EXPECT_EQ(s.CurrentZ, 20);
    EXPECT_EQ(s.TargetX, 200);
    EXPECT_EQ(s.TargetZ, -300);
}

TEST_F(Moves, CycleCornerOutsideTheRangeRefusesTheBlock)
{
    struct Case { const char* block; };
    // X6553.4 is 32767 px and R1 adds 10, giving 32777. Z-3276.8 is -32768 px and R-1 subtracts
    // 10. Either way a corner falls outside the 16-bit range.
    const Case cases[] = {{"G90 X6553.4 Z-30 R1"}, {"G94 X20 Z-3276.8 R-1"}};
    for (const Case& c : cases) {
        boxes.shown.clear();
        host.calls.clear();
        host.paths.clear();
        // Stop set StopRequested in the previous case, so it is cleared before each block.
        state.StopRequested = false;
        At(20, 250);
        cnc.ExecuteBlock(c.block);
        ASSERT_EQ(boxes.shown.size(), 1u) << c.block;
        EXPECT_TRUE(boxes.shown[0].text.contains(c.block)) << boxes.shown[0].text.toStdString();
        EXPECT_EQ(boxes.shown[0].flags, 16);
        EXPECT_EQ(boxes.shown[0].title, "Error!");
        // The refusal names the block in a box flagged 16, stops the run and hands over no path.
        EXPECT_EQ(host.calls, QStringList{"Stop"}) << c.block;
        EXPECT_TRUE(host.paths.empty()) << c.block;
        EXPECT_FALSE(s.RadiusGiven);
    }
}
