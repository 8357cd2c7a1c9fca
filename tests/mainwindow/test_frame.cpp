// The main window's frame through the real window: start-up, layout, the panes and the view
// options.
#include "FrameFixture.h"

#include "mainwindow/PanelStatusBar.h"
#include "mainwindow/SimPicture.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/RichTextBox.h"
#include "simulation/Graphics.h"

#include <QAction>
#include <QGuiApplication>
#include <ostream>

// On a first start with no stored settings, the toolbar, status bar and editor are shown and the
// grid (DebugWindow) and TextBuffer are hidden. Each of the four view items is checked to match
// its pane.
TEST_F(Frame, FirstStartShowsToolbarStatusBarAndEditorAndWritesShowLabels)
{
    Start();
    frmMain& w = *window;
    EXPECT_FALSE(w.Toolbar->isHidden());
    EXPECT_FALSE(w.StatusBar->isHidden());
    EXPECT_FALSE(w.TextEditor->isHidden());
    EXPECT_TRUE(w.DebugWindow->isHidden());
    EXPECT_TRUE(w.TextBuffer->isHidden());
    EXPECT_TRUE(w.mnuViewToolBar->isChecked());
    EXPECT_TRUE(w.mnuViewStatusBar->isChecked());
    EXPECT_TRUE(w.mnuViewTextEditor->isChecked());
    EXPECT_FALSE(w.mnuViewDebugWindow->isChecked());
    EXPECT_TRUE(w.mnuToolBarShowLabels->isChecked());
    EXPECT_TRUE(w.mnuToolsPlaySound->isChecked());
    EXPECT_TRUE(w.PlaySoundChecked());

    // Only ShowLabels is written; the view options stay absent until toggled.
    EXPECT_EQ(ViewWrites(), (std::vector<W>{{"Toolbar", "ShowLabels", "True"}}));
    // Every application name the store recorded must be "CNC".
    for (const QString& app : store.appNames)
        EXPECT_EQ(app, "CNC");

    // With labels on, each toolbar button's caption is its own key, so the "Open" button reads
    // "Open".
    for (const QString& key : frmMain::ToolbarKeys)
        EXPECT_EQ(w.ButtonCaption(key), key);
    EXPECT_EQ(w.PanelText(shared::StatusPanel::FileName), "Untitled");
    // An untitled document that has not changed leaves Save, Print and the run buttons off, while
    // New, Open and Options stay on.
    for (const char* key : {"Save", "Print", "Step", "Start", "Pause", "Stop"})
        EXPECT_FALSE(w.IsButtonEnabled(key)) << key;
    for (const char* key : {"New", "Open", "Options"})
        EXPECT_TRUE(w.IsButtonEnabled(key)) << key;
    for (QAction* item : {w.mnuFileSave, w.mnuFilePrint, w.mnuRunStart, w.mnuRunPause, w.mnuRunStop, w.mnuRunStepInto})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    // Run To Breakpoint is the one run item expected enabled at start, unlike Start, Pause, Stop
    // and Step Into.
    EXPECT_TRUE(w.mnuRunRunToBreakpoint->isEnabled());

    // The picture fills the rest of the window and its back buffer has its inner size.
    EXPECT_EQ(w.picSim->x(), w.TextEditor->width());
    // SimWidth is the drawable width inside the picture's frame, not the widget's outer width.
    EXPECT_EQ(w.state().SimWidth, w.picSim->contentsRect().width());
    EXPECT_EQ(w.graphics().SimDC().size(), w.picSim->contentsRect().size());
    EXPECT_EQ(w.Slider->value(), 0);
}

// Stored colours are read as numbers. 65280 is 255 moved up one byte and must show as QColor(0,
// 255, 0), so the low byte holds red and the next byte green.
TEST_F(Frame, StartAppliesTheEditorAndPictureSettings)
{
    store.Put("TextEditor", "Font", "Courier New");
    store.Put("TextEditor", "Background", "255"); // red
    store.Put("SimulationWindow", "BackColor", "65280");
    Start();
    EXPECT_EQ(window->TextEditor->BackColor(), 255);
    EXPECT_EQ(window->TextEditor->font().family(), "Courier New");
    EXPECT_EQ(window->picSim->BackColor(), QColor(0, 255, 0));
}

// With both panes stored hidden, the picture starts at x 0 and spans the whole client width.
TEST_F(Frame, BothPanesSavedHiddenLetThePictureFillTheWidth)
{
    store.Put("ViewOptions", "TextEditor", "False");
    store.Put("ViewOptions", "DebugWindow", "False");
    Start();
    EXPECT_TRUE(window->TextEditor->isHidden());
    EXPECT_TRUE(window->DebugWindow->isHidden());
    EXPECT_EQ(window->picSim->x(), 0);
    EXPECT_EQ(window->picSim->width(), window->Client->width());
}

