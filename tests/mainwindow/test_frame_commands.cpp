// The menus, the toolbar and the switching of commands through the real window.
#include "FrameFixture.h"

#include "mainwindow/ToolbarCustomizeDialog.h"
#include "platform/widgets/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

// Records the order in which actions change.
struct ChangeLog
{
    // Connects every toolbar action and the six file and run menu items, appending an action's
    // object name each time it emits changed.
    explicit ChangeLog(frmMain& w)
    {
        QList<QAction*> all = w.Toolbar->actions();
        all << w.mnuFileSave << w.mnuFilePrint << w.mnuRunStart << w.mnuRunPause << w.mnuRunStop << w.mnuRunStepInto;
        for (QAction* a : all)
            QObject::connect(a, &QAction::changed, &context, [this, a] { names << a->objectName(); });
    }
    // The context owns the connections, so they end when the log is destroyed and no lambda runs
    // with a dead this.
    QObject context;
    // Object names in the order their changed signals arrived.
    QStringList names;
};

} // namespace

TEST_F(Frame, EnableCommandsSwitchesButtonsAndTheirMenuItemsInListOrder)
{
    Start();
    frmMain& w = *window;
    // Switches everything off first, so the next call starts from a known state.
    w.EnableCommands("New,Open,Save,Print,Start,Step,Options", false);
    w.EnableCommands("New,Open,Print,Start,Step,Options", true);
    for (const char* key : {"New", "Open", "Print", "Start", "Step", "Options"})
        EXPECT_TRUE(w.IsButtonEnabled(key)) << key;
    EXPECT_FALSE(w.IsButtonEnabled("Save"));
    EXPECT_TRUE(w.mnuFilePrint->isEnabled());
    EXPECT_TRUE(w.mnuRunStart->isEnabled());
    EXPECT_TRUE(w.mnuRunStepInto->isEnabled());
    // Save was left out of the enable list so it stays off, and Pause was never enabled.
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
    EXPECT_FALSE(w.mnuRunPause->isEnabled());

    w.EnableCommands("Pause,Stop", true);
    // The log starts after Pause and Stop are on, so it records only the disabling call.
    ChangeLog log(w);
    w.EnableCommands("Pause,Stop", false);
    // For each key the button changes before its menu item, and the keys go in list order.
    EXPECT_EQ(log.names, (QStringList{"Toolbar_Pause", "mnuRunPause", "Toolbar_Stop", "mnuRunStop"}));
    EXPECT_FALSE(w.IsButtonEnabled("Pause"));
    EXPECT_FALSE(w.IsButtonEnabled("Stop"));
    EXPECT_FALSE(w.mnuRunPause->isEnabled());
    EXPECT_FALSE(w.mnuRunStop->isEnabled());
}

// An empty list matches no key, so no action emits changed and Save and New keep their start
// states.
TEST_F(Frame, EnableCommandsWithAnEmptyListChangesNothing)
{
    Start();
    ChangeLog log(*window);
    window->EnableCommands("", true);
    window->EnableCommands("", false);
    EXPECT_TRUE(log.names.isEmpty());
    EXPECT_FALSE(window->IsButtonEnabled("Save"));
    EXPECT_TRUE(window->IsButtonEnabled("New"));
}

TEST_F(Frame, RightClickOnTheToolbarOpensThePopupOnlyWhileNewIsEnabled)
{
    Start();
    frmMain& w = *window;
    // Right-clicking a button opens the ToolBar popup, and a disabled button such as Save opens it
    // too.
    QTest::mouseClick(ButtonWidget("Open"), Qt::RightButton);
    EXPECT_TRUE(w.mnuToolBar->isVisible());
    w.mnuToolBar->hide();
    QTest::mouseClick(ButtonWidget("Save"), Qt::RightButton); // a disabled button
    EXPECT_TRUE(w.mnuToolBar->isVisible());
    w.mnuToolBar->hide();

    // A run disables New.
    w.EnableCommands("New,Open,Save,Print,Start,Step,Options", false);
    w.EnableCommands("Pause,Stop", true);
    QTest::mouseClick(ButtonWidget("Stop"), Qt::RightButton);
    // With New off, neither a button nor the empty end of the toolbar opens the popup.
    // processEvents lets any pending popup appear before the check.
    QTest::mouseClick(w.Toolbar, Qt::RightButton, {}, QPoint(w.Toolbar->width() - 5, 5));
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.mnuToolBar->isVisible());
}

// Turning labels off empties each caption, lowers the toolbar, moves the editor up to its new
// bottom and writes False.
TEST_F(Frame, ShowLabelsOffLowersTheToolbarAndIsSaved)
{
    Start();
    frmMain& w = *window;
    const int withLabels = w.Toolbar->height();
    w.mnuToolBarShowLabels_Click();
    EXPECT_FALSE(w.mnuToolBarShowLabels->isChecked());
    for (const QString& key : frmMain::ToolbarKeys)
        EXPECT_EQ(w.ButtonCaption(key), "");
    EXPECT_LT(w.Toolbar->height(), withLabels);
    EXPECT_EQ(w.TextEditor->y(), w.Toolbar->height());
    EXPECT_EQ(ViewWrites().back(), (W{"Toolbar", "ShowLabels", "False"}));
}

