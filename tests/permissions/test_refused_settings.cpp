// Settings that the file system refuses to save: the session goes on with them in memory, and
// the first refused write of a session says so, once. File permissions do not bind root: as
// root these tests run as another user (scripts/as-test-user) or are skipped.
#include "test_editor_window.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <sys/stat.h>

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
        // Never through a link: it may lead to a device.
        if (QFile::exists(File()) && !QFileInfo(File()).isSymLink())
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
        // Where no lock can be made, a change goes on at once without one.
        QElapsedTimer change;
        change.start();
        store.Change("CNC", [&] {
            store.SaveSetting("CNC", "RecentFilePaths", "1", "/p/b.cnc");
            store.SaveSetting("CNC", "RecentFilePaths", "0", "/p/a.cnc");
        });
        EXPECT_LT(change.elapsed(), platform::QSettingsStore::ChangeLockWait);
        store.Refresh("CNC");
        EXPECT_EQ(store.GetSetting("CNC", "ViewOptions", "Toolbar"), "False");
        EXPECT_EQ(store.GetSetting("CNC", "RecentFilePaths", "0"), "/p/a.cnc");
        EXPECT_EQ(store.GetSetting("CNC", "RecentFilePaths", "1"), "/p/b.cnc");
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

class SettingsWindow : public EditorWindow
{
protected:
    // A view option and the recent list change the session, with no message of their own;
    // then the window closes.
    void ChangeTheSessionAndClose(platform::SettingsStore& on, const QString& program, const MessageBoxRecorder& boxes)
    {
        const size_t told = boxes.shown.size();
        const bool statusBar = window->mnuViewStatusBar->isChecked();
        window->mnuViewStatusBar->trigger();
        EXPECT_EQ(on.GetSetting("CNC", "ViewOptions", "StatusBar"), statusBar ? "False" : "True");
        Open(program);
        EXPECT_EQ(RecentCaptions().value(0), "&1   a.cnc");
        EXPECT_EQ(boxes.shown.size(), told);

        MessageBoxRecorder no(platform::vbNo);
        window->close();
        window.reset();
    }
};

class RefusedSettingsWindow : public SettingsWindow, public ::testing::WithParamInterface<Refusal>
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
        ChangeTheSessionAndClose(store, program, boxes);
        EXPECT_EQ(ReadFileBytes(folder.File()), bytes);
        EXPECT_EQ(QFileInfo(folder.File()).lastModified().toMSecsSinceEpoch(), time);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, RefusedSettingsWindow, ::testing::Values(Refusal::ReadOnlyFile, Refusal::ReadOnlyFolder),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(Name(info.param)); });

namespace {

enum class Unfit { Fifo, LinkToDevice, TooLarge, Unreadable, ClosedFolder };

const char* Name(Unfit how)
{
    switch (how) {
    case Unfit::Fifo: return "Fifo";
    case Unfit::LinkToDevice: return "LinkToDevice";
    case Unfit::TooLarge: return "TooLarge";
    case Unfit::Unreadable: return "Unreadable";
    case Unfit::ClosedFolder: return "ClosedFolder";
    }
    return "";
}

void PrintTo(Unfit how, std::ostream* os)
{
    *os << Name(how);
}

// This process's peak resident memory in kB, since it was last set back to the present.
qint64 PeakMemoryKb()
{
    for (const QByteArray& line : ReadFileBytes(QStringLiteral("/proc/self/status")).split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    ADD_FAILURE() << "no VmHWM";
    return 0;
}

void ResetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    ASSERT_TRUE(refs.open(QIODevice::WriteOnly) && refs.write("5") == 1);
}

// What the test can tell of a file without opening it.
struct FileState
{
    mode_t mode = 0; // file type and permissions, through links
    QString link; // where it leads, if a link
    qint64 size = 0;
    QDateTime modified;
    bool operator==(const FileState&) const = default;
};

FileState StateOf(const QString& path)
{
    struct stat st{};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    const QFileInfo info(path);
    return {st.st_mode, info.symLinkTarget(), info.size(), info.lastModified()};
}

class UnfitSettingsWindow : public SettingsWindow, public ::testing::WithParamInterface<Unfit>
{
};

} // namespace

// A settings file that would hang the start, be read without end or whole, or be taken as
// empty and written over: the window starts after one message, on the default settings, never
// reads the file and leaves it as it was.
TEST_P(UnfitSettingsWindow, TheWindowStartsAfterOneMessageAndTheFileIsLeftAsItWas)
{
    const bool permissions = GetParam() == Unfit::Unreadable || GetParam() == Unfit::ClosedFolder;
    if (permissions && !FilePermissionsBind())
        GTEST_SKIP() << "file permissions do not bind root";
    SettingsFolder folder;
    const QString path = folder.File();
    // The file's own settings would hide the status bar.
    const QByteArray settings = "[TextEditor]\nFont=Courier New\n[ViewOptions]\nStatusBar=False\n";
    const char* reason = "is not a regular file";
    switch (GetParam()) {
    case Unfit::Fifo:
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Unfit::LinkToDevice:
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
        break;
    case Unfit::TooLarge: {
        // Its comment line made long without taking the memory here.
        QFile large(WriteFileBytes(path, settings + ";"));
        ASSERT_TRUE(large.open(QIODevice::ReadWrite) && large.resize(17 * 1024 * 1024));
        reason = "is larger than 16 MB";
        break;
    }
    case Unfit::Unreadable:
        WriteFileBytes(path, settings);
        ASSERT_TRUE(QFile::setPermissions(path, {}));
        reason = "cannot be read";
        break;
    case Unfit::ClosedFolder: // the file itself readable, but not to be found
        WriteFileBytes(path, settings);
        reason = "cannot be read";
        break;
    }
    const FileState before = StateOf(path);
    const QStringList entries = folder.Entries();
    const auto openFolder = [&](bool open) {
        if (GetParam() != Unfit::ClosedFolder)
            return;
        const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        ASSERT_TRUE(QFile::setPermissions(folder.dir.path(), open ? owner : QFileDevice::Permissions()));
    };
    openFolder(false);
    const QString program = WriteFile("a.cnc", "G1");

    // A first window takes its fonts and caches; the memory is measured from the second on.
    Start();
    window->close();
    window.reset();

    MessageBoxRecorder boxes;
    platform::QSettingsStore file;
    ResetPeakMemory();
    const qint64 startKb = PeakMemoryKb();
    StartOn(file);
    // The file alone would take more than 16 MB.
    EXPECT_LT(PeakMemoryKb() - startKb, 12 * 1024);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].flags, platform::vbInformation);
    EXPECT_EQ(boxes.shown[0].text, "The settings file " + path + " " + reason +
                                       ". It was left untouched; this session uses the default settings, and changes "
                                       "to them are not saved.");
    EXPECT_TRUE(window->mnuViewStatusBar->isChecked());
    ChangeTheSessionAndClose(file, program, boxes);
    openFolder(true);
    EXPECT_TRUE(StateOf(path) == before);
    EXPECT_EQ(folder.Entries(), entries);
    if (permissions) {
        folder.Unlock();
        EXPECT_EQ(ReadFileBytes(path), settings);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, UnfitSettingsWindow,
                         ::testing::Values(Unfit::Fifo, Unfit::LinkToDevice, Unfit::TooLarge, Unfit::Unreadable,
                                           Unfit::ClosedFolder),
                         [](const ::testing::TestParamInfo<Unfit>& info) { return std::string(Name(info.param)); });
