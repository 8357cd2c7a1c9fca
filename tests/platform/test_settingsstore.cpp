#include "platform/SettingsStore.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>

namespace {
// Points the native store at a fresh folder for one test.
struct TempConfig
{
    explicit TempConfig(const QString& in = QDir::tempPath()) : dir(in + QStringLiteral("/turnwise-XXXXXX"))
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }
    QString file() const { return dir.path() + QStringLiteral("/CNC.conf"); }
    QTemporaryDir dir;
};
} // namespace

TEST(SettingsStore, RoundTripsAndUsesOneFileWithAGroupPerSection)
{
    TempConfig cfg;
    {
        platform::QSettingsStore store;
        EXPECT_EQ(store.GetSetting("CNC", "ViewOptions", "Toolbar"), QString());
        EXPECT_EQ(store.GetSetting("CNC", "ViewOptions", "Toolbar", "True"), "True");
        store.SaveSetting("CNC", "ViewOptions", "Toolbar", "False");
        store.SaveSetting("CNC", "RecentFilePaths", "0", "/home/a/part, one.cnc");
        store.SaveSetting("CNC", "TextEditor", "Font", "");
    }
    ASSERT_TRUE(QFile::exists(cfg.file()));
    platform::QSettingsStore again;
    EXPECT_EQ(again.GetSetting("CNC", "ViewOptions", "Toolbar", "True"), "False");
    EXPECT_EQ(again.GetSetting("CNC", "RecentFilePaths", "0"), "/home/a/part, one.cnc");
    // A stored empty text is present, not absent.
    EXPECT_EQ(again.GetSetting("CNC", "TextEditor", "Font", "x"), QString());

    QFile f(cfg.file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("[ViewOptions]"));
    EXPECT_TRUE(text.contains("[RecentFilePaths]"));
}

