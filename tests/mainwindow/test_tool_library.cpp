// Tools > Tool Library... through the real window, on a copy of the shipped tools folder.
#include "test_run_window.h"

#include "simulation/Graphics.h"
#include "toollibrary/widgets/frmToolSelect.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class ToolLibraryWindow : public OwnToolsWindow
{
protected:
    // The raw bytes keep the CRLF line ends, which the checks on the list file rely on.
    QByteArray ListFile() { return ReadFileBytes(Tools() + "/ToolList.ini", {}); }
};

} // namespace

TEST_F(ToolLibraryWindow, TheToolsMenuOpensTheLibraryWhoseCloseFeedsTheToolChange)
{
    Start();
    ASSERT_TRUE(window->mnuToolLibrary->isEnabled());
    // The answer is handed each dialog opened modally, and shown collects the class names of those
    // dialogs.
    ModalRecorder modal;
    frmToolSelect* opened = nullptr;
    QStringList details;
    modal.answer = [&](QDialog& d) {
        opened = qobject_cast<frmToolSelect*>(&d);
        // An ASSERT inside the lambda leaves only the lambda; the checks after trigger() still
        // run.
        ASSERT_TRUE(opened);
        // Fresh at every opening: nothing chosen.
        EXPECT_EQ(opened->cmbTools->count(), 21);
        EXPECT_EQ(opened->ChosenTool(), -1);
        EXPECT_TRUE(opened->FileList->selectedItems().isEmpty());
        EXPECT_EQ(opened->lblName->text(), "Name:");
        opened->cmbTools->setCurrentIndex(7);
        // setCurrentIndex does not emit activated, so the signal is sent by hand as a user's
        // choice would send it.
        emit opened->cmbTools->activated(7);
        const auto groove = opened->FileList->findItems("groove.bmp", Qt::MatchExactly);
        ASSERT_EQ(groove.size(), 1);
        opened->FileList->setCurrentItem(groove.first());
        // Read after the picture is chosen, so the labels describe groove.bmp: its name, width 30
        // and height 101.
        details = {opened->lblName->text(), opened->lblToolWidth->text(), opened->lblToolHeight->text()};
        opened->cmdAssign_Click();
        opened->cmdClose_Click();
    };
    MessageBoxRecorder boxes;
    window->mnuToolLibrary->trigger();
    EXPECT_EQ(modal.shown, QStringList{"frmToolSelect"});
    EXPECT_EQ(opened, &window->ToolSelect()); // the one window, owned by the main window
    EXPECT_EQ(opened->parentWidget(), window.get());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(details, (QStringList{"Grooving tool", "30", "101"}));
    // Assign writes tool 7 as its own CRLF-ended line, with a line before it in the list file.
    EXPECT_TRUE(ListFile().contains("\r\n7=groove.bmp\r\n"));

    // What the tool change reads, through the same window while it is hidden.
    state.ToolFiles[7].clear();
    window->ToolSelect().GetToolList();
    EXPECT_EQ(state.ToolFiles[7], "groove.bmp");

    // Opened again, it starts afresh; tool 7 now shows the grooving tool.
    modal.answer = [&](QDialog& d) {
        auto& w = static_cast<frmToolSelect&>(d);
        EXPECT_EQ(w.lblName->text(), "Name:");
        w.cmbTools->setCurrentIndex(7);
        emit w.cmbTools->activated(7);
        const auto selected = w.FileList->selectedItems();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.first()->text(), "groove.bmp");
        // Reject closes this opening without assigning anything, so the list file stays as the
        // first opening left it.
        w.reject();
    };
    window->mnuToolLibrary->trigger();
    EXPECT_EQ(modal.shown.size(), 2);
}

TEST_F(ToolLibraryWindow, ARunsToolChangeUsesWhatTheLibraryAssigned)
{
    // The T3 M06 line makes the run change to tool 3, the one assigned below.
    Start("[BILLET X20 Z40\r\nG00 X22 Z2\r\nT3 M06\r\nG00 X24 Z4");
    ModalRecorder modal;
    modal.answer = [&](QDialog& d) {
        auto& w = static_cast<frmToolSelect&>(d);
        w.cmbTools->setCurrentIndex(3);
        emit w.cmbTools->activated(3);
        w.FileList->setCurrentItem(w.FileList->findItems("boring.bmp", Qt::MatchExactly).first());
        w.cmdAssign_Click();
        w.cmdClose_Click();
    };
    window->mnuToolLibrary->trigger();
    MessageBoxRecorder boxes;
    window->mnuRunStart_Click();
    EXPECT_TRUE(boxes.shown.empty());
    // The run takes the assigned picture's size, 121 by 31, into the state and into the tool's
    // drawing surface.
    EXPECT_EQ(state.ToolWidth, 121);
    EXPECT_EQ(state.ToolHeight, 31);
    EXPECT_EQ(window->graphics().ToolDC(0).size(), QSize(121, 31));
}

TEST_F(ToolLibraryWindow, EveryOpeningStartsInTheToolNumberBox)
{
    Start();
    ModalRecorder modal;
    std::vector<QWidget*> focused;
    modal.answer = [&](QDialog& d) {
        auto& w = static_cast<frmToolSelect&>(d);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        (void)QTest::qWaitForWindowActive(&w);
        focused.push_back(w.focusWidget());
        // Down in the picture list, and Close from there.
        w.FileList->setFocus();
        // Focus is left in the picture list, one item down, so the next opening has to bring it
        // back to the tool number box.
        QTest::keyClick(w.FileList, Qt::Key_Down);
        w.cmdClose->click();
        EXPECT_FALSE(w.isVisible());
    };
    window->mnuToolLibrary->trigger();
    window->mnuToolLibrary->trigger();
    ASSERT_EQ(modal.shown.size(), 2);
    // Both openings must have started with focus on the same tool number box.
    const std::vector<QWidget*> box(2, window->ToolSelect().cmbTools);
    EXPECT_EQ(focused, box);
}

TEST_F(ToolLibraryWindow, AToolChangeFindsAUtf8NameBesideOneInTheCodePage)
{
    const QString tools = app.path() + "/tools/";
    // The copies give a second tool whose file name holds a non-ASCII letter.
    ASSERT_TRUE(QFile::copy(tools + "boring.bmp", tools + "fr\u00e4s.bmp"));
    ASSERT_TRUE(QFile::copy(tools + "boring.ini", tools + "fr\u00e4s.ini"));
    QFile list(tools + "ToolList.ini");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Entry 1 is written in a single-byte code page and entry 2 as UTF-8 bytes of the copied
    // file's name; tool 2 is the one the program changes to.
    list.write("0=tool.bmp\r\n1=dr\xe9h.bmp\r\n2=fr\xc3\xa4s.bmp\r\n");
    list.close();
    Start("[BILLET X20 Z40\r\nG00 X22 Z2\r\nT2 M06\r\nG00 X24 Z4");
    MessageBoxRecorder boxes;
    window->mnuRunStart_Click();
    // Every box shown during the run is reported with its text as a failure.
    for (const auto& box : boxes.shown)
        ADD_FAILURE() << box.text.toStdString();
    EXPECT_EQ(state.ToolFiles[2], "fr\u00e4s.bmp");
    EXPECT_EQ(window->graphics().ToolDC(0).size(), QSize(121, 31));
}
