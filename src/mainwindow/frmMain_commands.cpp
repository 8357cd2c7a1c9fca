// Commands of the main window: the menu bar, the toolbar and its popup, command switching,
// the View toggles and the Tools and Help commands.
#include "mainwindow/frmMain.h"

#include "mainwindow/ProgramGridColumns.h"
#include "mainwindow/PanelStatusBar.h"
#include "mainwindow/SimPicture.h"
#include "mainwindow/ToolbarCustomizeDialog.h"
#include "options/frmOptions.h"
#include "platform/AppPaths.h"
#include "platform/KeyCodes.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "platform/VbNumbers.h"
#include "platform/desktop/Sound.h"
#include "platform/desktop/StartProgram.h"
#include "platform/widgets/DrawnPictures.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/ModalWindow.h"
#include "platform/widgets/RichTextBox.h"
#include "settings/GlobalVariables.h"
#include "simulation/Graphics.h"
#include "splash/frmSplash.h"
#include "toollibrary/widgets/frmToolSelect.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

using mainwindow::Command;

namespace {

using Handler = void (frmMain::*)();

// Each command once: its name (the toolbar key, the button's caption and picture), the menu
// item EnableCommands switches with its button, and what a click on the button runs.
struct CommandRow
{
    // The row's own command; the check below requires it to equal the row's index in the table, so
    // a command can find its row directly.
    Command command;
    // Used as the toolbar key, the button's caption, tooltip and object-name suffix, and the key
    // of its picture; CommandNamed compares names against it exactly and case-sensitively.
    const char16_t* name;
    // A pointer to a member, so the table can be constexpr and still reach this window's menu
    // items; EnableCommands and CommandStates skip a row whose pointer is null.
    QAction* frmMain::*menuItem; // none for New, Open and Options
    // Run by Toolbar_ButtonClick when the button is clicked; the menu items run the same handlers
    // through their own connections in buildMenus.
    Handler handler;
};

// The rows' order is the toolbar's left-to-right order and must match the enum's. CommandCount
// sizes both this table and toolbarButtons_.
constexpr std::array<CommandRow, mainwindow::CommandCount> CommandTable{{
    {Command::New, u"New", nullptr, &frmMain::mnuFileNew_Click},
    {Command::Open, u"Open", nullptr, &frmMain::mnuFileOpen_Click},
    {Command::Save, u"Save", &frmMain::mnuFileSave, &frmMain::mnuFileSave_Click},
    {Command::Print, u"Print", &frmMain::mnuFilePrint, &frmMain::mnuFilePrint_Click},
    {Command::Step, u"Step", &frmMain::mnuRunStepInto, &frmMain::mnuRunStepInto_Click},
    {Command::Start, u"Start", &frmMain::mnuRunStart, &frmMain::mnuRunStart_Click},
    {Command::Pause, u"Pause", &frmMain::mnuRunPause, &frmMain::mnuRunPause_Click},
    {Command::Stop, u"Stop", &frmMain::mnuRunStop, &frmMain::mnuRunStop_Click},
    {Command::Options, u"Options", nullptr, &frmMain::mnuToolsOptions_Click},
}};

// A command finds its row by its number.
static_assert([] {
    // Evaluated at compile time: swapping the Pause and Stop rows would put Stop at index 6, the
    // check would return false and the build would fail.
    for (size_t i = 0; i < CommandTable.size(); ++i)
        if (CommandTable[i].command != Command(i))
            return false;
    return true;
}());

// Indexes the table directly, which holds only because of the compile-time check above; a value
// outside the enum's range is not checked.
const CommandRow& RowOf(Command command)
{
    return CommandTable[size_t(command)];
}

// Turns the char16_t literal into a QString for the captions and keys.
QString NameOf(const CommandRow& row)
{
    return QString::fromUtf16(row.name);
}

// The names come from texts written in the code; one that is no command's would otherwise
// switch or find nothing without a sign. It ends the program in every build, the tested one
// included, where an assertion would be compiled out.
Command CommandNamed(QStringView name)
{
    // A linear search over nine rows. EnableCommands splits on commas without trimming, so "Pause,
    // Stop" looks up " Stop" and ends the program here.
    for (const CommandRow& row : CommandTable)
        if (name == QStringView(row.name))
            return row.command;
    // qFatal does not return, so the function needs no return after it.
    qFatal("No command is named \"%s\"", qUtf8Printable(name.toString()));
}

} // namespace

