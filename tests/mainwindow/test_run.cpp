// Run control through the real window: fresh start and resume, pause, stop, step mode,
// breakpoints and Run To Breakpoint, and whole programs cut to the end.
#include "RunFixture.h"

#include "mainwindow/SimPicture.h"
#include "platform/gui/WinColour.h"

#include <QKeyEvent>
#include <map>

TEST_F(Run, BreakpointOnTheFirstRowPausesBeforeTheFirstMove)
{
    Start(Turning);
    ShowGrid();
    ClickCell(0, 1);
    // A 30 by 40 tool is loaded before the run; the run must replace it with the default 67 by
    // 101, as the checks at the end show.
    window->graphics().LoadTool(platform::ResolvePath(platform::AppPath() + "\\tools\\tool.bmp"), 30, 40); // a tool the last run changed to
    ASSERT_EQ(state.ToolWidth, 30);
    struct Held
    {
        int line = -1;
        qint16 x = 0, z = 0;
        bool locked = false, startEnabled = false;
        int stopSounds = -1;
        QImage picture;
    } first, later;
    // Every wait takes a snapshot; the first and the fifth are kept. Only the fifth resumes, so
    // four more waits pass while paused, and the two snapshots show that nothing moved between
    // them.
    window->onWait = [&] {
        Held h{state.CurrentLine, state.Cnc.CurrentX, state.Cnc.CurrentZ, window->TextEditor->Locked(),
               Enabled("Start"), StopSounds(), window->graphics().SimDC().copy()};
        if (window->waits == 1)
            first = h;
        if (window->waits == 5) {
            later = h;
            window->mnuRunStart_Click();
        }
    };
    window->mnuRunStart_Click();

    EXPECT_EQ(first.line, 1); // the billet row passed, the first move held at its first point
    EXPECT_EQ(first.x, state.BilletDiameter);
    EXPECT_TRUE(first.locked); // a breakpoint pause neither unlocks nor sounds
    EXPECT_TRUE(first.startEnabled);
    EXPECT_EQ(first.stopSounds, 0);
    // The picture did not change across the waits.
    EXPECT_EQ(first.picture, later.picture);
    EXPECT_EQ(later.line, 1);
    EXPECT_EQ(state.ToolWidth, 67);
    EXPECT_EQ(state.ToolHeight, 101);
    ExpectIdle();
    EXPECT_EQ(Grid().TextMatrix(0, 3), QStringLiteral("BP"));
    EXPECT_EQ(ExecutingRow(), -1);
}

TEST_F(Run, RunToBreakpointWithoutBreakpointsRunsWithoutDelaysAndStaysSet)
{
    Start(Turning);
    // Even with the slider at -10, Run To Breakpoint must not sleep anywhere.
    window->Slider->setValue(-10);
    window->mnuRunRunToBreakpoint_Click();
    EXPECT_TRUE(window->sleeps.empty());
    EXPECT_TRUE(state.RunToBreakpoint);
    ExpectIdle();
    const Result fast = Outcome();

    // A plain Start afterwards keeps the fast mode and cuts the same radii.
    window->mnuRunStart_Click();
    EXPECT_TRUE(window->sleeps.empty());
    EXPECT_TRUE(state.RunToBreakpoint);
    EXPECT_EQ(Outcome().radii, fast.radii);

    // A breakpoint ends the fast mode, and the picture shows what the fast run cut, edges coloured.
    ClickCell(3, 1);
    bool shown = false, edges = false;
    window->onWait = [&] {
        if (window->waits == 1) {
            const QImage& buffer = window->graphics().SimDC();
            shown = window->picSim->Image() == buffer;
            // Even one pixel of the effect colour in the buffer at the wait shows that edges were
            // drawn during the fast run.
            const QRgb effect = platform::FromWinRgb(settings.EffectColor).rgb();
            for (int y = 0; y < buffer.height() && !edges; ++y)
                for (int x = 0; x < buffer.width() && !edges; ++x)
                    edges = buffer.pixel(x, y) == effect;
        }
        window->mnuRunStart_Click();
    };
    window->mnuRunStart_Click();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(edges);
    EXPECT_FALSE(state.RunToBreakpoint);
    EXPECT_FALSE(window->sleeps.empty());
}

TEST_F(Run, RunAndRunToBreakpointCutTheSamePart)
{
    // A plain program and one with the G73 pattern cycle, each run both ways from the same text.
    for (const QString& program : {Turning, G73Program("P30 Q60")}) {
        Start(program);
        window->mnuRunStart_Click();
        const Result normal = Outcome();
        window->mnuRunRunToBreakpoint_Click();
        const Result fast = Outcome();
        EXPECT_EQ(fast.radii, normal.radii) << program.toStdString();
        EXPECT_TRUE(fast.picture == normal.picture) << program.toStdString();
        Finish();
    }
}

