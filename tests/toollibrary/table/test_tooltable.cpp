// The tool list file and the description files on disk: what is read, what is skipped and
// reported, what is written and what survives a failed write.
#include "CoreTestSupport.h"

#include "platform/AppPaths.h"
#include "platform/ProgramFile.h"
#include "toollibrary/ToolTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace toollibrary::tooltable;

namespace {

// Each test gets its own temporary folder, and every path the tests build lies inside it. Put
// writes bytes at a path relative to that folder and returns the full path, which the tests then
// hand to the readers and writers.
class ToolFilesOnDisk : public ::testing::Test
{
protected:
    QString Put(const QString& relative, const QByteArray& bytes) { return WriteFileBytes(dir.path() + u'/' + relative, bytes); }
    QByteArray Get(const QString& path) { return ReadFileBytes(path, {}); }
    // Hidden entries are listed too, so a temporary file left beside the list would show up even
    // if its name began with a dot.
    QStringList Entries(const QString& folder) { return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    QTemporaryDir dir;
};

// The 21 lines "0=" to "20=", each ending in CR LF. This is the form a table with no names is
// written in, as the missing-folder test checks.
QByteArray EmptyList()
{
    QByteArray text;
    for (int n = 0; n <= 20; ++n)
        text += QByteArray::number(n) + "=\r\n";
    return text;
}

// Builds the expected combo item texts in the given order, keeping duplicates. For example, {1, 1}
// gives two "Tool 1" items.
QStringList NumberItems(std::initializer_list<int> numbers)
{
    QStringList items;
    for (int n : numbers)
        items << QStringLiteral("Tool %1").arg(n);
    return items;
}

} // namespace

// Every case overwrites the same ToolList.ini. The table starts filled with "old", so an entry the
// file sets to an empty name can be told apart from one the file never touches.
TEST_F(ToolFilesOnDisk, ListLinesAreReadByTheirRules)
{
    struct Case
    {
        const char* name;
        QByteArray text;
        QStringList items;
        std::map<int, QString> entries; // the entries the file sets (the others stay "old")
        int firstBadLine;               // 0: read cleanly
    };
    // The empty-table case sets each of 0 to 20 to an empty name, so no entry may keep "old".
    std::map<int, QString> allEmpty;
    for (int n = 0; n <= 20; ++n)
        allEmpty[n] = QString();
    const std::vector<Case> cases = {
        {"empty table", EmptyList(), NumberItems({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}),
         allEmpty, 0},
        {"a second = ends the name", "3=a=b.bmp\r\n", NumberItems({3}), {{3, "a"}}, 0},
        {"the name is not trimmed", "3= Turn.bmp \r\n", NumberItems({3}), {{3, " Turn.bmp "}}, 0},
        {"empty lines add nothing", "\r\n1=a.bmp\r\n\r\n\r\n2=b.bmp\r\n\r\n", NumberItems({1, 2}), {{1, "a.bmp"}, {2, "b.bmp"}}, 0},
        {"blanks around the number", " 2 =x.bmp\r\n\t4\t=y.bmp\r\n", NumberItems({2, 4}), {{2, "x.bmp"}, {4, "y.bmp"}}, 0},
        {"fractions round half to even", "2.5=x.bmp\r\n3.5=y.bmp\r\n", NumberItems({2, 4}), {{2, "x.bmp"}, {4, "y.bmp"}}, 0},
        {"the last of duplicates wins", "1=a.bmp\r\n1=b.bmp\r\n", NumberItems({1, 1}), {{1, "b.bmp"}}, 0},
        {"items follow the lines", "5=a.bmp\r\n0=b.bmp\r\n", NumberItems({5, 0}), {{5, "a.bmp"}, {0, "b.bmp"}}, 0},
        {"line ends of any kind, no end at the last", "1=a.bmp\n2=b.bmp\r3=c.bmp", NumberItems({1, 2, 3}),
         {{1, "a.bmp"}, {2, "b.bmp"}, {3, "c.bmp"}}, 0},
        {"no =", "1=a.bmp\r\nTurn.bmp\r\n2=b.bmp\r\n", NumberItems({1, 2}), {{1, "a.bmp"}, {2, "b.bmp"}}, 2},
        {"not a number", "x=a.bmp\r\n2=b.bmp\r\n", NumberItems({2}), {{2, "b.bmp"}}, 1},
        {"a line of blanks is not empty", "1=a.bmp\r\n   \r\n", NumberItems({1}), {{1, "a.bmp"}}, 2},
        {"above 20", "21=a.bmp\r\n20=b.bmp\r\n", NumberItems({20}), {{20, "b.bmp"}}, 1},
        {"below 0, and only the first bad line named", "0=a.bmp\r\n-1=b.bmp\r\n1e3=c.bmp\r\n", NumberItems({0}), {{0, "a.bmp"}}, 2},
        {"beyond 16 bits", "70000=a.bmp\r\n", {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Put(QStringLiteral("ToolList.ini"), c.text);
        ToolFileTable files;
        // The marker that shows which entries reading leaves alone.
        files.fill(QStringLiteral("old"));
        const ToolListReading reading = ReadToolList(path, files);
        EXPECT_EQ(reading.items, c.items);
        for (int n = 0; n <= 20; ++n) {
            const auto it = c.entries.find(n);
            // Reading writes only the numbers of good lines; every other entry must still hold
            // "old".
            EXPECT_EQ(files[size_t(n)], it == c.entries.end() ? QStringLiteral("old") : it->second) << "tool " << n;
        }
        // firstBadLine 0 means the file must read without any message.
        if (c.firstBadLine == 0) {
            EXPECT_TRUE(reading.error.isEmpty()) << reading.error.toStdString();
        } else {
            // One message, naming the file and the first line skipped.
            EXPECT_TRUE(reading.error.contains(QDir::toNativeSeparators(path))) << reading.error.toStdString();
            // The message quotes the file in native separators and gives the first skipped line as
            // "line N:". Later bad lines are not reported separately.
            EXPECT_TRUE(reading.error.contains(QStringLiteral("line %1:").arg(c.firstBadLine))) << reading.error.toStdString();
        }
    }
}

// Each line's name is decoded by itself, so UTF-8 and Windows-1252 names can stand in the same
// list.
TEST_F(ToolFilesOnDisk, EachNameIsDecodedOnItsOwn)
{
    struct Case
    {
        const char* name;
        QByteArray text;
        std::map<int, QString> entries;
    };
    // In the byte-order-mark case, the mark neither spoils tool 0's number nor makes the later
    // code-page line count as UTF-8. In the second-= case, the byte after the second = is dropped
    // before decoding, so it cannot affect how the name is decoded.
    const std::vector<Case> cases = {
        {"UTF-8 beside Windows-1252", "1=fr\xc3\xa4s.bmp\r\n2=dr\xe9h.bmp\r\n3=\xe4\xf6.bmp\r\n",
         {{1, "fr\u00e4s.bmp"}, {2, "dr\u00e9h.bmp"}, {3, "\u00e4\u00f6.bmp"}}},
        {"the code page, not Latin-1", "4=\x80uro\x96.bmp\r\n", {{4, "\u20acuro\u2013.bmp"}}},
        {"what follows a second = does not count", "5=fr\xc3\xa4s.bmp=\xff\r\n", {{5, "fr\u00e4s.bmp"}}},
        {"a byte-order mark before a line in the code page", "\xef\xbb\xbf" "0=a.bmp\r\n6=dr\xe9h.bmp\r\n",
         {{0, "a.bmp"}, {6, "dr\u00e9h.bmp"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Put(QStringLiteral("ToolList.ini"), c.text);
        ToolFileTable files;
        const ToolListReading reading = ReadToolList(path, files);
        EXPECT_TRUE(reading.error.isEmpty()) << reading.error.toStdString();
        // One item per good line; the line behind the byte-order mark counts as well.
        EXPECT_EQ(reading.items.size(), qsizetype(c.entries.size()));
        for (const auto& [n, name] : c.entries)
            EXPECT_EQ(files[size_t(n)], name) << "tool " << n;
    }

    // The descriptions are read the same way.
    const QString ini = Put(QStringLiteral("Turn.ini"), "TOOLNAME=Dr\xc3\xa4hen\r\nCUTTINGPOINT=Schneide \xe0 gauche\r\n");
    // Description values are decoded per line as well: TOOLNAME here is UTF-8, and CUTTINGPOINT is
    // in the code page.
    const ToolDescription d = ReadToolDescription(ini);
    EXPECT_EQ(d.keys.value("TOOLNAME"), "Dr\u00e4hen");
    EXPECT_EQ(d.keys.value("CUTTINGPOINT"), "Schneide \u00e0 gauche");
}

// A program file is decoded as a whole: one byte that is no UTF-8 makes the whole file
// Windows-1252, and a byte-order mark stays text then. The tool list decodes line by line.
TEST_F(ToolFilesOnDisk, TheListIsDecodedLineByLineWhereAProgramFileIsDecodedWhole)
{
    struct Case
    {
        const char* name;
        QByteArray text;
        QString tool1;
        QString asProgram;
    };
    // As a program file, the first case falls back to Windows-1252 as a whole, so its UTF-8 pair
    // shows as two characters. The second case keeps its byte-order mark as three characters. Only
    // the all-UTF-8 case drops the mark.
    const std::vector<Case> cases = {
        {"UTF-8 beside Windows-1252", "1=fr\xc3\xa4s.bmp\r\n2=dr\xe9h.bmp\r\n", "fr\u00e4s.bmp",
         "1=fr\u00c3\u00a4s.bmp\r\n2=dr\u00e9h.bmp\r\n"},
        {"a byte-order mark before a line in the code page", "\xef\xbb\xbf" "1=a.bmp\r\n2=dr\xe9h.bmp\r\n", "a.bmp",
         "\u00ef\u00bb\u00bf" "1=a.bmp\r\n2=dr\u00e9h.bmp\r\n"},
        {"all UTF-8", "\xef\xbb\xbf" "1=fr\xc3\xa4s.bmp\r\n", "fr\u00e4s.bmp", "1=fr\u00e4s.bmp\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolFileTable files;
        ReadToolList(Put(QStringLiteral("ToolList.ini"), c.text), files);
        EXPECT_EQ(files[1], c.tool1);
        // The same bytes read by the tool list and by the program-file decoder, side by side.
        EXPECT_EQ(platform::DecodeProgramText(c.text).text, c.asProgram);
    }
}

TEST_F(ToolFilesOnDisk, AListThatCannotBeReadKeepsTheTableAndSaysWhy)
{
    // A folder carrying the list's name, for the "not a file" case.
    QDir().mkpath(dir.path() + "/folder/ToolList.ini");
    struct Case
    {
        QString path;
        const char* why;
    };
    for (const Case& c : {Case{dir.path() + "/missing/ToolList.ini", "does not exist"},
                          Case{dir.path() + "/folder/ToolList.ini", "not a file"}}) {
        ToolFileTable files;
        // A name set before reading: a failed read must leave it in place.
        files[4] = QStringLiteral("kept.bmp");
        const ToolListReading reading = ReadToolList(c.path, files);
        EXPECT_TRUE(reading.items.isEmpty());
        EXPECT_EQ(files[4], "kept.bmp");
        EXPECT_TRUE(reading.error.contains(QDir::toNativeSeparators(c.path))) << reading.error.toStdString();
        // The message gives both the path and the reason it could not be read.
        EXPECT_TRUE(reading.error.contains(QLatin1String(c.why))) << reading.error.toStdString();
    }
}

TEST_F(ToolFilesOnDisk, WritingGivesAll21LinesInOrderAndReadsBack)
{
    // A messy file: other order, LF ends, empty lines, a duplicate.
    const QString path = Put(QStringLiteral("tools/ToolList.ini"), "5=e.bmp\n\n0=a.bmp\n5=f.bmp\n");
    ToolFileTable files;
    ReadToolList(path, files);
    // The leading blank must survive the round trip, because list names are not trimmed.
    files[3] = QStringLiteral(" Turn.bmp");
    files[20] = QStringLiteral("Gr\u00fcn.bmp");
    // WriteToolList returns an empty string on success and a message otherwise.
    ASSERT_EQ(WriteToolList(path, files), QString());

    QByteArray expected;
    // The expected file has 21 lines in number order with CR LF ends, whatever the order and line
    // ends of the file that was read. The non-ASCII name is written as UTF-8.
    for (int n = 0; n <= 20; ++n)
        expected += QByteArray::number(n) + '=' +
                    (n == 0 ? "a.bmp" : n == 3 ? " Turn.bmp" : n == 5 ? "f.bmp" : n == 20 ? "Gr\xc3\xbcn.bmp" : "") + "\r\n";
    EXPECT_EQ(Get(path), expected);
    EXPECT_EQ(Entries(dir.path() + "/tools"), QStringList{"ToolList.ini"}); // no temporary file left

    ToolFileTable again;
    const ToolListReading reading = ReadToolList(path, again);
    // Reading the written file gives back the same table and 21 items, one per line.
    EXPECT_EQ(again, files);
    EXPECT_EQ(reading.items.size(), 21);
    EXPECT_TRUE(reading.error.isEmpty());
}

TEST_F(ToolFilesOnDisk, WritingMakesAMissingFolder)
{
    const QString path = dir.path() + "/new/tools/ToolList.ini";
    // Both folders, new and new/tools, have to be made before the file can be written.
    ASSERT_EQ(WriteToolList(path, ToolFileTable{}), QString());
    EXPECT_EQ(Get(path), EmptyList());
}

TEST_F(ToolFilesOnDisk, AFailedWriteSaysWhyAndLeavesWhatWasThere)
{
    // A folder where the file should be, and a file where the folder should be.
    QDir().mkpath(dir.path() + "/a/ToolList.ini");
    // A file inside the blocking folder, to check that the failed write does not remove or replace
    // that folder.
    Put(QStringLiteral("a/ToolList.ini/keep.txt"), "kept");
    // A plain file named "tools" stands where the list's folder would have to be made.
    Put(QStringLiteral("b/tools"), "a file");
    ToolFileTable files;
    files[1] = QStringLiteral("x.bmp");
    for (const QString& path : {dir.path() + "/a/ToolList.ini", dir.path() + "/b/tools/ToolList.ini"}) {
        SCOPED_TRACE(path.toStdString());
        const QStringList before = Entries(QFileInfo(path).absolutePath());
        EXPECT_FALSE(WriteToolList(path, files).isEmpty());
        // The folder's entries are the same before and after, so a failed write leaves no
        // temporary file behind.
        EXPECT_EQ(Entries(QFileInfo(path).absolutePath()), before);
    }
    EXPECT_EQ(Get(dir.path() + "/a/ToolList.ini/keep.txt"), "kept");
    EXPECT_EQ(Get(dir.path() + "/b/tools"), "a file");
}

TEST_F(ToolFilesOnDisk, DescriptionKeysFollowTheirRules)
{
    // Keys are matched without regard to case, so ToolName and toolwidth count. "TOOLWIDTH =99"
    // has a blank before the =, so it is not that key. Values are trimmed, unlike list names.
    const QString path = Put(QStringLiteral("Turn.ini"), "ToolName=  Boring bar  \r\n"
                                                          "toolwidth=67\r\n"
                                                          "TOOLWIDTH =99\r\n"   // a blank makes it no key
                                                          "\r\n"
                                                          "TOOLHEIGHT=90\r\n"
                                                          "TOOLHEIGHT= 101 =ignored\r\n" // the last wins, up to a second =
                                                          "no key here\r\n"
                                                          "COLOUR=red\r\n");
    const ToolDescription d = ReadToolDescription(path);
    // found is true because the file exists; a missing file gives false below.
    EXPECT_TRUE(d.found);
    EXPECT_EQ(d.keys.value("TOOLNAME"), "Boring bar");
    EXPECT_EQ(d.keys.value("TOOLWIDTH"), "67");
    EXPECT_EQ(d.keys.value("TOOLHEIGHT"), "101");
    EXPECT_FALSE(d.keys.contains("CUTTINGPOINT")); // simply not delivered
    // SizeValue turns a delivered value into a number; a key that was not delivered gives nothing.
    EXPECT_EQ(SizeValue(d, "TOOLWIDTH"), std::optional<qint16>(67));
    EXPECT_EQ(SizeValue(d, "TOOLHEIGHT"), std::optional<qint16>(101));
    EXPECT_EQ(SizeValue(d, "CUTTINGPOINT"), std::nullopt);

    EXPECT_FALSE(ReadToolDescription(dir.path() + "/none.ini").found);
}

TEST_F(ToolFilesOnDisk, SizeValuesAreWholeNumbersOrNothing)
{
    // Blanks are trimmed and fractions round half to even (2.5 to 2, 3.5 to 4). An empty text, a
    // word and 40000 (outside qint16, above 32767) all give nothing.
    const std::vector<std::pair<QString, std::optional<qint16>>> cases = {
        {" 67 ", 67}, {"2.5", 2}, {"3.5", 4}, {"-4", -4}, {"", std::nullopt}, {"wide", std::nullopt}, {"40000", std::nullopt}};
    for (const auto& [text, expected] : cases) {
        ToolDescription d;
        d.keys["TOOLWIDTH"] = text;
        EXPECT_EQ(SizeValue(d, "TOOLWIDTH"), expected) << text.toStdString();
    }
}

TEST_F(ToolFilesOnDisk, DescriptionAndListAreFoundWithoutRegardToCase)
{
    Put(QStringLiteral("tools/TURN.INI"), "TOOLNAME=T\r\n");
    // The existing TURN.INI is found for Turn.bmp despite the different letter case.
    EXPECT_EQ(DescriptionPath(dir.path() + "/tools/Turn.bmp"), dir.path() + "/tools/TURN.INI");
    // The last three characters are replaced, whatever they are.
    EXPECT_EQ(DescriptionPath(dir.path() + "/tools/Turn.xyz"), dir.path() + "/tools/TURN.INI");
    // With no match on disk, the path is built from the picture's name with "ini" in lower case.
    EXPECT_EQ(DescriptionPath(dir.path() + "/tools/Other.bmp"), dir.path() + "/tools/Other.ini");

    {
        // Within this block, the application folder is the temporary folder.
        const platform::ScopedHook redirected(platform::SetAppPathHook, dir.path());
        EXPECT_EQ(ToolsFolder(), dir.path() + "/tools");
        EXPECT_EQ(ToolListPath(), dir.path() + "/tools/ToolList.ini"); // made beside the pictures
        Put(QStringLiteral("tools/toollist.INI"), "");
        // Once a list exists in another letter case, that file is used instead of the name the
        // path would otherwise be built with.
        EXPECT_EQ(ToolListPath(), dir.path() + "/tools/toollist.INI");
        EXPECT_EQ(ToolPicturePath("turn.BMP"), dir.path() + "/tools/turn.BMP");
    }

    QTemporaryDir other;
    const platform::ScopedHook redirected(platform::SetAppPathHook, other.path());
    // No tools folder yet: the list goes into "tools", the folder the pictures are taken from.
    EXPECT_EQ(ToolListPath(), other.path() + "/tools/ToolList.ini");
    // A "Tools" folder made later is found without regard to case, and the list goes into it.
    QDir().mkpath(other.path() + "/Tools");
    EXPECT_EQ(ToolsFolder(), other.path() + "/Tools");
    EXPECT_EQ(ToolListPath(), other.path() + "/Tools/ToolList.ini");
}

TEST_F(ToolFilesOnDisk, PicturesAreTheBmpFilesSortedWithoutRegardToCase)
{
    // Only "A.BMP", "a.bmp", "b.bmp" and "c.Bmp" are regular .bmp files that are not hidden. "bmp"
    // has no extension, and "x.bmp.txt" ends in .txt.
    for (const char* name : {"b.bmp", "A.BMP", "a.bmp", "c.Bmp", "turn.ini", "bmp", "x.bmp.txt", ".hidden.bmp"})
        Put(QStringLiteral("tools/") + QLatin1String(name), "x");
    QDir().mkpath(dir.path() + "/tools/folder.bmp");
    // The folder named folder.bmp is left out. Names equal without regard to case come capitals
    // first, as "A.BMP" before "a.bmp" shows.
    EXPECT_EQ(ToolPictures(dir.path() + "/tools"), (QStringList{"A.BMP", "a.bmp", "b.bmp", "c.Bmp"}));
    // A folder that does not exist gives an empty list.
    EXPECT_EQ(ToolPictures(dir.path() + "/none"), QStringList{});
}
