// Two programs on one settings file: the window's recent-file list changes as one program
// would change it, whatever another program did to the list after the window built its menu;
// and each change of the list is whole, also when two programs change it at once or one ends in
// the middle of a change.
#include "test_editor_window.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

namespace {

enum class Command { Item, Open, SaveAs };

struct Case
{
    const char* name;
    QStringList before; // the list when the window starts
    QStringList meanwhile; // what the other program leaves after the window built its menu
    Command command;
    int item; // Item: the menu item chosen
    QString file; // Open, Save As: the file named in the dialog
    QStringList after;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class TwoPrograms : public EditorWindow, public ::testing::WithParamInterface<Case>
{
protected:
    // Runs the other program to its end; the lines it printed.
    QStringList Other(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral(TURNWISE_OTHER_PROGRAM), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
        lines.removeLast();
        return lines;
    }

    // The five entries, each a file of the test's folder or empty.
    QStringList Paths(const QStringList& names)
    {
        QStringList out;
        for (int i = 0; i < 5; ++i)
            out << (i < names.size() ? dir.filePath(names[i]) : QString());
        return out;
    }

    void OtherWritesList(const QStringList& names)
    {
        QStringList args;
        const QStringList paths = Paths(names);
        for (int i = 0; i < 5; ++i)
            args << QStringLiteral("RecentFilePaths/%1=%2").arg(i).arg(paths[i]);
        Other(args);
    }

    // The five stored entries as the other program reads them, by file name.
    std::string StoredList()
    {
        QStringList args;
        for (int i = 0; i < 5; ++i)
            args << QStringLiteral("RecentFilePaths/%1").arg(i);
        return Names(Other(args));
    }

    std::string Names(const QStringList& paths)
    {
        QStringList names;
        for (const QString& path : paths)
            names << (path.startsWith(dir.path() + u'/') ? path.mid(dir.path().size() + 1) : path);
        return names.join(u',').toStdString();
    }

    platform::QSettingsStore file;
};

TEST_P(TwoPrograms, TheListChangesAsOneProgramWouldChangeIt)
{
    const Case& c = GetParam();
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"})
        WriteFile(QString(name) + ".cnc", QByteArray("[") + name);
    QStringList beforeCaptions;
    for (int i = 0; i < std::min<int>(4, int(c.before.size())); ++i)
        beforeCaptions << QStringLiteral("&%1   %2").arg(i + 1).arg(c.before[i]);

    OtherWritesList(c.before);
    StartOn(file);
    ASSERT_EQ(RecentCaptions(), beforeCaptions);
    OtherWritesList(c.meanwhile);

    switch (c.command) {
    case Command::Item:
        window->mnuFileRecentFiles[size_t(c.item)]->trigger();
        EXPECT_EQ(Editor().Text(), "[" + QFileInfo(c.before[c.item]).completeBaseName());
        break;
    case Command::Open:
        Open(WriteFile(c.file, "G1"));
        break;
    case Command::SaveAs:
        Editor().SetText("G2");
        dialogAnswers.push_back(dir.filePath(c.file));
        window->mnuFileSaveAS_Click();
        EXPECT_EQ(ReadFileBytes(dir.filePath(c.file)), "G2");
        break;
    }
    EXPECT_EQ(StoredList(), Names(Paths(c.after)));
    QStringList afterCaptions;
    for (int i = 0; i < std::min<int>(4, int(c.after.size())); ++i)
        afterCaptions << QStringLiteral("&%1   %2").arg(i + 1).arg(c.after[i]);
    EXPECT_EQ(RecentCaptions().join(u'|').toStdString(), afterCaptions.join(u'|').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Files, TwoPrograms,
    ::testing::Values(
        // The other program chose its item 3; this one chooses its item 2, still b.cnc.
        Case{"ItemMovedByTheOther", {"a.cnc", "b.cnc", "c.cnc"}, {"c.cnc", "a.cnc", "b.cnc"}, Command::Item, 1, {},
             {"b.cnc", "c.cnc", "a.cnc"}},
        // The other program moved entries above item 3, whose entry still holds c.cnc.
        Case{"ItemStillInItsPlace", {"a.cnc", "b.cnc", "c.cnc"}, {"b.cnc", "a.cnc", "c.cnc"}, Command::Item, 2, {},
             {"c.cnc", "b.cnc", "a.cnc"}},
        // The other program opened five files: b.cnc is gone and is added as by Open.
        Case{"ItemGoneFromTheList", {"a.cnc", "b.cnc", "c.cnc"}, {"d.cnc", "e.cnc", "f.cnc", "g.cnc", "h.cnc"},
             Command::Item, 1, {}, {"b.cnc", "d.cnc", "e.cnc", "f.cnc", "g.cnc"}},
        // Open and Save As move down the entries the list holds now, not those of the menu.
        Case{"OpenAfterTheOtherOpenedTwo", {"a.cnc"}, {"c.cnc", "b.cnc", "a.cnc"}, Command::Open, 0, "n.cnc",
             {"n.cnc", "c.cnc", "b.cnc", "a.cnc"}},
        Case{"SaveAsAfterTheOtherOpenedOne", {"a.cnc", "b.cnc"}, {"c.cnc", "a.cnc", "b.cnc"}, Command::SaveAs, 0,
             "n.cnc", {"n.cnc", "c.cnc", "a.cnc", "b.cnc"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Programs on a settings folder of the test's own, in memory where the system has a folder
// there: a write to disk waits for the disk, and the programs below write two thousand times.
class ProgramsOnOneStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty XDG_CONFIG_HOME would lead the programs to the user's own settings.
        ASSERT_TRUE(config->isValid()) << config->errorString().toStdString();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config->path());
    }

    static std::unique_ptr<QTemporaryDir> MakeConfig()
    {
        auto inMemory = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/turnwise-XXXXXX"));
        return inMemory->isValid() ? std::move(inMemory)
                                   : std::make_unique<QTemporaryDir>(QDir::tempPath() + "/turnwise-XXXXXX");
    }

    std::unique_ptr<QProcess> Start(const QStringList& args)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(environment);
        p->start(QStringLiteral(TURNWISE_OTHER_PROGRAM), args);
        EXPECT_TRUE(p->waitForStarted(60000));
        return p;
    }

    // Runs to its end; the lines it printed.
    QStringList Run(const QStringList& args)
    {
        const std::unique_ptr<QProcess> p = Start(args);
        EXPECT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        QStringList lines = QString::fromUtf8(p->readAllStandardOutput()).split(u'\n');
        lines.removeLast();
        return lines;
    }

    QStringList Entries(const QString& format)
    {
        QStringList out;
        for (int i = 0; i < 5; ++i)
            out << format.arg(i);
        return out;
    }
    QStringList StoredList() { return Run(Entries(QStringLiteral("RecentFilePaths/%1"))); }

    const std::unique_ptr<QTemporaryDir> config = MakeConfig();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QStringList files = Entries(QStringLiteral("/parts/init_%1.cnc"));
};

QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// Each choice of a recent item reads the list, moves one entry and writes it back: two
// programs doing so at the same moment must never write a list read before the other's change.
TEST_F(ProgramsOnOneStore, RecentItemsChosenByTwoProgramsAtOnceOnlyReorderTheList)
{
    Run(Entries(QStringLiteral("RecentFilePaths/%1=/parts/init_%1.cnc")));
    ASSERT_EQ(StoredList(), files);
    const std::unique_ptr<QProcess> one = Start({"--recent-items=1000"});
    const std::unique_ptr<QProcess> two = Start({"--recent-items=1000"});
    for (QProcess* p : {one.get(), two.get()}) {
        EXPECT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QStringList stored = StoredList();
    EXPECT_EQ(Sorted(stored), files) << stored.join(u',').toStdString();
}

// A program ended in the middle of a change has written none of it, and its lock is taken
// over by the next change at once.
TEST_F(ProgramsOnOneStore, AProgramEndedInTheMiddleOfAChangeLeavesTheListWhole)
{
    Run(Entries(QStringLiteral("RecentFilePaths/%1=/parts/init_%1.cnc")));
    const std::unique_ptr<QProcess> ended = Start({"--wait-in-change"});
    ASSERT_TRUE(ended->waitForReadyRead(60000));
    EXPECT_EQ(ended->readLine(), "changing\n");
    ended->kill();
    ASSERT_TRUE(ended->waitForFinished(60000));
    const QString lock = config->filePath("CNC.conf.change.lock");
    ASSERT_TRUE(QFile::exists(lock));
    EXPECT_EQ(StoredList(), files);

    QElapsedTimer next;
    next.start();
    Run({"--recent-items=1"});
    EXPECT_LT(next.elapsed(), platform::QSettingsStore::ChangeLockWait);
    EXPECT_FALSE(QFile::exists(lock));
    EXPECT_EQ(Sorted(StoredList()), files);
}