TEST(SettingsStore, UnwritableFolderIsNotFatal)
{
    TempConfig cfg;
    QFile::setPermissions(cfg.dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    platform::QSettingsStore store;
    store.SaveSetting("CNC", "General", "AutoComplete", "1");
    EXPECT_EQ(store.GetSetting("CNC", "General", "AutoComplete"), "1"); // still known in memory
    QFile::setPermissions(cfg.dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Other programs tell that the file changed by its size and its modification time to the
// millisecond: writes in quick succession, all of one size, must each leave a later time. In
// memory (as on a fast disk) a write takes well under a millisecond.
TEST(SettingsStore, EachWriteLeavesTheFileALaterTime)
{
    TempConfig cfg(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath());
    platform::QSettingsStore store;
    store.SaveSetting("CNC", "RecentFilePaths", "0", "/p/a.cnc");
    qint64 last = QFileInfo(cfg.file()).lastModified().toMSecsSinceEpoch();
    for (int i = 0; i < 20; ++i) {
        const QByteArray before = ReadFileBytes(cfg.file());
        store.SaveSetting("CNC", "RecentFilePaths", "0", i % 2 ? "/p/a.cnc" : "/p/b.cnc");
        ASSERT_EQ(ReadFileBytes(cfg.file()).size(), before.size());
        ASSERT_NE(ReadFileBytes(cfg.file()), before);
        const qint64 now = QFileInfo(cfg.file()).lastModified().toMSecsSinceEpoch();
        EXPECT_GT(now, last) << "write " << i;
        last = now;
    }
}

namespace {
// Contents the INI reader cannot parse.
const QByteArray Unreadable = "[General\n\x01\x02=\n";

} // namespace

TEST(SettingsStore, AnUnreadableFileIsKeptUnderAFreeNameAndANewOneStarted)
{
    TempConfig cfg;
    WriteFileBytes(cfg.file(), Unreadable);
    WriteFileBytes(cfg.file() + ".bad", "kept last time");
    MessageBoxRecorder boxes;
    {
        platform::QSettingsStore store;
        EXPECT_EQ(store.GetSetting("CNC", "General", "AutoComplete", "1"), "1");
        store.SaveSetting("CNC", "General", "AutoComplete", "0");
    }
    EXPECT_EQ(ReadFileBytes(cfg.file() + ".bad"), "kept last time");
    EXPECT_EQ(ReadFileBytes(cfg.file() + ".bad1"), Unreadable);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains("CNC.conf.bad1")) << boxes.shown[0].text.toStdString();
    platform::QSettingsStore again;
    EXPECT_EQ(again.GetSetting("CNC", "General", "AutoComplete"), "0");
}

TEST(SettingsStore, AnUnreadableFileThatCannotBeKeptIsLeftUntouched)
{
    TempConfig cfg;
    WriteFileBytes(cfg.file(), Unreadable);
    MessageBoxRecorder boxes;
    platform::QSettingsStore store([](const QString&, const QString&) { return false; });
    EXPECT_EQ(store.GetSetting("CNC", "General", "AutoComplete", "1"), "1");
    store.SaveSetting("CNC", "General", "AutoComplete", "0");
    store.SaveSetting("CNC", "RecentFilePaths", "0", "/home/a/p.cnc");
    // The session goes on with what it saved, in memory only.
    EXPECT_EQ(store.GetSetting("CNC", "General", "AutoComplete", "1"), "0");
    EXPECT_EQ(store.GetSetting("CNC", "RecentFilePaths", "0"), "/home/a/p.cnc");
    EXPECT_EQ(ReadFileBytes(cfg.file()), Unreadable);
    EXPECT_FALSE(QFile::exists(cfg.file() + ".bad"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains("left untouched")) << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(boxes.shown[0].text.contains("default settings")) << boxes.shown[0].text.toStdString();
}

// What the README tells a user who edits the file by hand.
TEST(SettingsStore, TheGeneralSectionIsWrittenWithAPercentSign)
{
    TempConfig cfg;
    {
        platform::QSettingsStore store;
        store.SaveSetting("CNC", "General", "AutoComplete", "0");
    }
    EXPECT_TRUE(ReadFileBytes(cfg.file()).contains("[%General]\nAutoComplete=0"));
    WriteFileBytes(cfg.file(), "[General]\nAutoComplete=1\n");
    platform::QSettingsStore again;
    EXPECT_EQ(again.GetSetting("CNC", "General", "AutoComplete", "default"), "default");
}

namespace {

struct UnfitFile
{
    const char* name;
    std::function<void(const QString& path)> make;
    const char* reason;
};

void MakeFifo(const QString& path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

} // namespace

// Opened, a FIFO would block for ever, a device would be read without end and a huge file
// whole: none is opened, the session runs in memory and the file stays as it was.
TEST(SettingsStore, AFileThatIsNotARegularFileOrTooLargeIsNeverOpened)
{
    const UnfitFile cases[] = {
        {"FIFO", MakeFifo, "is not a regular file"},
        {"folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }, "is not a regular file"},
        {"link to a device",
         [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); },
         "is not a regular file"},
        {"17 MB",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(17 * 1024 * 1024));
         },
         "is larger than 16 MB"},
    };
    for (const UnfitFile& c : cases) {
        SCOPED_TRACE(c.name);
        TempConfig cfg;
        c.make(cfg.file());
        const QFileInfo before(cfg.file());
        const QStringList entries = QDir(cfg.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        MessageBoxRecorder boxes;
        platform::QSettingsStore store;
        EXPECT_EQ(store.GetSetting("CNC", "General", "AutoComplete", "1"), "1");
        store.SaveSetting("CNC", "General", "AutoComplete", "0");
        store.Change("CNC", [&] { store.SaveSetting("CNC", "RecentFilePaths", "0", "/p/a.cnc"); });
        store.Refresh("CNC");
        EXPECT_EQ(store.GetSetting("CNC", "General", "AutoComplete", "1"), "0");
        EXPECT_EQ(store.GetSetting("CNC", "RecentFilePaths", "0"), "/p/a.cnc");

        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].flags, platform::vbInformation);
        EXPECT_EQ(boxes.shown[0].text, "The settings file " + cfg.file() + " " + c.reason +
                                           ". It was left untouched; this session uses the default settings, and "
                                           "changes to them are not saved.");
        const QFileInfo after(cfg.file());
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.lastModified(), before.lastModified());
        EXPECT_EQ(QDir(cfg.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
    }
}

// A link that leads nowhere, or in a circle, is taken as no file at all, as ever: the first
// write makes the file, through the link where it leads into a folder.
TEST(SettingsStore, ALinkToNoFileIsWrittenAsAMissingFile)
{
    TempConfig cfg;
    const QString target = cfg.dir.filePath("elsewhere.conf");
    ASSERT_TRUE(QFile::link(target, cfg.file()));
    MessageBoxRecorder boxes;
    {
        platform::QSettingsStore store;
        store.SaveSetting("CNC", "General", "AutoComplete", "0");
    }
    EXPECT_TRUE(QFileInfo(cfg.file()).isSymLink());
    EXPECT_TRUE(ReadFileBytes(target).contains("AutoComplete=0"));

    TempConfig circle;
    ASSERT_TRUE(QFile::link(circle.file(), circle.file()));
    {
        platform::QSettingsStore store;
        store.SaveSetting("CNC", "General", "AutoComplete", "0");
    }
    EXPECT_TRUE(ReadFileBytes(circle.file()).contains("AutoComplete=0"));
    EXPECT_TRUE(boxes.shown.empty());
}

// Other programs see a change whole: its saves reach the file together, at its end, under a
// lock that every program on the store takes beside the file.
TEST(SettingsStore, AChangeIsWrittenWholeAtItsEnd)
{
    TempConfig cfg;
    platform::QSettingsStore store;
    store.SaveSetting("CNC", "RecentFilePaths", "0", "/p/a.cnc");
    const QString lock = cfg.file() + ".change.lock";
    const QByteArray before = ReadFileBytes(cfg.file());
    store.Change("CNC", [&] {
        EXPECT_TRUE(QFile::exists(lock));
        store.SaveSetting("CNC", "RecentFilePaths", "1", "/p/a.cnc");
        store.Change("CNC", [&] { store.SaveSetting("CNC", "RecentFilePaths", "0", "/p/b.cnc"); });
        EXPECT_EQ(store.GetSetting("CNC", "RecentFilePaths", "0"), "/p/b.cnc");
        EXPECT_EQ(ReadFileBytes(cfg.file()), before);
    });
    EXPECT_FALSE(QFile::exists(lock));
    platform::QSettingsStore other;
    EXPECT_EQ(other.GetSetting("CNC", "RecentFilePaths", "0"), "/p/b.cnc");
    EXPECT_EQ(other.GetSetting("CNC", "RecentFilePaths", "1"), "/p/a.cnc");
}
