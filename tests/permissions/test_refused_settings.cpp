// Settings that the file system refuses to save: the session goes on with them in memory, and
// the first refused write of a session says so, once. File permissions do not bind root: as
// root these tests run as another user (scripts/as-test-user) or are skipped.
#include "test_editor_window.h"

#include <QFileInfo>
#include <QSettings>

namespace {

enum class Refusal { ReadOnlyFile, ReadOnlyFolder, ReadOnlyFolderWithoutFile };

const char* Name(Refusal how)
{
    return how == Refusal::ReadOnlyFile ? "ReadOnlyFile" : how == Refusal::ReadOnlyFolder ? "ReadOnlyFolder" : "ReadOnlyFolderWithoutFile";
}

void PrintTo(Refusal how, std::ostream* os)
{
    *os << Name(how);
}

// The settings file in a folder of the test's own, which Lock makes read-only, or whose file it
// makes read-only.
struct SettingsFolder
{
    SettingsFolder() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path()); }
    ~SettingsFolder()
    {
        Unlock();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qEnvironmentVariable("XDG_CONFIG_HOME"));
    }
    QString File() const { return dir.filePath(QStringLiteral("CNC.conf")); }
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
    void Lock(Refusal how)
    {
        if (how == Refusal::ReadOnlyFile)
            QFile::setPermissions(File(), QFileDevice::ReadOwner);
        else
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    void Unlock()
    {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (QFile::exists(File()))
            QFile::setPermissions(File(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QTemporaryDir dir;
};

void ExpectToldNotSaved(const std::vector<ShownMessage>& shown, const SettingsFolder& folder)
{
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].flags, platform::vbInformation);
    EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(folder.File()))) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains("not saved")) << shown[0].text.toStdString();
}

} // namespace

TEST(RefusedSettings, TheSessionKeepsWhatCannotBeSavedAndIsToldOnce)
{
    if (!FilePermissionsBind())
        GTEST_SKIP() << "file permissions do not bind root";
    for (const Refusal how : {Refusal::ReadOnlyFile, Refusal::ReadOnlyFolder, Refusal::ReadOnlyFolderWithoutFile}) {
        SCOPED_TRACE(Name(how));
        SettingsFolder folder;
        if (how != Refusal::ReadOnlyFolderWithoutFile)
            WriteFileBytes(folder.File(), "[ViewOptions]\nToolbar=True\n");
        const QByteArray bytes = ReadFileBytes(folder.File());
        folder.Lock(how);
        const QStringList entries = folder.Entries();

        MessageBoxRecorder boxes;
        platform::QSettingsStore store;
        store.SaveSetting("CNC", "ViewOptions", "Toolbar", "False");
        store.SaveSetting("CNC", "RecentFilePaths", "0", "/p/a.cnc");
        store.Refresh("CNC");
        EXPECT_EQ(store.GetSetting("CNC", "ViewOptions", "Toolbar"), "False");
        EXPECT_EQ(store.GetSetting("CNC", "RecentFilePaths", "0"), "/p/a.cnc");
        EXPECT_EQ(ReadFileBytes(folder.File()), bytes);
        EXPECT_EQ(folder.Entries(), entries);
        ExpectToldNotSaved(boxes.shown, folder);

        // Writable again: the next write saves what the session kept as well, without a word.
        folder.Unlock();
        store.SaveSetting("CNC", "ViewOptions", "StatusBar", "False");
        const QByteArray saved = ReadFileBytes(folder.File());
        EXPECT_TRUE(saved.contains("Toolbar=False")) << saved.toStdString();
        EXPECT_TRUE(saved.contains("StatusBar=False")) << saved.toStdString();
        EXPECT_TRUE(saved.contains("0=/p/a.cnc")) << saved.toStdString();
        EXPECT_EQ(boxes.shown.size(), 1u);
    }
}

namespace {

class RefusedSettingsWindow : public EditorWindow, public ::testing::WithParamInterface<Refusal>
{
};

} // namespace

// The start writes "ShowLabels", which fails: each start tells once, and a view option and the
// recent list change the session only.
TEST_P(RefusedSettingsWindow, EachStartTellsOnceThatChangesAreNotSaved)
{
    if (!FilePermissionsBind())
        GTEST_SKIP() << "file permissions do not bind root";
    SettingsFolder folder;
    {
        platform::QSettingsStore earlier;
        GlobalVariables defaults;
        defaults.LoadSettings(earlier); // an earlier session wrote the defaults
    }
    const QByteArray bytes = ReadFileBytes(folder.File());
    const qint64 time = QFileInfo(folder.File()).lastModified().toMSecsSinceEpoch();
    folder.Lock(GetParam());
    const QString program = WriteFile("a.cnc", "G1");

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        MessageBoxRecorder boxes;
        platform::QSettingsStore store;
        StartOn(store);
        ExpectToldNotSaved(boxes.shown, folder);

        const bool statusBar = window->mnuViewStatusBar->isChecked();
        window->mnuViewStatusBar->trigger();
        EXPECT_EQ(store.GetSetting("CNC", "ViewOptions", "StatusBar"), statusBar ? "False" : "True");
        Open(program);
        EXPECT_EQ(RecentCaptions().value(0), "&1   a.cnc");
        EXPECT_EQ(boxes.shown.size(), 1u);

        MessageBoxRecorder no(platform::vbNo);
        window->close();
        window.reset();
        EXPECT_EQ(ReadFileBytes(folder.File()), bytes);
        EXPECT_EQ(QFileInfo(folder.File()).lastModified().toMSecsSinceEpoch(), time);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, RefusedSettingsWindow, ::testing::Values(Refusal::ReadOnlyFile, Refusal::ReadOnlyFolder),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(Name(info.param)); });
