#include "CoreTestSupport.h"

#include <gtest/gtest.h>

// The settings are read and written without a window: nothing they build on may bring in a
// library of Qt's window system.
TEST(SettingsLinks, QtCoreAlone)
{
    EXPECT_EQ(LoadedQtModules().join(u' ').toStdString(), "Core");
}
