// The Tool Library window on a tools folder of its own: what it lists, what choosing a tool
// number and a picture shows, what Assign changes and what Close writes.
#include "TestSupport.h"

#include "platform/AppPaths.h"
#include "shared/SharedState.h"
#include "toollibrary/ToolTable.h"
#include "toollibrary/widgets/frmToolSelect.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include <QElapsedTimer>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds, inside a temporary application folder, a tools folder with described pictures, a file
// that is no picture, a picture without a description, a non-.bmp file, and a list naming tools 0,
// 1 and 3 to 7.
class ToolLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tool 0 names this file exactly, and tool 1 names it in capitals.
        Picture("Turn.bmp", 67, 101);
        Put("tools/Turn.ini", "TOOLNAME=Turning tool\r\nTOOLWIDTH=67\r\nTOOLHEIGHT=101\r\nCUTTINGPOINT=Lower left\r\n");
        Picture("groove.bmp", 30, 90);
        // The first line has a blank before its =, so it is no TOOLNAME key. The second line's
        // value is trimmed to "Grooving tool". No CUTTINGPOINT is given.
        Put("tools/GROOVE.INI", "toolname = x\r\nToolName=  Grooving tool  \r\nTOOLWIDTH=30\r\nTOOLHEIGHT=90\r\n");
        // Larger than the picture box's 162 x 167 inside, so it is cut off on every side.
        Picture("big.bmp", 300, 200);
        Put("tools/big.ini", "TOOLNAME=Big\r\nTOOLWIDTH=300\r\nTOOLHEIGHT=200\r\nCUTTINGPOINT=Far\r\n");
        // Not a picture, but its description is readable.
        Put("tools/bad.bmp", "this is no picture");
        Put("tools/bad.ini", "TOOLNAME=Bad\r\n");
        Picture("nodesc.bmp", 10, 10);
        Put("tools/notes.txt", "not listed");
        // Tool 3 names a file that is not in the folder. Tools 2 and 8 to 20 stay empty.
        List({{0, "Turn.bmp"}, {1, "TURN.BMP"}, {3, "missing.bmp"}, {4, "groove.bmp"}, {5, "big.bmp"}, {6, "bad.bmp"},
              {7, "nodesc.bmp"}});
    }

    void Put(const QString& relative, const QByteArray& bytes) { WriteFileBytes(app.path() + u'/' + relative, bytes); }
    // A 24-bit BMP filled in one colour, with only its bottom-left pixel in another, so a flipped
    // or scaled display would change that pixel. With 67 pixels a row takes 201 bytes, padded to
    // 204.
    void Picture(const QString& name, int w, int h)
    {
        QDir().mkpath(app.path() + "/tools");
        QImage image(w, h, QImage::Format_RGB888);
        image.fill(QColor(255, 0, 255));
        image.setPixel(0, h - 1, qRgb(10, 20, 30));
        ASSERT_TRUE(image.save(app.path() + "/tools/" + name, "BMP"));
    }
    // The list in the 21-line form the window writes, with names in UTF-8.
    static QByteArray ListText(const std::map<int, QString>& names)
    {
        QByteArray text;
        for (int n = 0; n <= 20; ++n)
            text += QByteArray::number(n) + '=' + (names.count(n) ? names.at(n).toUtf8() : QByteArray()) + "\r\n";
        return text;
    }
    void List(const std::map<int, QString>& names) { Put("tools/ToolList.ini", ListText(names)); }
    QByteArray ListFile() { return ReadFileBytes(app.path() + "/tools/ToolList.ini", "(none)"); }

    // Opens the window as the Tools menu does, with the list's messages answered.
    void Open()
    {
        // Every call replaces the previous window with a new one over the same shared state;
        // Form_Load then reads the list and the folder.
        dialog = std::make_unique<frmToolSelect>(state);
        dialog->Form_Load();
    }
    // setCurrentIndex alone does not emit activated, which Qt sends only for a choice made by the
    // user. It is emitted here so the window reacts as it would to a click.
    void Choose(int n)
    {
        dialog->cmbTools->setCurrentIndex(n);
        emit dialog->cmbTools->activated(n);
    }
    // Exactly one list entry must match. Making it current changes the selection, which is what
    // the window reacts to.
    void Select(const QString& name)
    {
        const auto found = dialog->FileList->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        dialog->FileList->setCurrentItem(found.first());
    }
    QString Selected()
    {
        const auto s = dialog->FileList->selectedItems();
        return s.isEmpty() ? QString() : s.first()->text();
    }
    // The four detail labels in order: name, width, height and cutting point.
    QStringList Details()
    {
        return {dialog->lblName->text(), dialog->lblToolWidth->text(), dialog->lblToolHeight->text(),
                dialog->lblCuttingPoint->text()};
    }
    // What the picture box shows: the picture's place and size, or nothing.
    QRect Shown() { return dialog->imgTool->isVisibleTo(dialog.get()) ? dialog->imgTool->geometry() : QRect(); }
    // Where a w x h picture lies when centred in the box's inner area, rounded half to even.
    // Example: 67 x 101 in 162 x 167 gives x = 81 - 33.5 = 47.5, which rounds to 48, and y = 83.5
    // - 50.5 = 33.
    QRect Centred(int w, int h)
    {
        const QSize inner = dialog->picToolInside->size();
        return QRect(int(std::nearbyint(inner.width() / 2.0 - w / 2.0)), int(std::nearbyint(inner.height() / 2.0 - h / 2.0)), w, h);
    }

    QTemporaryDir app;
    SharedState state;
    // Collects the message boxes the window shows; tests read their text, flags and title from
    // shown.
    MessageBoxRecorder boxes;
    std::unique_ptr<frmToolSelect> dialog;
    // Last, so that the real folder is back before the dialog goes.
    const platform::ScopedHook<QString> appPath_{platform::SetAppPathHook, app.path()};
};