TEST_F(Run, StepModePausesAfterEveryRow)
{
    // Rows: 0 is the billet, 1, 3 and 4 are moves, and 2 is a comment row.
    Start("[BILLET X20 Z40\r\nG01 X18 Z0 F100\r\n[comment\r\nG01 X18 Z-5\r\nG01 X20 Z-10");
    window->mnuRunStepInto_Click();
    ASSERT_TRUE(window->ToolbarButton("Step")->isChecked());
    std::vector<int> heldAt;
    bool stepEnabled = true, menuFollows = true;
    window->onWait = [&] {
        heldAt.push_back(state.CurrentLine);
        // The step controls stay enabled at every pause. Once Start resumes, Start is disabled and
        // Pause enabled.
        stepEnabled = stepEnabled && Enabled("Step") && window->mnuRunStepInto->isEnabled();
        window->mnuRunStart_Click();
        menuFollows = menuFollows && !window->mnuRunStart->isEnabled() && window->mnuRunPause->isEnabled();
    };
    window->mnuRunStart_Click();
    // Every row paused (the comments too); the holds came at the moves that followed.
    EXPECT_EQ(heldAt, (std::vector<int>{1, 3, 4}));
    // One stop sound for each of the five paused rows, plus the one every run ends with.
    EXPECT_EQ(StopSounds(), 5 + 1);
    EXPECT_TRUE(stepEnabled);
    EXPECT_TRUE(menuFollows);
    ExpectIdle();
    EXPECT_TRUE(window->mnuRunStepInto->isChecked()); // Stop leaves step mode alone
}

TEST_F(Run, StartWhilePausedResumesFromTheHeldPoint)
{
    Start(Turning);
    window->mnuRunStart_Click();
    // The uninterrupted run is the reference for the paused one.
    const Result straight = Outcome();

    bool paused = false;
    // Pause is pressed once, at the first yield on row 3.
    window->onYield = [&] {
        if (!paused && state.CurrentLine == 3) {
            paused = true;
            window->mnuRunPause_Click();
        }
    };
    int held = 0;
    bool unlocked = false;
    window->onWait = [&] {
        ++held;
        unlocked = !window->TextEditor->Locked() && Enabled("Start") && !Enabled("Pause");
        window->mnuRunStart_Click();
    };
    sounds.clear();
    window->mnuRunStart_Click();
    EXPECT_EQ(held, 1);
    EXPECT_TRUE(unlocked);
    // One sound for the pause and one for the end of the run.
    EXPECT_EQ(StopSounds(), 1 + 1);
    EXPECT_EQ(Outcome().radii, straight.radii);
    EXPECT_TRUE(Outcome().picture == straight.picture);
}

TEST_F(Run, ThePausedStateTheAnimationReadsFollowsEveryCommand)
{
    Start(Turning);
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"after start-up", [] {}},
        {"Pause while idle", [&] { window->mnuRunPause_Click(); }},
        {"Stop", [&] { window->mnuRunStop_Click(); }},
        {"empty editor", [&] { window->TextEditor->SetText(QString()); }},
        {"typed text", [&] { window->TextEditor->SetText(QStringLiteral("G00 X1")); }},
        {"New", [&] { window->mnuFileNew_Click(); }},
        {"a whole run", [&] { Edit(Turning); window->mnuRunStart_Click(); }},
        {"Run To Breakpoint", [&] { window->mnuRunRunToBreakpoint_Click(); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        // After each command, IsRunPaused must agree with the toolbar (Stop enabled while Pause is
        // not) and with the fixture's own view.
        EXPECT_EQ(window->IsRunPaused(), Enabled("Stop") && !Enabled("Pause")) << name;
        EXPECT_EQ(window->IsRunPaused(), Paused()) << name;
    }
}

TEST_F(Run, TheLoopYieldsTwicePerRowAndTheGridShowsTheExecutingRowInTheMiddleOfTheRun)
{
    // Row 6 is the [END comment that follows Turning's rows, and row 7 is a move after it.
    Start(Turning + "\r\n[END\r\nG00 X30");
    ShowGrid();
    std::map<int, int> yields;
    QImage shot;
    bool paintedLater = false;
    window->onYield = [&] {
        ++yields[state.CurrentLine];
        if (state.CurrentLine == 3 && shot.isNull()) {
            // Past the paint interval the grid has painted the state it was left in.
            QTest::qWait(50);
            paintedLater = window->DebugWindow->updatesEnabled();
            shot = Grid().viewport()->grab().toImage();
        }
    };
    // Running to a breakpoint, moves do not yield: every yield seen is the loop's.
    window->mnuRunRunToBreakpoint_Click();
    const std::map<int, int> expected{{0, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 1}, {7, 2}};
    EXPECT_EQ(yields, expected); // a row that begins with "[" skips the second yield
    EXPECT_TRUE(paintedLater);
    ASSERT_FALSE(shot.isNull());
    // The executing row 3 and the row before it, each read in column 2, one pixel in from the
    // cell's left edge.
    const QRect executing = CellRect(3, 2), before = CellRect(2, 2);
    EXPECT_EQ(platform::ToWinRgb(QColor(shot.pixel(executing.left() + 1, executing.center().y()))),
              settings.ExecutionPointColor);
    EXPECT_EQ(platform::ToWinRgb(QColor(shot.pixel(before.left() + 1, before.center().y()))), settings.NormalBackColor);
}

