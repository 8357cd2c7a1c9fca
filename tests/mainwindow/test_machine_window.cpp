// Machine functions through the real window: the splash at start-up and as the About box,
// notices, the spindle and coolant panels, the end of a run at M30, and the tool change.
#include "test_run_window.h"

#include "interpreter/ModCNC.h"
#include "mainwindow/PanelStatusBar.h"
#include "mainwindow/SimPicture.h"
#include "platform/gui/WinColour.h"
#include "splash/frmInfo.h"
#include "splash/frmSplash.h"

#include <QAccessible>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using shared::StatusPanel;

// Runs the window against a program folder of its own. AppPath points at the scratch folder only
// from the last line of MakeToolsFolder on, so that call must come before anything that reads the
// tools. A test that never calls it keeps the fixture's outer app path. GreenPixels tells whether
// the grooving picture has been drawn, because only its strip holds the exact Green.
class Machine : public RunWindow
{
protected:
    // A program folder of our own: the shipped default tool, a green grooving tool and a
    // tool list, so that M06 has something to load.
    void MakeToolsFolder(const QByteArray& toolList)
    {
        // Read before the hook below is set, so this is the folder the build placed the tools in.
        // In the other order the copies would come from the empty scratch folder and the copy
        // assertions would fail.
        const QString real = platform::AppPath();
        QDir(folder.path()).mkpath("tools");
        for (const char* name : {"tool.bmp", "tool.ini"})
            ASSERT_TRUE(QFile::copy(real + "/tools/" + name, folder.path() + "/tools/" + name));
        // A 20 by 60 picture, the size Groove.ini gives, filled with one colour and then given a
        // Green strip 8 pixels wide down its left side, so any drawing of this tool leaves Green
        // pixels in the simulation.
        QImage groove(20, 60, QImage::Format_RGB32);
        groove.fill(QColor(255, 0, 255));
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 8; ++x)
                groove.setPixelColor(x, y, Green);
        ASSERT_TRUE(groove.save(folder.path() + "/tools/Groove.bmp", "BMP"));
        // These sizes are what the tool change reads: the first test expects ToolWidth 20 and
        // ToolHeight 60 after T2 M06.
        WriteFile("tools/Groove.ini", "TOOLNAME=Grooving tool\r\nTOOLWIDTH=20\r\nTOOLHEIGHT=60\r\n");
        WriteFile("tools/ToolList.ini", toolList);
        // Only from here does platform::AppPath return the scratch folder. The hook lives in an
        // optional so that TearDown can drop it at the right moment.
        appPath_.emplace(platform::SetAppPathHook, folder.path());
    }
    void WriteFile(const QString& name, const QByteArray& bytes) { WriteFileBytes(folder.path() + '/' + name, bytes); }
    // The window is torn down first, while the app path still points at the scratch folder, so
    // anything it reads on closing comes from there; only then is the previous path restored.
    void TearDown() override
    {
        RunWindow::TearDown();
        appPath_.reset();
    }
    // Counts the pixels of the simulation buffer that equal Green exactly. The tests rely on zero
    // meaning the grooving tool has not been drawn, since nothing else they draw uses that exact
    // colour.
    int GreenPixels()
    {
        const QImage& p = window->graphics().SimDC();
        int n = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                n += QColor(p.pixel(x, y)) == Green;
        return n;
    }

    static inline const QColor Green{0, 180, 0};
    QTemporaryDir folder;
    std::optional<platform::ScopedHook<QString>> appPath_;
};

// Rows count from 0. Row 6 is the rapid before T2 M06 on row 7, M10 is row 8 and M30 is row 13, so
// the G00 on row 14 must never run.
const QString Lathe = "[BILLET X40 Z60\r\n"
                      "G21\r\n"
                      "M03 S1200\r\n"
                      "M08\r\n"
                      "G00 X44 Z2\r\n"
                      "G01 X36 Z-20 F0.2\r\n"
                      "G00 X44 Z2\r\n"
                      "T2 M06\r\n"
                      "M10\r\n"
                      "G01 X30 Z-10 F0.1\r\n"
                      "G00 X44 Z-5\r\n"
                      "M05\r\n"
                      "M09\r\n"
                      "M30\r\n"
                      "G00 X20 Z-50";

} // namespace

