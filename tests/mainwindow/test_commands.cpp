// The main window's commands through the real window: each toolbar button runs its own
// handler, and a command named by a text that no command has stops the program.
#include "test_editor_window.h"

#include "platform/desktop/Sound.h"

#include <functional>
#include <sys/resource.h>

namespace {

class Commands : public EditorWindow
{
};

} // namespace

TEST_F(Commands, EachToolbarButtonRunsItsOwnCommand)
{
    Start();
    using enum mainwindow::Command; // from here on Start is the command
    using Kind = platform::FileDialogRequest::Kind;
    frmMain& w = *window;
    MessageBoxRecorder boxes(platform::vbNo); // unsaved changes are dropped
    ModalRecorder windows;
    std::vector<QString> sounds;
    const platform::ScopedHook<platform::SoundHook> sound(platform::SetSoundHook,
                                                          [&](const QString& file) { sounds.push_back(file); });
    const auto dialogKinds = [&] {
        std::vector<Kind> kinds;
        for (const platform::FileDialogRequest& r : dialogs)
            kinds.push_back(r.kind);
        return kinds;
    };
    const auto shownCount = [&] { return dialogs.size() + size_t(windows.shown.size()) + boxes.shown.size(); };
    const auto enabledNow = [&] {
        std::vector<bool> enabled;
        for (const mainwindow::Command c : {New, Open, Save, Print, Step, Start, Pause, Stop, Options})
            enabled.push_back(w.IsButtonEnabled(c));
        return enabled;
    };

    // What Print, which does nothing, must leave as it found: anything another command's
    // handler would have changed.
    size_t shownBefore = 0;
    std::vector<bool> enabledBefore;
    bool stepBefore = false;
    QString textBefore;
    const auto untouched = [&] {
        return shownCount() == shownBefore && sounds.empty() && enabledNow() == enabledBefore &&
               w.mnuRunStepInto->isChecked() == stepBefore && !state.StopRequested && w.TextEditor->Text() == textBefore;
    };

    struct Case
    {
        mainwindow::Command command;
        std::function<void()> before;
        std::function<bool()> ran; // what the command's own handler leaves
    };
    const Case cases[] = {
        {New, [&] { w.TextEditor->SetText("G00 X10"); }, [&] { return w.TextEditor->Text().isEmpty(); }},
        {Open, [] {}, [&] { return dialogKinds() == std::vector{Kind::Open}; }},
        {Save, [&] { w.TextEditor->SetText("G00 X10"); }, [&] { return dialogKinds() == std::vector{Kind::Save}; }},
        {Print,
         [&] {
             w.EnableCommands({Print}, true);
             enabledBefore = enabledNow();
             stepBefore = w.mnuRunStepInto->isChecked();
             textBefore = w.TextEditor->Text();
         },
         untouched},
        {Step, [] {}, [&] { return w.mnuRunStepInto->isChecked(); }},
        {Start, [&] { w.EnableCommands({Stop}, true); w.EnableCommands({Pause}, false); }, // paused
         [&] { return w.IsButtonEnabled(Pause) && !w.IsButtonEnabled(Start); }},
        {Pause, [&] { w.EnableCommands({Pause, Stop}, true); },
         [&] { return w.IsButtonEnabled(Start) && !w.IsButtonEnabled(Pause) && !state.StopRequested; }},
        {Stop, [&] { w.EnableCommands({Pause, Stop}, true); }, [&] { return state.StopRequested && !w.IsButtonEnabled(Stop); }},
        {Options, [] {}, [&] { return windows.shown == QStringList{"frmOptions"}; }},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        windows.shown.clear();
        sounds.clear();
        state.StopRequested = false;
        c.before();
        w.EnableCommands({c.command}, true);
        shownBefore = shownCount();
        w.ToolbarButton(c.command)->trigger();
        EXPECT_TRUE(c.ran()) << w.ToolbarButton(c.command)->data().toString().toStdString();
    }
}

// A command named by text that no command has is a mistake in the code that names it: it must
// not pass unseen in the build the tests run.
TEST_F(Commands, ANameThatIsNoCommandsEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    frmMain& w = *(window = std::make_unique<frmMain>(state, settings, store));
    const auto dies = [](const std::function<void()>& call) {
        return [call] {
            const rlimit noCore{};
            setrlimit(RLIMIT_CORE, &noCore);
            call();
        };
    };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a misspelt name in a list", dies([&] { w.EnableCommands("Save,Sav", true); })},
        {"a name in another letter case", dies([&] { w.EnableCommands("save", false); })},
        {"a button by key", dies([&] { w.ToolbarButton("Options "); })},
        {"an enabled state by key", dies([&] { w.IsButtonEnabled("Unknown"); })},
    };
    for (const auto& [name, call] : cases)
        EXPECT_DEATH(call(), "No command is named") << name;
}