// The labels' texts before any tool has been shown.
const QStringList FirstTexts = {"Name:", "Tool Width:", "Tool Height:", "Cutting Point:"};

} // namespace

TEST_F(ToolLibrary, OpensWithThePicturesAndTheToolNumbersAndNothingChosen)
{
    Open();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(dialog->windowTitle(), "Tool Library");
    EXPECT_EQ(dialog->size(), QSize(392, 418)); // 5880 x 6270 twips
    EXPECT_EQ(dialog->font().family(), "Tahoma");
    EXPECT_DOUBLE_EQ(dialog->font().pointSizeF(), 8.25);

    QStringList files;
    for (int i = 0; i < dialog->FileList->count(); ++i)
        files << dialog->FileList->item(i)->text();
    // Only the .bmp files, sorted without regard to case. notes.txt is left out, and missing.bmp
    // does not appear because it exists only in the list.
    EXPECT_EQ(files, (QStringList{"bad.bmp", "big.bmp", "groove.bmp", "nodesc.bmp", "Turn.bmp"}));
    EXPECT_EQ(QDir(dialog->FileListPath()), QDir(app.path() + "/tools"));
    // All 21 numbers are offered, the item's position being its tool number.
    ASSERT_EQ(dialog->cmbTools->count(), 21);
    for (int n = 0; n <= 20; ++n)
        EXPECT_EQ(dialog->cmbTools->itemText(n), QStringLiteral("Tool %1").arg(n));
    // Nothing is chosen at first, in the combo or in the list.
    EXPECT_EQ(dialog->cmbTools->currentIndex(), -1);
    EXPECT_EQ(dialog->cmbTools->currentText(), "");
    EXPECT_EQ(dialog->ChosenTool(), -1);
    EXPECT_TRUE(dialog->FileList->selectedItems().isEmpty());
    EXPECT_EQ(Shown(), QRect());
    EXPECT_EQ(Details(), FirstTexts);
    // Opening has already loaded the list into the shared state.
    EXPECT_EQ(state.ToolFiles[4], "groove.bmp");

    // The layout in pixels (twips / 15), and the texts at start.
    struct Place
    {
        QWidget* w;
        QRect at;
        QString text;
    };
    // Expected places in pixels (twips / 15) and starting texts. The width and cutting-point value
    // labels start with their captions, as FirstTexts does.
    for (const Place& p : std::vector<Place>{
             {dialog->Image1, {11, 3, 240, 47}, {}},
             {dialog->Label5, {9, 71, 139, 17}, "&Tool Number"},
             {dialog->cmbTools, {9, 92, 175, 21}, {}},
             {dialog->Label6, {9, 124, 139, 17}, "Tool &List"},
             {dialog->FileList, {9, 144, 170, 240}, {}},
             {dialog->Frame1, {192, 65, 193, 303}, "Details"},
             {dialog->picTool, {14, 21, 166, 171}, {}},
             {dialog->Label1, {15, 208, 68, 17}, "Name:"},
             {dialog->Label4, {15, 266, 68, 17}, "Cutting Point:"},
             {dialog->lblToolWidth, {88, 228, 99, 17}, "Tool Width:"},
             {dialog->lblCuttingPoint, {88, 266, 99, 17}, "Cutting Point:"},
             {dialog->cmdAssign, {241, 380, 66, 26}, "&Assign"},
             {dialog->cmdClose, {317, 379, 66, 26}, "&Close"},
         }) {
        SCOPED_TRACE(p.w->objectName().toStdString());
        EXPECT_EQ(p.w->geometry(), p.at);
        // A label is compared only where a text is expected.
        if (auto* l = qobject_cast<QLabel*>(p.w); l && !p.text.isEmpty()) {
            EXPECT_EQ(l->text(), p.text);
        }
        if (auto* b = qobject_cast<QPushButton*>(p.w)) {
            EXPECT_EQ(b->text(), p.text);
        }
        if (auto* g = qobject_cast<QGroupBox*>(p.w)) {
            EXPECT_EQ(g->title(), p.text);
        }
    }
    EXPECT_EQ(dialog->Image1->pixmap().size(), QSize(240, 47));
    EXPECT_EQ(dialog->picToolInside->size(), QSize(162, 167)); // inside the box's border
}