TEST_F(Machine, ALatheProgramRunsItsMachineFunctionsAndEndsAtM30)
{
    // Tool 2 points at the grooving picture; tools 0 and 1 keep the shipped default.
    MakeToolsFolder("0=tool.bmp\r\n1=tool.bmp\r\n2=groove.bmp\r\n");
    Start(Lathe);
    ModalRecorder modal;
    QStringList coolantSeen;
    int greenBeforeChange = -1;
    int lastRow = -1;
    // Called at every yield of the run loop. The coolant text is sampled each time because M09
    // turns it off again before the end. The highest row seen is kept, rather than the last one.
    window->onYield = [&] {
        coolantSeen << window->PanelText(StatusPanel::Coolant);
        lastRow = std::max(lastRow, window->state().CurrentLine);
        // Sampled once, at the first yield on row 6, which comes before the tool change on row 7:
        // by then the default tool must have drawn no Green.
        if (lastRow == 6 && greenBeforeChange < 0)
            greenBeforeChange = GreenPixels();
    };
    MessageBoxRecorder boxes;
    window->mnuRunStart_Click();

    // The streamed text is built only if the expectation fails, so front() is never reached on an
    // empty list.
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
    EXPECT_TRUE(coolantSeen.contains("Coolant: ON"));
    // M05 left the spindle at S 0 with no direction, M09 turned the coolant off, and G21 set
    // millimetres.
    EXPECT_EQ(window->PanelText(StatusPanel::SpindleSpeed), "S 0");
    EXPECT_EQ(window->PanelText(StatusPanel::SpindleDirection), "");
    EXPECT_EQ(window->PanelText(StatusPanel::Coolant), "Coolant: OFF");
    EXPECT_EQ(window->PanelText(StatusPanel::Dim), "mm");
    EXPECT_EQ(modal.shown, QStringList{"frmInfo"}) << "M10 holds the block in a modal notice";

    // The grooving tool cut after its M06, and the row after M30 never ran.
    EXPECT_EQ(greenBeforeChange, 0);
    // Green after the run means the grooving tool drew once the change on row 7 had loaded it.
    EXPECT_GT(GreenPixels(), 0);
    EXPECT_EQ(state.ToolWidth, 20);
    EXPECT_EQ(state.ToolHeight, 60);
    // 13 is the M30 row; reaching 14 would mean the run went on past the end of the program.
    EXPECT_EQ(lastRow, 13);
    ExpectIdle();

    // The notice for M30 stays on screen after the run, as the one notice window the main window
    // keeps.
    ASSERT_NE(window->Notice(), nullptr);
    EXPECT_EQ(window->Notice()->lblInfo->text(), "Program end and reset");
    EXPECT_TRUE(window->Notice()->isVisible());
}

