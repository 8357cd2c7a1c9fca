// The tools folder and the default tool picture where the file system keeps this user out of
// them, or where no file to read stands in the picture's place: the messages name the file and
// say that it cannot be read, not that it is missing.
#include "test_run_window.h"

#include "toollibrary/widgets/frmToolSelect.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <functional>

#include <sys/stat.h>

namespace {

// Reopen runs before the base teardown, so the folder and picture are open to their owner again
// whatever mode a failed assertion left them in.
class UnreadableTools : public OwnToolsWindow
{
protected:
    void TearDown() override
    {
        Reopen();
        OwnToolsWindow::TearDown();
    }

    // The folder is opened first: while it has no search permission, the picture inside it cannot
    // be examined, so isFile would be false and its mode would stay as the test left it.
    void Reopen()
    {
        QFile::setPermissions(Tools(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Never through a link: that would change the device it leads to.
        const QFileInfo picture(Tools() + "/tool.bmp");
        // isFile is false for the folder or pipe that some cases put in the picture's place, so
        // only a regular file gets a file mode here.
        if (picture.isFile() && !picture.isSymLink())
            QFile::setPermissions(picture.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // Messages show paths with the platform's separators, so the expected texts built from Tools()
    // go through the same conversion.
    static QString Native(const QString& path) { return QDir::toNativeSeparators(path); }
};

// Program text the run tests start with; the second test adds a tool change to it.
const QString Turning = "[BILLET X40 Z60\r\nG00 X44 Z2\r\nG01 X36 Z-20 F0.2";

} // namespace

// Each case changes the picture or its folder, starts a run, and expects exactly one plain message
// box that names the picture.
TEST_F(UnreadableTools, TheDefaultToolPictureNamesItsFileAndWhyAtStart)
{
    // Owner read, write and search: the folder's mode in every case that leaves the folder alone.
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // Builds a put function that replaces the picture with a symbolic link; QFile::link returns
    // false when it fails, and the ASSERT where put is called stops the case.
    const auto linkTo = [](const char* target) {
        return [target](const QString& picture) { return QFile::link(target, picture); };
    };
    struct Case
    {
        const char* kind;
        bool needsPermissions;
        std::function<bool(const QString& picture)> put; // in place of the removed picture
        QFileDevice::Permissions folder, file; // no permissions for the file: it is removed
        const char* description;
    };
    const Case cases[] = {
        {"missing", false, nullptr, open, {}, "File not found: "},
        {"a folder of that name", false, [](const QString& p) { return QDir().mkdir(p); }, open, {}, "File not found: "},
        {"a file this user may not read", true, nullptr, open, QFileDevice::WriteOwner, "File cannot be read: "},
        {"in a folder this user may not open", true, nullptr, {}, QFileDevice::ReadOwner, "File cannot be read: "},
        // Never opened, so a pipe without a writer holds nothing up.
        {"a pipe", false, [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }, open, {},
         "File cannot be read: "},
        {"a link to /dev/null", false, linkTo("/dev/null"), open, {}, "File cannot be read: "},
        {"a link to /dev/zero", false, linkTo("/dev/zero"), open, {}, "File cannot be read: "},
    };
    const QString picture = Tools() + "/tool.bmp";
    // Kept so that a case that deletes the picture can write it back before the next case.
    const QByteArray bytes = ReadFileBytes(picture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.needsPermissions && !FilePermissionsBind())
            continue; // root reads what a mode keeps others from
        // An empty file mode marks a case that deletes the picture: "missing" has none and no put,
        // so the picture is simply gone, while "in a folder this user may not open" has ReadOwner,
        // so the file stays and only the folder closes.
        const bool removed = !c.file;
        if (removed) {
            ASSERT_TRUE(QFile::remove(picture));
            if (c.put) {
                ASSERT_TRUE(c.put(picture));
            }
        } else {
            QFile::setPermissions(picture, c.file);
        }
        // The folder is set after the file, because the file's mode cannot be changed once the
        // folder has no search permission.
        QFile::setPermissions(Tools(), c.folder);

        Start(Turning);
        // The recorder is made after Start, so the count of one covers only what the click shows.
        MessageBoxRecorder boxes;
        window->mnuRunStart_Click();
        // The folder is reopened before the checks, so Finish and the rewriting of the picture
        // below work on an open folder.
        Reopen();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, c.description + Native(picture));
        EXPECT_EQ(boxes.shown[0].flags, platform::vbOKOnly); // no icon
        EXPECT_EQ(boxes.shown[0].title, platform::AppTitle); // no title of its own
        ExpectIdle();
        Finish();
        if (removed) {
            // QFile::remove takes a file, pipe or link away but not the folder made by the second
            // case, so that folder is removed recursively.
            if (!QFile::remove(picture))
                QDir(picture).removeRecursively();
            WriteFileBytes(picture, bytes);
        }
    }
}

// Both folder modes must give the same message from the tool library and from a run's tool change:
// it names the list and the folder, and never says the list does not exist.
TEST_F(UnreadableTools, AToolsFolderThatCannotBeReadIsNotSaidToBeMissing)
{
    if (!FilePermissionsBind())
        GTEST_SKIP() << "file permissions do not bind root";
    // The tool library's box carries more text after a blank line, so there only the start of the
    // box is compared, with "\n\n" after it.
    const QString expected = "The tool list " + Native(Tools() + "/ToolList.ini") + " could not be read: the folder " +
                             Native(Tools()) + " cannot be read. No tool pictures are assigned from it.";
    // Neither listed nor searched, and listed but not searched.
    for (const QFileDevice::Permissions folder : {QFileDevice::Permissions(), QFileDevice::Permissions(QFileDevice::ReadOwner)}) {
        SCOPED_TRACE(folder.toInt());
        QFile::setPermissions(Tools(), folder);

        // Tools > Tool Library...
        Start();
        {
            ModalRecorder modal;
            MessageBoxRecorder boxes;
            window->mnuToolLibrary->trigger();
            EXPECT_EQ(modal.shown, QStringList{"frmToolSelect"});
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(boxes.shown[0].text.startsWith(expected + "\n\n")) << boxes.shown[0].text.toStdString();
        }

        // The tool change of a run, after the default tool that cannot be read either.
        Edit(Turning + "\r\nT1 M06");
        MessageBoxRecorder boxes;
        window->mnuRunStart_Click();
        QStringList texts;
        // A run can show more than one box, for example the default picture's box first, so all
        // texts are collected and searched.
        for (const ShownMessage& m : boxes.shown)
            texts << m.text;
        EXPECT_TRUE(texts.contains(expected)) << texts.join(" | ").toStdString();
        EXPECT_FALSE(texts.join(' ').contains("does not exist")) << texts.join(" | ").toStdString();
        Finish();
        // The folder is reopened at the end of each pass, so the next mode is set on an open
        // folder.
        Reopen();
    }
}

// A Close that cannot read the list writes nothing and keeps the window open; once the list can be
// read, Close writes this window's assignment into the list it has just read again.
TEST_F(UnreadableTools, AToolListThatCouldNotBeReadKeepsItsEntriesWhenCloseWritesIt)
{
    if (!FilePermissionsBind())
        GTEST_SKIP() << "file permissions do not bind root";
    const QString list = Tools() + "/ToolList.ini";
    const QByteArray shipped = ReadFileBytes(list);
    // The start of the list is pinned so that the replace calls below hit known lines.
    ASSERT_TRUE(shipped.startsWith("0=tool.bmp\r\n1=tool.bmp\r\n2=finish.bmp\r\n3=groove.bmp\r\n4=boring.bmp\r\n"
                                   "5=thread.bmp\r\n6=\r\n"));
    QByteArray assigned = shipped;
    // Only the empty entry of tool 9 changes: "\r\n9=\r\n" becomes "\r\n9=groove.bmp\r\n".
    assigned.replace("\r\n9=\r\n", "\r\n9=groove.bmp\r\n");
    struct Case
    {
        const char* kind;
        QString closed; // mode 000 at the opening
        QString why;
        QByteArray written; // once the list can be read again
    };
    const Case cases[] = {
        {"the list", list, "Permission denied", assigned},
        // No picture can be listed, so none is assigned.
        {"the tools folder", Tools(), "the folder " + Native(Tools()) + " cannot be read", shipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The mode is set before Start, so reading the list when the window opens already fails.
        QFile::setPermissions(c.closed, {});

        // Tools > Tool Library..., Assign, Close, Close; the list made readable, Close.
        Start();
        ModalRecorder modal;
        MessageBoxRecorder boxes;
        // Every check on the window runs inside this handler while the window is open; trigger
        // returns only after the window has closed.
        modal.answer = [&](QDialog& d) {
            auto& w = static_cast<frmToolSelect&>(d);
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, "The tool list " + Native(list) + " could not be read: " + c.why +
                                                ". No tool pictures are assigned from it.\n\nClose reads the list "
                                                "again first: if it can be read then, the assignments made here are "
                                                "written into it and its other entries stay as they are; if not, "
                                                "nothing is written. Closing the window any other way leaves the file "
                                                "as it is.");
            w.cmbTools->setCurrentIndex(9);
            // setCurrentIndex does not emit activated, so the signal is sent by hand to choose
            // tool 9 as a user would.
            emit w.cmbTools->activated(9);
            const auto groove = w.FileList->findItems("groove.bmp", Qt::MatchExactly);
            // groove.bmp is listed only when the folder can be read, so with the folder closed
            // nothing is assigned and Close writes the list unchanged.
            if (!groove.isEmpty()) {
                w.FileList->setCurrentItem(groove.first());
                w.cmdAssign_Click();
            }
            // Each refused Close adds one box and leaves the window open: the count goes from 2 to
            // 3.
            for (int press = 1; press <= 2; ++press) {
                w.cmdClose_Click();
                ASSERT_EQ(boxes.shown.size(), 1u + press);
                EXPECT_EQ(boxes.shown.back().text,
                          "The tool list " + Native(list) + " still cannot be read: " + c.why +
                              ".\n\nNothing was written: the list was left as it is. The assignments are kept in "
                              "this window: close it with Close to try again once the list can be read, or in "
                              "another way to give them up.");
                EXPECT_EQ(boxes.shown.back().flags, platform::vbCritical);
                EXPECT_NE(w.result(), QDialog::Accepted);
            }
            // The refused presses left the closed path at mode 000.
            EXPECT_EQ(QFileInfo(c.closed).permissions(), QFileDevice::Permissions());
            Reopen();
            // Reopen opens only the folder and tool.bmp, so the list gets its own mode here.
            QFile::setPermissions(list, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            EXPECT_EQ(ReadFileBytes(list), shipped); // nothing was written
            w.cmdClose_Click();
            // The Close that succeeds shows no box of its own, so the count stays at three.
            EXPECT_EQ(boxes.shown.size(), 3u);
            EXPECT_EQ(w.result(), QDialog::Accepted);
        };
        window->mnuToolLibrary->trigger();
        EXPECT_EQ(modal.shown, QStringList{"frmToolSelect"});
        // The list case holds the assignment to tool 9; the folder case holds the list as shipped.
        EXPECT_EQ(ReadFileBytes(list), c.written);
        Finish();
        // The list is written back so the next case starts from the same bytes.
        WriteFileBytes(list, shipped);
    }
}

// Assignments from an opening that was closed without Close reach neither the list nor the
// program's tool files.
TEST_F(UnreadableTools, AnOpeningLeftAnotherWayHandsNoAssignmentToTheNext)
{
    if (!FilePermissionsBind())
        GTEST_SKIP() << "file permissions do not bind root";
    const QString list = Tools() + "/ToolList.ini";
    const QByteArray shipped = ReadFileBytes(list);
    QFile::setPermissions(list, {});
    Start();
    ModalRecorder modal;
    MessageBoxRecorder boxes;
    const auto assign = [](frmToolSelect& w, int tool, const QString& picture) {
        w.cmbTools->setCurrentIndex(tool);
        emit w.cmbTools->activated(tool);
        // When the picture is not listed, value(0) gives a null item, and no picture is current.
        w.FileList->setCurrentItem(w.FileList->findItems(picture, Qt::MatchExactly).value(0));
        w.cmdAssign_Click();
    };
    // Assign, Close (refused), then the close box.
    modal.answer = [&](QDialog& d) {
        auto& w = static_cast<frmToolSelect&>(d);
        assign(w, 9, "groove.bmp");
        assign(w, 2, "boring.bmp");
        // This Close is refused because the list cannot be read; reject then closes the window
        // another way and drops both assignments.
        w.cmdClose_Click();
        w.reject();
    };
    window->mnuToolLibrary->trigger();
    // Opened again, the list readable before Close: only this opening's assignment goes in.
    modal.answer = [&](QDialog& d) {
        auto& w = static_cast<frmToolSelect&>(d);
        assign(w, 12, "boring.bmp");
        // The list becomes readable inside the second opening, before its Close.
        QFile::setPermissions(list, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        w.cmdClose_Click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    };
    window->mnuToolLibrary->trigger();
    EXPECT_EQ(modal.shown.size(), 2);
    QByteArray expected = shipped;
    // Only tool 12 changes; tools 9 and 2 from the first opening do not appear.
    expected.replace("\r\n12=\r\n", "\r\n12=boring.bmp\r\n");
    EXPECT_EQ(ReadFileBytes(list), expected);
    // Tool 2 keeps finish.bmp from the shipped list and tool 9 stays empty, so the first opening
    // changed nothing in state either.
    EXPECT_EQ(state.ToolFiles[2], "finish.bmp");
    EXPECT_EQ(state.ToolFiles[9], "");
}
