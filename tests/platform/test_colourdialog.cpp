/*
 * Tests the colour dialog's hook and the common dialog on the offscreen platform: an answer
 * replaces Color, while no answer leaves every field as it was and makes the show call report a
 * cancel.
 */
#include "platform/widgets/ColourDialog.h"

#include "platform/Hook.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStringList>
#include <vector>

TEST(ColourDialog, OpensOnItsColourAndKeepsItWhenCancelled)
{
    std::vector<qint32> openedOn;
    std::optional<qint32> answer = 255;
    // The hook records the colour each dialog opened on; answer is captured by reference, so reset
    // turns the next reply into a cancel.
    const platform::ScopedHook answered(platform::SetColourDialogHook, [&](qint32 initial) {
        openedOn.push_back(initial);
        return answer;
    });
    platform::ColourDialog com;
    com.Color = 16711680;

    EXPECT_TRUE(com.ShowColor());
    EXPECT_EQ(com.Color, 255);
    answer.reset();
    EXPECT_FALSE(com.ShowColor());
    EXPECT_EQ(com.Color, 255); // a cancel leaves the last choice
    // The second dialog opened on 255, the first answer, not on the starting colour.
    EXPECT_EQ(openedOn, (std::vector<qint32>{16711680, 255}));
}

// Nobody can answer a dialog on the offscreen platform: without a handler each dialog of the
// main window counts as cancelled at once, says so, and leaves what it had.
TEST(CommonDialog, OffscreenWithoutAHandlerEachCountsAsCancelled)
{
    if (QGuiApplication::platformName() != u"offscreen")
        GTEST_SKIP() << "only the offscreen platform has nobody to answer";
    // A static list, because a lambda with no captures is needed to convert to a QtMessageHandler
    // pointer.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg)
            warnings << text;
    });
    platform::CommonDialog com;
    com.Color = 255;
    com.FileName = "/parts/a.cnc";

    EXPECT_EQ(com.ShowOpen(), std::nullopt);
    EXPECT_EQ(com.ShowSave(), std::nullopt);
    EXPECT_FALSE(com.ShowColor());
    // The previous handler is put back before the checks, so later warnings are not collected.
    qInstallMessageHandler(previous);

    EXPECT_EQ(com.FileName, "/parts/a.cnc");
    EXPECT_EQ(com.Color, 255);
    EXPECT_EQ(warnings, (QStringList{"file dialog without a handler on the offscreen platform: cancelled",
                                     "file dialog without a handler on the offscreen platform: cancelled",
                                     "colour dialog without a handler on the offscreen platform: cancelled"}));
}