// The list has a key that is not a number and a tool 99. All three tool changes still run, and the
// user gets one message per run rather than one per M06.
TEST_F(Machine, ABadToolListIsReportedOncePerRun)
{
    MakeToolsFolder("0=tool.bmp\r\nfive=groove.bmp\r\n2=groove.bmp\r\n99=tool.bmp\r\n");
    Start("[BILLET X40 Z60\r\nT2 M06\r\nT2 M06\r\nT0 M06");
    MessageBoxRecorder boxes;
    window->mnuRunStart_Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains("ToolList.ini")) << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(boxes.shown[0].text.contains("line 2: \"five=groove.bmp\"")) << boxes.shown[0].text.toStdString();
    EXPECT_EQ(state.ToolWidth, 67) << "the good lines still count: tool 0 is the default picture";
    window->mnuRunStart_Click();
    // A second run reads the list again and reports it again, so there is one more message, not
    // none.
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(Machine, AToolPictureCutShortIsRefusedAtTheToolChangeAndAsTheDefaultTool)
{
    MakeToolsFolder("0=tool.bmp\r\n2=groove.bmp\r\n");
    // Reads the first 200 bytes of a tool picture, so that writing them back leaves a file with a
    // valid start that is cut short.
    const auto firstBytes = [this](const char* name) {
        QFile f(folder.path() + "/tools/" + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.read(200);
    };
    // Groove.bmp now holds only its first 200 bytes.
    WriteFile("tools/Groove.bmp", firstBytes("Groove.bmp"));
    Start("[BILLET X40 Z60\r\nG00 X44 Z2\r\nT2 M06\r\nG01 X30 Z-10 F0.1");
    MessageBoxRecorder boxes;
    window->mnuRunStart_Click();
    // Exactly one message. The run goes on with the current tool, so no Green is drawn and the
    // width stays the default's 67.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.endsWith("Groove.bmp is missing or is not a readable bitmap. The current tool stays."))
        << boxes.shown[0].text.toStdString();
    EXPECT_EQ(state.ToolWidth, 67);
    EXPECT_EQ(GreenPixels(), 0);
    ExpectIdle();

    // Now the default picture itself is cut short, and the run loads it as the default tool.
    WriteFile("tools/tool.bmp", firstBytes("tool.bmp"));
    boxes.shown.clear();
    window->mnuRunStart_Click();
    // At least one message; the first names the default picture's full path with the platform's
    // separators.
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown[0].text, "Invalid picture: " + QDir::toNativeSeparators(folder.path() + "/tools/tool.bmp"));
    ExpectIdle();
}

TEST_F(Machine, NoticesShareOneWindowThatKeepsItsPlaceAndTheKeyboard)
{
    Start();
    window->SetNoticeText("Spindle Start CW");
    // A first argument of 0 shows the notice modeless; the modal call further down passes 1 and is
    // recorded by ModalRecorder.
    window->ShowNotice(0, 2000);
    QPointer<frmInfo> first = window->Notice();
    ASSERT_TRUE(first);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    const QPoint placed = first->pos();
    const QRect screen = window->screen()->geometry();
    // Worked through for a screen 1920 wide at left 0: (28800 - 6120 - 100) / 15 = 22580 / 15,
    // which integer division cuts to 1505.
    EXPECT_EQ(placed.x(), screen.left() + (screen.width() * 15 - 6120 - 100) / 15);
    // Whether the keyboard stays is a question for a display (tests/windowfocus).

    window->SetNoticeText("Coolant: ON");
    window->ShowNotice(0, 2000);
    // A second notice while the first is showing reuses the same window: the same object, with new
    // text, in the same place.
    EXPECT_EQ(window->Notice(), first.data());
    EXPECT_EQ(first->lblInfo->text(), "Coolant: ON");
    EXPECT_EQ(first->pos(), placed);

    // A modal notice cannot take over a visible window: the earlier one ends first.
    ModalRecorder modal;
    bool firstGoneWhenShown = false;
    // Runs as the modal notice is about to show. It must be a new dialog, and the modeless one
    // must already be deleted (the QPointer is then null) or unloaded.
    modal.answer = [&](QDialog& d) { firstGoneWhenShown = &d != first.data() && (!first || first->IsUnloaded()); };
    window->SetNoticeText("Chuck OPEN");
    window->ShowNotice(1, 500);
    EXPECT_EQ(modal.shown, QStringList{"frmInfo"});
    EXPECT_TRUE(firstGoneWhenShown);
}

TEST_F(Machine, AModalNoticeHoldsTheBlockUntilItHasFadedOut)
{
    Start();
    ModalRecorder modal;
    modal.answer = [](QDialog& d) { platform::ShowModalForReal(d); };
    QElapsedTimer clock;
    clock.start();
    // The notice is shown for real, so ExecuteBlock returns only once its modal loop has ended.
    window->cnc().ExecuteBlock("M38");
    EXPECT_GE(clock.elapsed(), 500);
    EXPECT_EQ(window->Notice(), nullptr) << "the block goes on only once the window has closed";
}