TEST_F(ToolLibrary, AccessKeysAndTabsReachTheTwoLists)
{
    Open();
    EXPECT_EQ(dialog->Label5->buddy(), dialog->cmbTools);
    EXPECT_EQ(dialog->Label6->buddy(), dialog->FileList);
    // The tab order the four controls must follow.
    const std::vector<QWidget*> order = {dialog->cmbTools, dialog->FileList, dialog->cmdAssign, dialog->cmdClose};
    std::vector<QWidget*> chain;
    QWidget* w = dialog->cmbTools;
    // Walks the focus chain from the combo, noting the first visit to each of the four controls.
    // The cap of 50 steps ends the walk if one of them is never reached.
    for (int i = 0; i < 50 && chain.size() < order.size(); ++i, w = w->nextInFocusChain())
        if (std::find(order.begin(), order.end(), w) != order.end() && std::find(chain.begin(), chain.end(), w) == chain.end())
            chain.push_back(w);
    EXPECT_EQ(chain, order);

    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->activateWindow();
    dialog->cmdClose->setFocus();
    // Alt+L reaches the list through Label6's "&List", and Alt+T reaches the combo through
    // Label5's "&Tool Number".
    QTest::keyClick(dialog.get(), Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(dialog->FileList->hasFocus());
    QTest::keyClick(dialog.get(), Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(dialog->cmbTools->hasFocus());
    dialog->reject();
}

TEST_F(ToolLibrary, ChoosingANumberShowsItsPictureCentredWithItsDetails)
{
    Open();
    // Tool 0 names Turn.bmp, so that entry gets selected in the list.
    Choose(0);
    EXPECT_EQ(dialog->ChosenTool(), 0);
    EXPECT_EQ(Selected(), "Turn.bmp");
    EXPECT_EQ(Shown(), Centred(67, 101));
    EXPECT_EQ(Details(), (QStringList{"Turning tool", "67", "101", "Lower left"}));

    // The picture's own pixels, unscaled.
    const QImage shown = dialog->imgTool->pixmap().toImage();
    EXPECT_EQ(shown.size(), QSize(67, 101));
    // The bottom-left pixel, set apart in Picture, is still at (0, 100).
    EXPECT_EQ(shown.pixel(0, 100), qRgb(10, 20, 30));

    // The second = ends the value; the last TOOLNAME wins, trimmed.
    Choose(4);
    EXPECT_EQ(Selected(), "groove.bmp");
    EXPECT_EQ(Shown(), Centred(30, 90));
    EXPECT_EQ(Details(), (QStringList{"Grooving tool", "30", "90", "Lower left"})); // no CUTTINGPOINT: kept
}

TEST_F(ToolLibrary, ANameInOtherLetterCaseFindsItsFile)
{
    Open();
    // The list entry differs in case from the file on disk.
    Choose(1); // "TURN.BMP"
    EXPECT_EQ(Selected(), "Turn.bmp");
    EXPECT_EQ(Details()[0], "Turning tool");
}

TEST_F(ToolLibrary, AnEmptyOrUnknownEntryChangesNothing)
{
    Open();
    Choose(5);
    const QRect bigShown = Shown();
    ASSERT_EQ(Selected(), "big.bmp");
    // The chosen number follows each choice, but the selection, picture and details stay those of
    // big.bmp.
    for (int n : {2, 3, 20}) { // empty, not in the folder, empty
        SCOPED_TRACE(n);
        Choose(n);
        EXPECT_EQ(dialog->ChosenTool(), n);
        EXPECT_EQ(Selected(), "big.bmp");
        EXPECT_EQ(Shown(), bigShown);
        EXPECT_EQ(Details(), (QStringList{"Big", "300", "200", "Far"}));
    }
}

TEST_F(ToolLibrary, ADescriptionWithoutAKeyKeepsTheLabelsText)
{
    Open();
    // Straight after opening, the label keeps its own caption. After Turn.bmp has been shown, it
    // keeps Turn's "Lower left".
    Choose(4); // groove: no CUTTINGPOINT, right after opening
    EXPECT_EQ(Details(), (QStringList{"Grooving tool", "30", "90", "Cutting Point:"}));
    Select("Turn.bmp");
    Select("groove.bmp");
    EXPECT_EQ(Details(), (QStringList{"Grooving tool", "30", "90", "Lower left"}));
}

TEST_F(ToolLibrary, APictureLargerThanTheBoxIsCutOffEquallyOnBothSides)
{
    Open();
    Select("big.bmp");
    const QRect r = Shown();
    const QSize inner = dialog->picToolInside->size();
    EXPECT_EQ(r, Centred(300, 200));
    // Both offsets are negative, so the picture reaches past the box on all sides.
    EXPECT_LT(r.left(), 0);
    EXPECT_LT(r.top(), 0);
    // The cuts on either side differ by at most one pixel. Horizontally, 81 - 150 = -69 cuts 69 on
    // the left and -69 + 300 - 162 = 69 on the right. Vertically, 83.5 - 100 = -16.5 rounds to
    // -16, cutting 16 above and 17 below.
    EXPECT_LE(std::abs(-r.left() - (r.right() + 1 - inner.width())), 1);
    EXPECT_LE(std::abs(-r.top() - (r.bottom() + 1 - inner.height())), 1);
}

TEST_F(ToolLibrary, UnreadablePicturesAndMissingDescriptionsShowWhatThereIs)
{
    Open();
    Select("Turn.bmp");
    // No picture is shown, but the name comes from bad.ini. Width, height and cutting point, which
    // bad.ini lacks, keep Turn's values.
    Select("bad.bmp"); // not a picture, but described
    EXPECT_EQ(Shown(), QRect());
    EXPECT_EQ(Details(), (QStringList{"Bad", "67", "101", "Lower left"}));
    // The picture is shown, and with no description every detail keeps its previous text.
    Select("nodesc.bmp"); // a picture without a description
    EXPECT_EQ(Shown(), Centred(10, 10));
    EXPECT_EQ(Details(), (QStringList{"Bad", "67", "101", "Lower left"}));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ToolLibrary, ABitmapThatLacksPixelsShowsNoPicture)
{
    const QByteArray bytes = ReadFileBytes(app.path() + "/tools/Turn.bmp", {});
    ASSERT_EQ(bytes.size(), 54 + 101 * 204); // rows of 67 pixels and 3 bytes of padding
    // Only 200 bytes, cut off inside the pixel data.
    Put("tools/cut.bmp", bytes.left(200));
    // Four bytes short: the three padding bytes and one byte of the last pixel.
    Put("tools/short.bmp", bytes.left(bytes.size() - 4));
    // Only the last row's three padding bytes are missing, so every pixel is still there.
    Put("tools/unpadded.bmp", bytes.left(bytes.size() - 3));
    Put("tools/whole.bmp", bytes);
    Open();
    for (const char* name : {"cut.bmp", "short.bmp"}) {
        // Turn.bmp is shown first, so an empty box afterwards shows that the picture was actually
        // cleared.
        Select("Turn.bmp");
        Select(name);
        EXPECT_EQ(Shown(), QRect()) << name;
    }
    for (const char* name : {"whole.bmp", "unpadded.bmp"}) {
        // cut.bmp shows nothing, so a picture seen afterwards must come from the newly selected
        // file.
        Select("cut.bmp");
        Select(name);
        EXPECT_EQ(Shown(), Centred(67, 101)) << name;
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ToolLibrary, APictureThatBecameAPipeAfterTheListWasFilledDoesNotHoldTheWindow)
{
    Open();
    const QString path = app.path() + "/tools/nodesc.bmp";
    // The file is replaced by a pipe after the window has already listed it.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Whatever waits for a writer of the pipe is let go after a while, so the test ends.
    std::atomic<bool> done{false};
    std::thread writer([&] {
        // Waits at most 60 x 50 ms, about 3 s. Then it opens the pipe for writing without
        // blocking, which lets go of a reader stuck in opening it.
        for (int i = 0; i < 60 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
    QElapsedTimer clock;
    clock.start();
    Select("nodesc.bmp");
    const qint64 took = clock.elapsed();
    done = true;
    writer.join();
    // Far below the writer's 3 s, so a read that waited on the pipe would fail here.
    EXPECT_LT(took, 1500);
    EXPECT_EQ(Shown(), QRect());
}

TEST_F(ToolLibrary, ClickingAndArrowKeysChooseAsTheUserDoes)
{
    Open();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QListWidget* list = dialog->FileList;
    // In the sorted list, row 4 is Turn.bmp.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(4)).center());
    EXPECT_EQ(Selected(), "Turn.bmp");
    EXPECT_EQ(Details()[0], "Turning tool");
    list->setFocus();
    // Up moves to row 3, nodesc.bmp.
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(Selected(), "nodesc.bmp");
    EXPECT_EQ(Shown(), Centred(10, 10));

    dialog->cmbTools->setFocus();
    // Starting with nothing chosen, the first Down picks tool 0, so five presses reach tool 4.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(dialog->cmbTools, Qt::Key_Down);
    EXPECT_EQ(dialog->ChosenTool(), 4);
    EXPECT_EQ(Selected(), "groove.bmp");
    dialog->reject();
}

TEST_F(ToolLibrary, TypingIntoTheNumberBoxChoosesNothingAndAddsNothing)
{
    Open();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    Choose(5);
    ASSERT_EQ(Selected(), "big.bmp");
    QLineEdit* edit = dialog->cmbTools->lineEdit();
    edit->setFocus();
    edit->selectAll();
    // The combo is editable. Text typed into it must neither choose a tool nor be added as an
    // item.
    QTest::keyClicks(edit, "Tool 0");
    QTest::keyClick(edit, Qt::Key_Return);
    dialog->FileList->setFocus(); // the typing ends
    EXPECT_EQ(dialog->cmbTools->count(), 21);
    EXPECT_EQ(dialog->ChosenTool(), 5);
    EXPECT_EQ(dialog->cmbTools->currentText(), "Tool 5"); // back to the chosen item
    EXPECT_EQ(Selected(), "big.bmp");
    EXPECT_EQ(Details()[0], "Big");
    dialog->reject();
}

TEST_F(ToolLibrary, AssignThenCloseRewritesExactlyThatLine)
{
    Open();
    Choose(9);
    Select("groove.bmp");
    // groove.bmp goes to tool 9 in memory.
    dialog->cmdAssign_Click();
    // The same picture on a second number, and nothing else on screen changes.
    const QStringList details = Details();
    Choose(12);
    dialog->cmdAssign_Click();
    EXPECT_EQ(Details(), details);
    EXPECT_EQ(ListFile(), ListText({{0, "Turn.bmp"}, {1, "TURN.BMP"}, {3, "missing.bmp"}, {4, "groove.bmp"}, {5, "big.bmp"},
                                    {6, "bad.bmp"}, {7, "nodesc.bmp"}})); // memory only until Close
    dialog->cmdClose_Click();
    // Close accepts the window once it has written the list.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(ListFile(), ListText({{0, "Turn.bmp"}, {1, "TURN.BMP"}, {3, "missing.bmp"}, {4, "groove.bmp"}, {5, "big.bmp"},
                                    {6, "bad.bmp"}, {7, "nodesc.bmp"}, {9, "groove.bmp"}, {12, "groove.bmp"}}));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ToolLibrary, AssignThenClosingAnotherWayLeavesTheFile)
{
    const QByteArray before = ListFile();
    Open();
    Choose(2);
    Select("big.bmp");
    dialog->cmdAssign_Click();
    // Assign changes the shared table at once.
    EXPECT_EQ(state.ToolFiles[2], "big.bmp");
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->close(); // the close box
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // The close box rejects the window, so nothing is written.
    EXPECT_EQ(ListFile(), before);
    // The next opening reads the file again: the assignment is gone.
    dialog->Form_Load();
    EXPECT_EQ(state.ToolFiles[2], "");
}

// Esc must not close the window or reject it, whichever control has the focus.
TEST_F(ToolLibrary, EscClosesNothingWhereverTheFocusIs)
{
    Open();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    Choose(2);
    Select("big.bmp");
    dialog->cmdAssign_Click();
    for (QWidget* w : std::initializer_list<QWidget*>{dialog->cmbTools->lineEdit(), dialog->FileList, dialog->cmdAssign,
                                                      dialog->cmdClose, dialog.get()}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected); // not yet left at all
    }
    EXPECT_EQ(state.ToolFiles[2], "big.bmp");
    EXPECT_EQ(Selected(), "big.bmp");
    dialog->cmdClose->click();
    EXPECT_FALSE(dialog->isVisible());
    // Close still writes the assignment made before the Esc presses.
    EXPECT_TRUE(ListFile().contains("\r\n2=big.bmp\r\n"));
}

TEST_F(ToolLibrary, AssignNeedsBothANumberAndAPicture)
{
    Open();
    const auto table = state.ToolFiles;
    Select("big.bmp");
    dialog->cmdAssign_Click(); // no number chosen
    EXPECT_EQ(state.ToolFiles, table);
    dialog->FileList->clearSelection();
    Choose(2);
    dialog->cmdAssign_Click(); // no picture selected
    EXPECT_EQ(state.ToolFiles, table);
}

TEST_F(ToolLibrary, CloseRewritesAMessyListIn21Lines)
{
    // Only two numbered lines, with mixed line ends and empty lines.
    Put("tools/ToolList.ini", "\r\n4=groove.bmp\n0=Turn.bmp\r\n\r\n");
    Open();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(dialog->cmbTools->count(), 21); // every tool number, in order
    Choose(4);
    EXPECT_EQ(Selected(), "groove.bmp");
    dialog->cmdClose_Click();
    // Close writes the full 21-line form.
    EXPECT_EQ(ListFile(), ListText({{0, "Turn.bmp"}, {4, "groove.bmp"}}));
}

TEST_F(ToolLibrary, ABadListIsReportedOncePerOpening)
{
    Put("tools/ToolList.ini", "0=Turn.bmp\r\nTurn.bmp\r\n25=big.bmp\r\n5=big.bmp\r\n");
    Open();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QDir::toNativeSeparators(app.path() + "/tools/ToolList.ini")));
    EXPECT_TRUE(boxes.shown[0].text.contains("line 2: \"Turn.bmp\""));
    EXPECT_EQ(state.ToolFiles[5], "big.bmp");
    Choose(5); // the item's position is still its tool number
    EXPECT_EQ(Selected(), "big.bmp");
    dialog->GetToolList(); // as the tool change does: no message of the window's own
    EXPECT_EQ(boxes.shown.size(), 1u);
    // Every opening reads the list again and reports it again.
    dialog->Form_Load();
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(ToolLibrary, ALongBadLineIsQuotedByItsBeginning)
{
    // A bad line of 500000 characters.
    const QByteArray line(500000, 'q');
    Put("tools/ToolList.ini", "0=Turn.bmp\r\n" + line + "\r\n");
    Open();
    ASSERT_EQ(boxes.shown.size(), 1u);
    const QString& text = boxes.shown[0].text;
    // The line is quoted as its first 100 characters followed by an ellipsis (U+2026).
    EXPECT_TRUE(text.contains("line 2: \"" + QString(100, u'q') + QChar(0x2026) + "\". Each line")) << text.left(300).toStdString();
    // So the whole message stays short.
    EXPECT_LT(text.size(), 600);
    EXPECT_EQ(state.ToolFiles[0], "Turn.bmp");
}

TEST_F(ToolLibrary, GetToolListLeavesOneItemPerLineHoweverOftenItRuns)
{
    // Three lines, one of them empty.
    Put("tools/ToolList.ini", "1=Turn.bmp\r\n\r\n2=big.bmp\r\n");
    Open();
    for (int i = 0; i < 3; ++i) {
        // Called directly, it leaves one item per name line, here 2, however often it runs, and no
        // item current.
        dialog->GetToolList();
        EXPECT_EQ(dialog->cmbTools->count(), 2);
        EXPECT_EQ(dialog->cmbTools->currentIndex(), -1);
    }
}

TEST_F(ToolLibrary, WithoutAToolsFolderItOpensEmptyAndCloseMakesIt)
{
    QTemporaryDir bare;
    // An application folder with no tools folder and no list.
    const platform::ScopedHook barePath(platform::SetAppPathHook, bare.path());
    Open();
    EXPECT_EQ(dialog->FileList->count(), 0);
    EXPECT_EQ(dialog->cmbTools->count(), 21);
    ASSERT_EQ(boxes.shown.size(), 1u); // no list to read
    EXPECT_TRUE(boxes.shown[0].text.contains("ToolList.ini"));
    Choose(3);
    // The list of pictures is empty, so this Assign has nothing to assign.
    dialog->cmdAssign_Click();
    dialog->cmdClose_Click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    QFile written(bare.path() + "/tools/ToolList.ini");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The folder is made, and the list is written with all 21 lines empty.
    EXPECT_EQ(written.readAll(), ListText({}));
}

TEST_F(ToolLibrary, AListThatCannotBeWrittenIsReportedAndTheWindowStays)
{
    Open();
    Choose(9);
    Select("Turn.bmp");
    dialog->cmdAssign_Click();
    // A folder where the file should be.
    const QString listPath = app.path() + "/tools/ToolList.ini";
    // After opening, a folder takes the list's place.
    ASSERT_TRUE(QFile::remove(listPath));
    ASSERT_TRUE(QDir().mkpath(listPath));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->cmdClose->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QDir::toNativeSeparators(listPath)));
    // The failed write is reported as critical.
    EXPECT_EQ(boxes.shown[0].flags, platform::vbCritical);
    // The window stays open with the assignment kept.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(QFileInfo(listPath).isDir());

    // Once the way is clear, Close writes the kept assignment.
    ASSERT_TRUE(QDir(listPath).removeRecursively());
    dialog->cmdClose->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(ListFile().contains("\r\n9=Turn.bmp\r\n"));
}

