// A fresh start inside a run: from the first row, without the interrupted cycle, without
// nesting, the document left unsaved, and what comes during the start's own yield kept.
#include "RunFixture.h"

TEST_F(Run, RunToBreakpointDuringARunStartsAfreshFromTheFirstRow)
{
    // A first run with no yield hook gives the reference result that the interrupted run must
    // match.
    Start(Turning);
    window->mnuRunStart_Click();
    const Result straight = Outcome();

    bool restarted = false;
    std::vector<int> lines;
    window->onYield = [&] {
        if (lines.empty() || lines.back() != state.CurrentLine)
            lines.push_back(state.CurrentLine);
        // The flag keeps this to a single press; without it the restarted run would reach row 3
        // again and restart once more on every pass.
        if (!restarted && state.CurrentLine == 3) {
            restarted = true;
            window->mnuRunRunToBreakpoint_Click();
        }
    };
    window->mnuRunStart_Click();
    // The interrupted loop leaves first; the new run starts from the first row.
    EXPECT_EQ(lines, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 4, 5}));
    // Equal radii to the run without a hook show that the abandoned pass through rows 0 to 3
    // leaves nothing in the result.
    EXPECT_EQ(Outcome().radii, straight.radii);
    EXPECT_TRUE(state.RunToBreakpoint);
    ExpectIdle();
}

TEST_F(Run, AFreshStartInsideARunKeepsTheDocumentUnsaved)
{
    struct Case
    {
        const char* name;
        bool firstFast; // Run To Breakpoint rather than Start
    } cases[] = {{"F5 then Ctrl+F5", false}, {"Ctrl+F5 twice", true}};
    for (const Case& c : cases) {
        Start(Turning); // typed, not saved
        ASSERT_TRUE(Enabled("Save"));
        bool pressed = false;
        window->onYield = [&] {
            // One press, on the first yield at row 2; the flag stops the restarted run from
            // pressing again.
            if (!pressed && state.CurrentLine == 2) {
                pressed = true;
                window->mnuRunRunToBreakpoint_Click();
            }
        };
        // Only the first press differs between the cases; the press inside the run is always Run
        // To Breakpoint.
        c.firstFast ? window->mnuRunRunToBreakpoint_Click() : window->mnuRunStart_Click();
        EXPECT_TRUE(pressed) << c.name;
        EXPECT_TRUE(Enabled("Save")) << c.name;
        // Closing still asks.
        MessageBoxRecorder answer(platform::vbCancel);
        window->close();
        ASSERT_EQ(answer.shown.size(), 1u) << c.name;
        EXPECT_EQ(answer.shown[0].title, QStringLiteral("Save Changes?"));
        EXPECT_TRUE(window->isVisible());
        Finish();
    }
}

// What the user sends while the fresh start shows the grid, which yields.
TEST_F(Run, WhatComesDuringTheFreshStartsOwnYieldIsNotUndone)
{
    // Each action is sent during the first yield, which is the fresh start showing the grid,
    // before any row runs.
    enum Action { Close, StopKey, FastKey, FastKeyThenStop };
    for (const Action action : {Close, StopKey, FastKey, FastKeyThenStop}) {
        Start(Turning);
        ASSERT_TRUE(window->mnuViewTextEditor->isChecked());
        int yields = 0, rowsRun = 0;
        bool runningStateSeen = false, halfState = false;
        window->onYield = [&] {
            if (++yields == 1) { // showing the grid
                // No is the answer to any box raised here, so the Close case drops the unsaved
                // program and lets the window go.
                MessageBoxRecorder answer(platform::vbNo);
                if (action == Close)
                    window->close();
                else if (action == StopKey)
                    window->mnuRunStop_Click();
                else
                    window->mnuRunRunToBreakpoint_Click();
                if (action == FastKeyThenStop)
                    window->mnuRunStop_Click();
                // Returning keeps the grid's yield out of the row count and the menu checks below.
                return;
            }
            // rowsRun is the highest row seen plus one, so 6 means rows 0 to 5 all ran, and 0
            // means no yield came after the grid's.
            rowsRun = std::max(rowsRun, state.CurrentLine + 1);
            runningStateSeen = Enabled("Pause") && Enabled("Stop") && !window->mnuFile->menuAction()->isEnabled() &&
                               !window->mnuView->menuAction()->isEnabled() && !Enabled("New") && !Enabled("Open");
            // halfState latches: a single later yield without the full running menu state fails
            // the FastKey case.
            halfState = halfState || !runningStateSeen;
        };
        window->mnuRunStart_Click();
        switch (action) {
        case Close:
            EXPECT_FALSE(window->isVisible());
            EXPECT_EQ(rowsRun, 0) << "the program ran on after the close";
            break;
        case StopKey:
        case FastKeyThenStop:
            // Streaming the enum prints its number, 1 for StopKey or 3 for FastKeyThenStop.
            EXPECT_EQ(rowsRun, 0) << action;
            ExpectIdle();
            break;
        case FastKey:
            EXPECT_EQ(rowsRun, 6);
            EXPECT_TRUE(runningStateSeen);
            EXPECT_FALSE(halfState);
            ExpectIdle();
            break;
        }
        Finish();
    }
}

