// Closing the window: asked about unsaved changes, and kept open while they stay unsaved.
#include "FrameFixture.h"

#include <QAction>

// With Save off nothing can be lost, so close succeeds with no box and sets StopRequested.
// Resetting the pointer then destroys the closed window.
TEST_F(Frame, ClosingWithSaveDisabledAsksNothing)
{
    Start();
    MessageBoxRecorder boxes(platform::vbCancel);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(state.StopRequested);
    window.reset();
}

// With Save on, closing asks once and names the file panel's text. Cancel refuses the close and
// requests no stop.
TEST_F(Frame, ClosingWithUnsavedChangesAsksAndCancelKeepsTheWindow)
{
    Start();
    window->EnableCommands("Save", true);
    MessageBoxRecorder boxes(platform::vbCancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Save changes to Untitled?");
    EXPECT_EQ(boxes.shown[0].flags, 35);
    EXPECT_EQ(boxes.shown[0].title, "Save Changes?");
    EXPECT_FALSE(state.StopRequested);
}

// Yes does not close the window while Save stays enabled, because nothing saved the document. A
// later No lets the window close.
TEST_F(Frame, ClosingAnsweredYesStaysOpenWhileTheDocumentIsStillUnsaved)
{
    Start();
    window->EnableCommands("Save", true);
    window->SetPanelText(shared::StatusPanel::FileName, "part.cnc");
    MessageBoxRecorder boxes(platform::vbYes);
    window->mnuFileExit->trigger(); // File > Exit closes through the same rules
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Save changes to part.cnc?");

    boxes.answers = {platform::vbNo};
    window->mnuFileExit_Click();
    EXPECT_FALSE(window->isVisible());
    window.reset();
}