// Every notice the window shows, with how long after its showing its hold ended.
struct HoldTimes : QObject
{
    // Installed on the application, so it sees the events of every object, notices included. It is
    // removed on destruction so the filter does not outlive the test.
    HoldTimes() { qApp->installEventFilter(this); }
    ~HoldTimes() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* info = qobject_cast<frmInfo*>(watched);
        // Application filters see Show before the notice handles it, so the clock starts no later
        // than the hold does. Timing from here can only overstate a hold, never shorten it.
        if (info && event->type() == QEvent::Show) {
            // Before the window's own show handler, which starts the hold.
            auto shown = std::make_shared<QElapsedTimer>();
            shown->start();
            // The interval is read at showing, and each record pairs it with the time measured.
            const int hold = info->Timer4->interval();
            // Single-shot, so only the first timeout of each showing is recorded. With the notice
            // as context, the connection is dropped if the notice is deleted first.
            QObject::connect(
                info->Timer4, &QTimer::timeout, info,
                [this, shown, hold] { held.push_back({hold, int(shown->elapsed())}); }, Qt::SingleShotConnection);
        }
        // Returning false lets every event go on to its object unchanged.
        return false;
    }
    std::vector<std::pair<int, int>> held; // {hold time, ms from showing to its end}
};

TEST_F(Machine, NoNoticeEndsItsHoldEarly)
{
    Start();
    ModalRecorder modal;
    modal.answer = [](QDialog& d) { platform::ShowModalForReal(d); };
    HoldTimes times;
    // Four modal notices, each shown for real through the modal answer, then M03, whose notice is
    // modeless.
    for (const char* block : {"M10", "M11", "M38", "M39"})
        window->cnc().ExecuteBlock(block);
    window->cnc().ExecuteBlock("M03");
    QPointer<frmInfo> modeless = window->Notice();
    ASSERT_TRUE(modeless);
    // Waits up to 5 seconds for the modeless notice to be deleted, which turns the QPointer null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !modeless; }, 5000));

    // Five records, one per notice, whether it was shown modal or modeless.
    ASSERT_EQ(times.held.size(), 5u);
    for (const auto& [hold, elapsed] : times.held)
        EXPECT_GE(elapsed, hold) << "a notice of " << hold << " ms held for " << elapsed << " ms";
}

TEST_F(Machine, TheSplashShowsBeforeTheWindowAtStartUpAndAsTheAboutBox)
{
    ModalRecorder modal;
    bool windowHidden = false;
    std::vector<int> alphas;
    // Records, at the moment each splash is shown, whether the main window was hidden and the
    // splash's starting Alpha.
    modal.answer = [&](QDialog& d) {
        windowHidden = !window || !window->isVisible();
        alphas.push_back(static_cast<frmSplash&>(d).Alpha);
    };
    {
        // A scope of its own, so any boxes shown during the first load are caught here and the
        // recorder is gone before the About clicks.
        MessageBoxRecorder boxes;
        window = std::make_unique<RunTestWindow>(state, settings, store);
        window->Form_Load(); // the first start: SplashScreen is on by default
    }
    // During loading only the splash was shown modally, before show() was called below.
    EXPECT_EQ(modal.shown, QStringList{"frmSplash"});
    EXPECT_TRUE(windowHidden);
    window->show();
    window->mnuHelpAbout_Click();
    window->mnuHelpAbout_Click();
    // Each About click shows the splash again as a modal dialog.
    EXPECT_EQ(modal.shown, (QStringList{"frmSplash", "frmSplash", "frmSplash"}));
    EXPECT_EQ(alphas, (std::vector<int>{0, 0, 0})) << "each showing fades in from transparent";
    Finish();

    // Switched off, start-up shows nothing.
    GlobalVariables::SaveDefaultSettings(store);
    // Written over the defaults just saved, so the new window loads a full set of settings in
    // which only the splash is off.
    store.Put("General", "SplashScreen", "0");
    modal.shown.clear();
    MessageBoxRecorder boxes;
    window = std::make_unique<RunTestWindow>(state, settings, store);
    window->Form_Load();
    EXPECT_TRUE(modal.shown.isEmpty());
}