TEST_F(Run, StopWhilePausedEndsTheRun)
{
    Start(Turning);
    window->onYield = [&] {
        // Pause is pressed at row 2 only while it is still enabled, so only once; the wait that
        // follows stops the run.
        if (state.CurrentLine == 2 && Enabled("Pause"))
            window->mnuRunPause_Click();
        seenRows.push_back(state.CurrentLine);
    };
    window->onWait = [&] { window->mnuRunStop_Click(); };
    window->mnuRunStart_Click();
    EXPECT_EQ(window->waits, 1);
    EXPECT_EQ(*std::max_element(seenRows.begin(), seenRows.end()), 2);
    EXPECT_TRUE(state.StopRequested);
    EXPECT_EQ(StopSounds(), 3); // pause, Stop, and the Stop every run ends with
    ExpectIdle();
    EXPECT_EQ(ExecutingRow(), -1);
    // Stop leaves the state reset: no current line, and position and target at zero.
    EXPECT_EQ(state.CurrentLine, 0);
    EXPECT_EQ(state.Cnc.CurrentX, 0);
    EXPECT_EQ(state.Cnc.TargetZ, 0);
}

TEST_F(Run, SaveShowsTheStateRecordedAtTheStart)
{
    for (const bool unsaved : {true, false}) {
        Start(Turning);
        // The Save state set before the run is what the run must leave behind, both enabled and
        // disabled.
        window->EnableCommands("Save", unsaved);
        window->mnuRunStart_Click();
        EXPECT_EQ(Enabled("Save"), unsaved);
        EXPECT_EQ(window->mnuFileSave->isEnabled(), unsaved);
        EXPECT_TRUE(window->mnuFileNew->isEnabled());
        Finish();
    }
}

TEST_F(Run, ARowWithACommentIsHighlightedButNotExecuted)
{
    Start("[BILLET X20 Z40\r\nG01 X10 Z-5 [finish");
    TrackRows();
    window->mnuRunStart_Click();
    // Row 1 is highlighted like any other row, though its move is not carried out.
    EXPECT_EQ(seenRows, (std::vector<int>{0, 1}));
    ASSERT_FALSE(state.WorkPieceProfile.empty());
    // Every profile entry keeps radius 100, so nothing was cut.
    for (const ProfileEntry& e : state.WorkPieceProfile)
        ASSERT_EQ(e.Radius, 100);

    Edit("[BILLET X20 Z40\r\nG01 X10 Z-5");
    window->mnuRunStart_Click();
    EXPECT_NE(state.WorkPieceProfile[0].Radius, 100); // the same move without the comment cuts
}

TEST_F(Run, PatternCycleCutsInShrinkingPassesThenTheContourOnceMore)
{
    for (const QString pq : {"P30 Q60", "P3 Q6"}) { // P3 finds the row numbered N30
        Start(G73Program(pq));
        struct Seen
        {
            int row;
            double x, z;
            bool operator==(const Seen&) const = default;
        };
        std::vector<Seen> seen;
        // Records an entry only when the executing row or the pass offsets change.
        window->onYield = [&] {
            const Seen s{ExecutingRow(), state.PassOffsetX, state.PassOffsetZ};
            if (seen.empty() || !(seen.back() == s))
                seen.push_back(s);
        };
        window->mnuRunStart_Click();

        // With repeats dropped, X falls 30, 17, 4 (13 a pass) and Z falls 10, 6, 2 (4 a pass),
        // then both return to 0 for the contour.
        std::vector<std::pair<double, double>> offsets;
        for (const Seen& s : seen)
            if (offsets.empty() || offsets.back() != std::pair(s.x, s.z))
                offsets.emplace_back(s.x, s.z);
        EXPECT_EQ(offsets, (std::vector<std::pair<double, double>>{{0, 0}, {30, 10}, {17, 6}, {4, 2}, {0, 0}}))
            << pq.toStdString();
        std::vector<int> afterCycle;
        // Walks back from the end while the X offset is zero, collecting the rows of the final
        // ordinary run; i-- > 0 stops after index 0.
        for (size_t i = seen.size(); i-- > 0 && seen[i].x == 0;)
            afterCycle.insert(afterCycle.begin(), seen[i].row);
        afterCycle.erase(std::unique(afterCycle.begin(), afterCycle.end()), afterCycle.end());
        // The contour rows run once more in the ordinary way after the cycle's own row.
        const std::vector<int> contour{4, 5, 6, 7, 8};
        ASSERT_GE(afterCycle.size(), contour.size());
        // The last five distinct rows must be the contour, rows 4 to 8.
        EXPECT_TRUE(std::equal(contour.begin(), contour.end(), afterCycle.end() - 5)) << pq.toStdString();
        EXPECT_EQ(state.PassOffsetX, 0.0);
        ExpectIdle();

        Finish();
    }
}

