// The grid's in-place editor types as the editor does: letters as capitals, pasted text as it
// comes. A line typed in lower case during a pause must cut, as the interpreter skips
// lower-case words.
#include "test_run_window.h"

#include <QClipboard>
#include <QLineEdit>

namespace {

// The tool moves in the air beside the part, and row 2 does nothing until it is edited.
const QString Program = "[BILLET X30 Z40\r\n"
                        "G01 X32 Z-10 F100\r\n"
                        "G00 X32 Z-10\r\n"
                        "G00 X32\r\n"
                        "G00 Z2";

class GridTyping : public RunWindow
{
protected:
    // The part after a run that pauses on row 1, where `edit` rewrites row 2 in place and
    // Enter writes it; empty `edit`: the run unedited.
    std::vector<qint16> RunEdited(const std::function<void(QLineEdit&)>& edit)
    {
        Start(Program);
        ShowGrid();
        bool edited = !edit;
        window->onYield = [&] {
            if (!edited && state.CurrentLine == 1 && Enabled("Pause"))
                window->mnuRunPause_Click();
        };
        window->onWait = [&] {
            if (!edited) {
                edited = true;
                DoubleClickCell(2, 2);
                EXPECT_TRUE(window->txtDebug && window->txtDebug->isVisible());
                QTest::keyClick(window->txtDebug, Qt::Key_A, Qt::ControlModifier);
                edit(*window->txtDebug);
                QTest::keyClick(window->txtDebug, Qt::Key_Return);
            }
            window->mnuRunStart_Click();
        };
        window->mnuRunStart_Click();
        EXPECT_TRUE(edited);
        ExpectIdle();
        std::vector<qint16> radii;
        for (const ProfileEntry& e : state.WorkPieceProfile)
            radii.push_back(e.Radius);
        return radii;
    }
};

TEST_F(GridTyping, ALineTypedInLowerCaseDuringAPauseCutsAsInCapitals)
{
    const std::vector<qint16> unedited = RunEdited({});
    Finish();
    const std::vector<qint16> cut = RunEdited([](QLineEdit& box) { QTest::keyClicks(&box, "G01 X28"); });
    ASSERT_NE(cut, unedited) << "the edited row must cut";
    EXPECT_EQ(Grid().TextMatrix(2, 2), QStringLiteral("G01 X28"));
    Finish();

    struct Case
    {
        const char* name;
        std::function<void(QLineEdit&)> edit;
        QString row;
        const std::vector<qint16>& part;
    };
    const Case cases[] = {
        {"typed in lower case", [](QLineEdit& box) { QTest::keyClicks(&box, "g01 x28"); }, "G01 X28", cut},
        // Pasted text keeps its case, as in the editor, and its lower-case words do nothing.
        {"pasted in lower case",
         [](QLineEdit& box) {
             QGuiApplication::clipboard()->setText(QStringLiteral("g01 x28"));
             QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
         },
         "g01 x28", unedited},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunEdited(c.edit), c.part) << c.name;
        EXPECT_EQ(Grid().TextMatrix(2, 2), c.row) << c.name;
        Finish();
    }
}

} // namespace