TEST_F(Machine, TheStatusBarIsReadAsAStatusBarWithItsPanels)
{
    Start();
    // The status bar's interface as Qt's accessibility layer presents it.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window->StatusBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::StatusBar);
    // Nine children, one per panel.
    ASSERT_EQ(bar->childCount(), 9);
    window->SetPanelText(StatusPanel::Coolant, "Coolant: ON");
    QStringList names;
    for (int i = 0; i < bar->childCount(); ++i)
        names << bar->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(names.contains("Coolant: ON"));
    EXPECT_TRUE(names.contains("Untitled"));
    // indexOfChild must give back the index that child() was asked for.
    EXPECT_EQ(bar->indexOfChild(bar->child(3)), 3);

    // Each child is named by its own panel's text, left to right, and described by its tooltip.
    const QStringList descriptions = {"Current File Name", "FeedRate", "Measurment Unit", "Spindle Speed",
                                      "Spindle Direction", "Coolant", "Program Progress", "Simulation Speed",
                                      "Tool Position"};
    // Each panel gets its own number as text, so a name at the wrong index fails the check below.
    // StatusPanel(i) walks the enum in order, which the test expects to match left to right.
    for (int i = 0; i < 9; ++i)
        window->SetPanelText(StatusPanel(i), QStringLiteral("panel %1").arg(i));
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(bar->child(i)->text(QAccessible::Name), QStringLiteral("panel %1").arg(i));
        EXPECT_EQ(bar->child(i)->text(QAccessible::Description), descriptions[i]);
    }
}

namespace {

// A program whose modal notices come one after another, then a move.
const QString ModalCodes = "[BILLET X40 Z60\r\n"
                           "M10\r\n"
                           "M11\r\n"
                           "M38\r\n"
                           "M39\r\n"
                           "G01 X30 Z-10 F0.1";

// Shows the modal notices for real and records how long each held its block. The first notice also
// gets the test's action, delivered while it is up.
class ModalNotices : public Machine
{
protected:
    // Every modal notice is shown for real; `duringFirst` runs inside the first one, a little
    // after it has shown, through the window system as a user's key or close would come.
    void ShowForReal(std::function<void(QDialog&)> duringFirst)
    {
        // Dialogs other than notices are returned from at once, without being shown by this
        // answer.
        modal.answer = [this, duringFirst](QDialog& d) {
            if (!qobject_cast<frmInfo*>(&d))
                return;
            // held is still empty only while the first notice is up, so the action is scheduled
            // once per run. With the dialog as timer context, it is dropped if the notice closes
            // within 100 ms.
            if (held.empty())
                QTimer::singleShot(100, &d, [&d, duringFirst] { duringFirst(d); });
            QElapsedTimer clock;
            clock.start();
            // Blocks in the notice's modal loop until it closes; the time measured around it is
            // how long the block was held.
            platform::ShowModalForReal(d);
            held.push_back(int(clock.elapsed()));
        };
    }
    // Each hold must last at least 500 ms, whatever was pressed or asked while it was up.
    void ExpectEveryNoticeHeld()
    {
        for (const int ms : held)
            EXPECT_GE(ms, 500) << "a notice keeps holding its block";
    }

    ModalRecorder modal;
    std::vector<int> held; // ms each modal notice held its block, in the order shown
};

void Press(QDialog& notice, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Sent to the notice's own window, where a user's key would arrive while the notice is up.
    QTest::keyClick(notice.windowHandle(), key, modifiers);
}

} // namespace