TEST_F(Run, ABreakpointSetDuringARunPausesAtItsRow)
{
    Start(Turning);
    ShowGrid();
    window->onYield = [&] {
        // The breakpoint is set on row 4 while the run is on row 1, and only while the cell is
        // still empty, so there is one click.
        if (state.CurrentLine == 1 && Grid().TextMatrix(4, 3).isEmpty())
            ClickCell(4, 1);
    };
    std::vector<int> heldAt;
    window->onWait = [&] {
        heldAt.push_back(state.CurrentLine);
        window->mnuRunStart_Click();
    };
    window->mnuRunStart_Click();
    // A single hold, at row 4.
    EXPECT_EQ(heldAt, std::vector<int>{4});
    EXPECT_EQ(Grid().TextMatrix(4, 3), QStringLiteral("BP"));
}

TEST_F(Run, StopInTheMiddleOfThePassesLeavesTheOffsetsAtZero)
{
    Start(G73Program("P30 Q60"));
    int lastLine = 0;
    window->onYield = [&] {
        // 17 is the second pass's X offset; Stop is pressed there once, while it is still enabled.
        if (state.PassOffsetX == 17.0 && Enabled("Stop"))
            window->mnuRunStop_Click();
        lastLine = std::max(lastLine, state.CurrentLine);
    };
    window->mnuRunStart_Click();
    EXPECT_EQ(state.PassOffsetX, 0.0);
    EXPECT_EQ(state.PassOffsetZ, 0.0);
    // The furthest row reached was 3.
    EXPECT_EQ(lastLine, 3);
    ExpectIdle();
}

TEST_F(Run, RunToBreakpointWithAnEmptyEditorEndsThroughStop)
{
    Start();
    // Start is disabled for an empty editor, yet Run To Breakpoint still runs as far as the billet
    // check.
    ASSERT_FALSE(Enabled("Start"));
    MessageBoxRecorder box;
    window->mnuRunRunToBreakpoint_Click();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("Billet Size Not Found"));
    EXPECT_EQ(Grid().Rows(), 0);
    EXPECT_TRUE(state.RunToBreakpoint);
    // The one stop sound every run ends with.
    EXPECT_EQ(StopSounds(), 1);
    ExpectIdle();
}

TEST_F(Run, MenuShortcutsOfTheDisabledMenusDoNotFireDuringARun)
{
    Start(Turning);
    ShowGrid();
    ASSERT_TRUE(Grid().isVisible());
    const QString text = window->TextEditor->Text();
    bool sent = false;
    bool gridStayed = false;
    window->onYield = [&] {
        if (sent || state.CurrentLine != 2)
            return;
        sent = true;
        // Keys of the menus disabled during a run, sent once at row 2. None may open a dialog,
        // switch the view or change the text.
        for (const QKeyCombination key : {Qt::CTRL | Qt::Key_T, Qt::CTRL | Qt::Key_N, Qt::CTRL | Qt::Key_O,
                                          Qt::CTRL | Qt::Key_S, Qt::CTRL | Qt::Key_D})
            QTest::keyClick(window.get(), key.key(), key.keyboardModifiers());
        gridStayed = Grid().isVisible() && !window->TextEditor->isVisible();
        QTest::keyClick(window.get(), Qt::Key_F6); // the Run menu's own keys stay live
    };
    // Resumes every wait, including the one that F6 brings.
    window->onWait = [&] { window->mnuRunStart_Click(); };
    window->mnuRunStart_Click();
    EXPECT_TRUE(sent);
    EXPECT_GT(window->waits, 0);
    EXPECT_TRUE(gridStayed);
    EXPECT_EQ(fileDialogs, 0);
    EXPECT_EQ(window->TextEditor->Text(), text);

    // After the run the shortcuts work again.
    QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(window->TextEditor->isVisible());
}