// Built once at static initialisation, in table order: "New", "Open", "Save", "Print", "Step",
// "Start", "Pause", "Stop", "Options". The table is constexpr, so it is ready before this runs.
const QStringList frmMain::ToolbarKeys = [] {
    QStringList keys;
    for (const CommandRow& row : CommandTable)
        keys << NameOf(row);
    return keys;
}();

// The constructor calls this before buildToolbar and buildStatusBar; ApplySettings and Form_Load
// later rely on these items existing.
void frmMain::buildMenus()
{
    // A checkable item is toggled by its handler, not by the toolkit, so a handler run from
    // code and one run from the menu behave the same.
    const auto add = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut,
                            Handler handler, bool checkable = false) {
        // The window owns every item, and the item's object name lets the item be found by name.
        auto* item = new QAction(caption, this);
        item->setObjectName(QLatin1String(name));
        item->setShortcut(shortcut);
        item->setCheckable(checkable);
        menu->addAction(item);
        // A null handler leaves the item unconnected.
        if (handler) {
            // For a checkable item the toolkit has already flipped the check by the time triggered
            // is sent, so the lambda flips it back and the handler then flips it once. Trace:
            // unchecked, the toolkit checks it, the lambda unchecks it, the handler checks it
            // again.
            connect(item, &QAction::triggered, this, [this, item, handler, checkable] {
                if (checkable)
                    item->setChecked(!item->isChecked());
                (this->*handler)();
            });
        }
        return item;
    };
    // Separators carry object names, like the items, so they can be found by name.
    const auto line = [](QMenu* menu, const char* name) {
        QAction* sep = menu->addSeparator();
        sep->setObjectName(QLatin1String(name));
        return sep;
    };
    // Both the menu and its menu-bar entry get the name.
    const auto menu = [this](const char* name, const QString& caption) {
        QMenu* m = menuBar()->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    // An empty key sequence gives the item no shortcut.
    const QKeySequence none;

    mnuFile = menu("mnuFile", QStringLiteral("&File"));
    mnuFileNew = add(mnuFile, "mnuFileNew", QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), &frmMain::mnuFileNew_Click);
    mnuFileOpen = add(mnuFile, "mnuFileOpen", QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O), &frmMain::mnuFileOpen_Click);
    mnuFileSave = add(mnuFile, "mnuFileSave", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), &frmMain::mnuFileSave_Click);
    mnuFileSaveAS = add(mnuFile, "mnuFileSaveAS", QStringLiteral("Save &As..."), none, &frmMain::mnuFileSaveAS_Click);
    mnuFileLine1 = line(mnuFile, "mnuFileLine1");
    mnuFilePrint = add(mnuFile, "mnuFilePrint", QStringLiteral("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P), &frmMain::mnuFilePrint_Click);
    mnuFileLine2 = line(mnuFile, "mnuFileLine2");
    // Four slots, each capturing its own index for mnuFileRecentFiles_Click; only slot 0 starts
    // visible, and LoadRecentFiles fills the captions.
    for (int i = 0; i < int(mnuFileRecentFiles.size()); ++i) {
        auto* item = new QAction(QStringLiteral("Recent Files"), this);
        item->setObjectName(QStringLiteral("mnuFileRecentFiles_%1").arg(i));
        item->setVisible(i == 0);
        mnuFile->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] { mnuFileRecentFiles_Click(qint16(i)); });
        mnuFileRecentFiles[size_t(i)] = item;
    }
    mnuFileLine3 = line(mnuFile, "mnuFileLine3");
    mnuFileExit = add(mnuFile, "mnuFileExit", QStringLiteral("E&xit"), none, &frmMain::mnuFileExit_Click);

    mnuView = menu("mnuView", QStringLiteral("&View"));
    mnuViewStatusBar = add(mnuView, "mnuViewStatusBar", QStringLiteral("&Status Bar"), none, &frmMain::mnuViewStatusBar_Click, true);
    mnuViewToolBar = add(mnuView, "mnuViewToolBar", QStringLiteral("&Tool Bar"), none, &frmMain::mnuViewToolBar_Click, true);
    mnuViewTextEditor = add(mnuView, "mnuViewTextEditor", QStringLiteral("&Text Editor"), QKeySequence(Qt::CTRL | Qt::Key_T), &frmMain::mnuViewTextEditor_Click, true);
    mnuViewDebugWindow = add(mnuView, "mnuViewDebugWindow", QStringLiteral("&Debug Window"), QKeySequence(Qt::CTRL | Qt::Key_D), &frmMain::mnuViewDebugWindow_Click, true);
    mnuViewLine1 = line(mnuView, "mnuViewLine1");
    mnuView3DWindow = add(mnuView, "mnuView3DWindow", QStringLiteral("&3D Window"), QKeySequence(Qt::Key_F12), &frmMain::mnuView3DWindow_Click);
    // Defaults before ApplySettings reads the stored values. The grid starts unchecked, so the two
    // panes are not both on.
    mnuViewStatusBar->setChecked(true);
    mnuViewToolBar->setChecked(true);
    mnuViewTextEditor->setChecked(true);

    // F5, F6, F7, F8 and Ctrl+F5 are the Run keys that the header says are held back while a modal
    // notice shows.
    mnuRun = menu("mnuRun", QStringLiteral("&Run"));
    mnuRunStart = add(mnuRun, "mnuRunStart", QStringLiteral("&Start"), QKeySequence(Qt::Key_F5), &frmMain::mnuRunStart_Click);
    mnuRunPause = add(mnuRun, "mnuRunPause", QStringLiteral("&Pause"), QKeySequence(Qt::Key_F6), &frmMain::mnuRunPause_Click);
    mnuRunStop = add(mnuRun, "mnuRunStop", QStringLiteral("S&top"), QKeySequence(Qt::Key_F7), &frmMain::mnuRunStop_Click);
    mnuRunLine1 = line(mnuRun, "mnuRunLine1");
    // Step's check mark is step mode; its handler keeps it and the toolbar button in step.
    mnuRunStepInto = add(mnuRun, "mnuRunStepInto", QStringLiteral("St&ep"), QKeySequence(Qt::Key_F8), &frmMain::mnuRunStepInto_Click, true);
    mnuRunRunToBreakpoint = add(mnuRun, "mnuRunRunToBreakpoint", QStringLiteral("&Run To Breakpoint"), QKeySequence(Qt::CTRL | Qt::Key_F5), &frmMain::mnuRunRunToBreakpoint_Click);

    mnuTools = menu("mnuTools", QStringLiteral("&Tools"));
    mnuToolLibrary = add(mnuTools, "mnuToolLibrary", QStringLiteral("&Tool Library..."), none, &frmMain::mnuToolLibrary_Click);
    mnuToolsPlaySound = add(mnuTools, "mnuToolsPlaySound", QStringLiteral("&Play Sound"), none, &frmMain::mnuToolsPlaySound_Click, true);
    mnuToolsPlaySound->setChecked(true); // at every start; not saved
    mnuToolsReformatText = add(mnuTools, "mnuToolsReformatText", QStringLiteral("&Reformat Text"), none, &frmMain::mnuToolsReformatText_Click);
    mnuToolsLine1 = line(mnuTools, "mnuToolsLine1");
    mnuToolsOptions = add(mnuTools, "mnuToolsOptions", QStringLiteral("Options..."), none, &frmMain::mnuToolsOptions_Click);

    mnuHelp = menu("mnuHelp", QStringLiteral("&Help"));
    mnuHelpContents = add(mnuHelp, "mnuHelpContents", QStringLiteral("&Contents..."), QKeySequence(Qt::CTRL | Qt::Key_F1), &frmMain::mnuHelpContents_Click);
    mnuHelpLine1 = line(mnuHelp, "mnuHelpLine1");
    mnuHelpAbout = add(mnuHelp, "mnuHelpAbout", QStringLiteral("&About Turnwise..."), none, &frmMain::mnuHelpAbout_Click);

    // Parented to the window but never added to the menu bar; Toolbar_MouseDown pops it up on a
    // right-click.
    mnuToolBar = new QMenu(QStringLiteral("ToolBar"), this);
    mnuToolBar->setObjectName(QStringLiteral("mnuToolBar"));
    // ApplySettings sets this to the inverse of the stored value and then clicks it, so the
    // handler ends on the stored value and labels the buttons.
    mnuToolBarShowLabels = add(mnuToolBar, "mnuToolBarShowLabels", QStringLiteral("&Show Labels"), none, &frmMain::mnuToolBarShowLabels_Click, true);
    mnuToolBarShowLabels->setChecked(true);
    mnuToolBarLine1 = line(mnuToolBar, "mnuToolBarLine1");
    mnuToolBarCustomize = add(mnuToolBar, "mnuToolBarCustomize", QStringLiteral("&Customize..."), none, &frmMain::mnuToolBarCustomize_Click);
}

