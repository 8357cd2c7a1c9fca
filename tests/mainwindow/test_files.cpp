// The file commands of the main window: New, Open, Save, Save As, the save question, the
// recent-file list and reopening the newest file at start-up.
#include "test_editor_window.h"

#include "mainwindow/RecentFiles.h"
#include "platform/AppPaths.h"
#include "platform/widgets/FlexGrid.h"

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using shared::StatusPanel;

// Fixture for the file-command tests, adding only a way to give the editor unsaved changes. New,
// Open and recent items then ask the save question.
class Files : public EditorWindow
{
protected:
    // Replaces the editor text and asserts that Save became enabled. A failed assertion ends only
    // this helper, not the calling test. The default text is what several tests later expect the
    // editor to still hold.
    void MakeDirty(const QString& text = "G1 X5")
    {
        Editor().SetText(text);
        ASSERT_TRUE(Enabled("Save"));
    }
};

} // namespace

// An untitled document has no path, so Save must show the Save As dialog. After that, the same
// document saves in place without another dialog.
TEST_F(Files, SavingANewDocumentGoesToSaveAs)
{
    Start();
    MakeDirty("[BILLET X20 Z40\r\nG0 X0");
    const QString path = dir.filePath("a.cnc");
    // Queued as the answer the recorded file dialog gives to the next request.
    dialogAnswers.push_back(path);
    window->mnuFileSave->trigger();

    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, platform::FileDialogRequest::Save);
    EXPECT_EQ(dialogs[0].filter, "CNC Code Files|*.cnc|All Files|*.*");
    EXPECT_EQ(dialogs[0].startDir, platform::AppPath());
    // The bytes on disk match the editor text, CR LF included, so saving adds no line-ending
    // conversion.
    EXPECT_EQ(ReadFileBytes(path), "[BILLET X20 Z40\r\nG0 X0");
    EXPECT_EQ(Panel(), "a.cnc");
    EXPECT_EQ(Entry(0), path);
    // Each caption is an ampersand, the item number, three spaces and the file name only.
    EXPECT_EQ(RecentCaptions(), QStringList{"&1   a.cnc"});
    EXPECT_TRUE(window->mnuFileRecentFiles[0]->isEnabled());
    EXPECT_FALSE(Enabled("Save"));
    EXPECT_FALSE(window->mnuFileSave->isEnabled());

    // Save then writes to that path, exactly the editor's text.
    Editor().SetText("M30");
    // The handler is called directly this time. dialogs staying at one shows that a titled
    // document saves without asking for a path.
    window->mnuFileSave_Click();
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(ReadFileBytes(path), "M30");
    EXPECT_FALSE(Enabled("Save"));
}

// Answering No discards the changes: New clears the editor and the grid and opens no file dialog.
TEST_F(Files, NoInNewEmptiesEditorAndGridWithoutSaving)
{
    Start();
    MakeDirty();
    // The debug window is loaded so its grid exists to be checked. After New it holds one row.
    window->LoadDebugWindow();
    MessageBoxRecorder boxes(platform::vbNo);
    window->mnuFileNew_Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Save changes to Untitled?");
    EXPECT_EQ(boxes.shown[0].flags, 35);
    EXPECT_EQ(boxes.shown[0].title, "Save Changes?");
    EXPECT_EQ(Editor().Text(), "");
    EXPECT_EQ(window->DebugWindow->Rows(), 1);
    EXPECT_EQ(Panel(), "Untitled");
    // Every command that needs a program turns off with the empty document. The key is streamed so
    // a failure names it.
    for (const char* key : {"Save", "Print", "Start", "Step", "Pause", "Stop"})
        EXPECT_FALSE(Enabled(key)) << key;
    EXPECT_TRUE(dialogs.empty());
}

// With the editor hidden by showing the debug window, New must show the editor again and check its
// menu item.
TEST_F(Files, NewShowsTheEditorAgain)
{
    Start();
    window->mnuViewDebugWindow_Click();
    ASSERT_TRUE(Editor().isHidden());
    window->mnuFileNew_Click(); // nothing to save: no question
    EXPECT_FALSE(Editor().isHidden());
    EXPECT_TRUE(window->mnuViewTextEditor->isChecked());
}