TEST_F(ToolLibrary, NamesDifferingOnlyInCaseAreAllListedAndTheFirstIsChosen)
{
    Picture("TURN.bmp", 20, 20);
    Put("tools/TURN.ini", "TOOLNAME=Upper\r\n");
    Open();
    QStringList files;
    for (int i = 0; i < dialog->FileList->count(); ++i)
        files << dialog->FileList->item(i)->text();
    // Both names are listed, "TURN.bmp" before "Turn.bmp".
    EXPECT_EQ(files, (QStringList{"bad.bmp", "big.bmp", "groove.bmp", "nodesc.bmp", "TURN.bmp", "Turn.bmp"}));
    Choose(0); // "Turn.bmp": the first entry equal in capitals
    EXPECT_EQ(Selected(), "TURN.bmp");
    EXPECT_EQ(Details()[0], "Upper");
}

TEST_F(ToolLibrary, NamesTheListCannotHoldAreNotOffered)
{
    // Names with line breaks, an =, a backslash, a non-ASCII letter and a leading blank.
    for (const char* name : {"t\n2=big.bmp", "t\r3=big.bmp", "a=b.bmp", "sub\\x.bmp", "fr\u00e4s.bmp", " lead.bmp"})
        Picture(QString::fromUtf8(name), 8, 8);
    Open();
    QStringList files;
    for (int i = 0; i < dialog->FileList->count(); ++i)
        files << dialog->FileList->item(i)->text();
    // The names with a line break, an = or a backslash are not offered. The leading blank and the
    // non-ASCII name are.
    EXPECT_EQ(files, (QStringList{" lead.bmp", "bad.bmp", "big.bmp", "fr\u00e4s.bmp", "groove.bmp", "nodesc.bmp", "Turn.bmp"}));

    // Every picture offered, each on a tool number of its own, is what the list gives back.
    for (int i = 0; i < dialog->FileList->count(); ++i) {
        // The seven offered names go to tools 10 to 16.
        Choose(10 + i);
        dialog->FileList->setCurrentRow(i);
        dialog->cmdAssign_Click();
    }
    const auto assigned = state.ToolFiles;
    dialog->cmdClose_Click();
    // Still 21 lines, so no name added a line break.
    EXPECT_EQ(ListFile().count("\r\n"), 21);
    Open();
    // Reading the written list back gives the same table, with no message.
    EXPECT_EQ(state.ToolFiles, assigned);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ToolLibrary, EachNameIsReadInItsOwnCodeAndCloseKeepsItsBytes)
{
    Picture("fr\u00e4s.bmp", 12, 14);
    Put("tools/fr\u00e4s.ini", "TOOLNAME=Fr\xc3\xa4ser\r\n");
    // Tool 2 written by this program, tool 5 by an older one in the Windows code page.
    QByteArray list = ListText({{0, "Turn.bmp"}, {2, "fr\u00e4s.bmp"}});
    // Tool 5's name has a byte that is valid only in the code page.
    list.replace("5=\r\n", "5=dr\xe9h.bmp\r\n");
    Put("tools/ToolList.ini", list);
    Open();
    EXPECT_TRUE(boxes.shown.empty());
    Choose(2);
    EXPECT_EQ(Selected(), "fr\u00e4s.bmp");
    EXPECT_EQ(Details()[0], "Fr\u00e4ser");
    // Each line is decoded in its own encoding.
    EXPECT_EQ(state.ToolFiles[5], "dr\u00e9h.bmp");
    dialog->cmdClose_Click();
    EXPECT_EQ(ListFile(), list); // nothing assigned: the same bytes

    // What is assigned is written in UTF-8; the rest keeps its bytes.
    Open();
    Choose(9);
    Select("big.bmp");
    dialog->cmdAssign_Click();
    Choose(2);
    Select("groove.bmp");
    dialog->cmdAssign_Click();
    dialog->cmdClose_Click();
    QByteArray expected = list;
    // Tools 9 and 2 are written anew in UTF-8, while tool 5 keeps its code-page byte.
    expected.replace("\r\n9=\r\n", "\r\n9=big.bmp\r\n").replace("\r\n2=fr\xc3\xa4s.bmp\r\n", "\r\n2=groove.bmp\r\n");
    EXPECT_EQ(ListFile(), expected);
}

