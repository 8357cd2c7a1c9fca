#include "GuiTestSupport.h"

#include <gtest/gtest.h>

// The interpreter reads pictures (the tool's) but needs no window, no sound and no other
// program: neither it nor what it builds on may bring in more of Qt than QtGui.
TEST(InterpreterLinks, QtCoreAndGuiAlone)
{
    EXPECT_EQ(SortedQtModulesWithoutDBus().join(u' ').toStdString(), "Core Gui");
}