TEST_F(ModalNotices, TheRunKeysPressedDuringANoticeAreCarriedOutOnceItHasClosed)
{
    struct Case
    {
        const char* what;
        QString program;
        bool stepMode;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // What the run looks like once it has ended.
        std::function<void(RunTestWindow&, int waits, size_t notices)> expect;
    };
    // Two feed moves after the notice, so a pause or a resume has a move to show at.
    const QString moves = "G01 X30 Z-10 F0.1\r\nG01 X20 Z-20\r\n";
    // Each case presses one key during the first notice. The Ctrl+F5 case counts two notices
    // because the run starts again from its first row and shows M10 a second time.
    const std::vector<Case> cases{
        {"F7 stops the run: no later notice shows", ModalCodes, false, Qt::Key_F7, Qt::NoModifier,
         [](RunTestWindow&, int, size_t notices) { EXPECT_EQ(notices, 1u); }},
        {"F6 pauses the run: it waits at the next move", "[BILLET X40 Z60\r\nM10\r\n" + moves, false, Qt::Key_F6,
         Qt::NoModifier,
         [](RunTestWindow&, int waits, size_t) { EXPECT_GT(waits, 0); }},
        {"F5 resumes a paused run: it does not wait at the next move", "[BILLET X40 Z60\r\nM00 M10\r\n" + moves,
         false, Qt::Key_F5, Qt::NoModifier, [](RunTestWindow&, int waits, size_t) { EXPECT_EQ(waits, 0); }},
        {"F8 ends step mode while paused after a step", "[BILLET X40 Z60\r\nM10\r\n" + moves, true, Qt::Key_F8,
         Qt::NoModifier,
         [](RunTestWindow& w, int, size_t) {
             EXPECT_FALSE(w.mnuRunStepInto->isChecked());
             EXPECT_FALSE(w.ToolbarButton("Step")->isChecked());
         }},
        {"Ctrl+F5 starts the run again in fast mode", "[BILLET X40 Z60\r\nM10\r\n" + moves, false, Qt::Key_F5,
         Qt::ControlModifier,
         [this](RunTestWindow&, int, size_t notices) {
             EXPECT_TRUE(state.RunToBreakpoint);
             EXPECT_EQ(notices, 2u) << "the run started again from its first row";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.program);
        held.clear();
        // Step mode is set before the run, so the F8 case has a pause after a step for the key to
        // end.
        if (c.stepMode)
            window->mnuRunStepInto_Click();
        ShowForReal([&c](QDialog& notice) { Press(notice, c.key, c.modifiers); });
        // A pause that nothing ends would hold the test: the run is stopped after a while.
        window->onWait = [this] {
            if (window->waits > 50)
                window->mnuRunStop_Click();
        };
        window->mnuRunStart_Click();

        // The check gets the number of waits and the number of notices shown for real.
        c.expect(*window, window->waits, held.size());
        ExpectEveryNoticeHeld();
        ExpectIdle();
        Finish();
    }
}

TEST_F(ModalNotices, ACloseRequestDuringANoticeIsCarriedOutOnceItHasClosed)
{
    for (const int answer : {platform::vbNo, platform::vbCancel}) {
        SCOPED_TRACE(answer == platform::vbNo ? "No" : "Cancel");
        Start(ModalCodes);
        held.clear();
        // The close request goes through the window system, as a click on the close button would,
        // while the first notice is still in its modal loop.
        ShowForReal([this](QDialog&) { QWindowSystemInterface::handleCloseEvent(window->windowHandle()); });
        // Answers the save prompt that the close raises, since the program in the editor has not
        // been saved.
        MessageBoxRecorder boxes(answer);
        window->mnuRunStart_Click();

        ASSERT_EQ(boxes.shown.size(), 1u) << "the program has unsaved changes";
        EXPECT_EQ(boxes.shown[0].text, "Save changes to Untitled?");
        EXPECT_EQ(boxes.shown[0].title, "Save Changes?");
        ExpectEveryNoticeHeld();
        // No closes the window, so the run stops after its first notice. Cancel keeps it, and the
        // remaining three notices of ModalCodes show.
        if (answer == platform::vbNo) {
            EXPECT_FALSE(window->isVisible()) << "closed";
            EXPECT_EQ(held.size(), 1u) << "the run was abandoned";
        } else {
            EXPECT_TRUE(window->isVisible()) << "Cancel keeps the window";
            EXPECT_EQ(held.size(), 4u) << "and the run goes on";
            ExpectIdle();
        }
        Finish();
    }
}

namespace {

// Turns with the default tool, changes to the grooving tool (T3) above the part, grooves,
// and changes to the turning tool again while the grooving tool stands in the groove. The
// moves before each change are feed moves, whose last point is drawn.
const QString Grooving = "[BILLET X20 Z40\r\n"
                         "G00 X22 Z2\r\n"
                         "G01 X16 Z0 F100\r\n"
                         "G01 X16 Z-10\r\n"
                         "G01 X22 Z-10\r\n"
                         "T3 M06\r\n"
                         "G01 X22 Z-25\r\n"
                         "G01 X12 Z-25\r\n"
                         "T1 M06\r\n"
                         "G01 X22 Z-25\r\n"
                         "G01 X26 Z5";
// Rows count from 0: T3 M06 is row 5 and T1 M06 is row 8, so rows 6 and 9 are the first rows after
// each change.
constexpr int AfterGrooveChange = 6; // the rows that follow each change
constexpr int AfterTurningChange = 9;

// Checks the picture around tool changes. Only the background and part colours may appear, the
// part must be symmetric about the axis row, and once grooved a known column must show the
// groove's depth.
class ToolChange : public Machine
{
protected:
    // Colours that no tool picture holds, and a background that cuts.
    void Colour()
    {
        settings.SimBackColor = platform::WinRgb(12, 34, 56);
        settings.WorkPieceColor = platform::WinRgb(210, 190, 20);
        settings.EffectColor = platform::WinRgb(230, 60, 120);
    }

    // Every pixel is background or part, but for the tool picture drawn last when one shows;
    // and the upper half of the part is the mirror of the lower half, as it is where every
    // point has been cut above (one point behind) as well as below.
    void ExpectOnlyThePartCutByEveryPoint(const std::string& when, bool toolShown, bool grooved)
    {
        const Graphics& g = window->graphics();
        const QImage& picture = g.SimDC();
        // The tool's rectangle is skipped only when a tool picture is expected. An empty QRect
        // contains no point, so otherwise every pixel is checked.
        const QRect tool = toolShown ? QRect(g.ToolPrevX, g.ToolPrevY, state.ToolWidth, state.ToolHeight) : QRect();
        const QRgb back = platform::ToPixel(settings.SimBackColor);
        const QRgb work = platform::ToPixel(settings.WorkPieceColor);
        const QRgb effect = platform::ToPixel(settings.EffectColor);
        const auto part = [&](int x, int y) {
            const QRgb p = picture.pixel(x, y);
            return p == work || p == effect;
        };
        const int axis = g.AxisRow();
        // Each counter keeps only its first offending point, taken as it goes from 0 to 1, for the
        // failure message.
        int strays = 0, unmirrored = 0;
        QPoint firstStray, firstUnmirrored;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                if (tool.contains(x, y))
                    continue;
                const QRgb p = picture.pixel(x, y);
                if (p != back && p != work && p != effect && strays++ == 0)
                    firstStray = QPoint(x, y);
                // The row reflected across the axis: with the axis at 100, row 99 pairs with 100
                // and row 40 with 159.
                const int mirror = 2 * axis - 1 - y;
                // Only rows above the axis are compared, and pairs whose mirror falls below the
                // picture are skipped.
                if (y < axis && mirror < picture.height() && part(x, y) != part(x, mirror) && unmirrored++ == 0)
                    firstUnmirrored = QPoint(x, y);
            }
        EXPECT_EQ(strays, 0) << when << ": first at " << firstStray.x() << "," << firstStray.y();
        EXPECT_EQ(unmirrored, 0) << when << ": first at " << firstUnmirrored.x() << "," << firstUnmirrored.y();

        if (!grooved)
            return;
        // The groove, 3 mm wide from Z-25, is cut down to its radius of 60 pixels.
        const int groove = state.BilletLength - 250 + 15;
        // Collects every row where that column is part colour. The three checks together require
        // one unbroken run from 60 rows above the axis to 59 below it, 120 rows; with the axis at
        // 200 that is rows 140 to 259.
        std::vector<int> rows;
        for (int y = 0; y < picture.height(); ++y)
            if (part(groove, y))
                rows.push_back(y);
        ASSERT_FALSE(rows.empty()) << when;
        EXPECT_EQ(rows.front(), axis - 60) << when;
        EXPECT_EQ(rows.back(), axis + 59) << when;
        EXPECT_EQ(rows.size(), 120u) << when;
    }
};

} // namespace