// The toolbar is a child of Client, not docked in the main window: alignBars places it at the top
// edge by hand. With the context menu suppressed, a right press reaches the event filter and then
// Toolbar_MouseDown instead.
void frmMain::buildToolbar()
{
    Toolbar = new QToolBar(QStringLiteral("Toolbar"), Client);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setMovable(false);
    Toolbar->setFloatable(false);
    Toolbar->setIconSize(QSize(platform::ToolbarPictureSize, platform::ToolbarPictureSize));
    Toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    Toolbar->installEventFilter(this);
    // The separators before Step and Options split the buttons into three groups: New to Print,
    // Step to Stop, and Options. mnuToolBarCustomize_Click counts on the separators being exactly
    // these two, in this order.
    for (const CommandRow& row : CommandTable) {
        const QString key = NameOf(row);
        if (row.command == Command::Step || row.command == Command::Options)
            Toolbar->addSeparator();
        // The toolbar owns the button; its picture is looked up by the same key as its caption.
        auto* button = new QAction(platform::ToolbarIcon(key), key, Toolbar);
        button->setObjectName(QStringLiteral("Toolbar_") + key);
        button->setData(key);
        button->setToolTip(key);
        button->setCheckable(row.command == Command::Step); // pressed = step mode
        Toolbar->addAction(button);
        // Filled by command number, so ToolbarButton is a plain index once this has run; before
        // this, every slot is null.
        toolbarButtons_[size_t(row.command)] = button;
        // The filter on the button's widget lets a press on a disabled button, which keeps the
        // press for itself, still reach Toolbar_MouseDown through eventFilter.
        if (QWidget* w = Toolbar->widgetForAction(button)) {
            w->setObjectName(QStringLiteral("ToolbarButton_") + key);
            w->installEventFilter(this);
        }
        // The command is captured by value, so each button runs its own row's handler.
        connect(button, &QAction::triggered, this, [this, command = row.command] { Toolbar_ButtonClick(command); });
        // Whoever switches the button, EnableCommands or a state restored after an edit,
        // the flag follows.
        if (row.command == Command::Pause)
            connect(button, &QAction::enabledChanged, this, [this](bool on) { pauseEnabled_ = on; });
        else if (row.command == Command::Stop)
            connect(button, &QAction::enabledChanged, this, [this](bool on) { stopEnabled_ = on; });
    }
}

