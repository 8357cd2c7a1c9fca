// The test programs of the parts that build without a window system: a QCoreApplication, and
// the settings folders in a temporary place as in every test program.
#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir home;
    UseTemporaryUserFolders(home);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
