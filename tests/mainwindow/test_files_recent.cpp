/*
 * Tests the recent-file functions against a RecordingStore. They cover file names taken from
 * paths, menu captions built from the stored entries, and the push, raise and reopen operations
 * that reorder the five entries. put seeds entries from 0 upwards and entries reads all five back,
 * so most cases make one call and then compare the whole list, empty slots included.
 */
#include "mainwindow/RecentFiles.h"

#include "TestSupport.h"
#include "settings/GlobalVariables.h"

#include <gtest/gtest.h>

using namespace mainwindow::recent;

namespace {

// Reads slots 0 to 4 in order. A slot that was never written comes back empty, so lists always
// compare at full length.
QStringList entries(RecordingStore& s)
{
    QStringList out;
    for (int i = 0; i < 5; ++i)
        out << RecentFileEntry(s, i);
    return out;
}

// Writes only as many slots as there are paths and leaves the rest as they were. That is why
// put(s, {""}) empties entry 0 alone.
void put(RecordingStore& s, const QStringList& paths)
{
    for (int i = 0; i < paths.size(); ++i)
        s.Put(RecentFilesSection, QString::number(i), paths[i]);
}

} // namespace

// Backslash and slash both count as separators, even mixed in one path. A path ending in a
// separator gives an empty name, and a path without one is its own name.
TEST(GetFileName, PartAfterTheLastSeparator)
{
    const struct { const char* path; const char* name; } cases[] = {
        {"C:\\parts\\a.cnc", "a.cnc"},
        {"/home/u/parts/b.cnc", "b.cnc"},
        {"C:\\parts/mixed\\c.cnc", "c.cnc"},
        {"/a\\b/d.cnc", "d.cnc"},
        {"plain.cnc", "plain.cnc"},
        {"/parts/", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileName(c.path), c.name) << c.path;
}

// Captions stop at the first empty entry and never number more than four, even with five stored.
// Emptying entry 0 therefore hides every item.
TEST(RecentFiles, CaptionsEndAtTheFirstEmptyEntry)
{
    RecordingStore s;
    EXPECT_EQ(RecentFileCaptions(s), QStringList());
    put(s, {"/p/a.cnc", "/p/b.cnc", "", "/p/d.cnc"});
    EXPECT_EQ(RecentFileCaptions(s), (QStringList{"&1   a.cnc", "&2   b.cnc"}));
    put(s, {"/p/a.cnc", "/p/b.cnc", "/p/c.cnc", "/p/d.cnc", "/p/e.cnc"});
    EXPECT_EQ(RecentFileCaptions(s), (QStringList{"&1   a.cnc", "&2   b.cnc", "&3   c.cnc", "&4   d.cnc"}));
    put(s, {""});
    EXPECT_EQ(RecentFileCaptions(s), QStringList());
}

// On an empty list the push writes entry 0 and nothing else. Every write is made under the
// application's name.
TEST(RecentFiles, PushingOntoAnEmptyListMovesNothing)
{
    RecordingStore s;
    PushRecentFile(s, "/p/a.cnc");
    EXPECT_EQ(s.writes, (std::vector<RecordingStore::Write>{{"RecentFilePaths", "0", "/p/a.cnc"}}));
    EXPECT_EQ(s.appNames, QStringList(s.appNames.size(), settings::AppName));
}

TEST(RecentFiles, FiveOpenedFilesStoreFiveEntriesAndTheSixthDropsTheOldest)
{
    RecordingStore s;
    const QStringList files = {"/p/1.cnc", "/p/2.cnc", "/p/3.cnc", "/p/4.cnc", "/p/5.cnc", "/p/6.cnc"};
    for (const QString& f : files)
        PushRecentFile(s, f);
    EXPECT_EQ(entries(s), (QStringList{"/p/6.cnc", "/p/5.cnc", "/p/4.cnc", "/p/3.cnc", "/p/2.cnc"}));
}

// The shift copies entry 3 into 4 first and works down to entry 1, so each value is read before it
// is overwritten. Only then does n go into entry 0, and e, the old entry 4, is the one lost.
TEST(RecentFiles, WithFourShownTheShiftWritesFromTheLastDown)
{
    RecordingStore s;
    put(s, {"a", "b", "c", "d", "e"});
    PushRecentFile(s, "n");
    const std::vector<RecordingStore::Write> expected = {
        {"RecentFilePaths", "4", "d"}, {"RecentFilePaths", "3", "c"}, {"RecentFilePaths", "2", "b"},
        {"RecentFilePaths", "1", "a"}, {"RecentFilePaths", "0", "n"}};
    EXPECT_EQ(s.writes, expected);
}

TEST(RecentFiles, ReopeningAListedFileListsItTwice)
{
    RecordingStore s;
    put(s, {"/p/c.cnc", "/p/b.cnc", "/p/a.cnc"});
    PushRecentFile(s, "/p/b.cnc"); // opened again through Open...
    EXPECT_EQ(entries(s), (QStringList{"/p/b.cnc", "/p/c.cnc", "/p/b.cnc", "/p/a.cnc", ""}));
    EXPECT_EQ(RecentFileCaptions(s)[0], "&1   b.cnc");
    EXPECT_EQ(RecentFileCaptions(s)[2], "&3   b.cnc");
}

// RaiseRecentFile moves the entry at index to slot 0 and shifts the entries above it down by one.
// Entries below it keep their places, and index 0 leaves the list unchanged.
TEST(RecentFiles, RaisingAnEntry)
{
    const struct { int index; QStringList after; } cases[] = {
        {2, {"c", "a", "b", "d", "e"}}, // item 3: entries 0 to 1 move to 1 to 2, entry 4 unchanged
        {3, {"d", "a", "b", "c", "e"}},
        {0, {"a", "b", "c", "d", "e"}},
    };
    for (const auto& c : cases) {
        RecordingStore s;
        put(s, {"a", "b", "c", "d", "e"});
        RaiseRecentFile(s, c.index);
        EXPECT_EQ(entries(s), c.after) << c.index;
    }
}

// Only the entries before the first empty one move down; one after it stays.
TEST(RecentFiles, PushingMovesTheEntriesTheMenuShows)
{
    RecordingStore s;
    put(s, {"a", "b", "", "d"});
    PushRecentFile(s, "n");
    EXPECT_EQ(entries(s), (QStringList{"n", "a", "b", "d", ""}));
}

// In {"a", "", "b"}, item 2's entry holds b but lies after an empty entry, so it counts as not
// shown. b is then pushed as a new file, giving b, a, b, and an empty list gets b pushed the same
// way.
TEST(RecentFiles, ReopeningAnItem)
{
    const struct { QStringList before; int index; const char* path; QStringList after; } cases[] = {
        // Its own entry still holds its file: that entry moves, even below another that does.
        {{"x", "a", "x"}, 2, "x", {"x", "x", "a", "", ""}},
        {{"a", "b", "c", "d", "e"}, 3, "d", {"d", "a", "b", "c", "e"}},
        // The entries moved under the menu: the top-most that holds the file moves.
        {{"c", "a", "b"}, 1, "b", {"b", "c", "a", "", ""}},
        {{"b", "x", "a", "x"}, 2, "x", {"x", "b", "a", "x", ""}},
        // Gone from the shown entries (entry 4 is not shown): added as a file opened anew.
        {{"d", "e", "f", "g", "b"}, 1, "b", {"b", "d", "e", "f", "g"}},
        {{"a", "", "b"}, 2, "b", {"b", "a", "b", "", ""}},
        {{}, 0, "b", {"b", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        RecordingStore s;
        put(s, c.before);
        ReopenRecentFile(s, c.path, c.index);
        EXPECT_EQ(entries(s), c.after) << c.before.join(u',').toStdString() << " item " << c.index;
    }
}