QAction* frmMain::ToolbarButton(Command command) const
{
    return toolbarButtons_[size_t(command)];
}

// An unknown key ends the program in CommandNamed and is never returned as null.
QAction* frmMain::ToolbarButton(const QString& key) const
{
    return ToolbarButton(CommandNamed(key));
}

QString frmMain::ButtonCaption(const QString& key) const
{
    return ToolbarButton(key)->text();
}

bool frmMain::IsButtonEnabled(Command command) const
{
    return ToolbarButton(command)->isEnabled();
}

bool frmMain::IsButtonEnabled(const QString& key) const
{
    return IsButtonEnabled(CommandNamed(key));
}

bool frmMain::PlaySoundChecked() const
{
    return mnuToolsPlaySound->isChecked();
}

void frmMain::PlaySound(const QString& file)
{
    platform::PlaySound(file);
}

// For example, {Save, Print} with false disables both buttons together with mnuFileSave and
// mnuFilePrint, while {New} switches only its button. Pause and Stop also update pauseEnabled_ and
// stopEnabled_ through enabledChanged.
void frmMain::EnableCommands(std::initializer_list<Command> Commands, bool Enabled)
{
    for (Command command : Commands) {
        ToolbarButton(command)->setEnabled(Enabled);
        if (QAction* frmMain::*item = RowOf(command).menuItem)
            (this->*item)->setEnabled(Enabled);
    }
}

// An empty string does nothing, but an empty piece does not: "Pause," yields "Pause" and "", and
// the empty name ends the program.
void frmMain::EnableCommands(const QString& Names, bool Enabled)
{
    if (Names.isEmpty())
        return;
    for (const QString& name : Names.split(u','))
        EnableCommands({CommandNamed(name)}, Enabled);
}