// Yes on an untitled document leads to Save As. Cancelling that dialog must abandon the whole New
// or Open.
TEST_F(Files, YesThenACancelledSaveAsKeepsEverything)
{
    Start();
    MakeDirty();
    // Both commands run through one pointer-to-member loop, each with a fresh recorder and one
    // queued cancel.
    for (auto command : {&frmMain::mnuFileNew_Click, &frmMain::mnuFileOpen_Click}) {
        MessageBoxRecorder boxes(platform::vbYes);
        dialogAnswers.push_back(std::nullopt); // Save As cancelled
        (window.get()->*command)();
        EXPECT_EQ(boxes.shown.size(), 1u); // only the question
        EXPECT_EQ(Editor().Text(), "G1 X5");
        EXPECT_TRUE(Enabled("Save"));
        EXPECT_EQ(Panel(), "Untitled");
        // An empty first entry shows that the cancelled Save As added nothing to the recent list.
        EXPECT_EQ(Entry(0), "");
    }
    // Both recorded dialogs come from the save question, and the second is a Save dialog, so Open
    // never reached its own file dialog.
    EXPECT_EQ(dialogs.size(), 2u); // a Save As each time, never the open dialog
    EXPECT_EQ(dialogs[1].kind, platform::FileDialogRequest::Save);
}

// The recorder answers every box with Cancel. Each command therefore shows just its question and
// stops before any dialog.
TEST_F(Files, CancelInTheQuestionChangesNothing)
{
    Start();
    MakeDirty();
    MessageBoxRecorder boxes(platform::vbCancel);
    window->mnuFileNew_Click();
    window->mnuFileOpen_Click();
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(Editor().Text(), "G1 X5");
    EXPECT_TRUE(Enabled("Save"));
    EXPECT_TRUE(dialogs.empty());
}

// Opening a file converts its line endings, colours it, fills the grid and becomes the starting
// folder of the next dialog.
TEST_F(Files, OpenLoadsColoursAndFillsTheGrid)
{
    Start();
    const QString path = WriteFile("parts/p1.cnc", "[BILLET X20 Z40\nG0 X0 Z0\nM30");
    // Set by hand so the check below shows that Open resets it.
    window->TextChanged = true;
    Open(path);
    EXPECT_EQ(dialogs[0].kind, platform::FileDialogRequest::Open);
    // Line feeds in the file become CR LF in the editor.
    EXPECT_EQ(Editor().Text(), "[BILLET X20 Z40\r\nG0 X0 Z0\r\nM30");
    EXPECT_EQ(Editor().SelStart(), 0); // shown from its first line
    // Offset 0 is the opening bracket line, coloured as a comment. Offset 17 is the G after that
    // 15-character line and its CR LF, coloured as code.
    EXPECT_EQ(ColourAt(0), window->settings().EditorCommentColor);
    EXPECT_EQ(ColourAt(17), window->settings().EditorCharColor);
    EXPECT_EQ(Panel(), "p1.cnc");
    EXPECT_EQ(Entry(0), path);
    // Three lines in the file give three grid rows.
    EXPECT_EQ(window->DebugWindow->Rows(), 3);
    EXPECT_FALSE(window->TextChanged);
    EXPECT_FALSE(Enabled("Save"));
    for (const char* key : {"Print", "Start", "Step"})
        EXPECT_TRUE(Enabled(key)) << key;

    // The next dialog opens in that file's folder.
    dialogAnswers.push_back(std::nullopt);
    window->mnuFileOpen_Click();
    EXPECT_EQ(dialogs[1].startDir, QFileInfo(path).absolutePath());
}

// Save is turned off by hand, and with it off the test expects no question before the dialog.
// Cancelling the dialog then shows no box at all.
TEST_F(Files, ACancelledOpenChangesNothingAndSaysNothing)
{
    Start();
    Editor().SetText("G1");
    window->EnableCommands("Save", false);
    MessageBoxRecorder boxes;
    dialogAnswers.push_back(std::nullopt);
    window->mnuFileOpen_Click();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(Editor().Text(), "G1");
    EXPECT_EQ(Panel(), "Untitled");
}

