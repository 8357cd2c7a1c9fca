// The test programs of the parts that draw into pictures without a window: a QGuiApplication,
// and the settings folders in a temporary place as in every test program.
#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Offscreen whatever the environment asks: they show nothing, and the Qt libraries they
    // load are then those they link.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    UseTemporaryUserFolders(home);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