namespace {

// One stored Toolbar text, and whether the toolbar must come up shown for it.
struct ViewValueCase
{
    const char* stored;
    bool toolbarShown;
};

// Makes gtest print each case by its stored text, so a failure names the value, such as "maybe".
void PrintTo(const ViewValueCase& c, std::ostream* os)
{
    *os << '"' << c.stored << '"';
}

// Runs the frame fixture once for each ViewValueCase.
class SavedViewValue : public Frame, public ::testing::WithParamInterface<ViewValueCase>
{
};

} // namespace

// Any letter case, numbers, and a value that is no truth value (the default, shown).
TEST_P(SavedViewValue, ReadsAsTruthValueOrDefault)
{
    store.Put("ViewOptions", "Toolbar", GetParam().stored);
    Start();
    EXPECT_EQ(!window->Toolbar->isHidden(), GetParam().toolbarShown);
    EXPECT_EQ(window->mnuViewToolBar->isChecked(), GetParam().toolbarShown);
    // Start still writes at least the ShowLabels value, yet the stored Toolbar text must keep its
    // exact spelling.
    EXPECT_FALSE(store.writes.empty());
    EXPECT_EQ(store.GetSetting("CNC", "ViewOptions", "Toolbar"), GetParam().stored); // not rewritten
}

// "False", "false" and "0" hide the toolbar. "True", a nonzero number such as "2" and the other
// values fall back to shown.
INSTANTIATE_TEST_SUITE_P(Values, SavedViewValue,
                         ::testing::Values(ViewValueCase{"False", false}, ViewValueCase{"false", false},
                                           ViewValueCase{"0", false}, ViewValueCase{"True", true},
                                           ViewValueCase{"2", true}, ViewValueCase{"maybe", true},
                                           ViewValueCase{"", true}));

// A stored grid with the editor hidden brings the grid up in the editor's place: it has the same
// geometry, and the picture starts at its right edge.
TEST_F(Frame, SavedGridShownWithEditorHiddenShowsTheGrid)
{
    store.Put("ViewOptions", "TextEditor", "false");
    store.Put("ViewOptions", "DebugWindow", "1");
    Start();
    EXPECT_TRUE(window->TextEditor->isHidden());
    EXPECT_FALSE(window->DebugWindow->isHidden());
    EXPECT_EQ(window->DebugWindow->geometry(), window->TextEditor->geometry());
    EXPECT_EQ(window->picSim->x(), window->DebugWindow->width());
}

// When both panes are stored as shown, the editor wins, the grid stays hidden and its menu item
// stays unchecked.
TEST_F(Frame, BothPanesSavedShownShowOnlyTheEditor)
{
    store.Put("ViewOptions", "TextEditor", "True");
    store.Put("ViewOptions", "DebugWindow", "True");
    Start();
    EXPECT_FALSE(window->TextEditor->isHidden());
    EXPECT_TRUE(window->DebugWindow->isHidden());
    EXPECT_FALSE(window->mnuViewDebugWindow->isChecked());
}

// The pane is 23/100 of the inner width rounded to the nearest pixel. For example, 1234 × 0.23 =
// 283.82 becomes 284 and 1280 × 0.23 = 294.4 becomes 294.
TEST_F(Frame, LeftPaneIsTwentyThreeHundredthsOfTheInnerWidth)
{
    Start();
    struct Case { int width; int pane; };
    for (const Case c : {Case{800, 184}, Case{1000, 230}, Case{1234, 284}, Case{1280, 294}}) {
        SetInnerSize(c.width, 600);
        frmMain& w = *window;
        EXPECT_EQ(w.TextEditor->width(), c.pane) << c.width;
        EXPECT_EQ(w.picSim->x(), c.pane) << c.width;
        EXPECT_EQ(w.picSim->width(), c.width - c.pane) << c.width;
        // The panes sit just below the toolbar and take the height left between it and the status
        // bar, which is 600 minus both bar heights.
        EXPECT_EQ(w.TextEditor->y(), w.Toolbar->height());
        EXPECT_EQ(w.TextEditor->height(), 600 - w.Toolbar->height() - w.StatusBar->height());
        EXPECT_EQ(w.StatusBar->y() + w.StatusBar->height(), 600);
        // The hidden grid is laid out over the same rectangle as the editor.
        EXPECT_EQ(w.DebugWindow->geometry(), w.TextEditor->geometry());
        // SimWidth and SimHeight must follow the picture's inner size after every resize in the
        // loop.
        EXPECT_EQ(w.state().SimWidth, w.picSim->contentsRect().width());
        EXPECT_EQ(w.state().SimHeight, w.picSim->contentsRect().height());
    }
}