// A path that does not exist gives one error box naming the file. The editor text and the empty
// recent list stay as they were.
TEST_F(Files, AFileThatCannotBeOpenedIsReportedAndTheEditorKeepsItsText)
{
    Start();
    Editor().SetText("G1");
    window->EnableCommands("Save", false);
    MessageBoxRecorder boxes;
    Open(dir.filePath("gone.cnc"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].flags, 16);
    EXPECT_EQ(boxes.shown[0].title, "Error!");
    EXPECT_TRUE(boxes.shown[0].text.contains("gone.cnc"));
    EXPECT_EQ(Editor().Text(), "G1");
    EXPECT_EQ(Entry(0), "");
}

// The store keeps five entries but the menu shows four. Before any open, the single caption is the
// disabled placeholder.
TEST_F(Files, FiveOpenedFilesShowFourItemsAndStoreFive)
{
    Start();
    EXPECT_EQ(RecentCaptions(), QStringList{"Recent Files"});
    EXPECT_FALSE(window->mnuFileRecentFiles[0]->isEnabled());
    Open(WriteFile("1.cnc", "G1"));
    EXPECT_EQ(RecentCaptions(), QStringList{"&1   1.cnc"});
    for (const char* name : {"2.cnc", "3.cnc", "4.cnc", "5.cnc"})
        Open(WriteFile(name, "G1"));
    EXPECT_EQ(RecentCaptions(), (QStringList{"&1   5.cnc", "&2   4.cnc", "&3   3.cnc", "&4   2.cnc"}));
    // Entry i names file 5 - i: entry 0 is 5.cnc and entry 4 is 1.cnc, which the menu does not
    // show.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(mainwindow::recent::GetFileName(Entry(i)), QString::number(5 - i) + ".cnc") << i;
}

// Open puts b on top without removing its older entry, so b is both item 1 and item 3.
TEST_F(Files, ReopeningTheSecondListsItTwice)
{
    Start();
    const QString a = WriteFile("a.cnc", "G1"), b = WriteFile("b.cnc", "G2"), c = WriteFile("c.cnc", "G3");
    Open(a);
    Open(b);
    Open(c);
    Open(b);
    EXPECT_EQ(RecentCaptions(), (QStringList{"&1   b.cnc", "&2   c.cnc", "&3   b.cnc", "&4   a.cnc"}));
}

// Choosing a recent item loads its file and raises its entry to the top, leaving the document
// clean and runnable.
TEST_F(Files, ChoosingItemThreeMovesItsEntryToTheTop)
{
    Start();
    QStringList paths;
    for (const char* name : {"e.cnc", "d.cnc", "c.cnc", "b.cnc", "a.cnc"})
        paths.prepend(WriteFile(name, QByteArray("[") + name));
    for (int i = 4; i >= 0; --i)
        Open(paths[i]); // entries: a b c d e
    // The third item is c. Raising it shifts a and b down one, while d and e keep their places.
    window->mnuFileRecentFiles[2]->trigger();
    EXPECT_EQ(Editor().Text(), "[c.cnc");
    EXPECT_EQ(Panel(), "c.cnc");
    const QStringList expected = {paths[2], paths[0], paths[1], paths[3], paths[4]};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Entry(i), expected[i]) << i;
    EXPECT_EQ(RecentCaptions()[0], "&1   c.cnc");
    EXPECT_FALSE(Enabled("Save"));
    EXPECT_TRUE(Enabled("Start"));
    EXPECT_FALSE(window->TextChanged);
}

// The file listed second is deleted before it is chosen. The error box must leave the editor, the
// panel and both entries as they were.
TEST_F(Files, AMissingRecentFileIsReportedAndTheListKept)
{
    Start();
    const QString kept = WriteFile("kept.cnc", "G1");
    Open(WriteFile("gone.cnc", "G2"));
    Open(kept);
    QFile::remove(dir.filePath("gone.cnc"));
    MessageBoxRecorder boxes;
    // Index 1 is gone.cnc, because kept.cnc was opened after it.
    window->mnuFileRecentFiles_Click(1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].flags, 16);
    EXPECT_EQ(boxes.shown[0].title, "Brenholt's Turnwise");
    EXPECT_TRUE(boxes.shown[0].text.contains("gone.cnc"));
    EXPECT_EQ(Editor().Text(), "G1");
    EXPECT_EQ(Panel(), "kept.cnc");
    EXPECT_EQ(RecentCaptions(), (QStringList{"&1   kept.cnc", "&2   gone.cnc"}));
}