TEST_F(ToolLibrary, AListThatCouldNotBeReadAtOpeningIsReadAgainByClose)
{
    const QString listPath = app.path() + "/tools/ToolList.ini";
    const QString shown = QDir::toNativeSeparators(listPath);
    // What another hand left in the list meanwhile, one name in the Windows code page.
    QByteArray changed = ListText({{0, "Turn.bmp"}, {4, "big.bmp"}, {9, "nodesc.bmp"}});
    changed.replace("\r\n5=\r\n", "\r\n5=dr\xe9h.bmp\r\n");
    enum class At { TooLarge, Folder, Pipe, Changed, Missing };
    const auto put = [&](At at) {
        // Whatever stands at the list's place is removed, whether a file, a pipe or a folder.
        if (!QFile::remove(listPath))
            QDir(listPath).removeRecursively();
        switch (at) {
        // The list followed by 1 << 20 (1048576) line feeds, which puts the file above 1 MB.
        case At::TooLarge: Put("tools/ToolList.ini", ListText({{2, "big.bmp"}}) + QByteArray(1 << 20, '\n')); break;
        case At::Folder: QDir().mkpath(listPath); break;
        case At::Pipe: EXPECT_EQ(::mkfifo(QFile::encodeName(listPath).constData(), 0600), 0); break;
        case At::Changed: Put("tools/ToolList.ini", changed); break;
        case At::Missing: break;
        }
    };
    // The reason quoted in the messages for each state.
    const auto why = [](At at) { return at == At::TooLarge ? QString("it is larger than 1 MB") : QString("it is not a file"); };
    // What stands at the list's place, never read where reading would wait.
    const auto there = [&]() -> QByteArray {
        struct stat info;
        // lstat does not open the path, so a pipe never makes this wait.
        if (::lstat(QFile::encodeName(listPath).constData(), &info) != 0)
            return "(none)";
        if (S_ISFIFO(info.st_mode))
            return "(pipe)";
        if (S_ISDIR(info.st_mode))
            return "(folder)";
        return ListFile();
    };
    QByteArray changedAndAssigned = changed;
    // What Close should write over the changed list. Tool 9 gets groove.bmp (the later Assign
    // wins) and tool 12 gets groove.bmp. Tools 4 and 5 keep what the changed file has.
    changedAndAssigned.replace("\r\n9=nodesc.bmp\r\n", "\r\n9=groove.bmp\r\n").replace("\r\n12=\r\n", "\r\n12=groove.bmp\r\n");
    struct Case
    {
        const char* kind;
        At opening, closing;
        QByteArray written; // empty: nothing is
    };
    const Case cases[] = {
        {"read by then, and changed meanwhile", At::TooLarge, At::Changed, changedAndAssigned},
        {"gone by then: written as a missing list is", At::Pipe, At::Missing, ListText({{9, "groove.bmp"}, {12, "groove.bmp"}})},
        {"still larger than 1 MB", At::TooLarge, At::TooLarge, {}},
        {"still a folder", At::Folder, At::Folder, {}},
        {"still a pipe", At::Pipe, At::Pipe, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case starts with an empty table and no recorded messages; Open makes a new window.
        state = SharedState();
        boxes.shown.clear();
        put(c.opening);
        Open();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "The tool list " + shown + " could not be read: " + why(c.opening) +
                                            ". No tool pictures are assigned from it.\n\nClose reads the list again "
                                            "first: if it can be read then, the assignments made here are written "
                                            "into it and its other entries stay as they are; if not, nothing is "
                                            "written. Closing the window any other way leaves the file as it is.");
        // Tool 9 twice, the last picture counting, and tool 12.
        Choose(9);
        Select("big.bmp");
        dialog->cmdAssign_Click();
        Select("groove.bmp");
        dialog->cmdAssign_Click();
        Choose(12);
        dialog->cmdAssign_Click();

        // What stands at the list's place is changed between opening and Close.
        put(c.closing);
        // A snapshot, to show that a failed Close leaves the list's place untouched.
        const QByteArray before = there();
        dialog->cmdClose_Click();
        if (!c.written.isEmpty()) {
            // A successful Close adds no second message.
            EXPECT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            EXPECT_EQ(ListFile(), c.written);
            // The window's table is what the list now holds.
            EXPECT_EQ(state.ToolFiles[4], c.closing == At::Changed ? "big.bmp" : "");
            EXPECT_EQ(state.ToolFiles[9], "groove.bmp");
            continue;
        }
        // The Close that cannot read the list reports once more.
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].text, "The tool list " + shown + " still cannot be read: " + why(c.closing) +
                                            ".\n\nNothing was written: the list was left as it is. The assignments "
                                            "are kept in this window: close it with Close to try again once the "
                                            "list can be read, or in another way to give them up.");
        EXPECT_EQ(boxes.shown[1].flags, platform::vbCritical);
        EXPECT_EQ(boxes.shown[1].title, platform::AppTitle); // no title of its own
        EXPECT_NE(dialog->result(), QDialog::Accepted); // the window stays
        EXPECT_EQ(there(), before);
        // The shared table still holds the assignments, so Close can try again.
        EXPECT_EQ(state.ToolFiles[9], "groove.bmp"); // kept to try again
    }
    // Removes whatever the last case left at the list's place, pipe or folder.
    put(At::Missing);
}

TEST_F(ToolLibrary, AMissingListIsWrittenAnewAtClose)
{
    ASSERT_TRUE(QFile::remove(app.path() + "/tools/ToolList.ini"));
    Open();
    ASSERT_EQ(boxes.shown.size(), 1u);
    // This message differs from the unreadable case: a missing list is written anew at Close.
    EXPECT_EQ(boxes.shown[0].text, "The tool list " + QDir::toNativeSeparators(app.path() + "/tools/ToolList.ini") +
                                        " could not be read: it does not exist. No tool pictures are assigned from "
                                        "it.\n\nClose writes the list anew from the tool numbers shown here; closing "
                                        "the window any other way leaves the file as it is.");
    Choose(9);
    Select("groove.bmp");
    dialog->cmdAssign_Click();
    dialog->cmdClose_Click();
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Tool 9 is written in the 21-line form, and all the other lines are empty.
    EXPECT_EQ(ListFile(), ListText({{9, "groove.bmp"}}));
}