TEST_F(Frame, HidingTheToolbarMovesThePanesToTheTop)
{
    Start();
    const int barHeight = window->Toolbar->height();
    // The toolbar needs a real height, or moving back to barHeight below would prove nothing.
    ASSERT_GT(barHeight, 0);
    // Calling the handler directly flips the toolbar once, hiding it and unchecking its item.
    window->mnuViewToolBar_Click();
    EXPECT_TRUE(window->Toolbar->isHidden());
    EXPECT_FALSE(window->mnuViewToolBar->isChecked());
    EXPECT_EQ(window->TextEditor->y(), 0);
    EXPECT_EQ(window->picSim->y(), 0);
    window->mnuViewToolBar_Click();
    EXPECT_EQ(window->TextEditor->y(), barHeight);
    // Each toggle writes its view option at once, after the ShowLabels write made at start.
    EXPECT_EQ(ViewWrites(), (std::vector<W>{{"Toolbar", "ShowLabels", "True"},
                                             {"ViewOptions", "Toolbar", "False"},
                                             {"ViewOptions", "Toolbar", "True"}}));
}

TEST_F(Frame, EditorAndGridAreNeverShownTogether)
{
    Start();
    frmMain& w = *window;
    // Marks the editor text as changed so the test can see the grid refill itself when it is
    // shown.
    w.TextChanged = true;
    w.mnuViewDebugWindow_Click();
    EXPECT_FALSE(w.DebugWindow->isHidden());
    EXPECT_TRUE(w.TextEditor->isHidden());
    EXPECT_FALSE(w.mnuViewTextEditor->isChecked());
    EXPECT_FALSE(w.TextChanged); // the grid was refilled
    EXPECT_EQ(w.picSim->x(), w.DebugWindow->width());

    // Clearing the writes leaves only those of the next toggle to compare.
    store.writes.clear();
    w.mnuViewTextEditor_Click();
    EXPECT_FALSE(w.TextEditor->isHidden());
    EXPECT_TRUE(w.DebugWindow->isHidden());
    EXPECT_FALSE(w.mnuViewDebugWindow->isChecked());
    // Showing the editor writes both options, the editor's True and then the grid's False.
    EXPECT_EQ(ViewWrites(), (std::vector<W>{{"ViewOptions", "TextEditor", "True"}, {"ViewOptions", "DebugWindow", "False"}}));

    // Hiding one does not show the other.
    store.writes.clear();
    // A second click hides the editor. The picture takes the full client width, and both options
    // are written as False.
    w.mnuViewTextEditor_Click();
    EXPECT_TRUE(w.TextEditor->isHidden());
    EXPECT_TRUE(w.DebugWindow->isHidden());
    EXPECT_EQ(w.picSim->x(), 0);
    EXPECT_EQ(w.picSim->width(), w.Client->width());
    EXPECT_EQ(ViewWrites(), (std::vector<W>{{"ViewOptions", "TextEditor", "False"}, {"ViewOptions", "DebugWindow", "False"}}));
    w.mnuViewDebugWindow_Click();
    // Showing the grid while the editor is hidden still writes the editor's option as False, and
    // it comes last.
    EXPECT_EQ(ViewWrites().back(), (W{"ViewOptions", "TextEditor", "False"}));
    EXPECT_TRUE(w.TextEditor->isHidden());
}

// Turning the editor off and on must leave the Save state as it was, on when set on and off when
// set off.
TEST_F(Frame, ShowingTheEditorKeepsTheUnsavedMark)
{
    Start();
    frmMain& w = *window;
    w.TextEditor->SetText("G00 X10\r\n");
    w.EnableCommands("Save", true);
    w.mnuViewTextEditor_Click();
    w.mnuViewTextEditor_Click();
    EXPECT_TRUE(w.IsButtonEnabled("Save"));
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    w.EnableCommands("Save", false);
    w.mnuViewTextEditor_Click();
    w.mnuViewTextEditor_Click();
    EXPECT_FALSE(w.IsButtonEnabled("Save"));
}

// trigger() goes through the QAction, so its checkable state and its handler together must flip
// each option exactly once per trigger.
TEST_F(Frame, ViewItemsFromTheMenuToggleOnce)
{
    Start();
    window->mnuViewStatusBar->trigger();
    EXPECT_FALSE(window->mnuViewStatusBar->isChecked());
    EXPECT_TRUE(window->StatusBar->isHidden());
    // Play Sound flips both ways through its menu item.
    window->mnuToolsPlaySound->trigger();
    EXPECT_FALSE(window->PlaySoundChecked());
    window->mnuToolsPlaySound->trigger();
    EXPECT_TRUE(window->PlaySoundChecked());
    // Play Sound is not saved.
    for (const auto& write : store.writes)
        EXPECT_NE(write.key, "PlaySound");
}

TEST_F(Frame, ClientAreaIsKeptMaximised)
{
    // Off the offscreen platform, such as under a bare X server, nothing maximises the window, so
    // the test skips there.
    if (QGuiApplication::platformName() != u"offscreen")
        GTEST_SKIP() << "a bare X server has no window manager to maximise windows";
    Start();
    // Asking for a normal or a minimised state must leave the window maximised once the event loop
    // has run for 20 ms.
    window->setWindowState(Qt::WindowNoState);
    QTest::qWait(20);
    EXPECT_TRUE(window->isMaximized());
    window->setWindowState(Qt::WindowMinimized);
    QTest::qWait(20);
    EXPECT_TRUE(window->isMaximized());
    EXPECT_FALSE(window->isMinimized());
}
