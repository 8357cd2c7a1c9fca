// Two programs on one settings file: the window's recent-file list changes as one program
// would change it, whatever another program did to the list after the window built its menu.
#include "test_editor_window.h"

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