// Save, Yes in New's question, and Save As to an unwritable folder must each report the error and
// leave the document dirty.
TEST_F(Files, AFailedSaveKeepsTheDocumentDirtyAndSaysWhy)
{
    Start();
    const QString path = WriteFile("gone/p.cnc", "G1");
    Open(path);
    Editor().SetText("G1 X2");
    // Removing the opened file's folder makes every later write to its path impossible.
    QDir(dir.filePath("gone")).removeRecursively();
    {
        MessageBoxRecorder boxes;
        window->mnuFileSave_Click();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].flags, 16);
        EXPECT_EQ(boxes.shown[0].title, "Error!");
        EXPECT_TRUE(boxes.shown[0].text.contains("p.cnc")) << boxes.shown[0].text.toStdString();
        EXPECT_TRUE(Enabled("Save"));
    }
    {
        // Yes to the question of New: the save fails, New ends, the text stays.
        MessageBoxRecorder boxes(platform::vbYes);
        window->mnuFileNew_Click();
        // The question comes first, then the error box, and New stops there.
        EXPECT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(Editor().Text(), "G1 X2");
        EXPECT_EQ(Panel(), "p.cnc");
    }
    {
        // Save As to a place that cannot be written: reported, nothing changes.
        MessageBoxRecorder boxes;
        // The nowhere folder is never created, so the write cannot happen. The recent list still
        // starts with the old path.
        dialogAnswers.push_back(dir.filePath("nowhere/q.cnc"));
        window->mnuFileSaveAS_Click();
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(Enabled("Save"));
        EXPECT_EQ(Panel(), "p.cnc");
        EXPECT_EQ(Entry(0), path);
    }
}

// Print from the menu and from the toolbar both leave the dirty document alone and show no box.
TEST_F(Files, PrintDoesNothing)
{
    Start();
    MakeDirty();
    MessageBoxRecorder boxes;
    window->mnuFilePrint_Click();
    window->Toolbar_ButtonClick(mainwindow::Command::Print);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(Editor().Text(), "G1 X5");
    EXPECT_TRUE(Enabled("Save"));
}

// Each case starts a new window on a new store. OpenLastFile and whether entry 0 exists decide
// whether the file is loaded, and a missing file is reported once with its entry kept.
TEST_F(Files, StartUpReopensTheNewestFile)
{
    const QString path = WriteFile("last.cnc", "G0 X1");
    const struct { const char* openLast; bool exists; const char* panel; const char* text; size_t messages; } cases[] = {
        {"1", true, "last.cnc", "G0 X1", 0},
        {"0", true, "Untitled", "", 0},
        {"1", false, "Untitled", "", 1}, // gone: said so, the list kept
    };
    for (const auto& c : cases) {
        // Replaced so that writes from one case cannot reach the next.
        store = RecordingStore();
        PutSetting("General", "OpenLastFile", c.openLast);
        store.Put("RecentFilePaths", "0", c.exists ? path : dir.filePath("missing.cnc"));
        MessageBoxRecorder boxes;
        Start();
        EXPECT_EQ(Panel(), c.panel) << c.openLast << c.exists;
        EXPECT_EQ(Editor().Text(), c.text);
        EXPECT_EQ(boxes.shown.size(), c.messages);
        EXPECT_FALSE(Enabled("Save"));
        EXPECT_EQ(Entry(0), c.exists ? path : dir.filePath("missing.cnc"));
        window->close();
        // Dropped so the next Start builds a new window.
        window.reset();
    }
}

// OpenLastFile is on but the list is empty, so nothing is loaded and the placeholder caption
// stays.
TEST_F(Files, StartUpWithoutARecentFileStaysUntitled)
{
    PutSetting("General", "OpenLastFile", "1");
    Start();
    EXPECT_EQ(Panel(), "Untitled");
    EXPECT_EQ(RecentCaptions(), QStringList{"Recent Files"});
}

