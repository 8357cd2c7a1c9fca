#include "CoreTestSupport.h"

#include <gtest/gtest.h>

// The tool change reads the tool table without a window: neither the table nor what it builds
// on (the shared run state included) may bring in a library of Qt's window system.
TEST(ToolTableLinks, QtCoreAlone)
{
    EXPECT_EQ(LoadedQtModules().join(u' ').toStdString(), "Core");
}
