#include "GuiTestSupport.h"

#include <gtest/gtest.h>

// The simulation draws into a picture that the host shows and hands its sounds to the host:
// neither it nor what it builds on may bring in more of Qt than QtGui.
TEST(SimulationLinks, QtCoreAndGuiAlone)
{
    EXPECT_EQ(SortedQtModulesWithoutDBus().join(u' ').toStdString(), "Core Gui");
}
