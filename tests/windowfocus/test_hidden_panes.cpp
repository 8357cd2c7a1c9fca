// Where the keys go when View > Text Editor or View > Debug Window hides the pane that has
// them, in the main window at its own size on a display without a window manager: the left
// pane is narrower than the grid's columns there.
#include "test_editor_window.h"

#include "mainwindow/SimPicture.h"
#include "platform/widgets/FlexGrid.h"

#include <QLineEdit>
#include <QScrollBar>

namespace {

const bool usesDisplay = UseDisplayPlatform();

const QString Program = "[BILLET X30 Z40\r\n"
                        "G00 X32 Z2\r\n"
                        "G01 X28 Z0 F100\r\n"
                        "G01 X28 Z-20\r\n"
                        "M30";

class HiddenPanes : public EditorWindow
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display";
        Start();
        window->resize(792, 565);
        QCoreApplication::processEvents();
        path = WriteFile("part.cnc", Program.toLatin1());
        Open(path);
        dialogs.clear();
        QTest::mouseClick(Editor().viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    }

    // As the window system hands them on: to whatever has the focus, shortcuts first.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(window->windowHandle(), key, modifiers);
        QCoreApplication::processEvents();
    }
    void Type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(window->windowHandle(), *c);
        QCoreApplication::processEvents();
    }

    FlexGrid& Grid() { return *window->DebugWindow; }
    QRect CellRect(int row, int col) { return Grid().visualRect(Grid().model()->index(row, col)); }
    void ClickCell(int row, int col) { QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellRect(row, col).center()); }
    // As the window system delivers it: a click, then a press that comes with the double click.
    void DoubleClickCell(int row, int col)
    {
        const QPoint p = CellRect(row, col).center();
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, p);
        QTest::mousePress(Grid().viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(Grid().viewport(), Qt::LeftButton, {}, p);
    }
    QWidget* Focus() { return QApplication::focusWidget(); }

    QString path;
};

TEST_F(HiddenPanes, KeysTypedAfterTheEditorIsHiddenChangeNothing)
{
    const QString text = Editor().Text();
    ASSERT_FALSE(Enabled("Save"));
    Key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(Editor().isHidden());
    EXPECT_EQ(Focus(), static_cast<QWidget*>(window->picSim));

    Type("m30");
    EXPECT_EQ(Editor().Text(), text);
    EXPECT_FALSE(Enabled("Save"));
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Editor().Text(), text);
    EXPECT_FALSE(Enabled("Save"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadFileBytes(path), Program.toLatin1());
    EXPECT_TRUE(dialogs.empty());

    // The keys go to the pane shown instead when there is one.
    Key(Qt::Key_T, Qt::ControlModifier);
    Editor().setFocus();
    Key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Focus(), static_cast<QWidget*>(&Grid()));
    Type("m30");
    EXPECT_EQ(Editor().Text(), text);
    EXPECT_FALSE(Enabled("Save"));
}