// A stored False is read at start and written back once, unchanged.
TEST_F(Frame, ShowLabelsSavedOffStartsWithoutCaptionsAndWritesFalse)
{
    store.Put("Toolbar", "ShowLabels", "False");
    Start();
    EXPECT_FALSE(window->mnuToolBarShowLabels->isChecked());
    EXPECT_EQ(window->ButtonCaption("Start"), "");
    EXPECT_EQ(ViewWrites(), (std::vector<W>{{"Toolbar", "ShowLabels", "False"}}));
}

// Every item of the menu bar, in order, with its caption and shortcut.
TEST_F(Frame, MenusHoldEveryItemWithCaptionAndShortcut)
{
    Start();
    // Lists a menu's visible items as their captions, each followed by any shortcut after a space,
    // with "-" for a separator. Hidden items are skipped.
    const auto describe = [](QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions()) {
            if (!a->isVisible())
                continue;
            out << (a->isSeparator() ? QStringLiteral("-")
                                     : a->text() + (a->shortcut().isEmpty() ? QString() : " " + a->shortcut().toString()));
        }
        return out;
    };
    QStringList bar;
    for (QAction* a : window->menuBar()->actions())
        bar << a->text();
    EXPECT_EQ(bar, (QStringList{"&File", "&View", "&Run", "&Tools", "&Help"}));
    EXPECT_EQ(describe(window->mnuFile), (QStringList{"&New Ctrl+N", "&Open... Ctrl+O", "&Save Ctrl+S", "Save &As...", "-",
                                                      "&Print... Ctrl+P", "-", "Recent Files", "-", "E&xit"}));
    EXPECT_EQ(describe(window->mnuView), (QStringList{"&Status Bar", "&Tool Bar", "&Text Editor Ctrl+T",
                                                      "&Debug Window Ctrl+D", "-", "&3D Window F12"}));
    EXPECT_EQ(describe(window->mnuRun), (QStringList{"&Start F5", "&Pause F6", "S&top F7", "-", "St&ep F8",
                                                     "&Run To Breakpoint Ctrl+F5"}));
    EXPECT_EQ(describe(window->mnuTools), (QStringList{"&Tool Library...", "&Play Sound", "&Reformat Text", "-", "Options..."}));
    EXPECT_EQ(describe(window->mnuHelp), (QStringList{"&Contents... Ctrl+F1", "-", "&About Turnwise..."}));
    EXPECT_EQ(describe(window->mnuToolBar), (QStringList{"&Show Labels", "-", "&Customize..."}));
    EXPECT_EQ(window->mnuToolBar->title(), "ToolBar");

    // Every window the menus name is there to open.
    for (QAction* there : {window->mnuHelpContents, window->mnuHelpAbout, window->mnuToolsOptions,
                           window->mnuToolLibrary, window->mnuView3DWindow})
        EXPECT_TRUE(there->isEnabled()) << there->objectName().toStdString();
}

TEST_F(Frame, ToolbarHasNinePicturedButtonsAndStepStaysPressed)
{
    Start();
    QStringList keys;
    // Separators carry no key, so only buttons are listed, each by the key held in its data.
    for (QAction* a : window->Toolbar->actions())
        if (!a->isSeparator())
            keys << a->data().toString();
    EXPECT_EQ(keys, (QStringList{"New", "Open", "Save", "Print", "Step", "Start", "Pause", "Stop", "Options"}));
    // The static ToolbarKeys list must match the toolbar's order exactly.
    EXPECT_EQ(frmMain::ToolbarKeys, keys);
    for (const QString& key : frmMain::ToolbarKeys) {
        const QIcon icon = window->ToolbarButton(key)->icon();
        // Each icon must draw something at 24 pixels and look different when disabled.
        const QImage on = icon.pixmap(24, QIcon::Normal).toImage();
        const QImage off = icon.pixmap(24, QIcon::Disabled).toImage();
        EXPECT_FALSE(on.isNull()) << key.toStdString();
        EXPECT_NE(on, off) << key.toStdString();
    }
    // Step is checkable: a first click leaves it pressed and a second releases it.
    window->EnableCommands("Step", true);
    QTest::mouseClick(ButtonWidget("Step"), Qt::LeftButton);
    EXPECT_TRUE(window->ToolbarButton("Step")->isChecked());
    QTest::mouseClick(ButtonWidget("Step"), Qt::LeftButton);
    EXPECT_FALSE(window->ToolbarButton("Step")->isChecked());
}

TEST_F(Frame, CustomizeHidesButtonsForTheSessionOnly)
{
    Start();
    const size_t writesBefore = store.writes.size();
    // The dialog is modal, so a zero-delay timer runs this inside its event loop while
    // mnuToolBarCustomize_Click waits for it to end.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<ToolbarCustomizeDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->SetShown(3, false); // Print
        dialog->accept();
    });
    window->mnuToolBarCustomize_Click();
    EXPECT_FALSE(window->ToolbarButton("Print")->isVisible());
    EXPECT_TRUE(window->ToolbarButton("Save")->isVisible());
    // Hiding a button writes no setting.
    EXPECT_EQ(store.writes.size(), writesBefore);

    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<ToolbarCustomizeDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Reset followed by reject must leave this session's choice as it was.
        dialog->Reset();
        dialog->reject();
    });
    window->mnuToolBarCustomize_Click();
    EXPECT_FALSE(window->ToolbarButton("Print")->isVisible()); // cancelled

    // The next start shows the toolbar as designed.
    frmMain next(state, settings, store);
    next.Form_Load();
    EXPECT_TRUE(next.ToolbarButton("Print")->isVisible());
}