TEST_F(Run, RunToBreakpointInsideThePassesRestartsWithoutTheInterruptedCycle)
{
    Start(G73Program("P30 Q60"));
    MessageBoxRecorder box;
    window->mnuRunStart_Click();
    const Result straight = Outcome();
    ASSERT_TRUE(box.shown.empty());

    bool pressed = false;
    int litAtRestart = -1; // rows lit when the new run highlights its first row
    window->onYield = [&] {
        // The press comes mid-cycle, on the first yield where the pass offset equals 17.0, not on
        // a row boundary.
        if (!pressed && state.PassOffsetX == 17.0) {
            pressed = true;
            window->mnuRunRunToBreakpoint_Click();
            return;
        }
        // The count is taken once, at the first yield on row 0 after the press, over every grid
        // row's column-1 picture.
        if (pressed && litAtRestart < 0 && state.CurrentLine == 0) {
            litAtRestart = 0;
            for (int r = 0; r < Grid().Rows(); ++r)
                litAtRestart += Grid().CellPicture(r, 1).isNull() ? 0 : 1;
        }
    };
    window->mnuRunStart_Click();
    ASSERT_TRUE(pressed);
    // The streamed message is evaluated only when the expectation fails, so front() is reached
    // only with at least one box.
    EXPECT_TRUE(box.shown.empty()) << box.shown.front().text.toStdString();
    // One lit row means the interrupted cycle's highlight was cleared and only the new run's first
    // row is marked.
    EXPECT_EQ(litAtRestart, 1);
    EXPECT_EQ(Outcome().radii, straight.radii);
    EXPECT_TRUE(Outcome().picture == straight.picture);
    ExpectIdle();
}

TEST_F(Run, HoldingRunToBreakpointDoesNotNestStarts)
{
    Start(Turning);
    MessageBoxRecorder box;
    window->mnuRunStart_Click();
    const Result straight = Outcome();

    int presses = 0;
    const char* deepest = nullptr;
    const char* shallowest = nullptr;
    window->onYield = [&] {
        // The address of a local stands for the stack depth of this yield; the lowest and highest
        // addresses seen bound how far the depth moved.
        const char here = 0;
        if (!deepest || &here < deepest)
            deepest = &here;
        if (!shallowest || &here > shallowest)
            shallowest = &here;
        // One press per yield, for 3000 yields.
        if (presses < 3000) {
            ++presses;
            window->mnuRunRunToBreakpoint_Click();
        }
    };
    window->mnuRunStart_Click();
    EXPECT_EQ(presses, 3000);
    // Every yield happens at about the same depth: the restarts do not pile up.
    EXPECT_LT(shallowest - deepest, 64 * 1024);
    EXPECT_EQ(Outcome().radii, straight.radii);
    ExpectIdle();
}
