#include "CoreTestSupport.h"

#include <gtest/gtest.h>

// What reads programs needs no window: neither the program text nor what it builds on may
// bring in a library of Qt's window system.
TEST(ProgramTextLinks, QtCoreAlone)
{
    EXPECT_EQ(LoadedQtModules().join(u' ').toStdString(), "Core");
}