TEST_F(ToolChange, TheOldToolLeavesThePictureWithTheMaterialUnderIt)
{
    struct Case
    {
        const char* what;
        int breakpoint; // row, or -1
        std::function<void(frmMain&)> run;
    };
    const std::vector<Case> cases{
        {"Start", -1, [](frmMain& w) { w.mnuRunStart_Click(); }},
        {"Run To Breakpoint", AfterTurningChange, [](frmMain& w) { w.mnuRunRunToBreakpoint_Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(Grooving);
        Colour();
        // A click in the grid sets the breakpoint, which marks its row with BP in column 3.
        if (c.breakpoint >= 0) {
            ShowGrid();
            ClickCell(c.breakpoint, 1);
            ASSERT_EQ(Grid().TextMatrix(c.breakpoint, 3), QStringLiteral("BP"));
        }
        // Right after each change, before the new tool's first point: no tool at all.
        std::vector<int> checkedAfter;
        // Each of the two rows is checked only at its first yield. grooved is true only after the
        // second change, once the groove has been cut.
        window->onYield = [&] {
            const int row = state.CurrentLine;
            if ((row == AfterGrooveChange || row == AfterTurningChange) &&
                std::find(checkedAfter.begin(), checkedAfter.end(), row) == checkedAfter.end()) {
                checkedAfter.push_back(row);
                ExpectOnlyThePartCutByEveryPoint("before row " + std::to_string(row + 1), false, row == AfterTurningChange);
            }
        };
        bool shownAtBreakpoint = false;
        // At the first wait, the breakpoint's row must be current and the picture on screen must
        // equal the buffer. Every wait is ended at once by Start.
        window->onWait = [&] {
            if (window->waits == 1) {
                EXPECT_EQ(state.CurrentLine, c.breakpoint);
                shownAtBreakpoint = window->picSim->Image() == window->graphics().SimDC();
                ExpectOnlyThePartCutByEveryPoint("at the breakpoint", false, true);
            }
            window->mnuRunStart_Click();
        };
        MessageBoxRecorder boxes;
        c.run(*window);

        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
        EXPECT_EQ(checkedAfter, (std::vector<int>{AfterGrooveChange, AfterTurningChange}));
        // Only the Run To Breakpoint case pauses.
        EXPECT_EQ(window->waits > 0, c.breakpoint >= 0);
        EXPECT_EQ(shownAtBreakpoint, c.breakpoint >= 0) << "the breakpoint shows the picture";
        // After T1 M06 the width is back to 67, the default picture's.
        EXPECT_EQ(state.ToolWidth, 67);
        // At the end the last tool picture is drawn, so its rectangle is left out of the colour
        // check.
        ExpectOnlyThePartCutByEveryPoint("at the end", true, true);
        ExpectIdle();
        Finish();
    }
}