// Each case writes raw bytes, opens them and appends the same line typed as Unicode. Save and Save
// As must then write that line in the encoding the file was read with.
TEST_F(Files, ADocumentIsSavedInTheEncodingItWasOpenedIn)
{
    Start();
    const struct { const char* name; QByteArray bytes; QByteArray saved; } cases[] = {
        {"cp1252.cnc", "[caf\xe9 \x80\r\nM30", "[caf\xe9 \x80\r\nM30\r\n[d\xe9j\xe0"},
        {"bom.cnc", "\xef\xbb\xbf[caf\xc3\xa9\r\nM30", "\xef\xbb\xbf[caf\xc3\xa9\r\nM30\r\n[d\xc3\xa9j\xc3\xa0"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        WriteFile(c.name, c.bytes);
        Open(path);
        // The colouring pass runs through the scratch box in between.
        window->mnuToolsReformatText_Click();
        Editor().SetText(Editor().Text() + QString::fromUtf8("\r\n[d\xc3\xa9j\xc3\xa0"));
        window->mnuFileSave_Click();
        EXPECT_EQ(ReadFileBytes(path), c.saved) << c.name;
        // Save As keeps it too.
        dialogAnswers.push_back(path + ".as");
        // A second path, so the output of Save As can be compared with the output of Save.
        window->mnuFileSaveAS_Click();
        EXPECT_EQ(ReadFileBytes(path + ".as"), c.saved) << c.name;
    }
    // A new document is UTF-8, whatever was open before.
    MessageBoxRecorder no(platform::vbNo);
    window->mnuFileNew_Click();
    Editor().SetText(QString::fromUtf8("[d\xc3\xa9j\xc3\xa0"));
    dialogAnswers.push_back(dir.filePath("new.cnc"));
    window->mnuFileSave_Click();
    EXPECT_EQ(ReadFileBytes(dir.filePath("new.cnc")), QByteArray("[d\xc3\xa9j\xc3\xa0"));
}

// The edited text holds a character that the opened file's encoding cannot store. Save shows one
// box naming that character and leaves the old bytes untouched.
TEST_F(Files, ACharacterTheFileCannotHoldIsReportedAndTheDocumentStaysUnsaved)
{
    Start();
    const QString path = WriteFile("old.cnc", "[caf\xe9");
    Open(path);
    Editor().SetText(QString::fromUtf8("[\xce\xa9"));
    MessageBoxRecorder boxes;
    window->mnuFileSave_Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QString::fromUtf8("\xce\xa9"))) << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(Enabled("Save"));
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[caf\xe9"));
}

// A device, a named pipe and a large file must be refused, both when opened by hand and when
// reopened at start-up, with the reason given.
TEST_F(Files, WhatCannotBeAProgramIsRefusedAlsoAtStartUp)
{
    const QString fifo = dir.filePath("pipe.cnc");
    // Owner-only named pipe in the test folder.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = dir.filePath("huge.cnc");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 3 × 1024³ = 3,221,225,472 bytes, far above the 16 MB the message names.
        ASSERT_TRUE(f.resize(qint64(3) * 1024 * 1024 * 1024)); // sparse
    }
    const struct { QString path; const char* reason; } cases[] = {
        {"/dev/zero", "not a regular file"},
        {fifo, "not a regular file"},
        {huge, "larger than 16 MB"},
    };
    for (const auto& c : cases) {
        // Opened by hand.
        Start();
        MakeDirty("G1 X5");
        {
            MessageBoxRecorder boxes(platform::vbNo);
            // The first box is the save question, answered No. The second is the refusal naming
            // the path and the reason.
            Open(c.path);
            ASSERT_EQ(boxes.shown.size(), 2u) << c.path.toStdString();
            EXPECT_TRUE(boxes.shown[1].text.contains(c.path)) << boxes.shown[1].text.toStdString();
            EXPECT_TRUE(boxes.shown[1].text.contains(c.reason)) << boxes.shown[1].text.toStdString();
            EXPECT_EQ(Editor().Text(), "G1 X5");
        }
        window->close();
        window.reset();

        // As the newest recent file, reopened at start-up: the program starts all the same.
        store = RecordingStore();
        PutSetting("General", "OpenLastFile", "1");
        store.Put("RecentFilePaths", "0", c.path);
        MessageBoxRecorder boxes;
        Start();
        ASSERT_EQ(boxes.shown.size(), 1u) << c.path.toStdString();
        EXPECT_TRUE(boxes.shown[0].text.contains(c.reason)) << boxes.shown[0].text.toStdString();
        EXPECT_EQ(Panel(), "Untitled");
        // The refusal must not stop start-up: the window still shows.
        EXPECT_TRUE(window->isVisible());
        window->close();
        window.reset();
        store = RecordingStore();
    }
}