// Nine button pairs in command order, then the six menu items that have a table entry: fifteen
// pairs in all.
std::vector<std::pair<QAction*, bool>> frmMain::CommandStates() const
{
    std::vector<std::pair<QAction*, bool>> states;
    for (QAction* button : toolbarButtons_)
        states.emplace_back(button, button->isEnabled());
    for (const CommandRow& row : CommandTable)
        if (row.menuItem)
            states.emplace_back(this->*row.menuItem, (this->*row.menuItem)->isEnabled());
    return states;
}

void frmMain::Toolbar_ButtonClick(Command command)
{
    (this->*RowOf(command).handler)();
}

// Button 2 is the right button; x and y are toolbar coordinates, which are mapped to the screen
// for the popup.
void frmMain::Toolbar_MouseDown(qint16 Button, qint16 /*Shift*/, int x, int y)
{
    // "New" is disabled while a program runs, so a run shows no popup.
    if (Button == 2 && IsButtonEnabled(Command::New))
        mnuToolBar->popup(Toolbar->mapToGlobal(QPoint(x, y)));
}

// The check is flipped here rather than by the toolkit (see buildMenus). Clearing a caption leaves
// the tooltip, which still holds the name.
void frmMain::mnuToolBarShowLabels_Click()
{
    mnuToolBarShowLabels->setChecked(!mnuToolBarShowLabels->isChecked());
    const bool labels = mnuToolBarShowLabels->isChecked();
    for (const CommandRow& row : CommandTable)
        ToolbarButton(row.command)->setText(labels ? NameOf(row) : QString());
    // The button style changes the toolbar's height, which LayoutControls reads through alignBars
    // from its size hint.
    Toolbar->setToolButtonStyle(labels ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    DoEvents();
    LayoutControls();
    DoEvents();
    // Read back at start-up by ApplySettings through readViewOption.
    saveViewOption(settings::keys::ShowLabels, labels);
}

// The visibility of each button is collected in command order, matching ToolbarKeys as the dialog
// receives them.
void frmMain::mnuToolBarCustomize_Click()
{
    std::vector<bool> shown;
    for (QAction* button : toolbarButtons_)
        shown.push_back(button->isVisible());
    ToolbarCustomizeDialog dialog(ToolbarKeys, shown, this);
    // A cancelled dialog changes nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    shown = dialog.Shown();
    for (size_t i = 0; i < toolbarButtons_.size(); ++i)
        toolbarButtons_[i]->setVisible(shown[i]);
    // A separator stays only between two groups that both show a button.
    const auto anyShown = [&](Command from, Command to) {
        // An inclusive range of command numbers: New to Print is 0 to 3, Step to Stop is 4 to 7,
        // and Options is 8.
        for (size_t i = size_t(from); i <= size_t(to); ++i)
            if (shown[i])
                return true;
        return false;
    };
    const bool fileGroup = anyShown(Command::New, Command::Print), runGroup = anyShown(Command::Step, Command::Stop),
               optionsGroup = anyShown(Command::Options, Command::Options);
    // Separator 0 sits before Step and separator 1 before Options. With only New and Options
    // shown, fileGroup and optionsGroup are true and runGroup is false, so separator 0 shows and
    // separator 1 hides, leaving a single separator between New and Options.
    int separator = 0;
    for (QAction* a : Toolbar->actions()) {
        if (!a->isSeparator())
            continue;
        a->setVisible(separator == 0 ? fileGroup && (runGroup || optionsGroup) : runGroup && optionsGroup);
        ++separator;
    }
    // Hidden buttons can change the toolbar's size hint, and the panes below it are placed from
    // that size.
    LayoutControls();
}

void frmMain::mnuViewStatusBar_Click()
{
    // The check is flipped here; the menu's own toggle was undone in buildMenus.
    mnuViewStatusBar->setChecked(!mnuViewStatusBar->isChecked());
    StatusBar->setVisible(mnuViewStatusBar->isChecked());
    // The panes' height is worked out from whether the status bar is hidden.
    LayoutControls();
    saveViewOption(settings::keys::ViewStatusBar, mnuViewStatusBar->isChecked());
    // The progress bar and the slider follow at the next repaint.
    Client->update();
}

void frmMain::mnuViewToolBar_Click()
{
    mnuViewToolBar->setChecked(!mnuViewToolBar->isChecked());
    Toolbar->setVisible(mnuViewToolBar->isChecked());
    LayoutControls();
    saveViewOption(settings::keys::ViewToolbar, mnuViewToolBar->isChecked());
}

// Before a pane hides: the keys it has go to the pane shown instead, or else to the picture,
// as the toolkit would otherwise leave them in the hidden pane (or move the grid's current
// cell as if Tab had been pressed). An in-place edit of the grid closes as Escape closes it.
void frmMain::leavePane(QWidget* pane, QWidget* other)
{
    QWidget* focus = focusWidget();
    // The grid is being edited when its in-place editor exists and is shown.
    const bool editing = pane == DebugWindow && txtDebug && !txtDebug->isHidden();
    // Focus moves only when it lies in the pane that is hiding, or in its in-place editor.
    if (focus && (pane->isAncestorOf(focus) || (editing && focus == txtDebug)))
        (other->isHidden() ? static_cast<QWidget*>(picSim) : other)->setFocus();
    // Closing the edit as Escape does, after the focus has moved.
    if (editing)
        txtDebug_KeyUp(platform::keycode::Escape, 0);
}

void frmMain::mnuViewTextEditor_Click()
{
    // The panes are never shown together: showing the editor while the grid shows hides the grid
    // and unchecks it below.
    mnuViewTextEditor->setChecked(!mnuViewTextEditor->isChecked());
    if (!mnuViewTextEditor->isChecked())
        leavePane(TextEditor, DebugWindow);
    TextEditor->setVisible(mnuViewTextEditor->isChecked());
    if (!DebugWindow->isHidden() && !TextEditor->isHidden()) {
        leavePane(DebugWindow, TextEditor);
        DebugWindow->hide();
        mnuViewDebugWindow->setChecked(false);
    }
    LayoutControls();
    // Both options are saved, since showing one pane may have hidden the other.
    saveViewOption(settings::keys::ViewTextEditor, mnuViewTextEditor->isChecked());
    saveViewOption(settings::keys::ViewDebugWindow, mnuViewDebugWindow->isChecked());
    // A shown editor is recoloured from its own text, copied into TextBuffer first; the Save state
    // is read before and put back after.
    if (!TextEditor->isHidden()) {
        // Colouring again counts the text as saved; the document's state must not change.
        const bool saveEnabled = IsButtonEnabled(Command::Save);
        TextBuffer->SetText(TextEditor->Text());
        HighLightSyntax();
        EnableCommands({Command::Save}, saveEnabled);
    }
}

void frmMain::mnuViewDebugWindow_Click()
{
    // The reverse of mnuViewTextEditor_Click: showing the grid hides the editor.
    mnuViewDebugWindow->setChecked(!mnuViewDebugWindow->isChecked());
    if (!mnuViewDebugWindow->isChecked())
        leavePane(DebugWindow, TextEditor);
    DebugWindow->setVisible(mnuViewDebugWindow->isChecked());
    if (!TextEditor->isHidden() && !DebugWindow->isHidden()) {
        leavePane(TextEditor, DebugWindow);
        TextEditor->hide();
        mnuViewTextEditor->setChecked(false);
    }
    LayoutControls();
    if (!DebugWindow->isHidden())
        DebugWindow->SetLeftCol(mainwindow::programgrid::GutterCol);
    saveViewOption(settings::keys::ViewDebugWindow, mnuViewDebugWindow->isChecked());
    saveViewOption(settings::keys::ViewTextEditor, mnuViewTextEditor->isChecked());
    // The grid is refilled only when the editor text changed since the last fill; the flag is
    // cleared once the grid matches.
    if (TextChanged) {
        LoadDebugWindow();
        TextChanged = false;
    }
    DoEvents();
}

void frmMain::mnuToolsPlaySound_Click()
{
    // The lambda in buildMenus undid the toolkit's flip, so this one flip is the only change.
    mnuToolsPlaySound->setChecked(!mnuToolsPlaySound->isChecked());
}

// close() goes through closeEvent, which asks Form_QueryUnload before Form_Unload runs.
void frmMain::mnuFileExit_Click()
{
    // Through the closing rules: the save question when there are unsaved changes.
    close();
}

void frmMain::mnuView3DWindow_Click()
{
    // View3DHolder makes the 3D window on first use.
    View3D.Show(state_, settings_);
}

void frmMain::mnuHelpAbout_Click()
{
    // The About box is the splash window, shown modally on the stack.
    frmSplash splash(this);
    platform::ShowModal(splash);
}

void frmMain::mnuHelpContents_Click()
{
    // One viewer at a time: while the one started here runs, it is brought forward instead.
    if (helpViewer_ && helpViewer_->IsRunning()) {
        helpViewer_->BringForward();
        return;
    }
    // The help is Qt's compressed help (help.qch) with the collection the viewer opens
    // (help.qhc), both made by the build beside the executable.
    const QString collection = platform::ProgramFile(QStringLiteral("\\help.qhc"));
    const QString pages = platform::ProgramFile(QStringLiteral("\\help.qch"));
    // Both files are checked before the viewer, so a missing file is reported even when the viewer
    // is installed.
    for (const QString& file : {collection, pages}) {
        if (!QFileInfo(file).isFile()) {
            platform::MsgBox(QStringLiteral("The help file %1 is missing. It is made when Turnwise is built: "
                                            "build it again with scripts/build, which needs the package "
                                            "qt6-documentation-tools.").arg(file),
                             platform::vbCritical);
            return;
        }
    }
    const QString viewer = platform::HelpViewerProgram();
    if (!QFileInfo(viewer).isExecutable()) {
        platform::MsgBox(QStringLiteral("The help viewer %1 is not installed. Install the package assistant-qt6 "
                                        "(scripts/setup installs it) and choose Help > Contents again.").arg(viewer),
                         platform::vbCritical);
        return;
    }
    // The started program is kept for the IsRunning test above. A failed start leaves this null,
    // so the next Contents tries to start a viewer again.
    helpViewer_ = platform::StartDetached(viewer, {QStringLiteral("-collectionFile"), collection});
    if (!helpViewer_)
        platform::MsgBox(QStringLiteral("The help viewer %1 could not be started.").arg(viewer), platform::vbCritical);
}

void frmMain::mnuToolLibrary_Click()
{
    // ToolSelect makes the window on first use; Form_Load fills it again before each modal show.
    frmToolSelect& window = ToolSelect();
    window.Form_Load();
    platform::ShowModal(window);
}

void frmMain::mnuToolsOptions_Click()
{
    // Cleared first, so a dialog closed without OK cannot leave an earlier "OK" in the slot.
    Tag.clear();
    {
        // The gutter pictures for the break and step marks, handed to the dialog by key.
        const frmOptions::ImageList markers{{platform::GutterBreakKey, platform::GutterPicture(platform::GutterBreakKey)},
                                            {platform::GutterStepKey, platform::GutterPicture(platform::GutterStepKey)}};
        // The dialog lives only in this block and is destroyed before its settings are applied
        // below.
        frmOptions dialog(settings_, store_, com, Tag, markers, this);
        platform::ShowModal(dialog);
    }
    // Any answer other than "OK" applies nothing.
    if (Tag != u"OK")
        return;
    const GlobalVariables& g = settings_;

    // The text is only recoloured: neither the document's saved state nor the grid's
    // record of text changes may move (the grid's breakpoints would go at its next refill).
    const bool saveEnabled = IsButtonEnabled(Command::Save);
    // Kept here and restored after HighLightSyntax, as with the Save state.
    const bool textChanged = TextChanged;
    TextBuffer->SetText(TextEditor->Text());
    HighLightSyntax();
    EnableCommands({Command::Save}, saveEnabled);
    TextChanged = textChanged;

    // The buffer is made again at the current size, and the back colour around it is reapplied
    // from the settings.
    graphics_->InitSimBuffer();
    applySimBackColour();
    picSim->update();

    ApplyDebugGridSettings();
    using mainwindow::programgrid::TextCol, mainwindow::programgrid::MarkCol;
    // Every row takes the new font and height; an unmarked row gets the normal colours, a
    // breakpoint row the breakpoint colours, and any other mark keeps its colours.
    for (int row = 0; row < DebugWindow->Rows(); ++row) {
        // Each cell's own bold state is read and passed back, so only the font's family and size
        // change.
        DebugWindow->SetCellFont(row, TextCol, g.DebugFontName, g.DebugFontSize, DebugWindow->CellFontBold(row, TextCol));
        DebugWindow->SetRowHeightTwips(row, g.DebugRowHeight);
        const QString mark = DebugWindow->TextMatrix(row, MarkCol);
        if (mark.isEmpty()) {
            SetNormalRowColours(row);
        } else if (mark == mainwindow::programgrid::BreakMark) {
            DebugWindow->SetCellForeColor(row, TextCol, g.BreakPointTextColor);
            DebugWindow->SetCellBackColor(row, TextCol, g.BreakPointColor);
        }
    }
}