TEST_F(HiddenPanes, TheGridShowsItsLineStartsAfterBeingHiddenWithTheKeys)
{
    Key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_FALSE(Grid().isHidden());
    const int columns = Grid().columnWidth(0) + Grid().columnWidth(1) + Grid().columnWidth(2);
    ASSERT_LT(Grid().viewport()->width(), columns) << "the grid must be narrower than its columns";
    ClickCell(2, 1);
    ASSERT_EQ(Grid().TextMatrix(2, 3), QStringLiteral("BP"));
    const int topRow = Grid().TopRow();
    const QModelIndex current = Grid().currentIndex();

    const auto expectLineStarts = [&](const char* after) {
        EXPECT_EQ(Grid().horizontalScrollBar()->value(), 0) << after;
        const QRect marker = CellRect(2, 1);
        EXPECT_GE(marker.left(), Grid().columnWidth(0)) << after << ": the marker column is not under the numbers";
        EXPECT_LE(marker.right(), Grid().viewport()->width()) << after;
    };
    Key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Focus(), static_cast<QWidget*>(window->picSim));
    Key(Qt::Key_D, Qt::ControlModifier);
    expectLineStarts("Ctrl+D twice");
    EXPECT_EQ(Grid().TextMatrix(2, 3), QStringLiteral("BP"));
    EXPECT_EQ(Grid().TopRow(), topRow);
    EXPECT_EQ(Grid().currentIndex(), current);

    // Showing the editor colours it anew, so the grid is filled again when it comes back.
    Grid().setFocus();
    Key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(Focus(), static_cast<QWidget*>(&Editor()));
    Key(Qt::Key_D, Qt::ControlModifier);
    expectLineStarts("Ctrl+T, Ctrl+D");

    // The Right key scrolls a line into view; the grid shown again starts at the line starts.
    ClickCell(2, 1);
    Key(Qt::Key_Right);
    ASSERT_GT(Grid().horizontalScrollBar()->value(), 0);
    Key(Qt::Key_D, Qt::ControlModifier);
    Key(Qt::Key_D, Qt::ControlModifier);
    expectLineStarts("Right into a line, Ctrl+D twice");
    EXPECT_EQ(Grid().currentIndex().row(), 2);
    EXPECT_EQ(Grid().TextMatrix(2, 3), QStringLiteral("BP"));

    // So does a grid filled again where it shows.
    Grid().setFocus();
    Key(Qt::Key_Left);
    Key(Qt::Key_Right);
    ASSERT_GT(Grid().horizontalScrollBar()->value(), 0);
    Open(path);
    expectLineStarts("File > Open");
}

TEST_F(HiddenPanes, TheGridMovesBetweenCellsWithTheArrowKeysOnly)
{
    Key(Qt::Key_D, Qt::ControlModifier);
    ClickCell(2, 1);
    ASSERT_EQ(Focus(), static_cast<QWidget*>(&Grid()));
    Key(Qt::Key_Down);
    EXPECT_EQ(Grid().currentIndex(), Grid().model()->index(3, 1));
    Key(Qt::Key_Right);
    EXPECT_EQ(Grid().currentIndex(), Grid().model()->index(3, 2));
    // Nothing else in the window takes Tab, so the keys stay with the grid, on their cell.
    Key(Qt::Key_Tab);
    EXPECT_EQ(Grid().currentIndex(), Grid().model()->index(3, 2));
}

// The in-place edit goes with the grid, as Escape ends it, and the keys go to the pane shown
// or to the picture.
TEST_F(HiddenPanes, HidingTheGridClosesItsInPlaceEditUnwritten)
{
    const QString text = Editor().Text();
    const struct
    {
        const char* name;
        Qt::Key key;
        bool editorShown;
    } cases[] = {{"Ctrl+D", Qt::Key_D, false}, {"Ctrl+T", Qt::Key_T, true}};
    for (const auto& c : cases) {
        Key(Qt::Key_D, Qt::ControlModifier); // the grid shows, whichever pane showed before
        DoubleClickCell(1, 2);
        ASSERT_TRUE(window->txtDebug && window->txtDebug->isVisible()) << c.name;
        Type(" X1");
        Key(c.key, Qt::ControlModifier);
        EXPECT_TRUE(Grid().isHidden()) << c.name;
        EXPECT_FALSE(window->txtDebug->isVisible()) << c.name;
        EXPECT_EQ(Focus(), c.editorShown ? static_cast<QWidget*>(&Editor()) : static_cast<QWidget*>(window->picSim))
            << c.name;
        EXPECT_EQ(Grid().TextMatrix(1, 2), QStringLiteral("G00 X32 Z2")) << c.name;
        EXPECT_EQ(Editor().Text(), text) << c.name;
        EXPECT_FALSE(Enabled("Save")) << c.name;
    }
}

} // namespace
