// Closing the window during a run: the run loop ends, and unsaved changes are asked about
// first.
#include "RunFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

TEST_F(Run, ClosingTheWindowDuringARunEndsTheRunLoop)
{
    // Each pass closes once while running and once while paused.
    for (const bool whilePaused : {false, true}) {
        Start(Turning);
        int lastLine = 0;
        bool closed = false;
        window->realWait = true; // the real wait must end on the close
        MessageBoxRecorder answer(platform::vbNo); // the edited program is not saved
        window->onYield = [&] {
            if (!closed && state.CurrentLine == 2) {
                closed = true;
                if (whilePaused) {
                    window->mnuRunPause_Click();
                    // While paused, the close is sent 30 ms later from a timer, so it arrives
                    // while the run sits waiting in its pause.
                    QTimer::singleShot(30, window.get(), [this] { window->close(); });
                } else {
                    window->close();
                }
            }
            lastLine = std::max(lastLine, state.CurrentLine);
        };
        window->mnuRunStart_Click();
        EXPECT_TRUE(closed);
        EXPECT_TRUE(state.StopRequested);
        EXPECT_FALSE(window->isVisible());
        // After the close, the run may reach at most one more row.
        EXPECT_LE(lastLine, 3) << whilePaused;
        Finish();
    }
}

TEST_F(Run, ClosingDuringARunAsksAboutUnsavedChanges)
{
    QTemporaryDir scratch;
    // The save dialog hook answers with this path; the file is removed before each case, so its
    // presence shows whether that case wrote it.
    const QString saved = QDir(scratch.path()).filePath("closed.cnc");
    struct Case
    {
        int answer;
        bool closes;
        bool written;
    } cases[] = {{platform::vbCancel, false, false}, {platform::vbNo, true, false}, {platform::vbYes, true, true}};
    for (const Case& c : cases) {
        QFile::remove(saved);
        Start(Turning);
        const platform::ScopedHook savesTo(platform::SetFileDialogHook, [&](const platform::FileDialogRequest&) {
            return std::optional<QString>(saved);
        });
        std::vector<ShownMessage> asked;
        int lastLine = 0;
        window->onYield = [&] {
            if (asked.empty() && state.CurrentLine == 2) {
                // The recorder lives only around the close, so it catches just the save question
                // and answers it with the case's answer.
                MessageBoxRecorder answer(c.answer);
                window->close();
                asked = answer.shown;
            }
            lastLine = std::max(lastLine, state.CurrentLine);
        };
        window->mnuRunStart_Click();
        ASSERT_EQ(asked.size(), 1u) << c.answer;
        EXPECT_EQ(asked[0].text, QStringLiteral("Save changes to Untitled?"));
        EXPECT_EQ(window->isVisible(), !c.closes) << c.answer;
        // Cancel keeps the run going to its end; the others end it.
        EXPECT_EQ(lastLine, c.closes ? 2 : 5) << c.answer;
        EXPECT_EQ(QFile::exists(saved), c.written) << c.answer;
        if (c.written) {
            QFile f(saved);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The file that was written holds exactly the editor's text.
            EXPECT_EQ(QString::fromUtf8(f.readAll()), window->TextEditor->Text());
        }
        // Only a window left open can be checked for an idle state.
        if (!c.closes)
            ExpectIdle();
        Finish();
    }
}