// The file-size limit stops the write of the 64 KiB text part way. The file must still read G1, so
// the old contents are expected to survive the failed save.
TEST_F(Files, ASaveTheSystemRefusesReportsItsReasonAndKeepsTheOldFile)
{
    Start();
    const QString path = WriteFile("p.cnc", "G1");
    Open(path);
    Editor().SetText(QString(64 * 1024, QLatin1Char('G')));
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Ignoring SIGXFSZ makes an oversized write return EFBIG instead of ending the test process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096; // as a disk that fills up half way
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    MessageBoxRecorder boxes;
    window->mnuFileSave_Click();
    // The limit and the signal are restored before any assertion, so an early ASSERT return cannot
    // leave them in place.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(Enabled("Save"));
    EXPECT_EQ(ReadFileBytes(path), "G1");
}

// Yes to the question raised by a recent item, with the current file's folder gone. The second box
// names p.cnc, and the item's file is not opened.
TEST_F(Files, AFailedSaveAskedForByARecentFileStandsUnderTheApplicationsTitle)
{
    Start();
    const QString other = WriteFile("other.cnc", "G2");
    const QString path = WriteFile("gone/p.cnc", "G1");
    Open(other);
    Open(path);
    Editor().SetText("G1 X2");
    QDir(dir.filePath("gone")).removeRecursively();
    MessageBoxRecorder boxes(platform::vbYes);
    // Index 1 is other.cnc, because p.cnc was opened last.
    window->mnuFileRecentFiles_Click(1);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[1].text.contains("p.cnc")) << boxes.shown[1].text.toStdString();
    EXPECT_TRUE(boxes.shown[1].title.isEmpty() || boxes.shown[1].title == platform::AppTitle)
        << boxes.shown[1].title.toStdString();
    EXPECT_EQ(Editor().Text(), "G1 X2");
}

