#pragma once
// What the test programs of the parts that draw into pictures without a window add to
// CoreTestSupport.h (turnwise_test_support_gui, with the main of test_main_gui.cpp).

#include "CoreTestSupport.h"

#include <QStringList>

// The Qt modules this process has loaded, sorted, without QtDBus, which QtGui loads for itself
// (it asks the desktop for its theme and input methods through it): a program that draws into
// pictures without a window loads "Core Gui".
QStringList SortedQtModulesWithoutDBus();
