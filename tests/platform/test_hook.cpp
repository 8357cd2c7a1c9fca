/*
 * Tests that a ScopedHook installs a replacement through a setter such as SetAppPathHook or
 * SetMsgBoxHook for its own lifetime. On destruction it puts back whatever was installed before
 * it, so nested hooks unwind innermost first, and a fatal assertion that leaves the scope early
 * still restores the real behaviour.
 */
#include "platform/AppPaths.h"
#include "platform/Hook.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

namespace {

void RedirectAndFail()
{
    const platform::ScopedHook redirected(platform::SetAppPathHook, "/tmp/left-early");
    FAIL() << "an assertion fails while the stand-in is installed";
}

} // namespace

TEST(ScopedHook, PutsBackWhatWasInstalledBeforeInTheReverseOrder)
{
    const QString real = platform::AppPath();
    {
        const platform::ScopedHook outer(platform::SetAppPathHook, "/tmp/outer");
        {
            const platform::ScopedHook inner(platform::SetAppPathHook, "/tmp/inner");
            EXPECT_EQ(platform::AppPath(), "/tmp/inner");
        }
        EXPECT_EQ(platform::AppPath(), "/tmp/outer");
    }
    EXPECT_EQ(platform::AppPath(), real);

    {
        const platform::ScopedHook answered(platform::SetMsgBoxHook, [](const QString&, int, const QString&) {
            return int(platform::vbYes);
        });
        EXPECT_EQ(platform::MsgBox("Save?", platform::vbYesNoCancelQuestion), platform::vbYes);
    }
    // Without a handler a question is answered Cancel and nothing waits.
    EXPECT_EQ(platform::MsgBox("Save?", platform::vbYesNoCancelQuestion), platform::vbCancel);
}

TEST(ScopedHook, AFailedAssertionDoesNotLeaveTheStandInForTheNextTest)
{
    const QString real = platform::AppPath();
    // FAIL returns from RedirectAndFail at once, so only the hook's destructor can have restored
    // AppPath before the check below.
    EXPECT_FATAL_FAILURE(RedirectAndFail(), "while the stand-in is installed");
    EXPECT_EQ(platform::AppPath(), real);
}