// Two windows share one RecordingStore and therefore one recent list. Each must save its own file
// with Ctrl+S, and a stale menu must still open what its captions name.
TEST_F(Files, TwoWindowsOnOneStoreEachSaveTheirOwnFile)
{
    Start();
    const QString a = WriteFile("a.cnc", "G1 A"), b = WriteFile("b.cnc", "G1 B");
    Open(b);
    Open(a); // this window holds a.cnc; the list is a, b

    // The second window has its own state and settings but shares the store.
    SharedState otherState;
    GlobalVariables otherSettings;
    frmMain other(otherState, otherSettings, store);
    other.Form_Load();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    ASSERT_EQ(other.mnuFileRecentFiles[1]->text(), "&2   b.cnc");
    // Opening b through the other window's list puts b on top of the shared list, as Entry(0)
    // shows.
    other.mnuFileRecentFiles[1]->trigger(); // the other window opens b.cnc from its list
    ASSERT_EQ(other.PanelText(StatusPanel::FileName), "b.cnc");
    ASSERT_EQ(Entry(0), b);

    // An edit, a view option toggled (a write to the shared store), and the key.
    const auto saveByKey = [](frmMain& w) {
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            QApplication::setActiveWindow(&w);
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    };
    Editor().SetText("G1 A2");
    // Toggled twice so the status bar ends as it was, while the store is still written.
    window->mnuViewStatusBar->trigger();
    window->mnuViewStatusBar->trigger();
    saveByKey(*window);
    EXPECT_FALSE(Enabled("Save"));
    EXPECT_EQ(ReadFileBytes(a), "G1 A2");
    EXPECT_EQ(ReadFileBytes(b), "G1 B");

    other.TextEditor->SetText("G1 B2");
    saveByKey(other);
    EXPECT_FALSE(other.IsButtonEnabled("Save"));
    EXPECT_EQ(ReadFileBytes(b), "G1 B2");
    EXPECT_EQ(ReadFileBytes(a), "G1 A2");
    EXPECT_EQ(dialogs.size(), 2u) << "only the two opens asked for a file";
    EXPECT_EQ(Entry(0), b);
    EXPECT_EQ(Entry(1), a);

    // This window's menu was built before the other changed the list: its first item still
    // names a.cnc, and opens a.cnc, whose entry goes to the top.
    ASSERT_EQ(window->mnuFileRecentFiles[0]->text(), "&1   a.cnc");
    window->mnuFileRecentFiles[0]->trigger();
    EXPECT_EQ(Editor().Text(), "G1 A2");
    EXPECT_EQ(Panel(), "a.cnc");
    EXPECT_EQ(Entry(0), a);
    EXPECT_EQ(Entry(1), b);
    EXPECT_EQ(Entry(2), "");
    EXPECT_EQ(RecentCaptions(), (QStringList{"&1   a.cnc", "&2   b.cnc"}));

    // The other window opens four more files, and b.cnc drops off the list; this window's
    // second item still names it, opens it, and puts it back on top as a file opened anew.
    for (const char* name : {"c.cnc", "d.cnc", "e.cnc", "f.cnc"}) {
        // Each answer is queued just before the other window's Open uses it.
        dialogAnswers.push_back(WriteFile(name, "G1"));
        other.mnuFileOpen_Click();
    }
    // After four pushes onto a, b the list is f, e, d, c, a, so b has dropped off.
    ASSERT_EQ(Entry(4), a);
    ASSERT_EQ(window->mnuFileRecentFiles[1]->text(), "&2   b.cnc");
    // b is pushed as a new file: b, f, e, d, c, and a falls off.
    window->mnuFileRecentFiles[1]->trigger();
    EXPECT_EQ(Editor().Text(), "G1 B2");
    EXPECT_EQ(Panel(), "b.cnc");
    const QStringList expected = {b, dir.filePath("f.cnc"), dir.filePath("e.cnc"), dir.filePath("d.cnc"),
                                  dir.filePath("c.cnc")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Entry(i), expected[i]) << i;
    EXPECT_EQ(RecentCaptions(), (QStringList{"&1   b.cnc", "&2   f.cnc", "&3   e.cnc", "&4   d.cnc"}));

    // Answers No to any question the other window asks as it closes.
    MessageBoxRecorder no(platform::vbNo);
    other.close();
}

// Yes and Save As to n.cnc put n on top, moving b from item 2 to item 3. The item must still open
// b.cnc, the file its caption named.
TEST_F(Files, ARecentItemOpensTheFileItsCaptionNamesAfterTheQuestionSavedAsANewFile)
{
    Start();
    const QString a = WriteFile("a.cnc", "G1 A"), b = WriteFile("b.cnc", "G1 B"), n = dir.filePath("n.cnc");
    Open(b);
    Open(a);
    // Nothing is unsaved yet, so New asks no question.
    window->mnuFileNew_Click();
    MakeDirty("G1 N");
    ASSERT_EQ(window->mnuFileRecentFiles[1]->text(), "&2   b.cnc");
    MessageBoxRecorder yes(platform::vbYes);
    dialogAnswers.push_back(n); // the question's Save As puts n.cnc on top: n, a, b
    window->mnuFileRecentFiles[1]->trigger();

    EXPECT_EQ(ReadFileBytes(n), "G1 N");
    EXPECT_EQ(Editor().Text(), "G1 B");
    EXPECT_EQ(Panel(), "b.cnc");
    // The list was n, a, b, and raising b gives b, n, a, with no fourth entry.
    EXPECT_EQ(RecentCaptions(), (QStringList{"&1   b.cnc", "&2   n.cnc", "&3   a.cnc"}));
    EXPECT_EQ(Entry(3), "");
    EXPECT_FALSE(Enabled("Save"));
    // And Save writes there.
    Editor().SetText("G1 B2");
    // Save now writes to b.cnc and leaves n.cnc alone.
    window->mnuFileSave_Click();
    EXPECT_EQ(ReadFileBytes(b), "G1 B2");
    EXPECT_EQ(ReadFileBytes(n), "G1 N");
}
